#pragma once
// Two small dialogs of purchase vouchers: "Condiciones de Comprobante", the
// voucher, VAT-book and due dates; and "Actualizar Precios", which article
// prices a purchase updates when it is saved.
#include "core/text/Fechas.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QDateEdit;

namespace trv {

class TFrmArticulosCompras3Fechas : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosCompras3Fechas(QWidget* parent = nullptr);
    void PreparaFrm(TDateTime FCompra, TDateTime FLiva, TDateTime FVence);

    QDateEdit* DTPckFCompra = nullptr;
    QDateEdit* DTPckFLiva = nullptr;
    QDateEdit* DTPckFVence = nullptr;
};

// The voucher date, the VAT-book date and the due date, in and out (their
// times of day kept): 1 accepted, 2 cancelled (the dates as they came).
// Leaving the voucher date puts it into the other two.
int PrendeFrmArticulosCompras3Fechas(TDateTime& FCompra, TDateTime& FLiva, TDateTime& FVence);

class TFrmFactDlgPreciosCompras : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmFactDlgPreciosCompras(QWidget* parent = nullptr);

    QCheckBox* ChkBxPrecioCompra = nullptr;
    QCheckBox* ChkBxPonderando = nullptr;
    QCheckBox* ChkBxPreciosVenta = nullptr;
};

// Which prices the purchase updates: its purchase price, the weighted cost,
// the sale prices by their surcharges. 1 accepted (the three answers the
// boxes), 2 cancelled (all three false: the save is abandoned).
int PrendeFrmFactDlgPreciosCompras(bool& UpDatePrecioCompra, bool& UpDatePrecioCompraPonderando,
                                   bool& UpDatePreciosVenta);

} // namespace trv
