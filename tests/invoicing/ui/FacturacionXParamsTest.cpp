// Vouchers made by the hidden editor on the real server: the lines refused
// before anything is written, the busy editor, the header and lines loaded
// into the work rows (unassigned lines skipped, texts cut), the work rows
// gone whatever the finish did; the invoice of a collection's banked part
// (one "PEDIDO" line without the VAT of the branch's article, nothing for
// cash, id 0 or a voucher that is not a collection), what follows it (state
// 1, the current-account entry withdrawn, the authorisation question), and
// the composition's OK with "EsQXR", also with an editor open, which is
// never released and invoices once its finish returns.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Proveedores.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FacturacionXParams.h"
#include "invoicing/Facturador.h"
#include "invoicing/ui/FacturadorXParams.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "printing/FormulariosPrueba.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace trv;
using namespace trv::test;

namespace {

// Runs on the module's connection, like the counters below, so it has to come after ConnectModule
// in SetUp and before LiberarDataModule in TearDown.
void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }
// Counts the headers of the whole table, not one editor's, so a test takes the count before the
// call and compares it with the one after instead of expecting a fixed number.
qint64 Headers() { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")); }
qint64 LineasTmp() { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle")); }
qint64 Vouchers() { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")); }

// Whether the seam was told that the generation is not available yet.
bool GeneracionNoDisponible(const QStringList& dichos)
{
    // The two texts are built from the finish button's caption and compared whole, so a message
    // that merely mentions the button does not count. Tests use the answer to tell a skip from a
    // failure.
    const QString caption = QStringLiteral("Terminar [F9]");
    for (const QString& m : dichos)
        if (m == TextoComandoNoDisponible(caption) || m == TextoOpcionNoDisponible(caption))
            return true;
    return false;
}

// A header of customer 2 at the counter point of sale, in pesos.
TRComprobante Cabecera()
{
    TRComprobante C;
    // Emptied before anything is set, so the fields not assigned below hold what VaciarRComp
    // leaves in them and not leftovers.
    VaciarRComp(C);
    C.IdEmpresa = 2;
    C.IdPtoVta = 2;
    C.Divisa = 'P';
    C.IdVendedor = 15;
    // Carries a time as well as a day: the work header is expected to keep 09:30 in Fecha_y_Hora,
    // while the VAT book date below is a day only.
    C.Fecha = ToTDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    C.FechaLibroIVA = ToTDateTime(QDate(2026, 12, 14));
    C.Concepto = QStringLiteral("Pedido 4410 de obra Belgrano");
    // NroCompHasta carries the payment condition in these calls: the work-row test reads this
    // "Contado" back from the CondPago column.
    C.NroCompHasta = QStringLiteral("Contado");
    return C;
}

// One assigned line of customer 2. With desc and cod left empty, the loaded work line takes the
// article's own texts; the price given here is the one used, before VAT.
TRCompDetalle Linea(qint32 art, double cant, double precio, const QString& desc = {}, const QString& cod = {})
{
    TRCompDetalle d;
    d.IdArticulo = art;
    d.IdEmpresa = 2;
    d.Cantidad = cant;
    d.Precio = precio;
    d.DescripcionArticulo = desc;
    d.CodigoArticulo = cod;
    return d;
}

// One company schema serves the whole suite, while the connection, the ini, the forms folder and
// the seam are new for each test. Rows written by one test are therefore seen by the next, and the
// settings that the tests rely on are set again in SetUp.
class FacturacionXParams : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("factxpar"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql"),
                                           QStringLiteral("tests/invoicing/seeds/facturacion-xparams.sql")}));
        // The composition's hook, as the program sets it at start.
        InstalarFacturacionUi();
    }
    static void TearDownTestSuite()
    {
        // The hook is global to the process, so it is emptied here; suites run later in the same
        // program do not find it installed.
        SetFacturarParteBancarizadaDeCobro({});
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test's body, but TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso IN (23, 31)"));
        // Tests change the branch's article, so each one starts again from 9961. The switch for
        // mixed collections when invoicing is put to 0 along with it.
        Exec(QStringLiteral("UPDATE Sucursales SET Id_ArtSegunPedido = 9961, UsaCobroMixtoAlFacturar = 0"));
        Exec(QStringLiteral("UPDATE Empresas SET LimiteCtaCte = 800000 WHERE Id_Empresa = 2"));
        // The branch is read through an open table, and the UPDATE above goes round it by plain
        // SQL. Without the refresh the code could still see the previous article; the tests that
        // change it repeat this pair of steps.
        Conexion().MyTSucursales.refresh();
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Every type prints on one form at the points of sale 2 and 3.
        QStringList ini;
        // Goes through the type numbers 1 to 255 and skips those without a name, leaving one
        // "name=f" entry for each named type.
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + QStringLiteral("=f");
        const QString carpeta = dir.filePath(QStringLiteral("forms"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QStringList lineas;
        // The same entries are repeated under the sections Frm0 to Frm3, so the form found is the
        // same whichever of the four is looked up.
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        // The four files share one description: the tests need a form to exist under each of these
        // names, not a different layout for each.
        for (const char* n : {"f.frm", "f_FE.frm", "f_Cpto.frm", "f_FE_Cpto_FECpto.frm"})
            EscribirFormulario(carpeta + QLatin1Char('/') + QLatin1String(n), DescripcionFactura("V21"));
        // The point of sale is registered first and its forms folder set on it afterwards.
        for (int pto : {2, 3}) {
            InicWRegPtoVta(1, pto, QList<int>{12});
            SetWRegFormsPath(pto, carpeta);
        }
        contabilidad.UsaAsientosAutomaticos = [] { return false; };
    }
    void TearDown() override
    {
        // Cleared first because the tests register editors that are local variables: after a test
        // stops early, the pointer would name an editor already destroyed, and the pending
        // invoices run below would meet it.
        FrmFacturador = nullptr;
        // The count is checked before the pending invoices are run, so one left behind is reported
        // here and then not carried into the next test. Both steps need the connection, which is
        // released further down.
        EXPECT_EQ(CantFacturasBancarizadasPendientes(), 0);
        FacturarBancarizadasPendientes();
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        LiberarDataModule();
        LiberarIni();
    }

    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
    QTemporaryDir dir;
    DobleContabilidad contabilidad;
};

QString* FacturacionXParams::schema = nullptr;

} // namespace

