#pragma once
// "Comprueba CAI / CAE": the central bank's debtor page for a taxpayer
// number, its field "CUIT" filled on every page load. "Guardar" opens a
// picture of the page in the desktop's viewer once the page has loaded; a
// page that does not load in its time (setting "EsperaPaginaBCRA") is told
// on the status line and the window can be closed.
#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;
class QWebEngineView;

namespace trv {

class TPaginaWebEngine;

class TFrmWebBCRA : public QDialog {
    Q_OBJECT
public:
    TFrmWebBCRA(const QString& Url, const QString& NroCUIT, QWidget* parent = nullptr);
    ~TFrmWebBCRA() override;

    QWebEngineView* wbWeb = nullptr;
    QLabel* PnlStatus = nullptr;
    QStatusBar* StBar = nullptr;
    QLabel* StPanel0 = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnSalir = nullptr;

    bool DocLoaded() const { return m_docLoaded; }
    // The page's picture written to the user's private folder and opened
    // through the seam; the path written.
    QString Guardar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Iniciar();
    void DocumentoCompleto(bool ok);
    void SinRespuesta();

    QString m_url;
    QString m_cuit;
    bool m_docLoaded = false;
    bool m_iniciado = false;
    QTimer* m_espera = nullptr;
    std::unique_ptr<TPaginaWebEngine> m_pagina;
};

int PrendeUrlBCRA(const QString& Url, const QString& NroCUIT);

} // namespace trv
