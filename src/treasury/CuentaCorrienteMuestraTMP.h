#pragma once
// A statement of movements the caller has gathered (up to 512, an element
// whose company id is 0 is empty and skipped wherever it stands), listed by
// date with debit, credit and a running balance from zero, added here in
// exact decimals. The window "Cuenta Corriente" of the handed-over movements
// (treasury/ui/FrmCtaCteEmpresaTMP.h) shows this model.
#include "core/data/DataCursor.h"
#include "entities/TEmpresas.h"
#include "treasury/CuentaCorrienteMuestra.h"
#include "treasury/TCuentas.h"

#include <QString>

namespace trv {

inline const QString kSinMovimientosTMP = QStringLiteral("No se registran movimientos.");

class TCuentaCorrienteMuestraTMP {
public:
    TREmpresa E;
    QString Titulo;
    QString Divisa; // abbreviation of the entity's currency
    // Id_Comprobante, Id_SubComprobante, Fecha, TipoComprobante,
    // NroComprobante, TipoSTR, NumeroSTR, Concepto, Debe, Haber, Saldo,
    // Usuario.
    DataCursor Query;

    // Copies the used elements into the work table CCTmp. False when none is
    // used or the table could not be filled (the reason logged).
    bool Llenar(const TARCtaCte& A);
    // The rows by date (array order within a date), with the running
    // balance; rows of amount 0 are listed.
    void ArmaQuery();

    TDestinoLineaCtaCte DestinoLinea(int fila) const;
    // The line is drawn white on light red (switch "EsBrisel", type 90, not
    // selected).
    bool LineaResaltada(int fila, bool seleccionada) const;

    // The printed list: the statement's layout, the balance from 0, the
    // summary with the debit and credit totals and the final balance only.
    void ArmarReporte(ReporteQr& QR);
    double SaldoReng = 0, SaldoAlDebe = 0, SaldoAlHaber = 0;
};

// The number of used elements.
int ElementosUsados(const TARCtaCte& A);

} // namespace trv