TEST_F(FacturacionXParams, ALineThatCannotBeLoadedRefusesTheCallNamingItAndWritesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nombre;
        int linea;
        TRCompDetalle d;
        QString mensaje;
    } casos[] = {
        {"missing article", 3, Linea(987654, 1, 10), QStringLiteral("Línea 3: el artículo 987654 no existe.")},
        {"article 0", 2, Linea(0, 1, 10, QStringLiteral("Flete")), QStringLiteral("Línea 2: el artículo 0 no existe.")},
        {"price NaN", 7, Linea(9963, 1, nan), QStringLiteral("Línea 7: el precio no es un número válido.")},
        {"price infinite", 1, Linea(9963, 2, -inf), QStringLiteral("Línea 1: el precio no es un número válido.")},
        {"quantity NaN", 128, Linea(9963, nan, 1000), QStringLiteral("Línea 128: la cantidad no es un número válido.")},
        {"quantity infinite", 5, Linea(9963, inf, 1000),
         QStringLiteral("Línea 5: la cantidad no es un número válido.")},
    };
    for (const Caso& c : casos) {
        // Names the case in the output of any check that fails inside this pass of the loop.
        SCOPED_TRACE(c.nombre);
        TACompDetalle ACD;
        ACD[4] = Linea(9963, 2, 1000);
        ACD[c.linea] = c.d;
        // An unassigned line is never looked at, whatever its numbers.
        TRCompDetalle vacia;
        // Only the price is set, so the line stays unassigned. Compare the case "article 0": it
        // has no article either, but its quantity, price and text make it a line that is refused.
        vacia.Precio = nan;
        // Keeps the blank line from overwriting the case's own line, should a case use position 6.
        if (c.linea != 6)
            ACD[6] = vacia;
        // The check is called alone first and then through FacturarXParams: both have to give the
        // same text, one as a return value and the other as the only message shown.
        EXPECT_EQ(RechazoLineasXParams(ACD), std::optional<QString>(c.mensaje));

        const qint64 h = Headers(), v = Vouchers();
        seam.clear();
        // Starts at -1 so that the 0 expected afterwards proves the call wrote it, even when it
        // refuses.
        qint32 id = -1;
        EXPECT_FALSE(
            FacturarXParams(TFFactArticulos, Cabecera(), ACD, TARCompIVA{}, TAROtrosTributos{}, false, QString(), id));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(seam.messages(), QStringList{c.mensaje});
        EXPECT_EQ(Headers(), h);
        EXPECT_EQ(Vouchers(), v);
        EXPECT_EQ(FrmFacturador, nullptr);
    }
    // The same good line and the same blank line without a bad one: no refusal. This shows that
    // the refusals above came from the case's line alone.
    TACompDetalle bien;
    bien[4] = Linea(9963, 2, 1000);
    TRCompDetalle vacia;
    vacia.Precio = nan;
    bien[6] = vacia;
    EXPECT_EQ(RechazoLineasXParams(bien), std::nullopt);
}

