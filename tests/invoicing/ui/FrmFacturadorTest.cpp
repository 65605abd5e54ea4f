// The voucher editor window offscreen on the real server: the start-up and
// the voucher's initialisation for each of the 31 kinds (title, type,
// columns, panels), the seller and guarantor, the purchase's legal number
// and dates, the edit of a saved quote and its refusals, the key table, the
// cancel and restart, the change of point of sale, the credit and minimum
// checks, and a company without VAT condition.
#include "printing/FormulariosPrueba.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/text/Fechas.h"
#include "core/text/Formatos.h"
#include "core/text/SqlTexto.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "invoicing/FactAux.h"
#include "invoicing/RemitoAutomatico.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "articles/ui/FrmArticulosCodigo.h"
#include "invoicing/ui/FrmFactDlgExportacion.h"
#include "invoicing/ui/FrmFacturador.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }
// Counts the whole work table rather than one voucher, so a test can prove that an entry which
// refused left no row behind under any id.
qint64 Headers() { return Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")); }

// The editor's actions of the action lists.
const QStringList kAccionesFacturador{QStringLiteral("ActImportador"),
                                      QStringLiteral("ActUsaVehiculos"),
                                      QStringLiteral("ActArticulosUsaLotesSerie"),
                                      QStringLiteral("ActUsaDepositos"),
                                      QStringLiteral("ActCompWSFE"),
                                      QStringLiteral("ActCompWSFEx"),
                                      QStringLiteral("ActFiscal"),
                                      QStringLiteral("ActRemitoAutomatico"),
                                      QStringLiteral("ActEmpCtaCteRiesgoFinanciero"),
                                      QStringLiteral("ActPedidosPedidoVenta"),
                                      QStringLiteral("ActOrdenTrabajo"),
                                      QStringLiteral("ActMailEnviarComprobantes")};

// User 1 holds exactly these of the editor's actions (inactive: granted but
// switched off).
void Conceder(const QStringList& activas, const QStringList& inactivas = {})
{
    // The listed actions are removed first, so the grants end up being exactly those passed and
    // not an addition to an earlier call. Actions outside kAccionesFacturador keep their rows.
    Exec(QStringLiteral("DELETE FROM UsuariosALists WHERE Id_Usuario = 1 AND ActionListName IN (%1)")
             .arg(QStringLiteral("'") + kAccionesFacturador.join(QStringLiteral("','")) + QStringLiteral("'")));
    // Two passes over the same insert: the first list is stored with Activo 1 and the second with
    // 0. The row is copied from ActionsLists by name, so a name that is not there inserts nothing
    // and raises no error.
    for (const auto& [lista, activo] : {std::pair{activas, 1}, std::pair{inactivas, 0}})
        for (const QString& a : lista)
            Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, "
                                "Activo, Estado) SELECT 1, 'admin', EsSistema, Id_AList, ActionListName, %1, 20 "
                                "FROM vxtables.ActionsLists WHERE ActionListName = '%2'")
                     .arg(activo)
                     .arg(a));
    // The grants as the first action list of the session reads them.
    if (Conexion().MyQAListsUsuarios.active())
        Conexion().MyQAListsUsuarios.refresh();
}

// What the scripted questions answered and were told.
struct Guion {
    // Messages shown, in order. Tests compare the whole list when a single message is expected, so
    // one shown twice would fail as well.
    QStringList dichos;
    QStringList preguntas;
    std::optional<qint32> empresaClase; // id of the company the pickers give
    // One answer for every confirmation; a test that needs a different one changes it before the
    // step that asks.
    bool confirma = true;
    QString pto = QStringLiteral("0001");
    // The leading zeros are deliberate: a purchase has to store the number without them.
    QString nro = QStringLiteral("00012345");
    bool nroLegal = true;
    QDate compra = QDate::currentDate();
    QDate libro = QDate::currentDate();
    // Empty means that the picker was cancelled.
    std::optional<quint16> ptoVta;
    qint32 ptoManual = 0;
    QString nroManual;
    std::optional<QDate> fecha = QDate::currentDate();
    std::optional<qint32> deposito; // the deposit picker's choice
};

// Installs callbacks that answer from g and write down what they were asked. They hold g by
// reference, so a test can change an answer after the window is open, and assigning a fresh Guion
// to the same object resets the script without installing anything again. The object has to
// outlive the window that uses it.
TPreguntasFacturador Preguntas(Guion& g)
{
    TPreguntasFacturador p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    // Copied after Avisar and Confirmar are set; earlier, the perceptions would receive empty
    // callbacks.
    p.Percepciones.Pantalla = p.Pantalla;
    // Accepts whatever rate is offered, as a user who presses accept without typing.
    p.Percepciones.PedirTasa = [&g](const QString& t, double tasa, quint8) -> std::optional<double> {
        g.preguntas << t;
        return tasa;
    };
    // Gives the scripted company whatever class was asked for. No id, or an id that cannot be
    // read, counts as a cancelled pick.
    p.ElegirEmpresaClase = [&g](const QString& t, char) -> std::optional<TREmpresa> {
        g.preguntas << t;
        TREmpresa E;
        if (!g.empresaClase || !GetREmpresa(EmpOrdXId, *g.empresaClase, E))
            return std::nullopt;
        return E;
    };
    p.PedirNroCompLegal = [&g](const QString& t, QString& pto, QString& nro) {
        // The proposed number is recorded in brackets before it is overwritten below. That is how
        // a test can check what the editor suggested and not only what the user answered.
        g.preguntas << t + QStringLiteral(" [") + nro + QLatin1Char(']');
        pto = g.pto;
        nro = g.nro;
        return g.nroLegal;
    };
    // The third date repeats the purchase date, so only the purchase and VAT-book dates can be
    // varied from the script.
    p.Pedir3Fechas = [&g](QDate& c, QDate& l, QDate& v) {
        g.preguntas << QStringLiteral("3 fechas");
        c = g.compra;
        l = g.libro;
        v = g.compra;
        return true;
    };
    p.PedirFecha = [&g](const QString& t, const QDate&) {
        g.preguntas << t;
        return g.fecha;
    };
    p.ElegirPtoVta = [&g] { return g.ptoVta; };
    p.ElegirDeposito = [&g](const QString& t, qint32 actual) {
        // The bracketed number is the deposit in force when the question was asked, so "[1]"
        // turning into "[2]" in a later question proves that the earlier pick was kept.
        g.preguntas << t + QStringLiteral(" [") + QString::number(actual) + QLatin1Char(']');
        return g.deposito;
    };
    p.PedirNroCompPtoVta = [&g](const QString&, quint8, qint32& id, QString& nro) {
        id = g.ptoManual;
        nro = g.nroManual;
        return true;
    };
    return p;
}

// A saved voucher of customer 2 at the counter point of sale, with two
// lines (4 cans of latex at 1000, 2 grinders at 500).
qint32 GuardarComprobante(quint8 tipo, const char* numero)
{
    // Builds the voucher in the work tables with an editor that has no window, recalculates it,
    // copies it to the permanent tables and removes the work rows. The id returned is that of the
    // saved voucher.
    TEditorFacturador ed(TFFactArticulos);
    GetREmpresa(EmpOrdXId, 2, ed.Emp);
    ed.InsertNuevoTMP();
    const qint64 id = ed.IdCompTmp();
    // The header is written straight to the work row, with its customer, seller 15 and pesos at a
    // rate of 1, so the result does not depend on any question or on the active user.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = %1, Id_PtoVta = 2, NroPtoVta = '0002', Numero = '%2', "
                        "Id_Empresa = 2, CodEmpresa = '2', EmpresaNombre = 'CORRALON EL PROGRESO S.A.', "
                        "CUIT = '30711234566', CodCondIVA = 2, TipoDocEmpresa = 80, DivisaComprobante = 'P', "
                        "CotizacionDivisaComprobante = 1, Id_Vendedor = 15, CodigoVendedor = '900', "
                        "Fecha_y_Hora = '2026-12-10 10:30:00' WHERE Id_TmpComp = %3")
             .arg(tipo)
             .arg(QLatin1String(numero))
             .arg(id));
    // Incremented before use, so the lines are numbered 1 and 2.
    int renglon = 0;
    // The two lines come to 4 × 1000 + 2 × 500 = 5000 at their unit prices. Both carry AfectaStock
    // 0.
    for (const auto& [art, codigo, desc, cant, precio] :
         {std::tuple{101, "PIN-LAT20", "LATEX INTERIOR 20 L", 4, 1000}, {102, "AMO-115", "AMOLADORA ANGULAR", 2, 500}})
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                            "Descripcion, Cantidad, Piezas, Id_TasaIva, PorcGravadoIVA, ImportePantallaunitario, "
                            "ImportePantallaunitarioSD, CotizacionDivisa, DivisaArticulo, AfectaStock, TipoArticulo, "
                            "Estado) VALUES (%1, %2, %3, '%4', '%5', %6, 1, 5, 100, %7, %7, 1, 'P', 0, 0, 20)")
                 .arg(id)
                 .arg(++renglon)
                 .arg(art)
                 .arg(QLatin1String(codigo), QLatin1String(desc))
                 .arg(cant)
                 .arg(precio));
    TEstadoFacturador e;
    EstadoDesdeEmpresaActiva(e);
    // The work rows are recalculated before c is filled from them; the other way round, the saved
    // voucher would carry the totals from before its lines existed.
    RecalcularComprobanteTmp(id, e, true);
    TRComprobante c;
    InicRegsCompTasaIvaTMP(ed);
    // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns void. A
    // failure here is reported but the function goes on, so a caller that depends on the id has to
    // check it.
    EXPECT_TRUE(AsignaTMPComprobante(ed, c));
    EXPECT_TRUE(InsertRegComprobante(c));
    GrabarDetallesComprobante(ed, c);
    Insert_TablasTMP2TablasCalculadas(ed, c);
    TComprobanteTmp f;
    // Without this the work header would stay behind, and the tests that compare Headers() before
    // and after would start from a count that includes it.
    EliminaTMPS(ed, f);
    return c.IdComprobante;
}

