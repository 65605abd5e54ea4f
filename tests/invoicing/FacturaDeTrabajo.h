// The invoice the voucher-print tests print: two lines of 500 net at 21 %
// for 1,210, written in the work rows and generated into a stored voucher
// with its calculated copies, as the invoice editor would.
#pragma once

#include "core/data/DataModule.h"
#include "invoicing/FactAux.h"
#include "vouchers/ComprobantesEscritura.h"

#include <QStringList>

namespace trv::test {

// The header columns of a sale of `tipo` on point of sale 2 to Corralón El
// Progreso (a registered VAT payer, in pesos) on 10 December 2026, 1,000 net
// at 21 %, for `total` (1,210 without a surcharge): the columns
// GenerarFacturaDeTrabajo takes, to which a test adds its own.
inline QStringList CabeceraVentaCorralon(quint8 tipo, const QString& total = QStringLiteral("1210"))
{
    return {QStringLiteral("Tipo = %1").arg(tipo),
            QStringLiteral("Id_PtoVta = 2"),
            QStringLiteral("Id_Empresa = 2"),
            QStringLiteral("CodEmpresa = '2'"),
            QStringLiteral("EmpresaNombre = 'CORRALON EL PROGRESO S.A.'"),
            QStringLiteral("CUIT = '30711234566'"),
            QStringLiteral("CodCondIVA = 2"),
            QStringLiteral("TipoDocEmpresa = 80"),
            QStringLiteral("DivisaComprobante = 'P'"),
            QStringLiteral("CotizacionDivisaComprobante = 1"),
            QStringLiteral("Fecha_y_Hora = '2026-12-10 10:30:00'"),
            QStringLiteral("FechaLibroIVA = '2026-12-10'"),
            QStringLiteral("NetoGravadoFinal = 1000"),
            QStringLiteral("TotalSinIVAIncluidoFinal = 1000"),
            QStringLiteral("ImporteIVAFinal = 210"),
            QStringLiteral("ImporteIVA = 210"),
            QStringLiteral("TotalFinal = %1").arg(total),
            QStringLiteral("TotalPantalla = %1").arg(total)};
}

// The header columns in `cabecera` (each "Column = value") with the VAT
// buckets all 0 but bucket 5 (21 % of 1,000); false when the voucher could
// not be written, with `c` as far as it got.
inline bool GenerarFacturaDeTrabajo(TEditorFacturador& ed, QStringList cabecera, TRComprobante& c)
{
    const QString id = QString::number(ed.IdCompTmp());
    for (int k = 1; k <= 9; ++k)
        cabecera << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    cabecera << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = 1000, ImporteIVA5 = 210");
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2")
                        .arg(cabecera.join(QStringLiteral(", ")), id));
    Conexion().exec(
        QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                       "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, TotalSDescFRM, "
                       "TotalCDescFRM, TotalxCantCDescFRM, ImportePantalla, Id_TasaIva, PorcAlicuotaIVA, "
                       "ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, Estado) VALUES "
                       "(%1, 1, 101, 'PIN-LAT20', 'LATEX INTERIOR 20 L', 2, 1, 2, 250, 250, 250, 500, 500, 5, 21, "
                       "250, 52.5, 'P', 1, 20), "
                       "(%1, 2, 102, 'AMO-115', 'AMOLADORA ANGULAR', 1, 1, 1, 500, 500, 500, 500, 500, 5, 21, "
                       "500, 105, 'P', 1, 20)")
            .arg(id));
    DepurarDetTMP(ed);
    InicRegsCompTasaIvaTMP(ed);
    if (!AsignaTMPComprobante(ed, c))
        return false;
    AsignaPtoVta_Nro_Fechas_ATmp(ed, c);
    if (!InsertRegComprobante(c))
        return false;
    GrabarDetallesComprobante(ed, c);
    Insert_TablasTMP2TablasCalculadas(ed, c);
    return true;
}

} // namespace trv::test