// Two ways of making nothing, told apart by the messages: an empty set of lines returns false in
// silence, while an editor already open is announced. Both set the id to 0.
TEST_F(FacturacionXParams, NoLineOrABusyEditorMakesNothing)
{
    const qint64 h = Headers();
    qint32 id = -1;
    // No assigned line: false without a word.
    EXPECT_FALSE(
        FacturarXParams(TFFactArticulos, Cabecera(), TACompDetalle{}, TARCompIVA{}, TAROtrosTributos{}, false, {}, id));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(seam.messages().isEmpty());
    // An editor open: it says so and the open one stays registered.
    TFrmFacturador abierto(TFFactArticulos);
    // Registers a local editor as the open one. It has to be unregistered at the end of the test,
    // because the editor is destroyed when the body returns.
    FrmFacturador = &abierto;
    TACompDetalle ACD;
    ACD[1] = Linea(9963, 1, 1000);
    id = -1;
    EXPECT_FALSE(FacturarXParams(TFFactArticulos, Cabecera(), ACD, TARCompIVA{}, TAROtrosTributos{}, false, {}, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Editor de Comprobantes, ya se encuentra abierto")});
    EXPECT_EQ(FrmFacturador, &abierto);
    EXPECT_EQ(Headers(), h);
    FrmFacturador = nullptr;
}

// Takes the loading steps one by one on a local editor, so the work rows can be read before any
// finish removes them. The order matters: the company is assigned, the voucher is started, and
// only then are the header and lines loaded.
TEST_F(FacturacionXParams, TheHeaderAndTheAssignedLinesGoIntoTheWorkRows)
{
    TFrmFacturador w(TFFactArticulos);
    // Stopped straight after construction, so its handler cannot run in the middle of the steps
    // below.
    w.TimerFront->stop();
    w.InicFacturador();
    w.ed.MuestraDlgs = false;
    AsignarEmpresaXParams(w.ed, w.f, Cabecera());
    w.InicComprobante();
    ASSERT_TRUE(w.ed.InicializoComp);
    // Point of sale 2 is expected already here, before CargarComprobanteXParams: it comes from the
    // header given to AsignarEmpresaXParams.
    EXPECT_EQ(w.f.Cab.IdPtoVta, 2);

    TACompDetalle ACD;
    // 27 characters of text plus 150 of filling make 177, beyond both limits. The query below
    // checks the length, 80, and the first 27 characters apart, so the filling need not be written
    // out.
    const QString larga = QStringLiteral("Latex interior blanco mate ") + QString(150, QLatin1Char('x'));
    // 27 characters; the work line is expected to keep the first 20, "LAT-20-BLANCO-MATE-I".
    const QString codigoLargo = QStringLiteral("LAT-20-BLANCO-MATE-INTERIOR");
    // Lines 1, 3 and 4 unassigned; line 2 keeps the article's texts, line 5
    // brings its own, cut (the work line holds 80 characters of the 120 the
    // call keeps); line 9 carries a discount and packages.
    ACD[2] = Linea(9963, 4, 1000);
    ACD[5] = Linea(9963, 2, 950.5, larga, codigoLargo);
    ACD[9] = Linea(9962, 3, 200);
    ACD[9].Descuento = 10;
    ACD[9].Paquetes = 1;
    ACD[9].Observacion = QStringLiteral("Entregar en obra");
    CargarComprobanteXParams(w.Grd, Cabecera(), ACD, QStringLiteral("Nota del pedido"));

    // Joins the work lines into one text, in the order they were inserted, so a single comparison
    // covers their number, order and contents: positions 2, 5 and 9 give three rows in a run.
    // CONCAT_WS drops a NULL together with its separator, hence the IFNULL that keeps the last
    // field in its place.
    const QString lineas = Valor<QString>(
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', Id_Articulo, CodigoArticulo, CHAR_LENGTH(Descripcion), "
                       "LEFT(Descripcion, 27), Cantidad + 0, PrecioBase + 0, PorcDescuento + 0, Paquetes + 0, "
                       "IFNULL(Observacion, '')) ORDER BY Id_TmpCompDet SEPARATOR ' ; ') FROM Tmp_ComprobanteDetalle "
                       "WHERE Id_TmpComp = %1")
            .arg(w.ed.IdCompTmp()));
    EXPECT_EQ(lineas, QStringLiteral("9963|LAT-20|26|Latex interior blanco 20 L|4|1000|0|0| ; "
                                     "9963|LAT-20-BLANCO-MATE-I|80|Latex interior blanco mate |2|950.5|0|0| ; "
                                     "9962|PED-105|30|Mercaderia segun pedido 10,|3|200|10|1|Entregar en obra"));
    // Reads the header back after loading. The note does not come from the header record but from
    // the last argument of CargarComprobanteXParams; it is converted to utf8mb4 so that it joins
    // the other fields as text.
    const QString cab = Valor<QString>(
        QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Id_Vendedor, DATE_FORMAT(Fecha_y_Hora, '%Y-%m-%d %H:%i'), "
                       "FechaLibroIVA, CONCEPTO, CondPago, CONVERT(Nota USING utf8mb4)) "
                       "FROM Tmp_Comprobante WHERE Id_TmpComp = %1")
            .arg(w.ed.IdCompTmp()));
    EXPECT_EQ(cab, QStringLiteral("2|15|2026-12-14 09:30|2026-12-14|Pedido 4410 de obra Belgrano|Contado|"
                                  "Nota del pedido"));
    // Withdraws the voucher started above, so its work rows do not stay in the schema that the
    // other tests share.
    RunGuarded([&] { CancelarComprobante(w.ed, w.f, false); });
}