// The company schema is created once for all the tests, and SetUp puts back the settings they
// change most, so the tests do not depend on their order. Anything a test changes beyond those
// settings it has to restore itself. The script g, the folder and the window are new for every
// test.
class VentanaFacturador : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // Built from the common company plus the seed of this window, which brings in the
        // customers, suppliers and saved vouchers that the tests name by code or id.
        schema = new QString(FreshCompany(QStringLiteral("frmfact"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // Checked first because the forms are written below this folder; without it the rest of
        // the set-up has nowhere to go.
        ASSERT_TRUE(dir.isValid());
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        // The connection has to exist before the first Exec, which runs through Conexion().
        ConnectModule(*schema, 1, 1);
        // What a test changes of the branch and the companies, as seeded.
        Exec(QStringLiteral("UPDATE Sucursales SET VendedorObligatorio = 0, UsaGarantes = 0, ChequearLimiteCtaCte = 0, "
                            "UsaCobroMixtoAlFacturar = 0"));
        Exec(QStringLiteral("UPDATE Entidades SET CodCondIVA = 2 WHERE Id_Entidad = 1"));
        Exec(QStringLiteral("UPDATE Empresas SET LimiteCtaCte = 800000 WHERE Id_Empresa = 2"));
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso IN (23, 31)"));
        Exec(QStringLiteral("DELETE FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = 990"));
        // Branch and company rows are read from open tables. Without a refresh the code under test
        // would go on seeing the values read before the updates above, which is why the tests
        // refresh too after changing either table.
        Conexion().MyTSucursales.refresh();
        Conexion().MyTEntidades.refresh();
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Every type prints on one form at the points of sale 2 and 3.
        QStringList ini;
        // Goes through every number that fits a one-byte voucher type and keeps those with a name,
        // giving lines of the form "name=f". A new type gets its form without a change here.
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + QStringLiteral("=f");
        const QString carpeta = dir.filePath(QStringLiteral("forms"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QStringList lineas;
        // Four sections, Frm0 to Frm3, each with the same list, so the paper chosen does not
        // decide whether a form is found.
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        // The ini names the form "f"; the other three files carry the same base name with a
        // suffix, so the variants exist as well.
        for (const char* n : {"f.frm", "f_FE.frm", "f_Cpto.frm", "f_FE_Cpto_FECpto.frm"})
            EscribirFormulario(carpeta + QLatin1Char('/') + QLatin1String(n), DescripcionFactura("V21"));
        for (int pto : {2, 3}) {
            InicWRegPtoVta(1, pto, QList<int>{12});
            SetWRegFormsPath(pto, carpeta);
        }
        // Point of sale 4 has a forms folder without forms.
        const QString vacia = dir.filePath(QStringLiteral("vacia"));
        // An empty folder and not a missing one: it makes point of sale 4 the case where a change
        // is refused for want of a form.
        ASSERT_TRUE(QDir().mkpath(vacia));
        InicWRegPtoVta(1, 4, QList<int>{12});
        SetWRegFormsPath(4, vacia);
        // With no active period stored, the dates of a purchase are not restricted. The one test
        // about the period inserts its own row.
        Exec(QStringLiteral("DELETE FROM ComprobantesPeriodoActivoDatos"));
        Conceder({});
    }
    void TearDown() override
    {
        // The window is destroyed before the data module and the settings, because it still uses
        // them while it closes.
        w.reset();
        LiberarDataModule();
        LiberarIni();
    }

    // The window of a kind, started, with the counterpart of that code typed.
    TFrmFacturador& Abrir(int k, const QString& codigo = {})
    {
        // The new window is built before the old one is destroyed, and the reference returned is
        // good only until the next call. A test that opens a second window must not touch the
        // first reference again.
        w = std::make_unique<TFrmFacturador>(k);
        // Installed before InicFacturador and before the code is typed, so that a question raised
        // by either is answered by the script instead of opening a dialog that nobody closes.
        w->Preguntas = Preguntas(g);
        w->TimerFront->stop();
        w->InicFacturador();
        if (!codigo.isEmpty()) {
            w->DBEditCodigoEmp->setText(codigo);
            // Called by hand because setText moves no focus, so the box's exit, which looks the
            // company up, would not happen by itself.
            w->DBEditCodigoEmpExit();
        }
        return *w;
    }
    // Reads fields from the work header in the database, not from the window's copy in v.f.
    // CONCAT_WS leaves out NULL values together with their separator, so a field that may be NULL
    // needs an IFNULL in the list, or the later ones move one place to the left.
    QString Cab(const QString& campos) const { return Cab(w->ed.IdCompTmp(), campos); }
    static QString Cab(qint64 id, const QString& campos)
    {
        return Valor<QString>(
            QStringLiteral("SELECT CONCAT_WS('|', %1) FROM Tmp_Comprobante WHERE Id_TmpComp = %2").arg(campos).arg(id));
    }

    static QString* schema;
    TempProgramFolder programa;
    ScriptedSeam seam;
    QTemporaryDir dir;
    Guion g;
    std::unique_ptr<TFrmFacturador> w;
};

QString* VentanaFacturador::schema = nullptr;

} // namespace

TEST(FacturadorTipos, TheKindAndTheLetterModelsGiveTheType)
{
    // One row per combination of kind, M, MC and VAT condition, with the type expected. Zero
    // stands for a combination without a type, as the public-services kind with 3, 3 or a purchase
    // invoice with 5, 5. Some rows differ in one input only: TFGastoBancario with 1, 1 gives 53
    // for condition 10 and 127 for condition 2. The purchase rows where M is 1 and MC is 2, 3 or 4
    // keep the two models from being swapped unnoticed.
    struct Caso {
        int k;
        quint8 M, MC, cond, tipo;
    } casos[] = {
        {TFFactArticulos, 1, 1, 2, 12},          {TFFactConcepto, 2, 2, 5, 13},
        {TFFactArticulos, 3, 3, 6, 14},          {TFFactArticulos, 4, 4, 9, 44},
        {TFFactArticulos, 5, 5, 2, 123},         {TFFactArticulos, 0, 0, 2, 1},
        {TFNCreArticulos, 0, 0, 2, 18},          {TFNCreConcepto, 1, 1, 2, 18},
        {TFNCreArticulos, 2, 2, 5, 19},          {TFNCreArticulos, 5, 5, 2, 125},
        {TFNDebArticulos, 0, 0, 2, 7},           {TFNDebChequesRech, 3, 3, 6, 17},
        {TFFCompraArticulos, 1, 1, 2, 26},       {TFFCompraConcepto, 1, 2, 2, 27},
        {TFFCompraArticulos, 0, 0, 2, 3},        {TFFCompraArticulos, 5, 5, 2, 0},
        {TFNCreCompraArticulos, 1, 3, 6, 36},    {TFNCreCompraConcepto, 1, 1, 10, 53},
        {TFNDebCompraChequesRech, 1, 4, 9, 49},  {TFNDebCompraArticulos, 0, 0, 2, 37},
        {TFDespachoAPlaza, 1, 1, 10, 81},        {TFGastoBancario, 1, 1, 10, 53},
        {TFGastoBancario, 1, 1, 2, 127},         {TFPresupuestoCompraArticulos, 1, 1, 2, 95},
        {TFRemitoCompraArticulos, 1, 1, 2, 114}, {TFFactServiciosPublicos, 1, 1, 2, 214},
        {TFFactServiciosPublicos, 2, 2, 5, 215}, {TFFactServiciosPublicos, 3, 3, 6, 0},
        {TFRemitoArticulos, 2, 2, 10, 25},       {TFNOrdenCompraConcepto, 1, 1, 10, 10},
        {TFOrdenTrabajo, 1, 1, 2, 126},          {TFFactNULL, 1, 1, 2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("kind %1 M %2 MC %3 cond %4").arg(c.k).arg(c.M).arg(c.MC).arg(c.cond).toStdString());
        EXPECT_EQ(TipoCompSegunFacturador(c.k, c.M, c.MC, c.cond), c.tipo);
    }
}

TEST_F(VentanaFacturador, EachKindOpensWithItsTitleTypeColumnsAndPanels)
{
    // The counterpart matters as well as the kind: kind 15 appears twice, with supplier 500 giving
    // type 34 and supplier 7600 giving 53. A null title means that it is built from the name of
    // type 25.
    struct Caso {
        int k;
        const char* codigo;
        int tipo;
        const char* titulo;
        QList<int> columnas; // visible
    };
    // The visible columns are compared as ordered lists, and they are gathered from column 0
    // upwards. These lists therefore have to follow the order of the column constants.
    const QList<int> art{ColCodigoArticulo,          ColCantidad,      ColDescripcion,
                         ColImportePantallaunitario, ColPorcDescuento, ColImportePantalla};
    const QList<int> cpto{ColCodigoArticulo, ColConcepto, ColPorcDescuento, ColImportePantalla};
    const QList<int> stk{ColCodigoArticulo, ColCantidad, ColDescripcion};
    const QList<Caso> casos{
        {0, "2", 0, "Factura", art},
        {1, "2", 12, "Facturador de Artículos", art},
        {2, "2", 12, "Facturador de Servicios", cpto},
        {3, "2", 18, "Nota de Crédito con devolución de Artículos", art},
        {4, "2", 18, "Nota de Crédito de Servicios", cpto},
        {5, "2", 15, "Editor de Nota de Débito", art},
        {6, "2", 15, "Editor de Nota de Débito", cpto},
        {7, "2", 25, nullptr, art},
        {8, "2", 22, "Editor Presupuestos de Artículos", art},
        {9, "2", 22, "Editor Presupuestos de Servicios", cpto},
        {10, "2", 6, "Editor Nota de Pedido de Artículos", art},
        {11, "2", 6, "Editor Nota de Pedido Express", art},
        {12, "2", 6, "Editor Nota de Pedido de Servicios", cpto},
        {13, "500", 26, "Editor Factura de Compra de Artículos", art},
        {14, "500", 26, "Editor Factura de Compra de Servicios", cpto},
        {15, "500", 34, "Editor Nota de Crédito Compra de Artículos", art},
        {15, "7600", 53, "Editor Nota de Crédito Compra de Artículos", art},
        {16, "500", 34, "Editor Nota de Crédito Compra de Servicios", cpto},
        {17, "500", 31, "Editor Nota de Débito Compra de Artículos", art},
        {18, "500", 31, "Editor Nota de Débito Compra de Servicios", cpto},
        {19, "500", 10, "Editor Orden Compra de Artículos", art},
        {20, "500", 10, "Editor Orden Compra de Servicios", cpto},
        {21, "2", 15, "Editor de Nota de Débito por rechazo de cheques", art},
        {22, "500", 31, "Editor Nota de Débito Compra por rechazo de cheques", art},
        {23, "500", 81, "Editor Depacho a Plaza", art},
        {24, "4", 84, "Movimiento Interno de Stock - Alta", stk},
        {25, "4", 85, "Movimiento Interno de Stock - Baja", stk},
        {26, "2", 126, "Editor Orden de Trabajo", art},
        {27, "500", 127, "Gastos Bancarios", art},
        {28, "500", 95, "Presupuesto de Compra", art},
        {29, "500", 114, "Remito de Compra", art},
        {30, "2", 214, "Facturador de Servicios Públicos", cpto},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("kind %1 with %2").arg(c.k).arg(QLatin1String(c.codigo)).toStdString());
        // Every kind starts with an empty record, so that the questions checked at the end of the
        // pass are its own.
        g = Guion();
        // A different number for each pass, 70001 onwards, so no purchase can collide with a
        // number used before. It has no leading zeros, which lets the stored number be compared
        // with it directly.
        g.nro = QString::number(70000 + ++n);
        TFrmFacturador& v = Abrir(c.k, QLatin1String(c.codigo));
        const QString titulo = c.titulo ? QString::fromUtf8(c.titulo)
                                        : QStringLiteral("Editor de ") + GetNombreTipoComp(25) + QLatin1Char('s');
        EXPECT_EQ(v.JvLblTitulo->text(), titulo);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Editor de Comprobantes"));
        QList<int> visibles;
        // Covers the grid's 14 columns, numbered 0 to 13; one added later has to be included here
        // or it would go unchecked.
        for (int col = 0; col < 14; ++col)
            if (!v.DBGrdFact->isColumnHidden(col))
                visibles << col;
        EXPECT_EQ(visibles, c.columnas);
        const bool compra = TFCompras.Contiene(c.k);
        // The data panel holds the seller and the point of sale; the express
        // order and the stock movements hide it whole.
        EXPECT_EQ(v.PnlDatos->isVisibleTo(&v), c.k != 11 && c.k != 24 && c.k != 25);
        // Asked against PnlDatos and not against the window, so the answer is the panel's own
        // setting even for the kinds that hide PnlDatos.
        EXPECT_EQ(v.PnlPtoVta->isVisibleTo(v.PnlDatos), !compra);
        EXPECT_EQ(v.PnlVendedor->isVisibleTo(v.PnlDatos), !compra && c.k != 19 && c.k != 20 && c.k != 26);
        EXPECT_EQ(v.PnlEmpresa->isVisibleTo(&v), c.k != 11 && c.k != 24 && c.k != 25);
        EXPECT_EQ(v.StsPanel0->text(), kStatusTeclasFacturador);
        // The layout checks above come before this call because they belong to the opened window;
        // the type is checked after it, once the voucher is initialised.
        v.InicComprobante();
        EXPECT_TRUE(v.ed.InicializoComp) << g.dichos.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(Cab(QStringLiteral("Tipo")).toInt(), c.tipo);
        // The type has to agree in both places where it lives, the work row and the window's copy;
        // the later steps of the editor use either.
        EXPECT_EQ(v.f.Cab.Tipo, c.tipo);
        if (compra) {
            // The supplier's number without its leading zeros.
            EXPECT_EQ(v.f.Cab.Numero, g.nro);
            EXPECT_EQ(v.f.Cab.NroPtoVta, QStringLiteral("0001"));
        }
        // Kinds without seller, guarantor, perceptions and limits are not
        // asked for a seller (customer 4 names none).
        if (c.k == 19 || c.k == 24 || c.k == 25 || compra) {
            for (const QString& p : g.preguntas)
                EXPECT_FALSE(p.startsWith(QStringLiteral("Seleccione "))) << p.toStdString();
        }
    }
}

TEST_F(VentanaFacturador, TheSellerComesFromTheCounterpartTheUserOrThePick)
{
    // The sources are tried in this order: the counterpart's own seller, the active user if he is
    // one, then the picker. Cancelling the picker is accepted with seller 0 unless the branch
    // makes the seller mandatory, and then the voucher does not start.
    struct Caso {
        const char* nombre;
        int usuario;
        const char* codigo;
        bool obligatorio;
        std::optional<qint32> eleccion;
        bool inicializa;
        qint64 vendedor;
        bool pregunta;
    } casos[] = {
        // Customer 2 names seller 15 (code 900): taken without asking.
        {"del cliente", 1, "2", true, std::nullopt, true, 15, false},
        // User 2 is the seller of company 15.
        {"del usuario", 2, "4", true, std::nullopt, true, 15, false},
        // Customer 4 names none: the pick.
        {"elegido", 1, "4", false, 15, true, 15, true},
        {"cancelado, no obligatorio", 1, "4", false, std::nullopt, true, 0, true},
        {"cancelado, obligatorio", 1, "4", true, std::nullopt, false, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUsuarioActivoById(1);
        // The flag is written and the branch table refreshed before the window opens, so
        // InicComprobante sees the value of this case.
        Exec(QStringLiteral("UPDATE Sucursales SET VendedorObligatorio = %1").arg(c.obligatorio ? 1 : 0));
        Conexion().MyTSucursales.refresh();
        g = Guion();
        g.empresaClase = c.eleccion;
        TFrmFacturador& v = Abrir(TFFactArticulos, QLatin1String(c.codigo));
        // The user who starts the voucher.
        SetUsuarioActivoById(c.usuario);
        // The window was opened by user 1 and the user changed afterwards. In the second case
        // seller 15 therefore comes from whoever is active at this call, not from who opened the
        // window.
        v.InicComprobante();
        EXPECT_EQ(v.ed.InicializoComp, c.inicializa);
        EXPECT_EQ(Cab(QStringLiteral("IFNULL(Id_Vendedor, 0)")).toLongLong(), c.vendedor);
        const QString clase = GetNombreClaseEmpresa(SetOfByte({int('V')}));
        // The class name is taken from the class 'V' and not written out, so the check follows the
        // name the program gives it.
        EXPECT_EQ(g.preguntas.contains(QStringLiteral("Seleccione ") + clase), c.pregunta);
        if (!c.inicializa) {
            // The whole list is compared: the refusal is told once and nothing else is said.
            EXPECT_EQ(g.dichos, QStringList{QStringLiteral("Debe asignar un ") + clase});
        }
    }
    Exec(QStringLiteral("UPDATE Sucursales SET VendedorObligatorio = 0"));
    SetUsuarioActivoById(1);
}

TEST_F(VentanaFacturador, ADeliveryNoteAsksItsGuarantor)
{
    Exec(QStringLiteral("UPDATE Sucursales SET UsaGarantes = 1"));
    Conexion().MyTSucursales.refresh();
    // The script has one answer for every company picker. Customer 2 already names a seller, so
    // the only picker that opens here is the guarantor's and 961 cannot be taken for a seller.
    g.empresaClase = 961;
    TFrmFacturador& v = Abrir(TFRemitoArticulos, QStringLiteral("2"));
    v.InicComprobante();
    EXPECT_TRUE(v.ed.InicializoComp);
    EXPECT_EQ(Cab(QStringLiteral("Id_Garante, CodigoGarante")), QStringLiteral("961|7610"));

    // Without a guarantor the voucher does not start.
    g = Guion();
    // The fresh script has no company to give, so the guarantor's picker counts as cancelled.
    Abrir(TFRemitoArticulos, QStringLiteral("2")).InicComprobante();
    EXPECT_FALSE(w->ed.InicializoComp);
    EXPECT_EQ(g.dichos.size(), 1);
    EXPECT_TRUE(g.dichos.value(0).startsWith(QStringLiteral("Debe asignar un ")));
    Exec(QStringLiteral("UPDATE Sucursales SET UsaGarantes = 0"));
}

TEST_F(VentanaFacturador, APurchaseTakesTheSuppliersNumberAndDates)
{
    // A purchase invoice 0001-00004521 of supplier 500 already saved.
    g.nro = QStringLiteral("00004521");
    TFrmFacturador& v = Abrir(TFFCompraArticulos, QStringLiteral("500"));
    v.InicComprobante();
    ASSERT_TRUE(v.ed.InicializoComp) << g.dichos.join(QLatin1Char('/')).toStdString();
    // The answer was 00004521 and the header holds 4521. The point of sale keeps its zeros.
    EXPECT_EQ(Cab(QStringLiteral("NroPtoVta, Numero")), QStringLiteral("0001|4521"));
    EXPECT_TRUE(v.StsPanel1->text().contains(QStringLiteral("0001-")));
    // The saved invoice is written directly, with the number in its stored form, 4521. To count as
    // the same voucher it has to agree in type 26, point of sale 0001, number and supplier.
    Exec(QStringLiteral("INSERT INTO Comprobantes (Id_Entidad, Id_Sucursal, TipoComprobante, NroPtoVta, "
                        "NroComprobante, Id_Emisor, Id_Empresa, Fecha, Estado) VALUES (1, 1, 26, '0001', '4521', 12, "
                        "12, CURDATE(), 1)"));

    // The same number again: the voucher starts over.
    const qint64 antes = v.ed.IdCompTmp();
    g = Guion();
    g.nro = QStringLiteral("4521");
    // Initialised again in the same window. The duplicate is found after the number is given, and
    // the work voucher is dropped and replaced by a new one with another id instead of being kept
    // with the wrong number.
    v.InicComprobante();
    EXPECT_FALSE(v.ed.InicializoComp);
    EXPECT_NE(v.ed.IdCompTmp(), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(antes)), 0);

    // A number that is not digits only: the voucher starts over.
    g = Guion();
    // The hyphen is enough to refuse the number, although the rest is digits.
    g.nro = QStringLiteral("45-23");
    Abrir(TFFCompraArticulos, QStringLiteral("500")).InicComprobante();
    EXPECT_FALSE(w->ed.InicializoComp);

    // A VAT-book date outside the active period: the voucher starts over.
    Exec(QStringLiteral("DELETE FROM ComprobantesPeriodoActivoDatos"));
    // The period reaches one month back and none ahead. The purchase date of the script stays
    // today, so only the book date, two years back, falls outside it.
    Exec(QStringLiteral("INSERT INTO ComprobantesPeriodoActivoDatos (Id_Entidad, Activo, MesesAtras, MesesAdelante, "
                        "SoloMesEnCurso) VALUES (1, 1, 1, 0, 0)"));
    g = Guion();
    g.nro = QStringLiteral("4522");
    g.libro = QDate::currentDate().addYears(-2);
    g.confirma = false; // the administrator does not take it out of the period
    Abrir(TFFCompraArticulos, QStringLiteral("500")).InicComprobante();
    EXPECT_FALSE(w->ed.InicializoComp);
    // Removed before the next part, which would otherwise run under the period restriction too.
    Exec(QStringLiteral("DELETE FROM ComprobantesPeriodoActivoDatos"));

    // A purchase quote proposes today as its number and asks one date.
    g = Guion();
    g.nro = QStringLiteral("261217");
    Abrir(TFPresupuestoCompraArticulos, QStringLiteral("500")).InicComprobante();
    EXPECT_TRUE(w->ed.InicializoComp);
    // Taken from the server's clock, as the proposal is, so a difference between the two machines'
    // clocks does not matter. With the recorder's brackets the question has to end in "[yyMMdd]",
    // whatever number the script then answers.
    const QString hoy = HoraServidorFacturador().date().toString(QStringLiteral("yyMMdd"));
    EXPECT_TRUE(g.preguntas.value(0).endsWith(QLatin1Char('[') + hoy + QLatin1Char(']')))
        << g.preguntas.join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(g.preguntas.contains(QStringLiteral("3 fechas")));
}

TEST_F(VentanaFacturador, EscCancelsAndRestartsAndSalirCloses)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    // Shown for real, because the end of the test checks that the window has closed, and a window
    // never shown would pass that without closing.
    v.show();
    // Entering the grid initialises the voucher of the counterpart chosen.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent straight to the grid, so the test does not depend on the offscreen
    // platform activating the window.
    QApplication::sendEvent(v.DBGrdFact, &entra);
    ASSERT_TRUE(v.ed.InicializoComp);
    EXPECT_EQ(v.f.Cab.Tipo, 12);
    const qint64 antes = v.ed.IdCompTmp();
    Tecla(&v, Qt::Key_Escape);
    EXPECT_EQ(g.preguntas.last(), QStringLiteral("Desea cancelar la Operación?"));
    // The confirmed cancel deletes the work rows and starts a new voucher with another id; the
    // window stays open, unlike at the second Esc.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(antes)), 0);
    EXPECT_NE(v.ed.IdCompTmp(), 0);
    EXPECT_NE(v.ed.IdCompTmp(), antes);
    EXPECT_FALSE(v.ed.InicializoComp);
    EXPECT_TRUE(v.PnlEmpresa->isEnabled());
    // focusWidget() gives the child that last asked for the focus even if the window is not the
    // active one, so this holds offscreen. The cast makes both sides the same pointer type.
    EXPECT_EQ(v.focusWidget(), static_cast<QWidget*>(v.DBEditCodigoEmp));
    EXPECT_EQ(v.StsPanel1->text(), QString());

    // Not initialised: Esc is "&Salir", which closes and leaves no rows.
    const qint64 nuevo = v.ed.IdCompTmp();
    Tecla(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), int(mrCancel));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(nuevo)), 0);
}

