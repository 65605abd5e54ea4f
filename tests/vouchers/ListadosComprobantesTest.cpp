// The printed voucher listings on a few vouchers of their own: the general
// listing's counts, exact totals and asterisks of an annulled voucher; the
// unpaid listing's entity total of balances; the detail listing's groups per
// entity, its lines and its PDF-only mode; the user's filter and the id
// lists refused before any SQL.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Decimal.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ListadosComprobantes.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Each test asks the voucher code for a listing object, reads row counts and final totals from
// that object, and reads the printed wording from a PDF saved to a temporary folder and turned
// back into text. All of them work on one company schema, created once for the suite, and on the
// fixed vouchers 9201 to 9205 inserted there. The connection and the active user are set up afresh
// around each test, because both are state shared beyond the test. The tests write no vouchers, so
// their order does not matter.
class ListadosComprobantes : public ::testing::Test {
protected:
    // The amounts are chosen to tell columns apart. Voucher 9203 has a balance of 0.20 against a
    // total of 0.35, so a mix-up of Saldo and Total shows. Voucher 9202 is the annulled one, with
    // Estado 3 where the others have 2, and 9205 is the one with Id_Sucursal 2. Only 9201 (two
    // lines) and 9204 (one line) have detail rows. Changing a figure here means recalculating the
    // totals expected in the tests below.
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("listados"), true));
        // Three invoices of Constructora Mediterránea (the second annulled),
        // one of Corralón El Progreso, and one of branch 2.
        AdminSql(*schema,
                 QStringLiteral(
                     "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, "
                     "NroPtoVta, NroComprobante, Fecha, Vence, Id_Empresa, CodigoEmpresa, NombreEmpresa, NroCUIT, "
                     "NetoGravado, NetoNoGravado, SubTotal, IVA, IvaRni, Total, Saldo, Descuentos, Divisa, "
                     "CotizacionDivisa, Estado) VALUES "
                     "(9201, 1, 1, 2, 1, '0002', '00000701', '2026-11-02', '2026-12-02', 1, '1', "
                     "'CONSTRUCTORA MEDITERRANEA S.R.L.', '30-71234567-1', 1000.10, 0.00, 1000.10, 210.02, 0.00, "
                     "1210.12, 1210.12, NULL, 'P', 1, 2),"
                     "(9202, 1, 1, 2, 1, '0002', '00000702', '2026-11-03', '2026-12-03', 1, '1', "
                     "'CONSTRUCTORA MEDITERRANEA S.R.L.', '30-71234567-1', 500.00, 0.00, 500.00, 105.00, 0.00, "
                     "605.00, 605.00, '5', 'P', 1, 3),"
                     "(9203, 1, 1, 2, 1, '0002', '00000703', '2026-11-04', '2026-12-04', 1, '1', "
                     "'CONSTRUCTORA MEDITERRANEA S.R.L.', '30-71234567-1', 0.20, 0.10, 0.30, 0.04, 0.01, "
                     "0.35, 0.20, NULL, 'P', 1, 2),"
                     "(9204, 1, 1, 2, 1, '0002', '00000704', '2026-11-05', '2026-12-05', 2, '2', "
                     "'CORRALON EL PROGRESO S.A.', '30-70987654-3', 100.00, 0.00, 100.00, 21.00, 0.00, "
                     "121.00, 121.00, NULL, 'P', 1, 2),"
                     "(9205, 1, 2, 2, 1, '0002', '00000705', '2026-11-06', '2026-12-06', 2, '2', "
                     "'CORRALON EL PROGRESO S.A.', '30-70987654-3', 10.00, 0.00, 10.00, 2.10, 0.00, "
                     "12.10, 12.10, NULL, 'P', 1, 2);"
                     "INSERT INTO ComprobantesDetalles (Id_Comprobante, NroDeRenglon, CodigoArticulo, "
                     "DescripcionArticulo, Cantidad, Precio, Estado) VALUES "
                     "(9201, 1, 'CEM50', 'Cemento portland 50 kg', 3, 2.5, 20),"
                     "(9201, 2, 'ARE01', 'Arena gruesa m3', 1, 997.6, 20),"
                     "(9204, 1, 'CAL25', 'Cal hidratada 25 kg', 4, 25, 20);"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // The active user outlives a test, so its record is emptied and user 1 chosen again each time.
    // A test that switches to user 2 therefore cannot affect the next one, even if it stops
    // halfway.
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // Pairs with the ConnectModule of SetUp. GoogleTest runs it also when an ASSERT has cut the
    // test short, so the module is released before the next connection.
    void TearDown() override { LiberarDataModule(); }

    // Checks what is really printed and not just what the listing holds in memory: the report is
    // saved and its text read back. The file name is fixed, so a second listing in the same folder
    // would go to the same path. The caller owns the folder and must keep it alive during the
    // call.
    static QString Pdf(TListadoComprobantes& l, const QTemporaryDir& dir)
    {
        const QString archivo = dir.filePath(QStringLiteral("listado.pdf"));
        l.qr.GuardarPDF(archivo);
        return PdfText(archivo);
    }
    static inline QString* schema = nullptr;
};

QString Monto(const char* texto)
{
    return FormatFloat(QStringLiteral("#,##0.00"), QString::fromLatin1(texto).toDouble());
}

::testing::AssertionResult MismoImporte(ImporteExacto a, const char* esperado)
{
    // Both sides are compared as exact units, not as doubles, so rounding noise can neither hide
    // nor invent a difference. The expected text takes the same DesdeTexto path.
    if (a.unidades() == ImporteExacto::DesdeTexto(QString::fromLatin1(esperado)).unidades())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.texto().toStdString() << " instead of " << esperado;
}

} // namespace

