#pragma once
// The four SIAP screens of withholdings and perceptions suffered: the range
// is asked first in the date-range dialog; the screen lists the rows with
// their total, previews the report and writes the file. The query, the lines
// and the file are the logic's (TSiapRetPer, taxexports/SiapRetPer.h).
#include "taxexports/SiapRetPer.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace trv {

class GrillaVista;

class TfrmSiapRetPer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiapRetPer(TSiap miembro, QWidget* parent = nullptr);

    GrillaVista* cxGrid = nullptr;
    QLabel* LblTotal = nullptr; // "Total Comprobantes :" (withholdings in a plain grid)
    QPushButton* JvXPBtnExportar = nullptr;
    QPushButton* JvXPBtnReporte = nullptr;
    QPushButton* JvXPBtnSalir = nullptr;

    // The screen's logic: the rows of the range and the file.
    TSiapRetPer Siap;

    // Opens the rows of the range and shows them with their total.
    void Preparar(const TOpcionesSiap& opciones);

    void JvXPBtnExportarClick();
    void JvXPBtnReporteClick();

    // Shows the report; tests replace it.
    static std::function<void(ReporteQr&, QWidget*)> Previsualizar;
};

class TfrmSiapGanRetEnCobros : public TfrmSiapRetPer {
    Q_OBJECT
public:
    explicit TfrmSiapGanRetEnCobros(QWidget* parent = nullptr) : TfrmSiapRetPer(TSiap::GananciasRetEnCobros, parent) {}
};
class TfrmSiapIVARetEnCobros : public TfrmSiapRetPer {
    Q_OBJECT
public:
    explicit TfrmSiapIVARetEnCobros(QWidget* parent = nullptr) : TfrmSiapRetPer(TSiap::IVARetEnCobros, parent) {}
};
class TfrmSiapIvaPerEnVentas : public TfrmSiapRetPer {
    Q_OBJECT
public:
    explicit TfrmSiapIvaPerEnVentas(QWidget* parent = nullptr) : TfrmSiapRetPer(TSiap::IVAPerEnCompras, parent) {}
};
class TfrmSiapSUSSRetEnCobros : public TfrmSiapRetPer {
    Q_OBJECT
public:
    explicit TfrmSiapSUSSRetEnCobros(QWidget* parent = nullptr) : TfrmSiapRetPer(TSiap::SUSSRetEnCobros, parent) {}
};

// The open screens; nullptr when none is.
extern TfrmSiapGanRetEnCobros* frmSiapGanRetEnCobros;
extern TfrmSiapIVARetEnCobros* frmSiapIVARetEnCobros;
extern TfrmSiapIvaPerEnVentas* frmSiapIvaPerEnVentas;
extern TfrmSiapSUSSRetEnCobros* frmSiapSUSSRetEnCobros;

// Each asks the range in the date-range dialog; on acceptance it creates the
// screen, opens its rows, shows it modally and frees it.
void PrendeFrmSiapGananciasRetencionesEnCobros();
void PrendeFrmSiapIVARetencionesEnCobros();
void PrendeFrmSiapIVAPercepcionesEnCompras();
// The company id is the active company's; the screen always lists the
// active company's vouchers.
void PrendeFrmSiapSUSSRetencionesEnCobros(qint64 IdEntidad);

} // namespace trv