TEST_F(VentanaFacturador, TheKeyTableOpensWhatEachCombinationSays)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    QStringList abiertos;
    v.Ventanas.MaestroEmpresa = [&](qint32 id) { abiertos << QStringLiteral("maestro %1").arg(id); };
    v.Ventanas.RemitosPendientes = [&](qint32 id) { abiertos << QStringLiteral("remitos %1").arg(id); };
    v.Ventanas.ConsultaComprobante = [&](quint8 t) { abiertos << QStringLiteral("consulta %1").arg(t); };
    // F9 presses "Terminar [F9]"; the finish itself is left out here.
    int terminado = 0;
    // The button's own handler is taken off before the counter is connected; with both connected,
    // F9 would run the real finish and try to save the voucher.
    QObject::disconnect(v.cxBtnTerminar, &QPushButton::clicked, &v, nullptr);
    QObject::connect(v.cxBtnTerminar, &QPushButton::clicked, &v, [&] { ++terminado; });
    // A null means that none of the three recorded windows opens; it does not say that the
    // combination does nothing else. The pairs matter: F5 alone and Ctrl+Shift+F5 open the
    // company, Ctrl, Alt or Shift alone with F5 do not, and Shift+F6 opens the notes while F6 and
    // Ctrl+F6 do not.
    struct Caso {
        int key;
        Qt::KeyboardModifiers mods;
        const char* abre;
    } casos[] = {
        {Qt::Key_F5, Qt::NoModifier, "maestro 2"},
        {Qt::Key_F5, Qt::ControlModifier, nullptr},
        {Qt::Key_F5, Qt::AltModifier, nullptr},
        {Qt::Key_F5, Qt::ShiftModifier, nullptr},
        {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, "maestro 2"},
        {Qt::Key_F6, Qt::NoModifier, nullptr},
        {Qt::Key_F6, Qt::ControlModifier, nullptr},
        {Qt::Key_F6, Qt::ShiftModifier, "remitos 2"},
        {Qt::Key_F2, Qt::ControlModifier, "consulta 12"},
        {Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QKeySequence(c.key | int(c.mods)).toString().toStdString());
        abiertos.clear();
        // The handler is called directly, so the child with the focus cannot consume the key
        // before the table sees it.
        v.FormKeyDown(c.key, c.mods);
        EXPECT_EQ(abiertos, c.abre ? QStringList{QLatin1String(c.abre)} : QStringList{});
    }
    // F9 finishes; Alt+F9 does not.
    Tecla(&v, Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(terminado, 0);
    Tecla(&v, Qt::Key_F9);
    EXPECT_EQ(terminado, 1);
    // F12: the point-of-sale picker.
    g.ptoVta = 3;
    // Point of sale 3 has forms, so the change goes through and the header takes it. A picker left
    // empty would have changed nothing.
    Tecla(&v, Qt::Key_F12);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta")), QStringLiteral("3"));
}

TEST_F(VentanaFacturador, ManualNumberingNeedsPermission31AndAFreeNumber)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    // F9 presses "Terminar [F9]"; the finish itself is left out here.
    int terminado = 0;
    // As in the key test, only the fact that the finish was pressed is counted.
    QObject::disconnect(v.cxBtnTerminar, &QPushButton::clicked, &v, nullptr);
    QObject::connect(v.cxBtnTerminar, &QPushButton::clicked, &v, [&] { ++terminado; });
    // SetUp removes permission 31, so user 1 holds it only from here on.
    Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                        "(1, 'admin', 31, NULL, 20)"));
    // Invoice A 0003-00001531 exists.
    g.ptoManual = 3;
    g.nroManual = QStringLiteral("1531");
    // The number may still be NULL at this point. The IFNULL keeps its place in the text, so that
    // the comparison after the refusal covers both fields.
    const QString antes = Cab(QStringLiteral("Id_PtoVta, IFNULL(Numero, '')"));
    v.FormKeyDown(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(g.dichos.contains(kCompEspecificadoExiste));
    // The point of sale must not move either: a refused number leaves the header whole, without
    // taking 3 from the dialog and keeping the old number.
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta, IFNULL(Numero, '')")), antes);

    // A free number: the header takes it and the finish runs.
    g.nroManual = QStringLiteral("1999");
    v.FormKeyDown(Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta, Numero")), QStringLiteral("3|1999"));

    // A user without permission 31.
    SetUsuarioActivoById(3);
    g.nroManual = QStringLiteral("2001");
    v.FormKeyDown(Qt::Key_F9, Qt::ControlModifier);
    // The count stays at 1 and the header keeps 1999 and not 2001. Without the permission neither
    // the header is written nor the finish pressed.
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(Cab(QStringLiteral("Numero")), QStringLiteral("1999"));
    SetUsuarioActivoById(1);
}

TEST_F(VentanaFacturador, APointOfSaleWithoutFormLeavesTheHeaderAsItWas)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    const QString antes = Cab(QStringLiteral("Id_PtoVta, NroPtoVta, Tipo, EsFE"));
    // The point of sale already in use is reported as no change, before any form is looked for.
    EXPECT_EQ(CambiarPtoVta(v.ed, v.f, v.Preguntas, v.f.Cab.IdPtoVta), TFinCambioPtoVta::SinCambio);
    EXPECT_EQ(CambiarPtoVta(v.ed, v.f, v.Preguntas, 4), TFinCambioPtoVta::SinFormulario);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta, NroPtoVta, Tipo, EsFE")), antes);
    // After the refusal the window's copy is compared with the database too; had only one been put
    // back, the next recalculation would mix two points of sale.
    EXPECT_EQ(v.f.Cab.IdPtoVta, antes.section(QLatin1Char('|'), 0, 0).toUInt());
    // Only the refusal is ruled out, because a successful change may end as a plain one or as a
    // recalculated one.
    EXPECT_NE(CambiarPtoVta(v.ed, v.f, v.Preguntas, 3), TFinCambioPtoVta::SinFormulario);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta, NroPtoVta")), QStringLiteral("3|0003"));

    // A purchase changes its point of sale alone.
    g = Guion();
    // This replaces the first window, so v is not used from here on.
    TFrmFacturador& c = Abrir(TFFCompraArticulos, QStringLiteral("500"));
    c.InicComprobante();
    const QString tipo = Cab(QStringLiteral("Tipo, NroPtoVta"));
    // Point of sale 4, refused above for a sale, is accepted here: a purchase needs no form,
    // because its printed number comes from the supplier.
    EXPECT_EQ(CambiarPtoVta(c.ed, c.f, c.Preguntas, 4), TFinCambioPtoVta::Cambiado);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta")), QStringLiteral("4"));
}