TEST_F(FacturacionXParams, TheHiddenEditorNeverLeavesItsWorkRows)
{
    // Both work tables are counted, since a header could be removed while its lines remain.
    const qint64 h = Headers(), l = LineasTmp();
    TACompDetalle ACD;
    ACD[1] = Linea(9963, 2, 1000);
    qint32 id = -1;
    const bool hecho =
        FacturarXParams(TFFactArticulos, Cabecera(), ACD, TARCompIVA{}, TAROtrosTributos{}, false, QString(), id);
    // This check and the two counts come before the skip, so the clean-up is verified even where
    // the voucher cannot be generated.
    EXPECT_EQ(FrmFacturador, nullptr);
    // Generated or not, the hidden editor's work rows, and any next voucher
    // its finish started, are gone.
    EXPECT_EQ(Headers(), h);
    EXPECT_EQ(LineasTmp(), l);
    // Skips only when the call failed and the seam was told that the generation is missing. A
    // failure for another reason goes on to the ASSERT below, which prints the messages shown.
    if (!hecho && GeneracionNoDisponible(seam.messages()))
        GTEST_SKIP() << "the generation of a new voucher (GenerarComprobante) is not available yet";
    ASSERT_TRUE(hecho) << seam.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(id, 0);
    // 2 × 1000 before VAT at 21 %.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Id_Vendedor, Concepto, Total + 0) FROM "
                                            "Comprobantes WHERE Id_Comprobante = %1")
                                 .arg(id)),
              QStringLiteral("2|15|Pedido 4410 de obra Belgrano|2420"));
}

