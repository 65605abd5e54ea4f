// Reassigning a voucher to another seller or a collection to another
// collector: every copy of the person and, with a new rate, every commission
// amount; nothing of it when a step fails.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesComisiones.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// A voucher is given to a new seller or collector, and the copies of that person, spread over the
// header, the calculated copy, the lines, the commission voucher and its current-account row, are
// read back as text. Preparar must run first in each test: it builds the linked rows and keeps the
// two ids that the readers use. The person built here has an apostrophe in the code and a long
// name, so quoting and shortening are tested along with the reassignment. The last test makes the
// update of one table after another fail and expects the rows to be as they were before.
TREmpresa NuevoVendedor()
{
    TREmpresa e;
    e.IdEmpresa = 19;
    e.IdEntidad = 1;
    e.Codigo = "O'NEIL";
    e.Nombre = "DISTRIBUCIONES Y REPRESENTACIONES DEL CENTRO S.R.L.";
    e.CUIT = "30-71234567-1";
    e.CodCondIVA = 1;
    return e;
}

class ComisionesComprobantes : public PruebaComprobantes {
protected:
    ComisionesComprobantes() : PruebaComprobantes(QStringLiteral("comicomp"), true) {}
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(schema).Exec(sql); }

    // Every voucher starts with seller 18 at 3%, and the commission is worked out from the net:
    // 100,000 gives 3,000. The id returned is the one the insert put into the record.
    qint32 Nuevo(quint8 tipo, const char* nro, qint32 idEmpresa, const char* nombre, double subTotal, double iva)
    {
        TRComprobante c;
        c.IdEntidad = 1;
        c.IdSucursal = 1;
        c.IdPtoVta = 3;
        c.TipoComprobante = tipo;
        c.NroPtoVta = "0003";
        c.NroComprobante = nro;
        c.Fecha = EncodeDate(2026, 12, 7);
        c.IdEmpresa = idEmpresa;
        c.CodigoEmpresa = QString::number(idEmpresa);
        c.NombreEmpresa = nombre;
        c.IdVendedor = 18;
        c.CodigoVendedor = "900";
        c.PorcComisionVendedor = 3;
        c.ImporteComisionVendedor = subTotal * 3 / 100;
        c.SubTotal = subTotal;
        c.IVA = iva;
        c.Total = subTotal + iva;
        c.Divisa = 'P';
        c.CotizacionDivisa = 1;
        c.Estado = 2;
        EXPECT_TRUE(InsertRegComprobante(c));
        return c.IdComprobante;
    }
    // Invoice A 0003-00009100 of 100,000.00 + 21,000.00 VAT by seller 18 at
    // 3%, with its calculated copy (net 95,000.00), two lines, the commission
    // voucher of 3,000.00 raised on it and that voucher's current-account row.
    void Preparar(quint8 tipo)
    {
        // Only type 12 carries VAT; the receipt of the collector test is made with 0.
        comp = Nuevo(tipo, "00009100", 2, "CORRALON EL PROGRESO S.A.", 100000, tipo == 12 ? 21000 : 0);
        // The net here is 95,000 and not the header's 100,000, so a recalculated amount shows
        // which base was used: 3% is 2,850 here and 3,000 there.
        Exec(QStringLiteral("INSERT INTO ComprobantesCalc (Id_Comp, Id_Vendedor, NetoTotal, PorcComisionVendedor, "
                            "ImporteComisionVendedor) VALUES (%1, 18, 95000, 3, 2850)")
                 .arg(comp));
        Exec(QStringLiteral(
                 "INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Comprobante, Id_Vendedor, ComisionVendedor, "
                 "Estado) VALUES (1, %1, 18, 3, 2), (1, %1, 18, 3, 2)")
                 .arg(comp));
        // The commission voucher is made out to the seller himself, company 18, for the 3,000 the
        // invoice earned him.
        comision = Nuevo(113, "00000044", 18, "GOMEZ JUAN CARLOS", 3000, 0);
        // This row is what ties the commission voucher to the invoice; the voucher itself does not
        // name it. A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(comision, comision, comp, 0, 0, 0, 20));
        Exec(QStringLiteral(
                 "INSERT INTO CCEmpre (Id_Entidad, Id_Comprobante, Id_SubComprobante, TipoComprobante, Id_Empresa, "
                 "CodigoEmpresa, Importe) VALUES (1, %1, %1, 113, 18, '900', 3000)")
                 .arg(comision));
    }
    // Rounding to four places and casting to DOUBLE drops trailing zeros, so a stored 2.5500 reads
    // as 2.55 in the expected text.
    QString Cabecera()
    {
        return Texto(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Vendedor, CodigoVendedor, CAST(ROUND(PorcComisionVendedor, 4) AS DOUBLE), "
                "CAST(ROUND(ImporteComisionVendedor, 4) AS DOUBLE)) FROM Comprobantes WHERE Id_Comprobante = %1")
                .arg(comp));
    }
    QString Calc()
    {
        return Texto(QStringLiteral(
                         "SELECT CONCAT_WS('|', Id_Vendedor, CAST(ROUND(PorcComisionVendedor, 4) AS DOUBLE), "
                         "CAST(ROUND(ImporteComisionVendedor, 4) AS DOUBLE)) FROM ComprobantesCalc WHERE Id_Comp = %1")
                         .arg(comp));
    }
    // No order is given for the lines, which does no harm as long as both hold the same seller and
    // rate.
    QString Lineas()
    {
        return Texto(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_Vendedor, '/', CAST(ROUND(ComisionVendedor, 4) AS DOUBLE))) "
                           "FROM ComprobantesDetalles WHERE Id_Comprobante = %1")
                .arg(comp));
    }
    // An empty CUIT is turned into an empty text because CONCAT_WS would skip a NULL and the total
    // would move into its place.
    QString Comision()
    {
        return Texto(
            QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Id_Vendedor, CodigoEmpresa, CodigoVendedor, "
                           "NombreEmpresa, IFNULL(NroCUIT, ''), CAST(ROUND(Total, 4) AS DOUBLE)) FROM Comprobantes "
                           "WHERE Id_Comprobante = %1")
                .arg(comision));
    }
    QString CtaCte()
    {
        return Texto(
            QStringLiteral(
                "SELECT CONCAT_WS('|', Id_Empresa, CodigoEmpresa, CAST(ROUND(Importe, 4) AS DOUBLE)) FROM CCEmpre "
                "WHERE Id_SubComprobante = %1")
                .arg(comision));
    }
    // All five readers in one text, so that a single comparison shows whether any of the copies
    // changed.
    QString Todo() { return Cabecera() + " " + Calc() + " " + Lineas() + " " + Comision() + " " + CtaCte(); }
    // Both ids stay 0 until Preparar has run, and the readers would then find no row.
    qint32 comp = 0;
    qint32 comision = 0;
};

} // namespace