TEST_F(VentanaFacturador, TheCreditAndMinimumChecksOfTheFinish)
{
    Exec(QStringLiteral("UPDATE Sucursales SET ChequearLimiteCtaCte = 1"));
    Exec(QStringLiteral("UPDATE Empresas SET CuentaCC = 1, LimiteCtaCte = 1000 WHERE Id_Empresa = 2"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    // The totals are set in the window's copy without any line behind them, since the check only
    // has to compare 5000000 with the limit of 1000.
    v.f.Cab.EmpresaTieneCtaCte = true;
    v.f.Cab.TotalPantalla = v.f.Cab.TotalFinal = 5000000;
    EXPECT_FALSE(v.ChequearLimiteCtaCte());
    EXPECT_EQ(g.dichos.value(g.dichos.size() - 1), kSuperaLimiteCtaCte);
    int riesgo = 0;
    // With the risk action available, a refusal opens the risk window with the customer's figures.
    // The answer stays false: seeing the figures does not let the voucher through.
    v.ActEmpCtaCteRiesgoFinancieroVisible = true;
    v.Ventanas.RiesgoFinanciero = [&](const TRVerificadorCredito& rvc) {
        ++riesgo;
        EXPECT_EQ(rvc.IdEmpresa, 2);
    };
    EXPECT_FALSE(v.ChequearLimiteCtaCte());
    EXPECT_EQ(riesgo, 1);
    // Without a limit the voucher passes.
    Exec(QStringLiteral("UPDATE Empresas SET LimiteCtaCte = 0 WHERE Id_Empresa = 2"));
    v.f.Cab.TotalPantalla = 10;
    // The total is 10 and the limit 0. Were 0 read as a limit, 10 would exceed it; it passes
    // because 0 means that there is none.
    EXPECT_TRUE(v.ChequearLimiteCtaCte());

    // The minimum: permission 23 of the user; a value that cannot be read
    // refuses too.
    struct Caso {
        const char* valor;
        double total;
        bool pasa;
    } casos[] = {{nullptr, 10, true}, {"0", 10, true}, {"500", 499.99, false}, {"500", 500, true}, {"abc", 1e6, false}};
    SetUsuarioActivoById(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(none)");
        // Deleted before each insert, so the user never holds two rows of the permission and the
        // first case really runs without one.
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 3 AND Id_Permiso = 23"));
        if (c.valor)
            Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                                "(3, 'rperez', 23, %1, 20)")
                     .arg(StrMySqlStr(QLatin1String(c.valor))));
        g.dichos.clear();
        // The minimum is checked against TotalFinal, while the last credit check above changed
        // TotalPantalla.
        v.f.Cab.TotalFinal = c.total;
        EXPECT_EQ(v.ChequearMinimoAlFacturar(), c.pasa);
        if (!c.pasa) {
            EXPECT_EQ(g.dichos.size(), 1);
        }
    }
    SetUsuarioActivoById(1);
    Exec(QStringLiteral("UPDATE Sucursales SET ChequearLimiteCtaCte = 0"));
    Exec(QStringLiteral("UPDATE Empresas SET CuentaCC = 1, LimiteCtaCte = 800000 WHERE Id_Empresa = 2"));
}

TEST_F(VentanaFacturador, ACompanyWithoutVATConditionClosesTheEditorAndTheProcessGoesOn)
{
    Exec(QStringLiteral("UPDATE Entidades SET CodCondIVA = 0 WHERE Id_Entidad = 1"));
    Conexion().MyTEntidades.refresh();
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    const qint64 id = v.ed.IdCompTmp();
    // The condition is checked when the voucher starts, not when the window opens, so the id read
    // above belongs to a real work row, which the closing then has to delete.
    v.InicComprobante();
    EXPECT_EQ(g.dichos, QStringList{kCondIVAEntidadInvalida});
    EXPECT_EQ(v.result(), int(mrCancel));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)), 0);
    // Put back before the last query; the refresh that follows brings the valid condition to the
    // open table too.
    Exec(QStringLiteral("UPDATE Entidades SET CodCondIVA = 2 WHERE Id_Entidad = 1"));
    Conexion().MyTEntidades.refresh();
    // An ordinary query still answers, so closing the editor did not take the connection with it.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE Id_Empresa = 2")), 1);
}

TEST_F(VentanaFacturador, TypedCodesAndDiscountsThatAreNotValid)
{
    TFrmFacturador& v = Abrir(TFFactArticulos);
    // Characters with a meaning in SQL have to be searched for as plain text. If they were not,
    // "2'" could break the statement, and "%" or the OR would match companies that nobody typed.
    for (const char* codigo : {"2'", "2\\", "%", "' OR 1=1 -- "}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(EmpresaPorCodigo(v.ed, v.f, v.Preguntas, QLatin1String(codigo)), TFinEmpresaCodigo::NoEncontrada);
        // Not only is nothing returned: the header keeps no company from the failed search.
        EXPECT_EQ(v.f.Cab.IdEmpresa, 0);
    }
    // A blocked company: its message, and the voucher starts over.
    const qint64 antes = v.ed.IdCompTmp();
    v.DBEditCodigoEmp->setText(QStringLiteral("7620"));
    v.DBEditCodigoEmpExit();
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("Empresa bloqueada para realizar cualquier tipo de Operación")});
    // A blocked company is found, so the voucher may already carry it. That is why it is replaced
    // by a new one with another id instead of just clearing the box.
    EXPECT_NE(v.ed.IdCompTmp(), antes);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(antes)), 0);

    // One number or several joined by a plus, with comma or point as the decimal mark; an empty
    // text means no discount and is valid.
    for (const char* t : {"10", "10+5", "7,5", "7.5+2", ""})
        EXPECT_TRUE(TextoDescuentoValido(QLatin1String(t))) << t;
    // Refused are the percent sign, a minus, words, an exponent and a trailing space. The text is
    // not trimmed first, so "10 " fails although "10" passes.
    for (const char* t : {"10%", "-5", "diez", "1e3", "10 "})
        EXPECT_FALSE(TextoDescuentoValido(QLatin1String(t))) << t;
}

TEST_F(VentanaFacturador, TheEditEntryRefusesWithoutLeavingWorkRows)
{
    const qint64 antes = Headers();
    // Zero and an unknown id give the same message. Voucher 1 exists but is of a type that cannot
    // be edited, so it reaches the second check.
    struct Caso {
        qint32 id;
        const char* mensaje;
    } casos[] = {
        {0, "El Comprobante no se encuentra"},
        {999999, "El Comprobante no se encuentra"},
        {1, "Solo es posible editar Presupuestos o Pedidos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // Cleared for every case, so that a message left from the one before cannot satisfy the
        // check.
        seam.clear();
        EXPECT_EQ(PrendeFrmFacturadorEditarComprobante(c.id, true, TMEFNormal), 0);
        EXPECT_EQ(seam.lastMessage(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Headers(), antes);
        // The global pointer to the open editor must be null again after a refusal, or later code
        // would take it for an open window.
        EXPECT_EQ(trv::FrmFacturador, nullptr);
    }
}

TEST_F(VentanaFacturador, ASavedQuoteOpensForEditingWithItsLines)
{
    const qint32 id = GuardarComprobante(22, "00000301");
    ASSERT_GT(id, 0);
    const qint64 antes = Headers();
    bool visto = false;
    // The entry runs the window modally and returns when it closes, so all the checks on the open
    // window are made in this handler.
    AlAbrir([&](QDialog* d) {
        auto* v = qobject_cast<TFrmFacturador*>(d);
        ASSERT_NE(v, nullptr);
        // The checks sit in a handler, which would pass unnoticed if it never ran; the flag is
        // tested after the entry returns.
        visto = true;
        EXPECT_EQ(trv::FrmFacturador, v);
        EXPECT_EQ(v->ed.TipoFacturador(), int(TFPresupuestoArticulos));
        EXPECT_EQ(v->JvLblTitulo->text(), QStringLiteral("Editor Presupuestos de Artículos"));
        EXPECT_EQ(v->cxBtnTerminar->text(), QStringLiteral("Guardar [F9]"));
        EXPECT_EQ(v->windowTitle(), GetNombreYNroComprobante(id));
        EXPECT_TRUE(v->ed.EsEdit);
        EXPECT_EQ(v->ed.IdCompEdit, id);
        EXPECT_EQ(Cab(v->ed.IdCompTmp(), QStringLiteral("Tipo, Numero, Id_Vendedor, Id_Empresa")),
                  QStringLiteral("22|00000301|15|2"));
        // Each line reads code/quantity/original quantity/may exceed. Loading a saved quote sets
        // the original quantity to the saved one, 4 and 2, and lets the user go above it.
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', CodigoArticulo, Cantidad, "
                                                "CantidadOriginal, PuedeSuperarCantidad) ORDER BY NroRenglon "
                                                "SEPARATOR ' ') FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1")
                                     .arg(v->ed.IdCompTmp())),
                  QStringLiteral("PIN-LAT20/4/4/1 AMO-115/2/2/1"));
        // This window was created by the entry and not by Abrir, so it has its own questions. The
        // confirmation is answered here because leaving an initialised voucher asks first.
        v->Preguntas.Pantalla.Confirmar = [](const QString&) { return true; };
        v->cxBtnSalir->click();
    });
    EXPECT_EQ(PrendeFrmFacturadorEditarComprobante(id, true, TMEFNormal), int(mrCancel));
    EXPECT_TRUE(visto);
    EXPECT_EQ(trv::FrmFacturador, nullptr);
    EXPECT_EQ(Headers(), antes);
}

TEST_F(VentanaFacturador, TheExportDataArePresetOnceAndACancelStoresNothing)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    const QString filas =
        QStringLiteral("SELECT COUNT(*) FROM TMP_CompExpImp WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp());
    // CHAR_LENGTH counts characters and not bytes, as the memo's limit does.
    const QString datos =
        QStringLiteral(
            "SELECT CONCAT_WS('|', Id_DestinoCmp, Id_Idioma, IncoTerms, Ape, CHAR_LENGTH(OtrosDatosGenerales)) "
            "FROM TMP_CompExpImp WHERE Id_TmpComp = %1")
            .arg(v.ed.IdCompTmp());
    // The first time: the presets; a pasted memo of 1200 characters keeps 1000.
    AlAbrir([](QDialog* d) {
        auto* x = qobject_cast<TFrmFactDlgExportacion*>(d);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->windowTitle(), QStringLiteral("Datos Adicionales de Exportación"));
        EXPECT_EQ(x->CmbDestino->currentText(), QStringLiteral("URUGUAY"));
        EXPECT_EQ(x->CmbIncoTerms->currentData().toString(), QStringLiteral("FOB"));
        EXPECT_EQ(x->CmbIdioma->currentData().toLongLong(), 1);
        EXPECT_FALSE(x->ChkApe->isChecked());
        // The text is set at once, as a paste does, so the limit cannot rely on refusing single
        // keys: 1200 characters go in and 1000 stay.
        x->MemoGenerales->setPlainText(QString(1200, QLatin1Char('a')));
        EXPECT_EQ(x->MemoGenerales->toPlainText().size(), 1000);
        x->cxBtnAceptar->click();
    });
    EXPECT_TRUE(PrendeFrmFactDlgExportacion(v.ed, v.f));
    EXPECT_EQ(Cuenta(filas), 1);
    // Destination, language, terms, tick and memo length in one text. All but the last are the
    // values that the dialog proposed by itself.
    EXPECT_EQ(Valor<QString>(datos), QStringLiteral("225|1|FOB|0|1000"));

    // Edited and cancelled: nothing is stored.
    AlAbrir([](QDialog* d) {
        auto* x = qobject_cast<TFrmFactDlgExportacion*>(d);
        x->CmbIncoTerms->setCurrentIndex(x->CmbIncoTerms->findData(QStringLiteral("CIF")));
        x->ChkApe->setChecked(true);
        x->cxBtnCancelar->click();
    });
    EXPECT_FALSE(PrendeFrmFactDlgExportacion(v.ed, v.f));
    // The cancelled dialog had changed the terms and the tick; both still read as stored the first
    // time.
    EXPECT_EQ(Valor<QString>(datos), QStringLiteral("225|1|FOB|0|1000"));

    // Edited and accepted: the same row.
    AlAbrir([](QDialog* d) {
        auto* x = qobject_cast<TFrmFactDlgExportacion*>(d);
        // The dialog now opens on the stored row instead of the presets: the memo comes back with
        // its 1000 characters.
        EXPECT_EQ(x->MemoGenerales->toPlainText().size(), 1000);
        x->CmbIncoTerms->setCurrentIndex(x->CmbIncoTerms->findData(QStringLiteral("CIF")));
        x->CmbConcepto->setCurrentIndex(x->CmbConcepto->findData(qint64(2)));
        x->ChkApe->setChecked(true);
        x->cxBtnAceptar->click();
    });
    EXPECT_TRUE(PrendeFrmFactDlgExportacion(v.ed, v.f));
    // Still one row for the voucher: accepting again updates it and does not add a second.
    EXPECT_EQ(Cuenta(filas), 1);
    EXPECT_EQ(Valor<QString>(datos), QStringLiteral("225|1|CIF|1|1000"));
    // The concept is kept in the voucher's work header, not with the other export data.
    EXPECT_EQ(Cab(QStringLiteral("Id_Concepto")), QStringLiteral("2"));
}

TEST_F(VentanaFacturador, TheInvoicingLimitComesFromPermission22)
{
    // No permission row gives 0, which is no limit, and the voucher starts. A value that cannot be
    // read closes the editor instead of being taken for 0, which would lift the limit.
    struct Caso {
        const char* valor;
        bool inicializa;
        double limite;
    } casos[] = {{nullptr, true, 0}, {"150000.50", true, 150000.5}, {"abc", false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(none)");
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 3 AND Id_Permiso = 22"));
        if (c.valor)
            Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                                "(3, 'rperez', 22, %1, 20)")
                     .arg(StrMySqlStr(QLatin1String(c.valor))));
        SetUsuarioActivoById(1);
        g = Guion();
        TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
        // The window is opened by user 1 and the voucher started by user 3, so the limit is that
        // of the user active when the voucher starts.
        SetUsuarioActivoById(3);
        const qint64 id = v.ed.IdCompTmp();
        v.InicComprobante();
        EXPECT_EQ(v.ed.InicializoComp, c.inicializa);
        EXPECT_DOUBLE_EQ(v.ed.ValorLmtMax, c.limite);
        // An editor that closes leaves no work rows.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(id)),
                  c.inicializa ? 1 : 0);
        EXPECT_EQ(g.dichos.contains(kErrPermisoLmtMax), !c.inicializa);
        if (!c.inicializa) {
            EXPECT_EQ(v.result(), int(mrCancel));
        }
    }
    // SetUp clears permissions 23 and 31 but not 22, so this row has to be removed here or it
    // would limit user 3 in later tests.
    Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 3 AND Id_Permiso = 22"));
    SetUsuarioActivoById(1);
}