// The annulled 9202 counts as a row but adds nothing to the sums. With it, Gravado would be
// 1500.30 instead of 1000.30.
TEST_F(ListadosComprobantes, GeneralCuentaTodosYSumaLosNoAnulados)
{
    const std::unique_ptr<TListadoComprobantes> l = ArmarListadoComprobantes(QStringLiteral("9201,9202,9203"));
    // An ASSERT and not an EXPECT, because the lines below dereference the pointer.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->qr.orientacion, QPageLayout::Landscape);
    EXPECT_EQ(l->Filas(), 3);
    QTemporaryDir dir;
    // The PDF is produced before TotalFinal is read, an order that the other tests reading totals
    // keep as well.
    const QString texto = Pdf(*l, dir);
    // Exact to the cent: 1,000.10 + 0.20 gravado, 1,210.12 + 0.35 total.
    struct Caso {
        const char* columna;
        const char* total;
    };
    // The remaining sums, again from 9201 and 9203 alone: NoGravado 0.00 + 0.10, SubTotal 1000.10
    // + 0.30, and Saldo 1210.12 + 0.20. IvaMasRni joins two stored columns, IVA and IvaRni: 210.02
    // + 0.00 + 0.04 + 0.01 = 210.07.
    for (const Caso& c : {Caso{"Gravado", "1000.30"}, Caso{"NoGravado", "0.10"}, Caso{"SubTotal", "1000.40"},
                          Caso{"IvaMasRni", "210.07"}, Caso{"Total", "1210.47"}, Caso{"Saldo", "1210.32"}}) {
        SCOPED_TRACE(c.columna);
        EXPECT_TRUE(MismoImporte(l->TotalFinal(QString::fromLatin1(c.columna)), c.total));
        EXPECT_TRUE(texto.contains(Monto(c.total))) << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains(QStringLiteral("Cantidad de Comprobantes : 3")));
    // The three rows fit on one page, so the page count equals the count of the whole report. Both
    // include the annulled voucher.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cantidad de Comprobantes por Página : 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Reporte de Comprobantes")));
    // The annulled line: five columns of asterisks, its total and balance as stored.
    EXPECT_EQ(texto.count(QStringLiteral("**********")), 5);
    EXPECT_TRUE(texto.contains(Monto("605.00")));
    // 105.00 is the stored IVA of the annulled voucher, one of the amounts that the asterisks
    // replace.
    EXPECT_FALSE(texto.contains(Monto("105.00")));
}

