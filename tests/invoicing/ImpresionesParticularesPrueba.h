#pragma once
// What the tests of the prints of particular set-ups share: the company's
// seed (numerators of point of sale 2, two articles with a brand and their
// units per package), vouchers generated from the work rows, a stock
// movement applying delivery notes, the summary's figures and the point of
// sale's print settings.
#include "FacturaDeTrabajo.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Registry.h"
#include "invoicing/FactAux.h"
#include "support/Rutas.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace trv::test {

inline const QString kSemillaImpresionesParticulares =
    QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, "
                   "Activo, Grupo, ProximoNro, Copias) VALUES (2, 25, 'Remito', 'REM', 1, 'Stock', 77, "
                   "1), (2, 54, 'Guia de Transporte', 'GT', 1, 'Stock', 12, 1);\n"
                   "INSERT INTO Articulos_Marcas (Id_Marca, Id_Entidad, Marca, Estado) VALUES (901, 1, "
                   "'ALBA PROFESIONAL', 20);\n"
                   "INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, Id_Marca, "
                   "CantidadXPaquete, Estado) VALUES (101, 1, 'PIN-LAT20', 'LATEX INTERIOR 20 L', 901, 4, "
                   "20), (102, 1, 'AMO-115', 'AMOLADORA ANGULAR', NULL, 12, 20);");

// A voucher of the type at point of sale 2 to the demo's customer 2, from
// the work rows: two lines (PIN-LAT20 x 2, AMO-115 x 1), 1,000 net at 21 %.
inline TRComprobante Generado(quint8 tipo, int bultos = 0)
{
    TEditorFacturador ed(TFFactArticulos);
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    ed.Emp = e;
    ed.InsertNuevoTMP();
    QStringList sets = CabeceraVentaCorralon(tipo);
    sets << QStringLiteral("CONCEPTO = 'VENTA MOSTRADOR'") << QStringLiteral("CantBultos = %1").arg(bultos)
         << QStringLiteral("NetoTotalFinal = 1000")
         << QStringLiteral("SubTotal1FRM = 1000, SubTotal2FRM = 1000, Subtotal3FRM = 1000");
    TRComprobante c;
    if (!GenerarFacturaDeTrabajo(ed, sets, c))
        return c;
    TRComprobante leido;
    GetRComprobante(c.IdComprobante, leido);
    return leido;
}

// The point of sale prints the types on the build's sample forms, to the
// page destination, without preview unless told.
inline void PtoVtaImprime(int pto, const QList<int>& tipos, bool vista = false)
{
    InicWRegPtoVta(1, pto, tipos);
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, pto), true));
    reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
    reg.WriteString(QStringLiteral("PDFPath"), QString());
    for (int t : tipos) {
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_%1").arg(t), 0);
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_%1").arg(t), vista ? 1 : 0);
    }
}

inline void Interruptor(const char* clave, bool si)
{
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QString::fromLatin1(clave), si ? QStringLiteral("SI") : QStringLiteral("NO"));
}

inline TComprobanteComando Comando(const TRComprobante& C)
{
    TComprobanteComando k;
    k.IdComprobante = qint32(C.IdComprobante);
    k.Tipo = C.TipoComprobante;
    k.Estado = 20;
    k.IdPtoVta = C.IdPtoVta;
    return k;
}


// A stock movement (type 122, number 0002-00000045, "TRASLADO A DEPOSITO
// NORTE", 11 December 2026 16:40) made from the header of a delivery note;
// its id.
inline qint64 MovimientoDeStock(const TRComprobante& remito)
{
    Conexion().exec(
        QStringLiteral("CREATE TEMPORARY TABLE tmov AS SELECT * FROM Comprobantes WHERE Id_Comprobante = %1; "
                       "UPDATE tmov SET Id_Comprobante = 0, TipoComprobante = 122, NroComprobante = '00000045', "
                       "Concepto = 'TRASLADO A DEPOSITO NORTE', Fecha = '2026-12-11', Hora = '16:40:00'; "
                       "INSERT INTO Comprobantes SELECT * FROM tmov; DROP TEMPORARY TABLE tmov")
            .arg(remito.IdComprobante));
    return Valor<qint64>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes"));
}

// The movement applies the vouchers, in this order.
inline void Aplicar(qint64 idMov, const QList<qint64>& aplicados)
{
    for (qint64 id : aplicados)
        Conexion().exec(QStringLiteral("INSERT INTO ComprobantesAfectadosSaldos (Fecha, Tipo, TipoAfectado, "
                                       "Id_Comprobante, Id_ComprobanteAfectado, Estado) VALUES ('2026-12-11', 122, "
                                       "25, %1, %2, 20)")
                            .arg(idMov)
                            .arg(id));
}

// The invoice's calculated copy for the summary: global discount 10, a line
// of 100 at 21 % for 2 units, an exempt line of 50 (net 0), total 158.90.
inline void CopiaParaResumen(const TRComprobante& f)
{
    const QString id = QString::number(f.IdComprobante);
    Conexion().exec(
        QStringLiteral("UPDATE ComprobantesCalc SET PorcDescuento = '10', TotalFinal = 158.9 WHERE Id_Comp = %1; "
                       "UPDATE CompDetallesCalc SET TotalxCantCDescFRM = 100, Cantidad = 2, ImporteNetoTotalBase = "
                       "100, ImporteIVABase = 21 WHERE Id_Comp = %1 AND NroRenglon = 1; "
                       "UPDATE CompDetallesCalc SET TotalxCantCDescFRM = 50, Cantidad = 1, ImporteNetoTotalBase = 0, "
                       "ImporteIVABase = 0, Descripcion = 'FLETE EXENTO' WHERE Id_Comp = %1 AND NroRenglon = 2")
            .arg(id));
}

} // namespace trv::test