TEST_F(VentanaFacturador, APointOfSaleChangeRebuildsThePerceptionsAndClearsTheMixedCollection)
{
    // A VAT perception the counter point of sale 3 leaves out.
    Exec(
        QStringLiteral("INSERT INTO Entidades_AgentePercRet (Id_AgentePercRet, Id_Entidad, TipoAgente, Id_TipoTributo, "
                       "Concepto, CodCondIVA, UsaPadron, PorcDefault, IdsPtosVtsNOT, Estado) VALUES (990, 1, "
                       "'Percepción', 3, 'Percepción IVA RG 2408', 0, 0, 3, '3', 20)"));
    // The agent row and this flag are stored before the window opens, because the perceptions are
    // built and the mixed collection enabled when the voucher starts.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    ASSERT_TRUE(v.ed.InicializoComp);
    const QString id = QString::number(v.ed.IdCompTmp());
    const QString cobro = QStringLiteral("SELECT COUNT(*) FROM TMP_CompCobroMixto WHERE Id_CompTmp = %1").arg(id);
    const QString porc =
        QStringLiteral("SELECT Porc FROM TMP_CompOtrosTributos WHERE Id_TmpComp = %1 AND Id_AgentePercRet = 990")
            .arg(id);
    const QString mixto = QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp, Id_Entidad, TipoMovCaja) "
                                         "VALUES (%1, 1, 1)")
                              .arg(id);
    // At point of sale 2 the agent applies its default rate of 3; IdsPtosVtsNOT names only point
    // of sale 3.
    EXPECT_EQ(Valor<QString>(porc), QStringLiteral("3"));
    Exec(mixto);

    // To point of sale 3: the rule decides, the voucher is recalculated and
    // the mixed collection prepared for it goes.
    EXPECT_EQ(CambiarPtoVta(v.ed, v.f, v.Preguntas, 3), TFinCambioPtoVta::Recalculado);
    // The perception's row stays with its rate at 0 instead of disappearing, which is how the
    // change back to point of sale 2 can find it and fill it again.
    EXPECT_EQ(Valor<QString>(porc), QStringLiteral("0"));
    // The collection had been prepared for a total that the recalculation has just changed, so it
    // cannot be kept.
    EXPECT_EQ(Cuenta(cobro), 0);
    EXPECT_EQ(Cab(QStringLiteral("Id_PtoVta, NroPtoVta")), QStringLiteral("3|0003"));

    // Back to point of sale 2: the rate comes back.
    EXPECT_NE(CambiarPtoVta(v.ed, v.f, v.Preguntas, 2), TFinCambioPtoVta::SinFormulario);
    EXPECT_EQ(Valor<QString>(porc), QStringLiteral("3"));
    Exec(QStringLiteral("DELETE FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = 990"));
}

TEST_F(VentanaFacturador, TheFeatureActionsFollowTheUsersGrants)
{
    // The expected flags come after the two lists of grants. In the last case ActFiscal is granted
    // but switched off, and it has to count exactly as if it were not granted.
    struct Caso {
        const char* nombre;
        QStringList activas, inactivas;
        bool importador, depositos, fiscal, wsfe, riesgo;
    } casos[] = {
        {"none", {}, {}, false, false, false, false, false},
        {"deposits and risk",
         {QStringLiteral("ActUsaDepositos"), QStringLiteral("ActEmpCtaCteRiesgoFinanciero")},
         {},
         false,
         true,
         false,
         false,
         true},
        {"importer and electronic, fiscal switched off",
         {QStringLiteral("ActImportador"), QStringLiteral("ActCompWSFE")},
         {QStringLiteral("ActFiscal")},
         true,
         false,
         false,
         true,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Granted before the window opens, because InicFacturador reads the grants; a window
        // already open would not notice the change.
        Conceder(c.activas, c.inactivas);
        TFrmFacturador& v = Abrir(TFFactArticulos);
        EXPECT_EQ(v.ed.ActImportador, c.importador);
        EXPECT_EQ(v.ed.ActUsaDepositos, c.depositos);
        EXPECT_EQ(v.ed.ActFiscal, c.fiscal);
        EXPECT_EQ(v.ed.ActCompWSFE, c.wsfe);
        EXPECT_EQ(v.ActEmpCtaCteRiesgoFinancieroVisible, c.riesgo);
        EXPECT_EQ(v.ActEmpCtaCteRiesgoFinanciero->text(), QStringLiteral("Riesgo Financiero"));
        EXPECT_EQ(v.PnlDeposito->isVisibleTo(&v), c.depositos);
        // The grid's menu is no action of the lists.
        EXPECT_TRUE(v.MConsultarStock->isVisible());
    }
}

TEST_F(VentanaFacturador, TheSidePanelsAndMenusFollowTheKind)
{
    // Both actions are on for all the cases, so whatever stays hidden does so because of the kind
    // and not for lack of a grant.
    Conceder({QStringLiteral("ActImportador"), QStringLiteral("ActArticulosUsaLotesSerie")});
    // The expected values follow the order of the checks below. The two stock rows differ in the
    // velin flag as well as the kind, and only the one with the flag on expects the totals panel.
    struct Caso {
        int k;
        bool velin;
        bool right, misc, modPrecio, express, despacho, totales, datos, stock, lotes;
    } casos[] = {
        {TFFactArticulos, false, false, false, false, false, false, true, true, true, true},
        {TFFactConcepto, false, false, false, false, false, false, true, true, false, false},
        {TFNPedidoArticulosExpress, false, true, false, false, true, false, true, false, false, false},
        {TFFCompraArticulos, false, true, true, true, false, false, true, true, true, true},
        {TFGastoBancario, false, true, false, true, false, false, true, true, true, true},
        {TFIngresoStock, false, true, false, false, false, true, false, false, true, true},
        {TFEgresoStock, true, true, false, false, false, true, true, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("kind %1 velin %2").arg(c.k).arg(c.velin).toStdString());
        TFrmFacturador& v = Abrir(c.k);
        v.ed.EsVelin = c.velin;
        // Abrir has already run this once, with the flag at its default. It runs again so that the
        // panels are set for the new flag, which also requires that a second run undo what the
        // first one showed or hid.
        v.InicFacturador();
        EXPECT_EQ(v.PnlRight->isVisibleTo(&v), c.right);
        EXPECT_EQ(v.PnlMisc->isVisibleTo(&v), c.misc);
        EXPECT_EQ(v.JvXPBtnModPrecio->isVisibleTo(v.PnlMisc), c.modPrecio);
        EXPECT_EQ(v.PnlExpress->isVisibleTo(&v), c.express);
        EXPECT_EQ(v.PnlEmpExpress->isVisibleTo(&v), c.express);
        EXPECT_EQ(v.PnlDespacho->isVisibleTo(&v), c.despacho);
        EXPECT_EQ(v.PnlTotales->isVisibleTo(&v), c.totales);
        EXPECT_EQ(v.PnlDatos->isVisibleTo(&v), c.datos);
        EXPECT_EQ(v.MConsultarStock->isVisible(), c.stock);
        EXPECT_EQ(v.AsignarLotesySeries->isVisible(), c.lotes);
    }
    // Without the lots action the menu item hides.
    Conceder({});
    EXPECT_FALSE(Abrir(TFFactArticulos).AsignarLotesySeries->isVisible());
}

TEST_F(VentanaFacturador, TheDepositButtonPicksTheDepositsTheTypeMoves)
{
    Conceder({QStringLiteral("ActUsaDepositos")});
    const QString central = QStringLiteral("CEN - Depósito central");
    const QString norte = QStringLiteral("SUC - Depósito sucursal Norte");
    // The three rows follow the direction of the stock. In the sale the pick moves only the exit,
    // from 1 to 2. In the stock entry the start picks 2, so the button's question shows "[2]", and
    // picking 1 then brings the entry back to 1.
    struct Caso {
        int k;
        const char* codigo;
        QString alIniciar; // the box once the voucher starts
        QStringList preguntasAlIniciar;
        std::optional<qint32> eleccion;
        QString pregunta;
        QString caja;
        quint16 in, out;
    } casos[] = {
        // A sale lowers stock: the exit deposit.
        {TFFactArticulos, "2", central, {}, 2, QStringLiteral("Seleccione el deposito de Egreso [1]"), norte, 1, 2},
        // A purchase raises it: the entry deposit; a cancel changes nothing.
        {TFFCompraArticulos,
         "500",
         central,
         {},
         std::nullopt,
         QStringLiteral("Seleccione el deposito de Ingreso [1]"),
         central,
         1,
         1},
        // A stock entry asks its entry deposit when it starts.
        {TFIngresoStock,
         "4",
         norte,
         {QStringLiteral("Seleccione el deposito de Ingreso [1]")},
         1,
         QStringLiteral("Seleccione el deposito de Ingreso [2]"),
         central,
         1,
         1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("kind %1").arg(c.k).toStdString());
        g = Guion();
        g.nro = QString::number(81000 + ++n);
        // Deposit 2 is ready from the start, but only the stock entry asks then. The sale and the
        // purchase still begin with the central one, which shows that they did not use the answer.
        g.deposito = 2;
        TFrmFacturador& v = Abrir(c.k, QLatin1String(c.codigo));
        EXPECT_EQ(v.cxTxtDeposito->text(), QStringLiteral("Sin deposito asignado"));
        v.InicComprobante();
        ASSERT_TRUE(v.ed.InicializoComp);
        EXPECT_EQ(v.cxTxtDeposito->text(), c.alIniciar);
        // Starting a voucher may also ask for a seller, a number or dates, so only the questions
        // about deposits are picked out for the comparison.
        QStringList deDepositos;
        for (const QString& p : g.preguntas)
            if (p.startsWith(QStringLiteral("Seleccione el deposito")))
                deDepositos << p;
        EXPECT_EQ(deDepositos, c.preguntasAlIniciar);
        g.preguntas.clear();
        g.deposito = c.eleccion;
        v.cxBtnCambiarDep->click();
        EXPECT_EQ(g.preguntas, QStringList{c.pregunta});
        EXPECT_EQ(v.cxTxtDeposito->text(), c.caja);
        // Both sides are checked every time, so a pick that also moved the deposit of the other
        // direction would be noticed.
        EXPECT_EQ(v.ed.IdDepositoIN, c.in);
        EXPECT_EQ(v.ed.IdDepositoOUT, c.out);
    }
}

TEST_F(VentanaFacturador, TheDemosPointsOfSaleHaveTheClassesTheEditorAndTheReprintUse)
{
    // The other tests lean on these classes: 2 is the ordinary counter, 3 the electronic one and 4
    // the fiscal one. Should the seed change, this fails first and says why.
    EXPECT_EQ(GetIdClasePtoVta(2), 1);
    EXPECT_EQ(GetIdClasePtoVta(3), kClasePtoVtaElectronico);
    EXPECT_EQ(GetIdClasePtoVta(4), kClasePtoVtaFiscal);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(Id_PtoVtaClase, ':', Nombre ORDER BY Id_PtoVtaClase) "
                                            "FROM PuntosDeVentas_clases")),
              QStringLiteral("1:Talonario,2:Fiscal,4:Electrónico,5:Electrónico Exportación"));
    // The inspector reprints the fiscal counter's invoice as a fiscal copy.
    EXPECT_EQ(DecidirReimpresion(12, 20, GetIdClasePtoVta(4)), TReimpresion::CopiaFiscal);
    // Same type and same second argument as the line above; the class of the point of sale alone
    // decides between the fiscal copy and the printed form.
    EXPECT_EQ(DecidirReimpresion(12, 20, GetIdClasePtoVta(3)), TReimpresion::Formulario);
    // The editor's invoice moved to the electronic point of sale is electronic.
    Conceder({QStringLiteral("ActCompWSFE")});
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    ASSERT_TRUE(v.ed.InicializoComp);
    // The electronic action is granted, yet the invoice is not electronic while it stays at point
    // of sale 2; it takes the action and the point of sale together.
    EXPECT_FALSE(v.f.Cab.EsFE);
    v.CambiarPtoVta(3);
    EXPECT_TRUE(v.f.Cab.EsFE);
    EXPECT_TRUE(v.ed.EsWS);
    EXPECT_EQ(Cab(QStringLiteral("EsFE")).toInt(), 1);
}

namespace {

// A customer (970) and a supplier (971) of their own with pending base
// vouchers: three delivery notes, a quote, an order open and one pending, a
// work order and a delivered note (not counted); the supplier with two
// purchase delivery notes, a purchase quote and purchase orders pending and
// open (only the pending one counts).
void SembrarPendientes()
{
    // The companies are inserted only if they are not there yet, while their vouchers are deleted
    // and written again, so calling this twice does not double the counts.
    Exec(QStringLiteral("INSERT IGNORE INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, CodCondIVA, "
                        "TipoDocumento, CUIT, Clase, Divisa, CuentaCC, Estado) VALUES "
                        "(970, 1, 1, '7700', 'FERRETERIA LOS ANDES SRL', 2, 80, '30-71567890-6', 'C', 'P', 0, 20),"
                        "(971, 1, 1, '7710', 'DISTRIBUIDORA CENTRO SA', 2, 80, '30-70998877-4', 'P', 'P', 0, 20)"));
    Exec(QStringLiteral("DELETE FROM Comprobantes WHERE Id_Empresa IN (970, 971)"));
    QStringList filas;
    int n = 0;
    // Company, type and state. For customer 970, three notes of type 25 in state 8 count and those
    // in 42 and 22 do not; of type 6, states 1 and 8 count and 42 does not, which makes 2. For
    // supplier 971, type 10 counts in state 8 but not in state 2, which makes 1.
    for (const auto& [emp, tipo, estado] : {std::tuple{970, 25, 8},
                                            {970, 25, 8},
                                            {970, 25, 8},
                                            {970, 25, 42},
                                            {970, 22, 8},
                                            {970, 6, 1},
                                            {970, 6, 8},
                                            {970, 6, 42},
                                            {970, 126, 5},
                                            {970, 25, 22},
                                            {971, 114, 8},
                                            {971, 114, 8},
                                            {971, 95, 8},
                                            {971, 10, 8},
                                            {971, 10, 2}})
        filas << QStringLiteral("(1, 1, %1, %2, %3, '2026-12-01', 2, '0002', '%4')")
                     .arg(emp)
                     .arg(tipo)
                     .arg(estado)
                     .arg(90000 + ++n, 8, 10, QLatin1Char('0'));
    Exec(
        QStringLiteral("INSERT INTO Comprobantes (Id_Entidad, Id_Sucursal, Id_Empresa, TipoComprobante, Estado, Fecha, "
                       "Id_PtoVta, NroPtoVta, NroComprobante) VALUES ") +
        filas.join(QLatin1Char(',')));
}

// What a command's pickers were asked, and what they answer.
struct Selectores {
    // The log of both pickers, in order. Comparing it whole shows which picker opened, with which
    // title and for which company, and also that no other one did.
    QStringList pedidos;
    std::optional<qint32> comprobante;
    QString lineas;
    // The filters of the last voucher picker opened; a second call overwrites them.
    SetOfTipoComprobante tipos;
    SetOfEstadoComprobante estados;