TEST_F(ListadosComprobantes, ImpagosTotalDeSaldosPorEmpresa)
{
    // Type 1 is the TipoComprobante given to all the vouchers inserted by the suite.
    const SetOfTipoComprobante facturas{1};
    const std::unique_ptr<TListadoComprobantes> l = ArmarListadoImpagos(1, facturas);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->qr.orientacion, QPageLayout::Portrait);
    QTemporaryDir dir;
    const QString texto = Pdf(*l, dir);
    // The demo month's unpaid invoices of the entity are there too: its
    // total is the sum of the balances the listing shows.
    EXPECT_GE(l->Filas(), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Reporte Comprobantes Impagos de 1 - CONSTRUCTORA MEDITERRANEA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Dif. Días Hoy")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total :")));
    // The listing covers a single entity, so its total line must be printed exactly once.
    EXPECT_EQ(texto.count(QStringLiteral("Total :")), 1);
    const ImporteExacto saldo = l->TotalFinal(QStringLiteral("Saldo"));
    const ImporteExacto total = l->TotalFinal(QStringLiteral("Total"));
    // Without this difference the check of the printed balance would prove little: if both sums
    // were equal, a report adding up the wrong column would pass too. Voucher 9203 contributes
    // 0.15 to the gap.
    EXPECT_NE(saldo.texto(), total.texto());
    EXPECT_TRUE(texto.contains(QStringLiteral("Total :")));
    EXPECT_TRUE(texto.contains(FormatFloat(QStringLiteral("#,##0.00"), saldo.real())));
    // The annulled voucher is not unpaid.
    EXPECT_FALSE(texto.contains(QStringLiteral("00000702")));

    // No unpaid voucher of the types: nothing to show.
    const std::unique_ptr<TListadoComprobantes> vacio = ArmarListadoImpagos(1, SetOfTipoComprobante{47});
    // A valid request that finds nothing still gives a listing, with zero rows. A request without
    // an entity or without types, as below, gives a null pointer. Callers have to tell the two
    // apart before dereferencing.
    ASSERT_TRUE(vacio);
    EXPECT_EQ(vacio->Filas(), 0);
    EXPECT_FALSE(ArmarListadoImpagos(0, facturas));
    EXPECT_FALSE(ArmarListadoImpagos(1, {}));
}

TEST_F(ListadosComprobantes, DetalleUnGrupoPorEmpresaConSusLineas)
{
    // This listing takes its ids in parentheses, unlike the general one, and its first argument is
    // the title printed as given.
    const std::unique_ptr<TListadoComprobantes> l = ArmarListadoConDetalle(
        QStringLiteral("Comprobantes asociados a FA 0002-00000710"), QStringLiteral("(9201,9204)"));
    ASSERT_TRUE(l);
    // Rows are vouchers, not detail lines: the two vouchers have three lines between them.
    EXPECT_EQ(l->Filas(), 2);
    QTemporaryDir dir;
    const QString texto = Pdf(*l, dir);
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprobantes asociados a FA 0002-00000710")));
    // One heading for each of the two vouchers, not one for each of their three lines.
    EXPECT_EQ(texto.count(QStringLiteral("Detalle : ")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DE CONSTRUCTORA MEDITERRANEA S.R.L. :")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DE CORRALON EL PROGRESO S.A. :")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cemento portland 50 kg")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cal hidratada 25 kg")));
    // 3 x 2.50 = 7.50; 4 x 25 = 100.00.
    EXPECT_TRUE(texto.contains(FormatFloat(QStringLiteral("0.00"), 7.5)));
    EXPECT_TRUE(texto.contains(FormatFloat(QStringLiteral("0.00"), 100)));
    // 1210.12 of voucher 9201 plus 121.00 of voucher 9204, so the final total runs across both
    // entities.
    EXPECT_TRUE(MismoImporte(l->TotalFinal(QStringLiteral("Saldo")), "1331.12"));
}

TEST_F(ListadosComprobantes, DetalleEnPdfCreaLaCarpeta)
{
    QTemporaryDir dir;
    // The folder "nueva" does not exist yet, but its parent does, so a single level has to be
    // created.
    const QString pdf = dir.filePath(QStringLiteral("nueva/Resumen.pdf"));
    QStringList avisos;
    TPreguntasPantalla p;
    // Messages are collected instead of shown. The lambda keeps a reference to avisos, which must
    // therefore live as long as p.
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };
    EXPECT_TRUE(GenerarPdfComprobantesConDetalle(QStringLiteral("Resumen"), QStringLiteral("(9201)"), pdf, p));
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Detalle : ")));

    // A folder two levels down is not made: told, and nothing written.
    const QString profundo = dir.filePath(QStringLiteral("a/b/Resumen.pdf"));
    // Here "a" is missing as well as "b". The call reports failure through its return value and
    // through one message.
    EXPECT_FALSE(GenerarPdfComprobantesConDetalle(QStringLiteral("Resumen"), QStringLiteral("(9201)"), profundo, p));
    ASSERT_EQ(avisos.size(), 1);
    // The message quotes the absolute path of the folder, not that of the file.
    EXPECT_EQ(avisos[0], kMsgDirectorioPdf + QLatin1Char('"') + QFileInfo(profundo).absolutePath() + QLatin1Char('"'));
    EXPECT_FALSE(QFile::exists(profundo));

    // Nothing listed: "Consulta sin Resultado." and no file, also here.
    avisos.clear();
    // "nueva" exists by now, made by the first call, so the refusal can only come from the empty
    // result.
    const QString nada = dir.filePath(QStringLiteral("nueva/Nada.pdf"));
    EXPECT_FALSE(GenerarPdfComprobantesConDetalle(QStringLiteral("Nada"), QStringLiteral("(999999)"), nada, p));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Consulta sin Resultado.")});
    EXPECT_FALSE(QFile::exists(nada));
}

