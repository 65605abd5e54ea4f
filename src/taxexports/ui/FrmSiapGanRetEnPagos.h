#pragma once
// The SICORE screen of the withholdings made in payments: the period is
// asked first in the period dialog; the screen lists the certificates with
// their total and writes the file. The query and the file are the logic's
// (TSiapGanRetEnPagos, taxexports/SiapGanRetEnPagos.h).
#include "taxexports/SiapGanRetEnPagos.h"

#include <QDialog>

class QPushButton;

namespace trv {

class GrillaVista;

class TFrmSiapGanRetEnPagos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSiapGanRetEnPagos(QWidget* parent = nullptr);

    GrillaVista* cxGrid = nullptr;
    QPushButton* JvXPBtnExportar = nullptr;
    QPushButton* JvXPBtnSalir = nullptr;

    QString PeriodoStr;
    TSiapGanRetEnPagos Siap;

    // Opens the certificates of the period and sets the caption.
    void Preparar(const TOpcionesSiapGanRetEnPagos& opciones);
    void JvXPBtnExportarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The open screen; nullptr when none is.
extern TFrmSiapGanRetEnPagos* FrmSiapGanRetEnPagos;

// Asks the period (the current month first); on acceptance opens the
// certificates of the company (0: every company) and shows the screen.
void PrendeFrmSiapGananciasRetencionesEnPagos(qint64 IdEntidad);

} // namespace trv