// The header's code is written with its apostrophe doubled; the commission
// voucher is rewritten through its record, whose texts never carry one.
TEST_F(ComisionesComprobantes, ANewSellerAndRateReachEveryCopy)
{
    Preparar(12);
    // 2.555% is written as 2.55, never rounded up.
    CambiarVendedorComisionComprobante(comp, NuevoVendedor(), true, 2.555);
    // The amount follows the shortened rate: 100,000 at 2.55% is 2,550, where 2.555% would have
    // given 2,555.
    EXPECT_EQ(Cabecera(), "19|O'NEIL|2.55|2550");
    // The calculated copy uses its own net: 95,000 at 2.55% is 2,422.50.
    EXPECT_EQ(Calc(), "19|2.55|2422.5");
    EXPECT_EQ(Lineas(), "19/2.55,19/2.55");
    // In this record the apostrophe is replaced by an accent mark and the name is cut to 40
    // characters, ending in "CE". The total becomes the new commission of 2,550.
    EXPECT_EQ(Comision().toStdString(),
              std::string("19|19|O´NEIL|O´NEIL|DISTRIBUCIONES Y REPRESENTACIONES DEL CE|30-71234567-1|2550"));
    // The account row takes the new id and amount but keeps the code 900; in the collector's test
    // below the code changes too.
    EXPECT_EQ(CtaCte(), "19|900|2550");
}

