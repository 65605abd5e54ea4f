#pragma once
// "Constancia C.U.I.T - Afip": the tax agency's taxpayer-certificate page of
// a company, its field "cuit" filled with the company's digits on every
// page load; "&Guardar Constancia" stores a picture of the page with the
// validity dates the user confirms.
#include "entities/TEmpresas.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QWebEngineView;

namespace trv {

class TPaginaWebEngine;

class TFrmWebVerificaCUIT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWebVerificaCUIT(const TREmpresa& e, QWidget* parent = nullptr);
    ~TFrmWebVerificaCUIT() override;

    QLineEdit* EdtEmpresa = nullptr;
    QWebEngineView* WebBrowserAFIP = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnSalir = nullptr;

    bool DocLoaded() const { return m_docLoaded; }
    // Stores the certificate: the question, the two dates, the picture and
    // its row. True when a row was stored.
    bool GuardarConstancia();

private:
    void DocumentoCompleto(bool ok);

    TREmpresa E;
    bool m_docLoaded = false;
    std::unique_ptr<TPaginaWebEngine> m_pagina;
};

int PrendeFrmWebVerificaCUIT(const TREmpresa& e);

} // namespace trv