// The line's price is the banked amount with the VAT of the branch's article taken out. With 1210
// banked, 21 % gives 1210 / 1.21 = 1000, and 10.5 % gives 1210 / 1.105 = 1095.0226, rounded to
// 1095.023. Changing the article is therefore what changes the rate from case to case.
TEST_F(FacturacionXParams, TheBankedPartOfACollectionIsOneLineWithoutTheArticlesVAT)
{
    struct Caso {
        const char* nombre;
        qint32 cobro;
        qint32 articulo;
        // Both are empty when no invoice is to be built, and both are filled when one is: the loop
        // tests importe and then reads precio without asking again.
        std::optional<double> importe, precio;
    } casos[] = {
        {"cheque and transfer, 21 %", 9951, 9961, 1210, 1000},
        {"cheque and transfer, 10.5 % (three price decimals)", 9951, 9962, 1210, 1095.023},
        {"cash and transfer: the transfer only", 9953, 9961, 1210, 1000},
        {"cash only", 9952, 9961, std::nullopt, std::nullopt},
        {"not a collection", 9954, 9961, std::nullopt, std::nullopt},
        {"collection 0", 0, 9961, std::nullopt, std::nullopt},
        {"a collection that does not exist", 987654, 9961, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Exec(QStringLiteral("UPDATE Sucursales SET Id_ArtSegunPedido = %1").arg(c.articulo));
        Conexion().MyTSucursales.refresh();
        const std::optional<TFacturaBancarizada> fb = ArmarFacturaBancarizada(c.cobro);
        // Must be an ASSERT: the checks below read through fb, importe and precio, so going on
        // after a mismatch would read an empty optional.
        ASSERT_EQ(fb.has_value(), c.importe.has_value());
        if (!fb)
            continue;
        // The banked amount includes the VAT; the price checked further down does not.
        EXPECT_DOUBLE_EQ(fb->ImporteBancarizado, *c.importe);
        const TRComprobante& C = fb->Cabecera;
        EXPECT_EQ(C.IdPtoVta, GetIdPtoVtaFacturacionGral());
        EXPECT_EQ(C.IdEmpresa, 2);
        EXPECT_EQ(C.IdVendedor, 15);
        EXPECT_EQ(C.Divisa, 'P');
        // The concept names the collection being invoiced, cut to 80 characters.
        EXPECT_EQ(C.Concepto.str(), GetNombreAbrevYNroComprobante(c.cobro).left(80));
        // The payment condition again, in the same field as the "Contado" of Cabecera.
        EXPECT_EQ(C.NroCompHasta.str(), QStringLiteral("Bancaria"));
        EXPECT_TRUE(EsRCompDetAsignado(fb->Lineas[1]));
        // The array is counted from 1, so this covers each remaining position up to the last one.
        for (int i = 2; i <= CMaxCompDetalle; ++i)
            EXPECT_FALSE(EsRCompDetAsignado(fb->Lineas[i])) << i;
        const TRCompDetalle& d = fb->Lineas[1];
        EXPECT_EQ(d.IdArticulo, c.articulo);
        // The article is the branch's, but its own code is replaced (9962 has PED-105 in the
        // work-row test). The composition's test finds these invoices by this code.
        EXPECT_EQ(d.CodigoArticulo.str(), QStringLiteral("PEDIDO"));
        EXPECT_DOUBLE_EQ(d.Cantidad, 1);
        EXPECT_DOUBLE_EQ(d.Precio, *c.precio);
    }
    // The rounding alone, with the decimals as the last argument: 1000 / 1.21 = 826.446, which is
    // 826.45 with two decimals; 1210 / 1.21 is exactly 1000, so four decimals change nothing.
    EXPECT_DOUBLE_EQ(PrecioSinIvaBancarizado(1000, 21, 2), 826.45);
    EXPECT_DOUBLE_EQ(PrecioSinIvaBancarizado(1210, 21, 4), 1000);
}

// The steps are replaced by functions that only take notes, so no editor is started. What is
// checked is the order of decisions: whether there is something to invoice, whether the branch has
// an article, and then the call to the editor with its outcome.
TEST_F(FacturacionXParams, WhatTheBankedPartsInvoiceTellsAndWhenItAsksTheEditor)
{
    QStringList dichos;
    QStringList proceso;
    int facturas = 0;
    TPasosFacturaBancarizada p;
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    p.Proceso = [&](const QString& t) { proceso << t; };
    // Stands for an editor that fails: it counts the call, leaves the id at 0 and returns false.
    p.Facturar = [&](const TRComprobante&, const TACompDetalle& ACD, qint32& id) {
        ++facturas;
        EXPECT_EQ(ACD[1].CodigoArticulo.str(), QStringLiteral("PEDIDO"));
        id = 0;
        return false;
    };
    // The case of collection 0 also has no branch article and still says nothing: the missing
    // article is told only when there is a banked part to invoice. In the last case the process
    // text is set and then emptied, so a failure does not leave it on screen.
    struct Caso {
        const char* nombre;
        qint32 cobro;
        qint64 articulo;
        int facturas;
        QStringList dichos, proceso;
    } casos[] = {
        {"cash only: nothing, no word", 9952, 9961, 0, {}, {}},
        {"not a collection", 9954, 9961, 0, {}, {}},
        {"collection 0", 0, 0, 0, {}, {}},
        {"no branch article", 9951, 0, 0, {kSinArtSegunPedido}, {}},
        {"the editor fails", 9951, 9961, 1, {kErrorFacturaBancarizada}, {kHaciendoFactura, QString()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Exec(QStringLiteral("UPDATE Sucursales SET Id_ArtSegunPedido = %1").arg(c.articulo));
        Conexion().MyTSucursales.refresh();
        // The functions above add to these same lists in each pass, so they are emptied before the
        // next case.
        dichos.clear();
        proceso.clear();
        facturas = 0;
        const qint64 v = Vouchers();
        qint32 id = -1;
        FacturarParteBancarizadaDeCobro(c.cobro, id, p);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(facturas, c.facturas);
        EXPECT_EQ(dichos, c.dichos);
        EXPECT_EQ(proceso, c.proceso);
        EXPECT_EQ(Vouchers(), v);
    }
}

// Runs only what follows the invoice, on rows inserted by hand, so it does not depend on
// generating a voucher. The two passes differ in EsFE alone, which decides whether the
// authorisation is asked.
TEST_F(FacturacionXParams, TheInvoiceMadeIsPaidLeavesTheCurrentAccountAndAsksTheAuthorisation)
{
    // An invoice as the editor leaves it: pending, with its current-account
    // entry; electronic or not.
    for (const bool fe : {false, true}) {
        SCOPED_TRACE(fe ? "electronic" : "not electronic");
        // Both passes use the id 9971, so the rows of the previous one are removed before
        // inserting again.
        Exec(QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante = 9971"));
        Exec(QStringLiteral("DELETE FROM ComprobantesCalc WHERE Id_Comp = 9971"));
        Exec(QStringLiteral("DELETE FROM CCEmpre WHERE Id_Comprobante = 9971"));
        // Starts in state 2 with the whole 1210 as balance; the state 1 expected below can only
        // come from the call.
        Exec(QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                            "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, "
                            "NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, Estado) VALUES (9971, 1, 1, 2, 1, "
                            "'0002', '00004500', '2026-12-14', 2, '2', 'CORRALON EL PROGRESO S.A.', 1210, 1210, 'P', "
                            "1, 2)"));
        Exec(QStringLiteral("INSERT INTO ComprobantesCalc (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comp, EsFE) "
                            "VALUES (1, 1, 2, 9971, %1)")
                 .arg(fe ? 1 : 0));
        // The entry starts in state 20 and is expected to end in 22.
        Exec(QStringLiteral("INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, "
                            "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Id_Empresa, Divisa, Cotizacion, "
                            "Importe, Estado) VALUES (1, 1, 2, 9971, 1, '0002', '00004500', '2026-12-14', 2, 'P', 1, "
                            "1210, 20)"));
        QStringList preguntas;
        TPasosFacturaBancarizada p;
        // Notes each question and answers no, so the asking is checked without going on to an
        // authorisation.
        p.Pantalla.Confirmar = [&](const QString& t) {
            preguntas << t;
            return false;
        };
        // The printing asks through the same function, so its questions may land in the same list.
        // That is why the check below looks for one text instead of comparing the whole list.
        p.Impresion.Confirmar = p.Pantalla.Confirmar;
        // The print comes last and may refuse on this bare voucher (no
        // calculated lines): what is checked is done before it.
        try {
            CompletarFacturaBancarizada(9971, p);
        } catch (...) {
        }
        // The state and the entry below are read from the tables, not from a result of the call,
        // so they hold even when the print has thrown.
        EXPECT_EQ(Valor<int>(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 9971")), 1);
        // The entry stays, withdrawn.
        EXPECT_EQ(
            Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM CCEmpre WHERE Id_Comprobante = 9971")),
            QStringLiteral("22"));
        EXPECT_EQ(preguntas.contains(QStringLiteral("Autorizar comprobante electrónico?.")), fe);
    }
}

// Goes through the real dialog in three stages: cash only, a transfer with an editor open, and a
// transfer with none. They share one schema, so each stage is measured against the counts taken at
// the first.
TEST_F(FacturacionXParams, TheCompositionsOKInvoicesTheBankedPartWithTheSwitchOn)
{
    // Turned on before any collection is made; no other test here turns it on.
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsQXR"), QStringLiteral("SI"));
    // Leaves the composition with a single question, the one about carrying out the operation,
    // which is the whole list of messages expected in the cash stage.
    Exec(QStringLiteral("UPDATE Sucursales SET EmiteReciboX = 0, EmiteRecibosLegales = 0, PreguntaNroRecibo = 0"));
    // Adds a numerator for type 42 to the points of sale that lack one and leaves existing ones
    // alone. The collections saved below are vouchers of this type.
    Exec(QStringLiteral(
        "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, ProximoNro, "
        "Copias) SELECT P.Id_PtoVta, 42, 'Recibo', 'RC', 1, 'Cobros', 900, 1 FROM PuntosDeVentas P WHERE NOT EXISTS "
        "(SELECT 1 FROM NumeradoresComprobantes N WHERE N.Id_PtoVta = P.Id_PtoVta AND N.Tipo = 42)"));
    TREmpresa e;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, 2, e));
    // Changed only in the record handed to the composition; the company's row is not touched.
    e.CuentaCC = false;
    const qint32 banco = Valor<qint32>(QStringLiteral("SELECT MIN(Id_Empresa) FROM Empresas WHERE Clase = 'B'"));
    ASSERT_NE(banco, 0);
    // Makes one collection of 1210, by transfer or in cash, and returns the dialog's result, 1
    // when saved. The answer to the question and the function that fills the dialog are set up
    // first, because the last call returns only once the dialog has closed.
    const auto cobrar = [&](bool transferencia) {
        TAComprobantesImpagos imp;
        seam.answerMessage(mrYes); // "Realiza la operación?."
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmCobrosPagosConformacion*>(d);
            // A failed ASSERT in here leaves this function only, not the test around it.
            ASSERT_NE(f, nullptr);
            if (transferencia)
                f->Conf.AgregarTransferencia(banco, QStringLiteral("011"), ToTDateTime(QDate(2026, 12, 14)),
                                             QStringLiteral("77120"), 'P', 1, 1210);
            else
                f->Conf.AgregarEfectivo('P', 1, 1210);
            // The value was added straight to the composition's data, so the dialog has to be
            // refreshed before its OK is checked.
            f->Refrescar();
            ASSERT_TRUE(f->JvXPBtnOk->isEnabled());
            // Sent to the widget that has the focus, as the keyboard would, so the shortcut's own
            // path is covered too.
            Tecla(Foco(f), Qt::Key_F9);
        });
        return PrendeFrmCobrosPagosConformacion(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, 0, e, 'P',
                                                1210);
    };
    const auto ultimoCobro = [] {
        return Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM Comprobantes WHERE TipoComprobante = 42"));
    };
    // A banked-part invoice has exactly one line with this code, so counting lines counts
    // invoices.
    const auto facturasPedido = [] {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM ComprobantesDetalles WHERE CodigoArticulo = 'PEDIDO'"));
    };

    // Cash only: the collection is saved, and nothing else happens.
    seam.clear();
    const qint64 h = Headers(), pedidos = facturasPedido();
    EXPECT_EQ(cobrar(false), 1);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Realiza la operación?.")});
    EXPECT_EQ(facturasPedido(), pedidos);

    // An editor open (its finish may have opened the composition): it is not
    // released, and the banked part waits for its finish.
    {
        TFrmFacturador abierto(TFFactArticulos);
        abierto.TimerFront->stop();
        abierto.InicFacturador();
        // The editor's own work header, followed by its id: a total count could stay equal even if
        // this row had been replaced by another.
        const qint64 suyo = abierto.ed.IdCompTmp();
        FrmFacturador = &abierto;
        seam.clear();
        EXPECT_EQ(cobrar(true), 1);
        const qint32 cobro = ultimoCobro();
        EXPECT_EQ(FrmFacturador, &abierto);
        // Saved but not invoiced: the collection waits in the pending list and the number of
        // invoices has not moved.
        EXPECT_EQ(CantFacturasBancarizadasPendientes(), 1);
        EXPECT_EQ(facturasPedido(), pedidos);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(suyo)), 1);
        // Its finish returns (here with nothing to generate): the banked
        // part is invoiced, the editor stays.
        seam.clear();
        // Enabled by hand, since click() does nothing on a disabled button.
        abierto.cxBtnTerminar->setEnabled(true);
        abierto.cxBtnTerminar->click();
        EXPECT_EQ(CantFacturasBancarizadasPendientes(), 0);
        EXPECT_EQ(FrmFacturador, &abierto);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(suyo)), 1);
        // Copied before the voucher is cancelled, so the list holds only what the finish and the
        // pending invoice said.
        const QStringList tras = seam.messages();
        // Unregistered before the editor's voucher is cancelled and before the skip below can end
        // the test, because the editor is destroyed on leaving this block.
        FrmFacturador = nullptr;
        RunGuarded([&] { CancelarComprobante(abierto.ed, abierto.f, false); });
        EXPECT_EQ(Headers(), h);
        if (GeneracionNoDisponible(tras)) {
            // Even when the generation is missing, the failure of the banked part's invoice has to
            // be told; the skip is not reached in silence. It also ends the test, so the third
            // stage does not run.
            EXPECT_TRUE(tras.contains(kErrorFacturaBancarizada)) << tras.join(QLatin1Char('|')).toStdString();
            GTEST_SKIP() << "the generation of a new voucher (GenerarComprobante) is not available yet: the banked "
                            "part's invoice of collection "
                         << cobro << " was asked and its failure told";
        }
        EXPECT_EQ(facturasPedido(), pedidos + 1) << tras.join(QLatin1Char('|')).toStdString();
    }

    // No editor open: invoiced at once, paid, out of the current account.
    seam.clear();
    EXPECT_EQ(cobrar(true), 1);
    EXPECT_EQ(Headers(), h);
    // The largest id is the invoice just made: the stage with the editor open left an earlier one
    // with the same code.
    const qint32 factura = Valor<qint32>(QStringLiteral("SELECT MAX(Id_Comprobante) FROM ComprobantesDetalles WHERE "
                                                        "CodigoArticulo = 'PEDIDO'"));
    ASSERT_NE(factura, 0) << seam.messages().join(QLatin1Char('|')).toStdString();
    // The concept must name the collection of this stage. ultimoCobro looks only at type 42, so
    // the invoice made after the collection does not change its answer. The total returns to 1210
    // from the price of 1000 at 21 %, the rate of article 9961 set in SetUp.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Id_Empresa, Estado, Total + 0, Concepto) FROM "
                                            "Comprobantes WHERE Id_Comprobante = %1")
                                 .arg(factura)),
              QStringLiteral("2|1|1210|%1").arg(GetNombreAbrevYNroComprobante(ultimoCobro())));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', Cantidad + 0, Precio + 0) FROM "
                                            "ComprobantesDetalles WHERE Id_Comprobante = %1")
                                 .arg(factura)),
              QStringLiteral("1|1000"));
    // Looks for entries in any state other than withdrawn, so it holds both when the entry stays
    // with state 22 and when there is none.
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = %1 AND Estado <> 22").arg(factura)),
        0);
}