    // Replaces the two pickers of the window with ones that answer from this object. They keep a
    // pointer to it, so it has to stay where it is for as long as the window may ask.
    void Instalar(TFrmFacturador& v)
    {
        v.Ventanas.ElegirComprobante = [this](const QString& t, const SetOfTipoComprobante& ti,
                                              const SetOfEstadoComprobante& es,
                                              qint32 emp) -> std::optional<TRComprobante> {
            pedidos << QStringLiteral("comprobantes %1 de %2").arg(t).arg(emp);
            tipos = ti;
            estados = es;
            TRComprobante C;
            // No id, and an id that cannot be read, both come out as a cancelled pick.
            if (!comprobante || !GetRComprobante(*comprobante, C))
                return std::nullopt;
            return C;
        };
        v.Ventanas.ElegirLineas = [this](const QString& t, const TRComprobante& C, bool soloPendientes,
                                         const SetOfTipoComprobante&) -> std::optional<QString> {
            // The flag is written as 1 or 0, so the text "Detalle 25 1" means that only the
            // pending lines of voucher 25 were offered.
            pedidos << QStringLiteral("%1 %2 %3").arg(t).arg(C.IdComprobante).arg(soloPendientes);
            return lineas;
        };
    }
};

} // namespace

TEST_F(VentanaFacturador, TheCommandButtonsFollowTheTypeAndCountThePendingVouchers)
{
    SembrarPendientes();
    const QString remitos = GetNombreTipoComp(25) + QLatin1Char('s');
    // Visible and enabled are separate: a command without pending vouchers stays in view with
    // "[0]" and disabled, while one that does not belong to the type is hidden.
    struct Boton {
        bool visible, habilitado;
        QString caption; // empty: not checked
    };
    // The two flags after the code are the orders' action and the branch setting for lowering
    // stock with a delivery note. The first two rows differ only in the action, which is what
    // brings in the orders button with its 2. The row for the delivery note is the only one that
    // sets the second flag and the only one that expects the invoices button.
    struct Caso {
        const char* nombre;
        int k;
        const char* codigo;
        bool accionPedidos;
        bool bajaConRemito;
        Boton rem, pre, ped, ot, fac, copiar, cheques;
    };
    const Boton no{false, false, {}};
    const Boton si{true, true, {}};
    const QList<Caso> casos{
        {"sales invoice",
         TFFactArticulos,
         "7700",
         false,
         false,
         {true, true, remitos + QStringLiteral("[3]")},
         {true, true, QStringLiteral("Presupuestos[1]")},
         no,
         no,
         no,
         si,
         no},
        {"sales invoice with orders",
         TFFactArticulos,
         "7700",
         true,
         false,
         {true, true, remitos + QStringLiteral("[3]")},
         {true, true, QStringLiteral("Presupuestos[1]")},
         {true, true, QStringLiteral("Pedidos[2]")},
         no,
         no,
         si,
         no},
        {"sales invoice without pending",
         TFFactArticulos,
         "4",
         false,
         false,
         {true, false, remitos + QStringLiteral("[0]")},
         {true, false, QStringLiteral("Presupuestos[0]")},
         no,
         no,
         no,
         si,
         no},
        {"delivery note",
         TFRemitoArticulos,
         "7700",
         true,
         true,
         no,
         {true, true, QStringLiteral("Presupuestos[1]")},
         {true, true, QStringLiteral("Pedidos[2]")},
         no,
         si,
         si,
         no},
        {"purchase invoice",
         TFFCompraArticulos,
         "7710",
         true,
         false,
         {true, true, remitos + QStringLiteral("[2]")},
         {true, true, QStringLiteral("Presupuestos[1]")},
         {true, true, QStringLiteral("Pedidos[1]")},
         no,
         no,
         si,
         no},
        {"bounced cheques", TFNDebChequesRech, "7700", true, false, no, no, no, no, no, no, si},
        {"stock entry", TFIngresoStock, "4", true, false, no, no, no, no, no, no, no},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Conceder(c.accionPedidos ? QStringList{QStringLiteral("ActPedidosPedidoVenta")} : QStringList{});
        Exec(QStringLiteral("UPDATE Sucursales SET BajaStockSoloConRemito = %1").arg(c.bajaConRemito ? 1 : 0));
        Conexion().MyTSucursales.refresh();
        g = Guion();
        g.nro = QString::number(82000 + ++n);
        // The window is opened after the grants and the branch flag are set, and the buttons are
        // checked twice: hidden before the voucher starts, and according to the type afterwards.
        TFrmFacturador& v = Abrir(c.k, QLatin1String(c.codigo));
        // No voucher yet: no command.
        for (QPushButton* b : {v.cxBtnRemitos, v.cxBtnPresup, v.cxBtnPedidos, v.cxBtnOrdenTrabajo, v.cxBtnFacturas,
                               v.cxBtnCobroMixto, v.cxBtnCopiarCmp, v.cxBtnChequesRech})
            EXPECT_FALSE(b->isVisibleTo(&v)) << b->objectName().toStdString();
        v.InicComprobante();
        ASSERT_TRUE(v.ed.InicializoComp) << g.dichos.join(QLatin1Char('/')).toStdString();
        for (const auto& [b, e] : {std::pair{v.cxBtnRemitos, c.rem},
                                   {v.cxBtnPresup, c.pre},
                                   {v.cxBtnPedidos, c.ped},
                                   {v.cxBtnOrdenTrabajo, c.ot},
                                   {v.cxBtnFacturas, c.fac},
                                   {v.cxBtnCopiarCmp, c.copiar},
                                   {v.cxBtnChequesRech, c.cheques}}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(b->isVisibleTo(&v), e.visible);
            // A hidden button's enabled state does not matter.
            if (e.visible) {
                EXPECT_EQ(b->isEnabled(), e.habilitado);
            }
            if (!e.caption.isEmpty()) {
                EXPECT_EQ(b->text(), e.caption);
            }
        }
        // Hidden in every case, because SetUp switches the branch's mixed collection off.
        EXPECT_FALSE(v.cxBtnCobroMixto->isVisibleTo(&v));
    }
    Exec(QStringLiteral("UPDATE Sucursales SET BajaStockSoloConRemito = 0"));
    Conexion().MyTSucursales.refresh();
    // The work order button counts while its action is on, on a delivery note.
    Conceder({QStringLiteral("ActOrdenTrabajo")});
    TFrmFacturador& v = Abrir(TFRemitoArticulos, QStringLiteral("7700"));
    v.InicComprobante();
    EXPECT_TRUE(v.cxBtnOrdenTrabajo->isVisibleTo(&v));
    EXPECT_EQ(v.cxBtnOrdenTrabajo->text(), QStringLiteral("Orden de Trabajo[1]"));
    // The counts come in one query.
    const TPendientesEmpresa p = ContarPendientesEmpresa(970);
    // The same figures as the captions above: 3 notes, 1 quote, 2 orders and 1 work order.
    EXPECT_EQ(std::tuple(p.Remitos, p.Presupuestos, p.Pedidos, p.OrdenesTrabajo), std::tuple(3, 1, 2, 1));
    const TPendientesEmpresa q = ContarPendientesEmpresa(971);
    EXPECT_EQ(std::tuple(q.RemitosCompra, q.PresupuestosCompra, q.OrdenesCompra), std::tuple(2, 1, 1));
}

TEST_F(VentanaFacturador, TheBaseVoucherCommandsLoadTheLinesAndKeepTheVouchersCurrency)
{
    // A quote of customer 2 in dollars at 1000, pending.
    const qint32 presupuesto = GuardarComprobante(22, "00004411");
    // State 8 is the one the picker asks for. The quote is made a dollar one at 1000 so that a
    // command which copied the currency of its base voucher would be caught by the comparison
    // below.
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 8, Divisa = 'D', CotizacionDivisa = 1000 "
                        "WHERE Id_Comprobante = %1")
             .arg(presupuesto));
    const qint32 remito = GuardarComprobante(25, "00004412");
    Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 8 WHERE Id_Comprobante = %1").arg(remito));
    // Every line of both is pending whole.
    Exec(QStringLiteral("UPDATE CompDetallesCalc SET Pendiente = Cantidad WHERE Id_Comp IN (%1, %2)")
             .arg(presupuesto)
             .arg(remito));
    // The delivery note also expects a label that names it above the grid. The quote expects none,
    // so its text is empty and the label has to be hidden.
    struct Caso {
        const char* nombre;
        TComandoBase comando;
        qint32 comprobante;
        QString titulo;
        SetOfTipoComprobante tipos;
        QString segun; // the label; empty: hidden
    } casos[] = {
        {"quote", TComandoBase::Presupuestos, presupuesto, QStringLiteral("Presupuestos Pendientes"), {22}, {}},
        {"delivery note",
         TComandoBase::Remitos,
         remito,
         GetNombreTipoComp(25) + QStringLiteral("s Pendientes"),
         {25},
         QStringLiteral("Según ") + GetNombreTipoComp(25) + QStringLiteral(" : 0002-00004412")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g = Guion();
        TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
        v.InicComprobante();
        ASSERT_TRUE(v.ed.InicializoComp);
        // Read after the voucher starts and before the command runs; the same four fields are
        // compared afterwards, together with the editor's own copies.
        const QString divisas = Cab(QStringLiteral("DivisaComprobante, CotizacionDivisaComprobante, DivisaEq, "
                                                   "CotizacionDivisaEQ"));
        const char divisaEq = v.ed.DivisaEq;
        const double cotizacionEq = v.ed.CotizacionDivisaEq;
        Selectores s;
        s.comprobante = c.comprobante;
        s.Instalar(v);
        v.ComandoBase(c.comando);
        // The voucher is chosen first and its lines second, with 1 for pending lines only. The 2
        // in the first text is the customer, so vouchers of others are not offered.
        EXPECT_EQ(s.pedidos, (QStringList{QStringLiteral("comprobantes %1 de 2").arg(c.titulo),
                                          QStringLiteral("Detalle %1 1").arg(c.comprobante)}));
        EXPECT_EQ(s.tipos, c.tipos);
        EXPECT_EQ(s.estados, SetOfEstadoComprobante{8});
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND "
                                        "Id_Articulo IN (101, 102)")
                             .arg(v.ed.IdCompTmp())),
                  2);
        // The window's copy has to hold the two lines as well as the work table, without a blank
        // line left from before the load.
        EXPECT_EQ(v.f.Detalles.size(), 2u);
        // The voucher keeps its pesos and its rates.
        EXPECT_EQ(Cab(QStringLiteral("DivisaComprobante, CotizacionDivisaComprobante, DivisaEq, CotizacionDivisaEQ")),
                  divisas);
        EXPECT_EQ(v.ed.DivisaEq, divisaEq);
        EXPECT_EQ(v.ed.CotizacionDivisaEq, cotizacionEq);
        EXPECT_GT(v.f.Cab.TotalFinal, 0);
        EXPECT_EQ(v.cxLblProxRemito->isVisibleTo(&v), !c.segun.isEmpty());
        if (!c.segun.isEmpty()) {
            EXPECT_EQ(v.cxLblProxRemito->text(), c.segun);
        }
    }
    // A cancelled voucher picker loads nothing; orders need their action.
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    Selectores s;
    s.Instalar(v);
    v.ComandoBase(TComandoBase::Presupuestos);
    v.ComandoBase(TComandoBase::Pedidos);
    // Only the quotes were asked for. The orders command stops before its picker, because SetUp
    // leaves ActPedidosPedidoVenta without a grant.
    EXPECT_EQ(s.pedidos, QStringList{QStringLiteral("comprobantes Presupuestos Pendientes de 2")});
    EXPECT_TRUE(v.f.Detalles.empty() || v.f.Detalles.size() == 1u);
}

TEST_F(VentanaFacturador, CopiarSimilarOffersEverySalesVoucherAndTakesTodaysRate)
{
    const qint32 factura = GuardarComprobante(12, "00004421");
    // Dollars at 900 are the values that must not be carried over: the copy takes the currency of
    // the new voucher and the rate of the day.
    Exec(QStringLiteral("UPDATE Comprobantes SET Divisa = 'D', CotizacionDivisa = 900 WHERE Id_Comprobante = %1")
             .arg(factura));
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    Selectores s;
    s.comprobante = factura;
    s.Instalar(v);
    v.cxBtnCopiarCmpClick();
    // The title is empty, hence the two spaces. There is a single entry because the copy takes the
    // voucher whole and does not ask for its lines.
    EXPECT_EQ(s.pedidos, QStringList{QStringLiteral("comprobantes  de 2")});
    EXPECT_EQ(s.tipos, ComprobantesDeVenta);
    EXPECT_EQ(s.estados, TodosLosEstados);
    // Unlike the base commands, the copy accepts any state and any sales type, so the invoice
    // needed no pending state for its two lines to load.
    EXPECT_EQ(v.f.Detalles.size(), 2u);
    EXPECT_EQ(v.f.Cab.DivisaComprobante, v.ed.DivisaAlFact);
    EXPECT_DOUBLE_EQ(v.f.Cab.CotizacionDivisaComprobante, GetDivisaValor(v.ed.DivisaAlFact));
    EXPECT_EQ(Cab(QStringLiteral("DivisaComprobante")), QString(QLatin1Char(v.ed.DivisaAlFact)));
}