// A user kept to the active branch reads no voucher of another branch in
// any of the listings.
TEST_F(ListadosComprobantes, FiltroDelUsuarioEnLosTresListados)
{
    // User 2 is held to branch 1, the one SetUp connects to, while voucher 9205 belongs to branch
    // 2.
    SetUsuarioActivoById(2);
    EXPECT_EQ(ArmarListadoComprobantes(QStringLiteral("9205"))->Filas(), 0);
    EXPECT_EQ(ArmarListadoConDetalle(QStringLiteral("T"), QStringLiteral("(9205)"))->Filas(), 0);
    // A mixed list is not refused as a whole: the foreign voucher drops out and 9204 stays.
    EXPECT_EQ(ArmarListadoConDetalle(QStringLiteral("T"), QStringLiteral("(9204,9205)"))->Filas(), 1);
    SetUsuarioActivoById(1);
    // The same list gives both vouchers to user 1, which shows that the row was missing because of
    // the user and not because of the data.
    EXPECT_EQ(ArmarListadoConDetalle(QStringLiteral("T"), QStringLiteral("(9204,9205)"))->Filas(), 2);
}

TEST_F(ListadosComprobantes, ListasDeIdsNoValidasRechazadas)
{
    struct Caso {
        const char* ids;
        bool general; // accepted by the general listing
        bool detalle; // accepted by the detail listing
    };
    // No text is accepted by both listings: one wants bare ids, the other wants them enclosed. An
    // empty item, a trailing comma, a leading blank or any other text fails both checks.
    const Caso casos[] = {
        {"9201", true, false},           {"9201,9202", true, false},
        {"(9201,9202)", false, true},    {"(9201)", false, true},
        {"9201) OR (1=1", false, false}, {"(9201) OR (1=1)", false, false},
        {"9201,,9202", false, false},    {"9201;DROP TABLE Comprobantes", false, false},
        {"(9201,)", false, false},       {" 9201", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ids);
        const QString ids = QString::fromLatin1(c.ids);
        EXPECT_EQ(ListaIdsValida(ids), c.general);
        EXPECT_EQ(ListaIdsEntreParentesisValida(ids), c.detalle);
        // Only refusals go on to the builders, which must throw by themselves even if a caller
        // skipped the check.
        if (!c.general) {
            EXPECT_THROW(ArmarListadoComprobantes(ids), ErrorAlUsuario);
        }
        if (!c.detalle) {
            EXPECT_THROW(ArmarListadoConDetalle(QStringLiteral("T"), ids), ErrorAlUsuario);
        }
    }
    // A list of thousands of ids is one list like any other.
    QStringList muchos;
    // Six-digit ids from 900001 to 920000, which make a text of 139,999 characters with the
    // commas. Only the checks run on it; no listing is built.
    for (int i = 1; i <= 20000; ++i)
        muchos << QString::number(900000 + i);
    EXPECT_TRUE(ListaIdsValida(muchos.join(QLatin1Char(','))));
    EXPECT_TRUE(
        ListaIdsEntreParentesisValida(QStringLiteral("(") + muchos.join(QLatin1Char(',')) + QStringLiteral(")")));
    // An empty list is not an error but a null result, unlike malformed text, which throws.
    EXPECT_FALSE(ArmarListadoComprobantes(QString()));
    EXPECT_FALSE(ArmarListadoConDetalle(QStringLiteral("T"), QString()));
}