TEST_F(ComisionesComprobantes, ANewSellerAloneLeavesTheAmounts)
{
    Preparar(12);
    // The rate of 9 is passed with the flag off, so it must be ignored: the amounts stay at 3% and
    // not at the 9,000 it would give.
    CambiarVendedorComisionComprobante(comp, NuevoVendedor(), false, 9);
    EXPECT_EQ(Cabecera(), "19|O'NEIL|3|3000");
    EXPECT_EQ(Calc(), "19|3|2850");
    EXPECT_EQ(Lineas(), "19/3,19/3");
    EXPECT_EQ(Comision().toStdString(),
              std::string("19|19|O´NEIL|O´NEIL|DISTRIBUCIONES Y REPRESENTACIONES DEL CE|30-71234567-1|3000"));
    EXPECT_EQ(CtaCte(), "19|900|3000");
    CambiarVendedorComisionComprobante(987654, NuevoVendedor(), true, 2) /* no such voucher: nothing */;
}

TEST_F(ComisionesComprobantes, ANewCollectorChangesTheReceiptButNotItsCopyOrLines)
{
    Preparar(4);
    // For a receipt, 100,000 at 2.5% gives 2,500 in the header, the commission voucher and the
    // account row, while the calculated copy and the lines keep 18 and 3%.
    CambiarCobradorComisionComprobante(comp, NuevoVendedor(), true, 2.5);
    EXPECT_EQ(Cabecera(), "19|O'NEIL|2.5|2500");
    EXPECT_EQ(Calc(), "18|3|2850");
    EXPECT_EQ(Lineas(), "18/3,18/3");
    EXPECT_EQ(Comision().toStdString(),
              std::string("19|19|O´NEIL|O´NEIL|DISTRIBUCIONES Y REPRESENTACIONES DEL CE|30-71234567-1|2500"));
    EXPECT_EQ(CtaCte(), "19|O'NEIL|2500");
}

// A failure forced at each step: the error reaches the caller and nothing of
// the reassignment stays.
TEST_F(ComisionesComprobantes, AFailureAtEachStepChangesNothing)
{
    Preparar(12);
    const QString antes = Todo();
    struct Paso {
        const char* tabla;
        const char* condicion;
    };
    // One condition for each of the five updates. Comprobantes appears twice because both the
    // invoice and its commission voucher live there, told apart by type 113.
    const Paso pasos[] = {
        {"Comprobantes", "NEW.Id_Vendedor = 19 AND NEW.TipoComprobante <> 113"},
        {"ComprobantesCalc", "NEW.Id_Vendedor = 19"},
        {"ComprobantesDetalles", "NEW.Id_Vendedor = 19"},
        {"Comprobantes", "NEW.TipoComprobante = 113"},
        {"CCEmpre", "NEW.Id_Empresa = 19"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(std::string(p.tabla) + " " + p.condicion);
        // The trigger raises an error just before a matching row is updated, so the steps ahead of
        // it have already run. DELIMITER is changed because the trigger's body contains
        // semicolons.
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada BEFORE UPDATE ON %1 FOR EACH ROW BEGIN "
                                "IF %2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla forzada'; END IF; "
                                "END$$\nDELIMITER ;")
                     .arg(QLatin1String(p.tabla), QLatin1String(p.condicion)));
        EXPECT_THROW(CambiarVendedorComisionComprobante(comp, NuevoVendedor(), true, 2.5), DbError);
        // Dropped in each round, since the next one creates a trigger of the same name.
        // EXPECT_THROW lets the test go on when it fails, so the drop is still reached.
        AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
        // The later steps fail after earlier ones have written, so an unchanged text means that
        // those writes were undone.
        EXPECT_EQ(Todo(), antes);
        // The failed call must not leave tables locked either, or other sessions would be kept
        // waiting.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
}