TEST_F(VentanaFacturador, AgregarChequesNeverOffersAChequeTwiceAndRefusesA34th)
{
    // The article may already be there from an earlier run on the same schema, hence the IGNORE.
    Exec(QStringLiteral("INSERT IGNORE INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, TipoArticulo, "
                        "Rubro, Id_TasaIVA, Divisa, Estado) VALUES (9701, 1, 'CHQ-RECH', 'CHEQUE RECHAZADO', 2, 9, 3, "
                        "'P', 20)"));
    TFrmFacturador& v = Abrir(TFNDebChequesRech, QStringLiteral("2"));
    v.InicComprobante();
    ASSERT_TRUE(v.ed.InicializoComp);
    // The cheques' article is asked first, by its code; the picker then
    // finds no cheque, so nothing is added.
    QString tituloPrompt;
    AlAbrir([&](QDialog* d) {
        auto* p = qobject_cast<TFrmArticulosCodigo*>(d);
        ASSERT_NE(p, nullptr);
        tituloPrompt = p->windowTitle();
        p->EdtCodigo->setText(QStringLiteral("CHQ-RECH"));
        p->Buscar();
        Tecla(p, Qt::Key_F2);
    });
    // The first click only has to fix the article, so this picker finds no cheque.
    v.Ventanas.ElegirChequeRechazado = [](bool, const TREmpresa&, const std::array<qint32, 255>&) {
        return std::optional<TRCheque>();
    };
    v.cxBtnChequesRechClick();
    EXPECT_EQ(tituloPrompt, QStringLiteral("Ingrese el código de artículo asignado a cheque"));
    // Remembered by the editor: the clicks that follow set up no answer for the code dialog, so
    // they rely on it not opening again.
    EXPECT_EQ(v.ed.IdArtCheque, 9701);
    QList<std::array<qint32, 255>> excluidos;
    // A new id for each call, 501, 502 and so on, so the slots show which pick filled them.
    qint32 proximo = 501;
    // This replaces the empty picker and keeps a copy of the exclusion list received on each call,
    // because the editor goes on changing its own.
    v.Ventanas.ElegirChequeRechazado = [&](bool recibidos, const TREmpresa& E,
                                           const std::array<qint32, 255>& ex) -> std::optional<TRCheque> {
        EXPECT_TRUE(recibidos);
        EXPECT_EQ(E.IdEmpresa, 2);
        excluidos << ex;
        TRCheque ch;
        ch.IdCheque = proximo++;
        // Gives 4455501 for the first cheque, the number that has to appear in the line's
        // description.
        ch.NroCheque = QStringLiteral("4455%1").arg(ch.IdCheque);
        ch.CodigoBanco = QStringLiteral("011");
        ch.FechaDeposito = ToTDateTime(QDate(2026, 12, 5));
        ch.Divisa = 'P';
        ch.Importe = 125000;
        return ch;
    };
    v.cxBtnChequesRechClick();
    // Looks the line up by its article and not by position, since the grid may hold other lines;
    // -1 means that it is not there.
    const auto lineaCheque = [&v]() -> int {
        for (int i = 0; i < int(v.f.Detalles.size()); ++i)
            if (v.f.Detalles[size_t(i)].IdArticulo == 9701)
                return i;
        return -1;
    };
    const int i = lineaCheque();
    ASSERT_GE(i, 0);
    // A reference into the window's lines, good only until they change. All the checks through it
    // come before the line is deleted.
    const TRCompDetTmp& d = v.f.Detalles[size_t(i)];
    EXPECT_EQ(d.Descripcion, QStringLiteral("N.Chq: 4455501 Bco.: 011 F.D: 05-12-2026"));
    EXPECT_EQ(d.Cantidad, 1);
    EXPECT_EQ(d.PrecioBase, 125000);
    EXPECT_FALSE(d.AfectaStock);
    // The slots are counted from 1, so the first cheque is in position 1, with the id of its line
    // in the same position of the parallel array.
    EXPECT_EQ(v.ed.AChequesRech[1].IdCheque, 501);
    EXPECT_NE(v.ed.IdTmpCompDetChequeRech[1], 0);
    EXPECT_EQ(v.ed.IdTmpCompDetChequeRech[1], d.IdTmpCompDet);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpCompDet = %1 AND "
                                    "Id_Articulo = 9701")
                         .arg(d.IdTmpCompDet)),
              1);
    // Its line deleted, the cheque is still left out of the next pick.
    v.Grd.IrALinea(i);
    v.Grd.Borrar();
    ASSERT_EQ(lineaCheque(), -1);
    v.cxBtnChequesRechClick();
    ASSERT_EQ(excluidos.size(), 2);
    // The first call excluded nothing, so its slot 1 is 0. The second excludes 501 although its
    // line is gone: deleting a line does not free the slot, and the next cheque goes to slot 2.
    EXPECT_EQ(excluidos[0][1], 0);
    EXPECT_EQ(excluidos[1][1], 501);
    EXPECT_EQ(v.ed.AChequesRech[2].IdCheque, 502);
    // All 33 slots taken: a 34th is refused without asking.
    for (int i = 3; i <= TEditorFacturador::kCantChequesRech; ++i)
        v.ed.AChequesRech[size_t(i)].IdCheque = 600 + i;
    seam.clear();
    v.cxBtnChequesRechClick();
    // Still two calls: the full table is noticed before the picker opens, so the user does not
    // choose a cheque that would then be refused.
    EXPECT_EQ(excluidos.size(), 2);
    EXPECT_EQ(g.dichos.last(), kSinLugarChequesRech);
}

TEST_F(VentanaFacturador, CobroMixtoNeedsTheSurchargeArticleAndShowsItsTotal)
{
    // Kept so that the end of the test can put it back; SetUp restores the flag of the mixed
    // collection but not this article. A NULL is read as 0.
    const qint64 articulo =
        Valor<qint64>(QStringLiteral("SELECT IFNULL(Id_ArtTarjetaRecargo, 0) FROM Sucursales WHERE Id_Sucursal = 1"));
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1, Id_ArtTarjetaRecargo = NULL"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    ASSERT_TRUE(v.cxBtnCobroMixto->isVisibleTo(&v));
    EXPECT_EQ(v.cxBtnCobroMixto->text(), QStringLiteral("Cobro Mixto Ttl : ") + TextoImporte(0));
    int abierto = 0;
    v.Ventanas.CobroMixto = [&](double) {
        ++abierto;
        return true;
    };
    v.cxBtnCobroMixtoClick();
    // Without the article the message comes first and the window does not open, because a
    // surcharge would have no line to go to.
    EXPECT_EQ(abierto, 0);
    EXPECT_EQ(g.dichos.last(), kSinArticuloRecargo);
    Exec(QStringLiteral("UPDATE Sucursales SET Id_ArtTarjetaRecargo = 7"));
    Conexion().MyTSucursales.refresh();
    // The caption is spoilt on purpose. It read the right text already, so only this shows that
    // the click writes it again after the window closes.
    v.cxBtnCobroMixto->setText(QStringLiteral("Cobro Mixto"));
    v.cxBtnCobroMixtoClick();
    EXPECT_EQ(abierto, 1);
    EXPECT_EQ(v.cxBtnCobroMixto->text(), QStringLiteral("Cobro Mixto Ttl : ") + TextoImporte(0));
    // NULLIF turns the 0 back into the NULL that was there, so the branch is not left pointing to
    // an article 0.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, Id_ArtTarjetaRecargo = NULLIF(%1, 0) "
                        "WHERE Id_Sucursal = 1")
             .arg(articulo));
}

TEST_F(VentanaFacturador, ThePerceptionsMemoAndTheDispatchEntry)
{
    // The voucher is started before the agent is inserted, so it has no perception of its own and
    // the first press has nothing to show.
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    Exec(
        QStringLiteral("INSERT INTO Entidades_AgentePercRet (Id_AgentePercRet, Id_Entidad, TipoAgente, Id_TipoTributo, "
                       "Concepto, CodCondIVA, UsaPadron, PorcDefault, IdsPtosVtsNOT, Estado) VALUES (990, 1, "
                       "'Percepción', 3, 'Perc. IIBB', 0, 0, 3, '3', 20)"));
    QStringList textos;
    v.Ventanas.MostrarTexto = [&](const QString& t, const QString& x) { textos << t + QLatin1Char('|') + x; };
    // No row with an amount: nothing shows.
    v.cxBtnVerPercClick();
    EXPECT_TRUE(textos.isEmpty());
    // The rows are added to the window's copy by hand, which fixes the amounts without a
    // recalculation.
    TRCompOtroTributoTmp ot;
    ot.IdAgentePercRet = 990;
    ot.Porc = 3.5;
    ot.Importe = 35;
    v.f.OtrosTributos.push_back(ot);
    ot.IdAgentePercRet = 991; // not an agent of the company
    v.f.OtrosTributos.push_back(ot);
    v.f.Cab.ImportePercepcionesTotal = 35;
    v.cxBtnVerPercClick();
    // One line for agent 990 and the total; the row of 991 has the same amount but no agent to
    // name it, so it is left out. The total comes from the header's 35 and not from adding up the
    // rows, which would give 70. The lines are separated by a carriage return alone.
    EXPECT_EQ(textos, QStringList{QStringLiteral("Percepciones del Comprobante|Perc. IIBB %") +
                                  QLocale().toString(3.5) + QStringLiteral(" : ") + TextoImporte(35) +
                                  QStringLiteral("\r--------------------------\rTOTAL : ") + TextoImporte(35)});

    // A dispatch to the local market with the importer's features: the
    // import row takes the equivalent rate, then its window opens.
    Conceder({QStringLiteral("ActImportador")});
    g.nro = QStringLiteral("84123");
    TFrmFacturador& d = Abrir(TFDespachoAPlaza, QStringLiteral("500"));
    d.InicComprobante();
    ASSERT_TRUE(d.ed.InicializoComp) << g.dichos.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(d.JvXPBtnImpExp->isVisibleTo(d.PnlMisc));
    EXPECT_EQ(d.JvXPBtnImpExp->text(), QStringLiteral("Datos de Importación"));
    // Changed after the voucher starts, so the rate found in the import row can only have been
    // written by the button.
    d.ed.CotizacionDivisaEq = 1055.5;
    QList<qint64> abiertos;
    d.Ventanas.DespachoImportacion = [&](qint64 id) { abiertos << id; };
    d.JvXPBtnImpExp->click();
    // The window receives the id of the work voucher, under which the row with the rate has just
    // been written.
    EXPECT_EQ(abiertos, QList<qint64>{d.ed.IdCompTmp()});
    EXPECT_EQ(Valor<double>(
                  QStringLiteral("SELECT Cotizacion FROM TMP_CompExpImp WHERE Id_TmpComp = %1").arg(d.ed.IdCompTmp())),
              1055.5);
    // A rate already there stays.
    d.ed.CotizacionDivisaEq = 1100;
    // The rate is filled in only while there is none. With 1100 in force the second press still
    // leaves 1055.5, so a rate corrected by the user would not be lost either.
    d.JvXPBtnImpExp->click();
    EXPECT_EQ(Valor<double>(
                  QStringLiteral("SELECT Cotizacion FROM TMP_CompExpImp WHERE Id_TmpComp = %1").arg(d.ed.IdCompTmp())),
              1055.5);
    Exec(QStringLiteral("DELETE FROM Entidades_AgentePercRet WHERE Id_AgentePercRet = 990"));
}

TEST_F(VentanaFacturador, TheMailAfterGenerationGoesOnlyUnderItsConditions)
{
    DobleImpresion impresion;
    QList<qint32> enviados;
    // Collects the ids instead of sending mail, so an empty list means that nothing would have
    // gone out.
    impresion.EnviarComprobanteXMail = [&](const TRComprobante& c) { enviados << c.IdComprobante; };
    const qint32 autorizado = GuardarComprobante(12, "00004431");
    const qint32 sinCae = GuardarComprobante(12, "00004432");
    // Both electronic; only the first authorised.
    Exec(QStringLiteral("UPDATE ComprobantesCalc SET EsFE = 1, Autorizado = (Id_Comp = %1) WHERE Id_Comp IN (%1, %2)")
             .arg(autorizado)
             .arg(sinCae));
    // Every row that does not send breaks one condition only. The voucher without authorisation is
    // sent in the first row and held back in the last: authorisation counts only when the editor
    // works through the web service.
    struct Caso {
        const char* nombre;
        int k;
        bool accion, dialogos, ws;
        qint32 comprobante;
        bool envia;
    } casos[] = {
        {"sale", TFFactArticulos, true, true, false, sinCae, true},
        {"without the action", TFFactArticulos, false, true, false, sinCae, false},
        {"without dialogs", TFFactArticulos, true, false, false, sinCae, false},
        {"purchase", TFFCompraArticulos, true, true, false, sinCae, false},
        {"stock movement", TFIngresoStock, true, true, false, sinCae, false},
        {"no voucher", TFFactArticulos, true, true, false, 0, false},
        {"electronic, authorised", TFFactArticulos, true, true, true, autorizado, true},
        {"electronic, not authorised", TFFactArticulos, true, true, true, sinCae, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Conceder(c.accion ? QStringList{QStringLiteral("ActMailEnviarComprobantes")} : QStringList{});
        TFrmFacturador& v = Abrir(c.k);
        v.ed.MuestraDlgs = c.dialogos;
        v.ed.EsWS = c.ws;
        // Emptied before the id is set, so no field of a previous voucher is left in the one to be
        // mailed.
        v.ed.CMail = TRComprobante();
        v.ed.CMail.IdComprobante = c.comprobante;
        enviados.clear();
        v.ActMailEnviarComprobantesExecute();
        // As standard vectors: Qt compares two empty lists through a null pointer.
        EXPECT_EQ(std::vector<qint32>(enviados.begin(), enviados.end()),
                  c.envia ? std::vector<qint32>{c.comprobante} : std::vector<qint32>{});
    }
}

TEST_F(VentanaFacturador, TheGridsKeysReachTheEditorsCommands)
{
    Conceder({QStringLiteral("ActPedidosPedidoVenta")});
    const qint64 articulo =
        Valor<qint64>(QStringLiteral("SELECT IFNULL(Id_ArtTarjetaRecargo, 0) FROM Sucursales WHERE Id_Sucursal = 1"));
    // The surcharge article is set as well as the flag; without it F11 would end in a message and
    // the count would stay at 0.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1, Id_ArtTarjetaRecargo = 7"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    Selectores s;
    s.Instalar(v);
    int cobro = 0;
    v.Ventanas.CobroMixto = [&](double) {
        ++cobro;
        return false;
    };
    // Sent to the grid and not to the window, because it is the grid that has the focus while
    // lines are typed and it has to pass these keys on.
    Tecla(v.DBGrdFact, Qt::Key_F4, Qt::ShiftModifier);
    Tecla(v.DBGrdFact, Qt::Key_F5, Qt::ShiftModifier);
    Tecla(v.DBGrdFact, Qt::Key_F8, Qt::ControlModifier);
    Tecla(v.DBGrdFact, Qt::Key_F11);
    // The script gives no voucher, so each picker counts as cancelled and loads nothing. The order
    // of the log ties each key to its command: Shift+F4 the quotes, Shift+F5 the orders, Ctrl+F8
    // the copy.
    EXPECT_EQ(s.pedidos, (QStringList{QStringLiteral("comprobantes Presupuestos Pendientes de 2"),
                                      QStringLiteral("comprobantes Pedidos Pendientes de 2"),
                                      QStringLiteral("comprobantes  de 2")}));
    EXPECT_EQ(cobro, 1);
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, Id_ArtTarjetaRecargo = NULLIF(%1, 0) "
                        "WHERE Id_Sucursal = 1")
             .arg(articulo));
}

TEST_F(VentanaFacturador, TheVoucherStartsWithTheDepositItsTypeMoves)
{
    const QString central = QStringLiteral("CEN - Depósito central");
    const QString norte = QStringLiteral("SUC - Depósito sucursal Norte");
    // The caller's fixed deposits come first, and 0 means that none is fixed. A fixed deposit is
    // not asked for, so in the fourth row the pick of 1 is ready but unused and the entry stays 2.
    // In the fifth the question is asked and cancelled, which leaves the branch's 1.
    struct Caso {
        const char* nombre;
        bool accion;
        int k;
        const char* codigo;
        quint16 fijoIn, fijoOut;
        std::optional<qint32> eleccion;
        std::optional<QString> caja;
        quint16 in, out;
        int preguntas;
    } casos[] = {
        {"without the action", false, TFFactArticulos, "2", 0, 2, std::nullopt, std::nullopt, 1, 2, 0},
        {"a sale, exit fixed by the caller", true, TFFactArticulos, "2", 0, 2, std::nullopt, norte, 1, 2, 0},
        {"a purchase, the branch's entry", true, TFFCompraArticulos, "500", 0, 0, std::nullopt, central, 1, 1, 0},
        {"a stock entry, entry fixed", true, TFIngresoStock, "4", 2, 0, 1, norte, 2, 1, 0},
        {"a stock entry, the pick cancelled", true, TFIngresoStock, "4", 0, 0, std::nullopt, central, 1, 1, 1},
        {"a stock entry, picked", true, TFIngresoStock, "4", 0, 0, 2, norte, 2, 1, 1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Conceder(c.accion ? QStringList{QStringLiteral("ActUsaDepositos")} : QStringList{});
        g = Guion();
        g.nro = QString::number(83000 + ++n);
        TFrmFacturador& v = Abrir(c.k, QLatin1String(c.codigo));
        v.InicComprobante();
        ASSERT_TRUE(v.ed.InicializoComp);
        v.ed.IdDepositoINFijo = c.fijoIn;
        v.ed.IdDepositoOUTFijo = c.fijoOut;
        g.deposito = c.eleccion;
        g.preguntas.clear();
        // Starting the voucher has already prepared the deposit once. It is called again by
        // itself, with the fixed values and the answer of the case, to see what it returns for the
        // box.
        const std::optional<QString> caja = PreparaDeposito(v.ed, v.f, v.Preguntas);
        EXPECT_EQ(caja, c.caja);
        // Without the action the function returns no text, and the deposits of the row are not
        // compared.
        if (c.accion) {
            EXPECT_EQ(v.ed.IdDepositoIN, c.in);
            EXPECT_EQ(v.ed.IdDepositoOUT, c.out);
        }
        EXPECT_EQ(g.preguntas.size(), c.preguntas);
    }
}

// The checks of the finish before the generation: a sale at a profit of 0
// or less is below cost (told, then permission 11), a dollar voucher under
// "EsTrosvan" is made in pesos first, and the automatic delivery note is
// asked only for an invoice made from nothing, an order or a quote.
TEST_F(VentanaFacturador, TheFinishChecksCostAndTheAutomaticDeliveryNote)
{
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    const QString aviso = QStringLiteral("Esta realizando una operación por debajo del costo.");
    // The limit is 0 itself: a profit of 0.01 passes in silence, while 0 and -5 are both told and
    // refused for user 3, who has no permission 11.
    struct Caso {
        double ganancia;
        int usuario;
        bool pasa, avisa;
    } casos[] = {{0.01, 3, true, false}, {0, 3, false, true}, {-5, 3, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ganancia);
        SetUsuarioActivoById(c.usuario);
        // Removed on each pass, since SetUp does not clear permission 11 and a row left by an
        // earlier run would let the cases through.
        Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Usuario = 3 AND Id_Permiso = 11"));
        g.dichos.clear();
        v.f.Cab.TotalGanancia = c.ganancia;
        EXPECT_EQ(v.PorDebajoDelCosto(), c.pasa);
        EXPECT_EQ(g.dichos, c.avisa ? QStringList{aviso} : QStringList{});
    }
    // With permission 11 the user sells below cost.
    Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                        "(3, 'rperez', 11, NULL, 20)"));
    v.f.Cab.TotalGanancia = 0;
    EXPECT_TRUE(v.PorDebajoDelCosto());
    SetUsuarioActivoById(1);
    // Without dialogs (the hidden editor) nothing is asked.
    v.ed.MuestraDlgs = false;
    g.dichos.clear();
    // The profit is still 0 and the user is now 1. The voucher passes without a word, because an
    // editor that works hidden has nobody to answer.
    EXPECT_TRUE(v.PorDebajoDelCosto());
    EXPECT_TRUE(g.dichos.isEmpty());
    v.ed.MuestraDlgs = true;

    // The automatic delivery note: only with its action on, for a sales
    // invoice of articles, and not for an invoice made from a note.
    const quint16 notas = quint16(GetIdPtoVtaRemitos());
    ASSERT_NE(notas, 0);
    // The note needs a numerator with at least one copy at its own point of sale. If the seed
    // already has the row, only its copies are set to 1.
    Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                        "Grupo, ProximoNro, Copias) VALUES (%1, 25, 'Remito', 'REM', 1, 'Stock', 77, 1) ON DUPLICATE "
                        "KEY UPDATE Copias = 1")
             .arg(notas));
    const quint8 tipoFactura = v.f.Cab.Tipo;
    ASSERT_TRUE(FacturasDeVenta.contains(tipoFactura));
    // The last argument says whether the action is on. With false the answer is 0, no note, even
    // though everything else is in place.
    EXPECT_EQ(PtoVtaRemitoAutomatico(v.ed, v.f, false), 0);
    ASSERT_NE(GetCantCopiasComprobante(notas, 25), 0);
    {
        EXPECT_EQ(PtoVtaRemitoAutomatico(v.ed, v.f, true), notas);
        v.ed.ProcesandoComprobanteBase = true;
        // The type of the base voucher decides: an invoice made from an order (6) or a quote (22)
        // still needs its note; one made from a note (25) or an invoice (1) does not.
        for (const auto& [tipoBase, aplica] : {std::pair{6, true}, {22, true}, {25, false}, {1, false}}) {
            SCOPED_TRACE(tipoBase);
            const qint32 base = qint32(Cuenta(
                QStringLiteral("SELECT IFNULL(MIN(Id_Comprobante), 0) FROM Comprobantes WHERE TipoComprobante = %1")
                    .arg(tipoBase)));
            // A type without any saved voucher is passed over, since there is no base to point
            // IdCompOri to.
            if (base == 0)
                continue;
            v.ed.IdCompOri = base;
            EXPECT_EQ(PtoVtaRemitoAutomatico(v.ed, v.f, true), aplica ? notas : 0);
        }
        v.ed.ProcesandoComprobanteBase = false;
    }
    EXPECT_EQ(PreguntaGenerarRemito(),
              QStringLiteral("Generar el ") + GetNombreTipoComp(25) + QStringLiteral(" correspondiente?"));

    // Declined, the invoice goes on alone and the work voucher is untouched.
    Conceder({QStringLiteral("ActRemitoAutomatico")});
    // Reads the new grants into the window that is already open; Conceder alone changes only the
    // database.
    v.AplicarAcciones();
    ASSERT_NE(PtoVtaRemitoAutomatico(v.ed, v.f, true), 0);
    {
        g.preguntas.clear();
        g.confirma = false;
        // True although the user declined: it means that the finish may go on, not that a note was
        // made.
        EXPECT_TRUE(v.TerminarFacturaConRemito());
        EXPECT_EQ(g.preguntas, QStringList{PreguntaGenerarRemito()});
        EXPECT_EQ(Cab(QStringLiteral("Tipo")), QString::number(tipoFactura));
        EXPECT_EQ(v.ed.TipoFacturador(), TFFactArticulos);
        g.confirma = true;
    }
    Conceder({});
    v.AplicarAcciones();
}

// Under "EsTrosvan" F9 on a dollar voucher makes it in pesos before the
// finish; a generation that stops before writing (a vehicle line without
// its unit) keeps the work rows, the window open and nothing written.
TEST_F(VentanaFacturador, UnderEsTrosvanADollarVoucherIsMadeInPesosAndAStoppedFinishKeepsItsRows)
{
    // Written before the window is built, so that the editor has the setting from its start.
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsTrosvan"), QStringLiteral("SI"));
    TFrmFacturador& v = Abrir(TFFactArticulos, QStringLiteral("2"));
    v.InicComprobante();
    v.show();
    const qint64 id = v.ed.IdCompTmp();
    // A line of 2 dollars with article type 6 and no vehicle: the conversion has a price to work
    // on, and the generation has a reason to stop.
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                        "Descripcion, Cantidad, Piezas, Id_TasaIva, PorcGravadoIVA, ImportePantallaunitario, "
                        "ImportePantallaunitarioSD, CotizacionDivisa, DivisaArticulo, AfectaStock, TipoArticulo, "
                        "Estado) VALUES (%1, 1, 101, 'PIN-LAT20', 'LATEX INTERIOR 20 L', 1, 1, 5, 100, 2, 2, 1, 'D', "
                        "0, 6, 20)")
             .arg(id));
    // The profit of 100 keeps the check of sales below cost from ending the finish before the
    // vehicle check.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET DivisaComprobante = 'D', TotalGanancia = 100 WHERE Id_TmpComp = %1")
             .arg(id));
    // The editor keeps its own currency and rate besides the header's, so both are set to dollars
    // here. The rate of 1000 is what turns the price of 2 into the 2000 expected below.
    v.ed.DivisaAlFact = 'D';
    v.ed.DivisaEq = 'D';
    v.ed.CotizacionDivisaEq = 1000;
    v.ed.ActUsaVehiculos = true;
    // The line and the header were written by SQL, behind the window's back; this reads them into
    // its copy before the finish uses it.
    v.Grd.Refrescar();
    // F9 works by pressing this button, and a disabled one ignores the press.
    v.cxBtnTerminar->setEnabled(true);
    const qint64 comprobantes = Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes"));
    g.dichos.clear();
    Tecla(&v, Qt::Key_F9);
    EXPECT_EQ(v.ed.DivisaAlFact, 'P');
    EXPECT_EQ(Cab(QStringLiteral("DivisaComprobante")), QStringLiteral("P"));
    EXPECT_NEAR(Valor<double>(QStringLiteral("SELECT ImportePantallaunitarioSD FROM Tmp_ComprobanteDetalle WHERE "
                                             "Id_TmpComp = %1 AND CodigoArticulo = 'PIN-LAT20'")
                                  .arg(id)),
                2000, 1e-6);
    // The whole list is compared, so the vehicle message is the only thing said: neither the
    // change to pesos nor the cost check speaks.
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("El Artículo \"PIN-LAT20\" no posee Vehículo asignado.")});
    // The voucher keeps its id, so the user can assign the vehicle and finish again, now in pesos.
    // A restart would have thrown the line away.
    EXPECT_EQ(v.ed.IdCompTmp(), id);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(id)), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Comprobantes")), comprobantes);
    // The window also has to accept input again, not merely remain on the screen.
    EXPECT_TRUE(v.isEnabled());
    EXPECT_TRUE(v.isVisible());
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsTrosvan"), QStringLiteral("NO"));
}
