// The voucher editor's detail grid offscreen on the real server: entering
// the grid (the initialisation and the MiPyME switch), the line limits and
// the status, the delete of a line with its lots, serial numbers and
// vehicles (and a failure at each statement), the lots of grouped lines, the
// VAT rate, price type and general discount of the lines, the code-entry
// loop, the vehicles of a line, the change of VAT model, the line menu, a
// walk-in customer's document type, the grid's font, the Enter and
// on-screen keyboard buttons, the grid's key table against the window, the article finder and the
// replacements window of F7, F8 and a disabled article, the customer picked
// by name, by the express search and read again after its master, and the
// equivalent rate typed.
#include "printing/FormulariosPrueba.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "articles/ui/FrmArticulosReemplazos.h"
#include "core/data/Divisas.h"
#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "entities/Empresas.h"
#include "invoicing/DetalleFacturador.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactLineas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFacturador.h"
#include "printing/ComprobantesImpGral.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLocale>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Runs on the connection of the data module, so it is usable only between ConnectModule in SetUp
// and LiberarDataModule in TearDown. Changes made here go straight to the server; tables the
// module already holds open show them only after a refresh.
void Exec(const QString& sql) { Conexion().exec(sql); }
qint64 Cuenta(const QString& sql) { return Valor<qint64>(sql); }

// Shared script of the dialogs. Notices are appended to dichos, confirmations to preguntas, and
// confirma is the answer to each confirmation. The hooks keep a reference to it, so a test can
// clear the lists or flip confirma while the window is open and the next dialog follows the new
// state.
struct Guion {
    QStringList dichos;
    QStringList preguntas;
    bool confirma = true;
};

// The hooks capture g by reference, so the Guion has to outlive the window that receives them.
// Rate and date prompts answer with the value they were offered, and the legal number prompt
// returns true without touching its strings, so that opening a voucher never stops at one of these
// dialogs.
TPreguntasFacturador Preguntas(Guion& g)
{
    TPreguntasFacturador p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    // Has to come after the two assignments above: it copies the callbacks as they are at this
    // moment, and an earlier copy would leave the perceptions with empty functions.
    p.Percepciones.Pantalla = p.Pantalla;
    p.Percepciones.PedirTasa = [](const QString&, double tasa, quint8) -> std::optional<double> { return tasa; };
    p.PedirNroCompLegal = [](const QString&, QString&, QString&) { return true; };
    p.PedirFecha = [](const QString&, const QDate& d) -> std::optional<QDate> { return d; };
    return p;
}

// Leaves PedirNumero and PedirTexto unset. A test whose commands ask for a number or a text has to
// fill them in on the open window, as the key table test does.
TPreguntasGrdFact PreguntasGrilla(Guion& g)
{
    TPreguntasGrdFact p;
    p.Pantalla.Avisar = [&g](const TMensajePantalla& m) { g.dichos << m.Texto; };
    p.Pantalla.Confirmar = [&g](const QString& t) {
        g.preguntas << t;
        return g.confirma;
    };
    return p;
}

// Fixture around one company schema per suite and one window per test. The schema outlives each
// test, so what a test writes is seen by the next one: SetUp puts back the branch, entity and
// company settings it lists, and a test that changes some other setting restores it itself. The
// usual path is Abrir, Lineas, IrA, then a key or a call, and last the checks on the window's
// memory (w->f) and on the work tables.
class DetalleFacturador : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the company is created when the suite starts and not during
        // static initialisation. The three seeds carry the articles, customers and grid columns
        // the tests name by code or id, such as article 9801 or customer 2.
        schema = new QString(FreshCompany(QStringLiteral("detfact"), true,
                                          {QStringLiteral("tests/invoicing/seeds/editor-ventana.sql"),
                                           QStringLiteral("tests/invoicing/seeds/columnas-grilla.sql"),
                                           QStringLiteral("tests/invoicing/seeds/detalle-facturador.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // The order matters: settings and the active user are emptied first, the module is connected
    // before the first statement, and the active user is loaded only after that, since it comes
    // from the database. The forms go last because they are registered for the company just
    // connected.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        // Grouping, code-only entry, prices with VAT, mixed collection and the credit check are
        // all off at the start. Tests that need one of them switch it on and do not have to switch
        // it off for the following test.
        Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 0, UsarSoloCampoCodigoAlFacturar = 0, "
                            "PreciosConIVAEnFactura = 0, UsaCobroMixtoAlFacturar = 0, ChequearLimiteCtaCte = 0"));
        // With condition 2 and no CBU, a switch to MiPyME has to produce the notice about the
        // missing CBU. The test of a valid CBU overwrites this row after SetUp has run.
        Exec(QStringLiteral("UPDATE Entidades SET CodCondIVA = 2, CBUMiPymes = NULL WHERE Id_Entidad = 1"));
        Exec(QStringLiteral("UPDATE Empresas SET RecibeComprobantesMiPyMEs = 0"));
        // The updates above bypass the module, whose open tables would still hold the values of
        // the previous test. Reading them again makes the window see the reset settings.
        Conexion().MyTSucursales.refresh();
        Conexion().MyTEntidades.refresh();
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        Formularios(12);
    }
    // Injected failures go first, so that no statement run while closing hits one. The window is
    // destroyed while the data module still exists, because its editor works on that connection,
    // and the settings are released at the end.
    void TearDown() override
    {
        QuitarFallasInyectadas();
        w.reset();
        LiberarDataModule();
        LiberarIni();
    }

    // Every type prints on one form of that many lines (127: multi-page) at
    // the points of sale 2 and 3.
    void Formularios(int renglones)
    {
        // Builds the list of types of forms.ini: types without a name are skipped and each of the
        // others points to the same base name, f. Whatever type a voucher takes, also after a
        // MiPyME switch, it therefore ends on a form with the same number of lines.
        QStringList ini;
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + QStringLiteral("=f");
        const QString carpeta = dir.filePath(QStringLiteral("forms%1").arg(renglones));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QStringList lineas;
        // The same list is repeated under the four paper sections Frm0 to Frm3, so the line limit
        // does not depend on the paper chosen.
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
        QByteArray json = DescripcionFactura("V21");
        // A plain text replacement: it works only while the sample description contains exactly
        // "Renglones": 12. If that text changed, replace would do nothing and the form would
        // silently keep its own number of lines, as would the multi-page mark below.
        json.replace("\"Renglones\": 12", QByteArray("\"Renglones\": ") + QByteArray::number(renglones));
        if (renglones == kRenglonesFormMultiPagina)
            json.replace("\"Formato\": \"V21\",", "\"Formato\": \"V21\", \"EsMultiPage\": true,");
        // The same description is written under the base name and three suffixed names, so the
        // limit is the same for whichever of these variants is looked up.
        for (const char* n : {"f.frm", "f_FE.frm", "f_Cpto.frm", "f_FE_Cpto_FECpto.frm"})
            EscribirFormulario(carpeta + QLatin1Char('/') + QLatin1String(n), json);
        // Each point of sale is registered before its forms folder is set. Calling Formularios
        // again with another count, as the line limit test does, moves both points to a new
        // folder, and a window opened afterwards works with that count.
        for (int pto : {2, 3}) {
            InicWRegPtoVta(1, pto, QList<int>{12});
            SetWRegFormsPath(pto, carpeta);
        }
    }

    // The window of a sales invoice of customer 2, initialised by entering
    // the grid.
    TFrmFacturador& Abrir(int k = TFFactArticulos, const QString& codigo = QStringLiteral("2"))
    {
        // The new window is built before the assignment destroys the previous one. A reference
        // returned by an earlier call is dead from here on, so tests that loop over cases take the
        // reference again in each round.
        w = std::make_unique<TFrmFacturador>(k);
        // The hooks go in before InicFacturador, so that notices given while the voucher starts or
        // the customer is read already reach g and no real dialog blocks the test.
        w->Preguntas = Preguntas(g);
        w->Grd.Preguntas = PreguntasGrilla(g);
        // Stopped so that no timer of the window runs in the middle of a test.
        w->TimerFront->stop();
        w->InicFacturador();
        // setText alone does not leave the field, so the exit handler is called by hand. It loads
        // the customer, which has to be there before the grid is entered: without a company the
        // entry is refused.
        w->DBEditCodigoEmp->setText(codigo);
        w->DBEditCodigoEmpExit();
        Entrar();
        return *w;
    }
    void Entrar()
    {
        // The focus event is sent directly to the grid, so its handler runs even though the window
        // is not shown. sendEvent is synchronous: when Entrar returns, the voucher has been
        // initialised or the refusal is already in g.dichos.
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w->DBGrdFact, &entra);
    }
    // Lines of the work voucher written as stored ones: code, article,
    // quantity, unit price, discount, directive, article type.
    struct Linea {
        const char* codigo;
        qint64 articulo;
        double cantidad;
        double precio;
        // A discount other than 0 also marks the line as already discounted (YaTieneDescuento =
        // 1), as if it had been given on that line.
        double descuento = 0;
        qint64 directiva = 0;
        // The vehicle test passes 6 to get a line that accepts vehicles; with the default 1 the
        // vehicle button answers that the article is not one.
        int tipoArticulo = 1;
    };
    // Replaces all the lines of the work voucher, so line ids read before the call are no longer
    // valid. Only the line table is cleared here; a test that repeats the call with lots, serials
    // or vehicles attached removes those rows itself.
    void Lineas(const std::vector<Linea>& lineas)
    {
        const qint64 id = w->ed.IdCompTmp();
        Exec(QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1").arg(id));
        int n = 0;
        // Lines are numbered from 1 and get rate 5 at 21 %, price type 2 and a list price equal to
        // the unit price. The code is pasted into the SQL text as it is, and later arguments are
        // filled in afterwards, so it must hold no quote and no percent mark followed by digits.
        for (const Linea& l : lineas)
            Exec(
                QStringLiteral(
                    "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                    "Descripcion, Cantidad, CantTotal, Id_TasaIva, PorcAlicuotaIVA, PorcGravadoIVA, "
                    "ImportePantallaunitario, ImportePantallaunitarioSD, PrecioBase, CotizacionDivisa, DivisaArticulo, "
                    "PorcDescuento, YaTieneDescuento, Id_DirectivaVenta, TipoArticulo, TipoPrecio, Estado) VALUES "
                    "(%1, %2, %3, '%4', 'Artículo %4', %5, %5, 5, 21, 100, %6, %6, %6, 1, 'P', %7, %8, %9, %10, 2, 20)")
                    .arg(id)
                    .arg(++n)
                    .arg(l.articulo)
                    .arg(QLatin1String(l.codigo))
                    .arg(l.cantidad)
                    .arg(l.precio)
                    .arg(l.descuento)
                    .arg(l.descuento != 0 ? 1 : 0)
                    .arg(l.directiva)
                    .arg(l.tipoArticulo));
        // The rows are first read into memory, then the line amounts are worked out, then the
        // header totals that add them up, and only then is the result stored and shown. With
        // another order the totals would come from lines not yet calculated. Two lines of 3 x 100
        // and 1 x 60 at 21 % give a net of 360 and a total of 435.60.
        w->Grd.Refrescar();
        CalcularDetalles(&w->f, false);
        w->Grd.CalcularComprobante();
        w->Grd.Post();
        w->Mostrar();
    }
    QList<qint64> IdsLineas() const
    {
        QList<qint64> ids;
        // The grid keeps an empty line at the end for typing. Lines with id 0 have no row that
        // lots or vehicles could refer to, so they are left out and the result follows the order
        // of the stored lines.
        for (const TRCompDetTmp& d : w->f.Detalles)
            if (d.IdTmpCompDet != 0)
                ids << d.IdTmpCompDet;
        return ids;
    }
    // The lot, serial and vehicle rows of a line.
    void Anexos(qint64 det, qint64 art)
    {
        // One row per table and call, so counting rows afterwards tells how many lines still have
        // their attachments. Lot and serial carry the line id in their text, which keeps them
        // different between two lines of the same article; the vehicle is 701 in all of them.
        const qint64 id = w->ed.IdCompTmp();
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Lote) VALUES "
                            "(%1, %2, %3, 'L-%2')")
                 .arg(id)
                 .arg(det)
                 .arg(art));
        Exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotesSeries (Id_TmpComp, Id_TmpCompDet, Id_Articulo, NroSerie) "
                            "VALUES (%1, %2, %3, 'S-%2')")
                 .arg(id)
                 .arg(det)
                 .arg(art));
        Exec(
            QStringLiteral("INSERT INTO TMP_CompDetalleVehiculos (Id_TmpComp, Id_TmpCompDet, Id_Articulo, Id_Vehiculo) "
                           "VALUES (%1, %2, %3, 701)")
                .arg(id)
                .arg(det)
                .arg(art));
    }
    qint64 Filas(const char* tabla) const
    {
        // Counts by voucher and not by line, so a lot or serial left behind by a deleted line is
        // still counted and makes the check fail.
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2")
                          .arg(QLatin1String(tabla))
                          .arg(w->ed.IdCompTmp()));
    }
    qint64 LineasVivas() const
    {
        // A deleted line may stay in the table with state 22; such rows do not count as live.
        return Cuenta(
            QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND Estado <> 22")
                .arg(w->ed.IdCompTmp()));
    }
    // The line, the grid's cursor on it.
    void IrA(int linea, int columna)
    {
        w->Grd.IrALinea(linea);
        w->Grd.IrAColumna(columna);
        // The position is set on Grd first; this brings the table widget to the same cell, so that
        // a key sent to DBGrdFact afterwards acts on the line and column asked for.
        w->DBGrdFact->Sincronizar();
    }

    static QString* schema;
    TempProgramFolder programa;
    // Records what the window asks of the system, such as the programs it starts and the messages
    // it gives. Tests clear it just before the step they check, so that events of the opening do
    // not count.
    ScriptedSeam seam;
    QTemporaryDir dir;
    Guion g;
    // Declared last so that it is destroyed first: its hooks refer to g, and its forms lie in dir.
    std::unique_ptr<TFrmFacturador> w;
};

QString* DetalleFacturador::schema = nullptr;

} // namespace

// The nine types from 12 to 20 form three rows of three. Along a row the result rises by 5 (12,
// 13, 14 give 201, 206, 211) and from one row to the next by 1 (12, 15, 18 give 201, 202, 203).
// Any other number comes back unchanged; 201 stays 201, so converting twice does no harm.
TEST(DetalleFacturadorTipos, TheMiPyMETypesOfEachLetter)
{
    const std::pair<int, int> casos[] = {{12, 201}, {13, 206}, {14, 211}, {15, 202}, {16, 207},  {17, 212},
                                         {18, 203}, {19, 208}, {20, 213}, {1, 1},    {201, 201}, {25, 25}};
    for (const auto& [tipo, mipyme] : casos)
        EXPECT_EQ(TipoMiPyME(quint8(tipo)), mipyme) << tipo;
}

// The customer accepts MiPyME vouchers, so entering the grid turns the invoice into type 201, the
// counterpart of 12 in the table above. The title, the header in memory and the stored row have to
// agree, and the electronic flag has to be on.
TEST_F(DetalleFacturador, EnteringTheGridInitialisesAndSwitchesToMiPyMEOnce)
{
    // Has to be set before Abrir, which reads the customer and enters the grid in one go; SetUp
    // has just cleared the flag for all companies.
    Exec(QStringLiteral("UPDATE Empresas SET RecibeComprobantesMiPyMEs = 1 WHERE Id_Empresa = 2"));
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    const QString titulo = v.JvLblTitulo->text();
    EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - MiPyME"))) << titulo.toStdString();
    EXPECT_EQ(v.f.Cab.Tipo, 201);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT Tipo FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp())),
              201);
    EXPECT_TRUE(v.ed.EsWS);
    // SetUp left the own entity without a CBU, so the switch warns about it. Exactly one notice is
    // expected, because entering the grid must not tell it twice.
    EXPECT_EQ(g.dichos.filter(QStringLiteral("Debe establecer un CBU para ")).size(), 1)
        << g.dichos.join('|').toStdString();
    // A second entry adds nothing.
    g.dichos.clear();
    // Focus comes back to the grid many times while a voucher is edited. The mark in the title
    // must not be appended again, 201 must not be converted again and the CBU notice must not come
    // back.
    Entrar();
    EXPECT_EQ(v.JvLblTitulo->text(), titulo);
    EXPECT_EQ(v.f.Cab.Tipo, 201);
    EXPECT_TRUE(g.dichos.filter(QStringLiteral("CBU")).isEmpty());
}

TEST_F(DetalleFacturador, ACustomerWithoutMiPyMEAndAValidCBUStayAsTheyAre)
{
    // Two conditions at once: the customer's flag is off from SetUp, so the type must not change,
    // and the entity now has a CBU, so there is nothing to warn about.
    Exec(QStringLiteral("UPDATE Entidades SET CBUMiPymes = '2850590940090418135201' WHERE Id_Entidad = 1"));
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    EXPECT_FALSE(v.JvLblTitulo->text().endsWith(QStringLiteral(" - MiPyME")));
    EXPECT_NE(v.f.Cab.Tipo, 201);
    EXPECT_TRUE(g.dichos.filter(QStringLiteral("CBU")).isEmpty());
}

// Abrir is not used because it always types a code. With no supplier chosen the entry is refused,
// the voucher stays uninitialised and the only notice is the one that asks for a company.
TEST_F(DetalleFacturador, ThePurchaseGridWithoutSupplierAsksForOne)
{
    w = std::make_unique<TFrmFacturador>(TFFCompraArticulos);
    w->Preguntas = Preguntas(g);
    w->TimerFront->stop();
    w->InicFacturador();
    Entrar();
    EXPECT_FALSE(w->ed.InicializoComp);
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("Debe seleccionar una Empresa.")});
}

TEST_F(DetalleFacturador, TheLineLimitsRefuseAndTell)
{
    // renglones is what the form holds and lineas what the voucher already has before one more is
    // tried. 19 lines on a form of 20 leave room for one and the status ends at 20 of 20; with 20
    // the new line is refused and the status stays there. A multi-page form is not bound by its
    // own 127 lines but by a limit of 512.
    struct Caso {
        const char* nombre;
        int renglones;
        int lineas;
        bool entra;
        QString estado;
    } casos[] = {
        {"a single-page form of 20 lines takes the 20th", 20, 19, true, QStringLiteral("Items 20 de 20")},
        {"and refuses the 21st", 20, 20, false, QStringLiteral("Items 20 de 20")},
        {"a multi-page form takes the 512th", kRenglonesFormMultiPagina, 511, true, QStringLiteral("Items 512 de 512")},
        {"and refuses the 513th", kRenglonesFormMultiPagina, 512, false, QStringLiteral("Items 512 de 512")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The forms have to be in place before the window opens, because the limit comes from the
        // form of the voucher.
        Formularios(c.renglones);
        // Assigns into the same object, so hooks that already refer to g remain valid while the
        // lists are emptied and confirma returns to true.
        g = Guion();
        TFrmFacturador& v = Abrir();
        ASSERT_TRUE(v.ed.InicializoComp);
        std::vector<Linea> ls;
        for (int i = 0; i < c.lineas; ++i)
            ls.push_back({"TAL-800", 9801, 1, 100});
        Lineas(ls);
        // A new line typed at the end.
        IrA(c.lineas - 1, ColImportePantalla);
        // The cursor is in the last column of the last line, where Tab moves on to a new line.
        // That is the moment at which the limit is checked.
        v.DBGrdFact->setFocus();
        Tecla(v.DBGrdFact, Qt::Key_Tab);
        if (c.entra) {
            EXPECT_TRUE(g.dichos.isEmpty()) << g.dichos.join('|').toStdString();
            // The fields are set directly, without going through the code lookup, since only the
            // count matters here. Post stores the line and the call after it brings the status up
            // to date.
            v.Grd.Editar();
            v.Grd.Linea().CodigoArticulo = QStringLiteral("TAL-800");
            v.Grd.Linea().IdArticulo = 9801;
            v.Grd.Linea().Cantidad = 1;
            v.Grd.Post();
            v.MyQCompDetTMPAfterScroll();
        } else {
            EXPECT_EQ(
                g.dichos,
                QStringList{QStringLiteral("El comprobante admite hasta %1 ítems.").arg(c.renglones == 20 ? 20 : 512)});
            // The refusal must come before anything is added: the number of loaded lines is still
            // the one prepared above.
            EXPECT_EQ(CantidadLineasCargadas(v.f), c.lineas);
        }
        EXPECT_EQ(v.StsPanel1->text(), c.estado);
    }
}

TEST_F(DetalleFacturador, TheStatusCountsTheLinesAndTerminarFollowsThem)
{
    Formularios(kRenglonesFormMultiPagina);
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({});
    // Called by hand after each change of the lines, because the item count and the state of the
    // buttons are worked out in this handler and are read right after it.
    v.MyQCompDetTMPAfterScroll();
    EXPECT_EQ(v.StsPanel1->text(), QStringLiteral("Items 0 de 512"));
    EXPECT_FALSE(v.cxBtnTerminar->isEnabled());
    EXPECT_FALSE(v.JvXPBtnDelArtExpress->isEnabled());
    Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"INSUMO-X", 9805, 3, 9}});
    v.MyQCompDetTMPAfterScroll();
    EXPECT_EQ(v.StsPanel1->text(), QStringLiteral("Items 3 de 512"));
    EXPECT_TRUE(v.cxBtnTerminar->isEnabled());
    EXPECT_TRUE(v.JvXPBtnDelArtExpress->isEnabled());
    // A line being typed holds the finish back.
    v.Grd.Editar();
    // The three lines are still there, but one is open for editing and not yet stored. Finishing
    // now would work on a voucher whose lines differ from the stored ones, so the button goes off.
    v.MyQCompDetTMPAfterScroll();
    EXPECT_FALSE(v.cxBtnTerminar->isEnabled());
}

// The same Ctrl+Delete on the first line is run with grouping off and on. Off, only that line
// goes. On, the lines of an article count as one, so the third line, also TAL-800, goes with it
// and only AMO-115N is left.
TEST_F(DetalleFacturador, EliminarItemTakesTheLotsSerialsAndVehiclesWithIt)
{
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "grouping" : "one line");
        Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = %1").arg(agrupa));
        // The window takes the grouping setting from the module's open table, so the update is
        // useless without this refresh.
        Conexion().MyTSucursales.refresh();
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"TAL-800", 9801, 3, 100}});
        const QList<qint64> ids = IdsLineas();
        ASSERT_EQ(ids.size(), 3);
        // Each line gets one lot, one serial and one vehicle, filed under the article of its own
        // line: 9803 for the middle one and 9801 for the others.
        for (int i = 0; i < 3; ++i)
            Anexos(ids[i], i == 1 ? 9803 : 9801);
        IrA(0, ColCantidad);
        Tecla(v.DBGrdFact, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(LineasVivas(), agrupa ? 1 : 2);
        for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
            EXPECT_EQ(Filas(t), agrupa ? 1 : 2) << t;
        // The counts above would also match if the rows of another line had been removed; this one
        // shows that those of the deleted line are gone.
        EXPECT_EQ(
            Cuenta(QStringLiteral("SELECT COUNT(*) FROM TMP_CompDetalleLotes WHERE Id_TmpCompDet = %1").arg(ids[0])),
            0);
        // The grid shows what is left and an empty line to type in.
        EXPECT_EQ(CantidadLineasCargadas(v.f), agrupa ? 1 : 2);
        EXPECT_TRUE(DetalleVacio(v.f.Detalles.back()));
        // What is left of the net: 2 x 60 = 120 when both TAL-800 lines went, or 2 x 60 + 3 x 100
        // = 420 when only the first did. It shows that the header was calculated again after the
        // delete.
        EXPECT_DOUBLE_EQ(v.f.Cab.NetoGravadoFinal, agrupa ? 120.0 : 420.0);
    }
}

// The delete is first run once with its statements recorded, and then repeated with a failure at
// each of the first four. After each failure the three lines and all their attachments have to be
// there, which holds only if the whole delete is undone together.
TEST_F(DetalleFacturador, AFailureAtEachStatementOfTheGroupedDeleteLeavesEverythingAsItWas)
{
    Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir();
    // Brings the voucher to the same start for each round. The attachments are cleared first
    // because Lineas replaces only the lines: rows left from the previous round would push the
    // counts above 3.
    const auto preparar = [&] {
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleLotes WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleLotesSeries WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Exec(QStringLiteral("DELETE FROM TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp()));
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}, {"TAL-800", 9801, 3, 100}});
        const QList<qint64> ids = IdsLineas();
        for (int i = 0; i < 3; ++i)
            Anexos(ids[i], i == 1 ? 9803 : 9801);
        IrA(0, ColCantidad);
    };
    // The statements the delete runs.
    preparar();
    // Recording starts after preparar, so that its own deletes and inserts are not taken for
    // statements of the delete under test.
    RegistrarSentencias();
    EliminarItem(v.Grd, true);
    QList<TSentenciaVista> vistas;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        if (s.verbo == QLatin1String("DELETE") || s.verbo == QLatin1String("UPDATE"))
            vistas << s;
    // Ends the recording; the statements of interest were copied to vistas before it.
    QuitarFallasInyectadas();
    // The loop below indexes the first four entries, so the test stops here if there are fewer.
    ASSERT_GE(vistas.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(vistas[k].verbo.toStdString() + " " + vistas[k].tabla.toStdString());
        preparar();
        // The failure is given as verb, table and occurrence. The count says how often this
        // statement has appeared up to and including position k: in a sequence DELETE A, DELETE B,
        // DELETE A the third entry gives 2, so the second DELETE on A fails and not the first.
        InyectarFalla(vistas[k].verbo, vistas[k].tabla, int(vistas.mid(0, k + 1).count(vistas[k])));
        EXPECT_THROW(EliminarItem(v.Grd, true), DbError);
        // Removed before the next preparar, whose own statements on the same tables could
        // otherwise run into the failure.
        QuitarFallasInyectadas();
        EXPECT_EQ(LineasVivas(), 3);
        for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
            EXPECT_EQ(Filas(t), 3) << t;
    }
}

// Grouping writes the sum as a new line rather than extending one of the two, so the surviving id
// is none of the old ones. The lots, serials and vehicles of both have to be moved to that new id,
// or they would point to lines that no longer exist.
TEST_F(DetalleFacturador, GroupingTwoLinesKeepsTheirLotsOnTheSurvivingLine)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}, {"TAL-800", 9801, 2, 100}});
    const QList<qint64> ids = IdsLineas();
    Anexos(ids[0], 9801);
    Anexos(ids[1], 9801);
    qint32 art = 0;
    ASSERT_TRUE(AgruparArticulo(v.Grd, art));
    // Reads a single value, which is enough because grouping leaves one row for the article.
    const qint64 queda = Valor<qint64>(
        QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND Id_Articulo = 9801")
            .arg(v.ed.IdCompTmp()));
    EXPECT_FALSE(ids.contains(queda));
    for (const char* t : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_TmpComp = %2 AND Id_TmpCompDet = %3")
                             .arg(QLatin1String(t))
                             .arg(v.ed.IdCompTmp())
                             .arg(queda)),
                  2)
            << t;
}

TEST_F(DetalleFacturador, EliminarTodosAsksAndEmptiesTheVoucher)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 2, 60}});
    Anexos(IdsLineas()[0], 9801);
    // With the answer "no" the question is asked and nothing is touched; the same command is then
    // repeated with "yes". The question text is compared whole, including its final punctuation.
    g.confirma = false;
    v.EliminarTodoslostems1->trigger();
    EXPECT_EQ(g.preguntas, QStringList{QStringLiteral("Desea eliminar todos los Ítems del comprobante?.")});
    EXPECT_EQ(LineasVivas(), 2);
    g.confirma = true;
    v.EliminarTodoslostems1->trigger();
    EXPECT_EQ(LineasVivas(), 0);
    EXPECT_EQ(Filas("TMP_CompDetalleLotes"), 0);
    // Checks the header as well as the lines: an emptied voucher must not keep the net of what it
    // held.
    EXPECT_DOUBLE_EQ(v.f.Cab.NetoGravadoFinal, 0.0);
}

TEST_F(DetalleFacturador, TheRateAndPriceMenusApplyTheLinesDiscountAgain)
{
    // INSERT IGNORE, so that a permission already given to user 1 is left as it is and the test
    // can run in any order with the others.
    Exec(QStringLiteral("INSERT IGNORE INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) VALUES "
                        "(1, 'admin', 7, NULL, 20)"));
    // Menu positions are used directly. In MTasasIVA position 0 is the rate not offered in sales,
    // so 2 is 10.5 % and 4 is 27 %. In PopMPrecios the price type is the position plus one.
    // Changing the rate leaves the unit price of 100 alone, while Gremio and Costo replace it by
    // the article's own prices, 80 and 60.
    struct Caso {
        const char* nombre;
        std::function<void(TFrmFacturador&)> accion;
        double unitario;
        double alicuota;
        quint8 tipoPrecio;
    } casos[] = {
        {"IVA 10,5 %", [](TFrmFacturador& v) { v.MTasasIVA->actions()[2]->trigger(); }, 100, 10.5, 2},
        {"IVA 27 %", [](TFrmFacturador& v) { v.MTasasIVA->actions()[4]->trigger(); }, 100, 27, 2},
        {"price Gremio", [](TFrmFacturador& v) { v.PopMPrecios->actions()[2]->trigger(); }, 80, 21, 3},
        {"price Costo", [](TFrmFacturador& v) { v.PopMPrecios->actions()[0]->trigger(); }, 60, 21, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFrmFacturador& v = Abrir();
        // Two units with a discount of 10 %. The new amount has to be worked out from the new unit
        // price with that discount still applied: 100 x 2 x 0.9 = 180 for the rates, 144 for
        // Gremio and 108 for Costo.
        Lineas({{"TAL-800", 9801, 2, 100, 10}});
        IrA(0, ColCantidad);
        g.preguntas.clear();
        c.accion(v);
        const TRCompDetTmp& d = v.f.Detalles.front();
        EXPECT_DOUBLE_EQ(d.ImportePantallaunitarioSD, c.unitario);
        EXPECT_DOUBLE_EQ(d.PorcAlicuotaIVA, c.alicuota);
        EXPECT_EQ(d.TipoPrecio, c.tipoPrecio);
        EXPECT_DOUBLE_EQ(d.PorcDescuento, 10);
        EXPECT_DOUBLE_EQ(d.ImportePantalla, c.unitario * 2 * 0.9);
        // The discount is applied again without asking, the cursor returns to the column it was
        // in, and no unsaved change is left in the grid.
        EXPECT_TRUE(g.preguntas.isEmpty());
        EXPECT_EQ(v.Grd.Columna(), ColCantidad);
        EXPECT_FALSE(v.Grd.CambioDBGrid());
        EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT PorcDescuento FROM Tmp_ComprobanteDetalle WHERE "
                                                      "Id_TmpCompDet = %1")
                                           .arg(d.IdTmpCompDet)),
                         10);
    }
}

TEST_F(DetalleFacturador, TheGeneralDiscountSparesDirectivesAndDiscountedLines)
{
    // The three lines have no discount, one of 5 % given by hand, and one of 3 % from sale
    // directive 77. 10 % reaches only the first. 0 clears the first two but not the directive's. A
    // refused value leaves 0, 5 and 3 as they were. NaN is listed because it compares false with
    // both ends of a range, so a plain test of the bounds would let it through.
    struct Caso {
        double porc;
        bool acepta;
        std::vector<double> descuentos;
    } casos[] = {
        {10, true, {10, 5, 3}},           {0, true, {0, 0, 3}}, {-1, false, {0, 5, 3}}, {100.5, false, {0, 5, 3}},
        {std::nan(""), false, {0, 5, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porc);
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 1, 100}, {"AMO-115N", 9803, 1, 60, 5}, {"INSUMO-X", 9805, 1, 9, 3, 77}});
        g.dichos.clear();
        EXPECT_EQ(trv::SetDtoGralEnDetalle(v.Grd, c.porc), c.acepta);
        // A notice appears exactly when the value is refused; an accepted one is applied in
        // silence.
        EXPECT_EQ(g.dichos.isEmpty(), c.acepta);
        const QList<qint64> ids = IdsLineas();
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT PorcDescuento FROM Tmp_ComprobanteDetalle WHERE "
                                                          "Id_TmpCompDet = %1")
                                               .arg(ids[i])),
                             c.descuentos[size_t(i)])
                << i;
    }
}

// Codes go through the same step a scanner or the code prompt would use. The third code has a
// quote, a percent sign and a backslash: it has to be looked up literally, must not match another
// article as a pattern, and has to be shown unchanged in the notice.
TEST_F(DetalleFacturador, TheCodeEntryStepTakesKnownCodesAndTellsTheUnknown)
{
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({});
    struct Caso {
        QString codigo;
        double cantidad;
        bool toma;
    } casos[] = {
        {QStringLiteral("TAL-800"), 1, true},
        {QStringLiteral("NO-EXISTE"), 1, false},
        {QStringLiteral("AB'%\\"), 1, false},
        {QStringLiteral("TAL-800"), 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        g.dichos.clear();
        EXPECT_EQ(InsertarArticuloPorCodigo(v.Grd, c.codigo, c.cantidad), c.toma);
        if (!c.toma) {
            EXPECT_EQ(g.dichos.last(), QLatin1Char('"') + c.codigo +
                                           QStringLiteral("\". No se encuentra.\nDebe ingresar un Articulo existente"));
        }
    }
    QStringList cargadas;
    // The empty line for typing is skipped. With grouping off, the second TAL-800 makes a line of
    // its own instead of adding to the first, and the two unknown codes leave no trace.
    for (const TRCompDetTmp& d : v.f.Detalles)
        if (!DetalleVacio(d))
            cargadas << d.CodigoArticulo + QLatin1Char(' ') + QString::number(d.Cantidad);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("TAL-800 1"), QStringLiteral("TAL-800 3")}));
}

// The voucher says 5 and the goods are counted by scanning. The first scan replaces the 5 with 1
// and the second adds to it, so the result is 2 and not 7.
TEST_F(DetalleFacturador, InQuantityCheckTheFirstScanRestartsTheCount)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 5, 100}});
    v.ed.ModoEdicionFact = TMEFChkQuantity;
    // Grouping is switched on after the window is open; the refresh is enough for it to take
    // effect in the next scan.
    Exec(QStringLiteral("UPDATE Sucursales SET AgrupaProductosAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    EXPECT_TRUE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("TAL-800"), 1));
    EXPECT_TRUE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("TAL-800"), 1));
    // Adds up the live rows of the article, so the check holds however the scans are spread over
    // lines.
    EXPECT_DOUBLE_EQ(Valor<double>(QStringLiteral("SELECT SUM(Cantidad) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = "
                                                  "%1 AND Id_Articulo = 9801 AND Estado <> 22")
                                       .arg(v.ed.IdCompTmp())),
                     2);
    // A code of an article the voucher does not hold.
    g.dichos.clear();
    // AMO-115N exists as an article, but in this mode only what the voucher holds can be counted,
    // so it gets the same notice as an unknown code.
    EXPECT_FALSE(InsertarArticuloPorCodigo(v.Grd, QStringLiteral("AMO-115N"), 1));
    EXPECT_EQ(g.dichos,
              QStringList{QStringLiteral("\"AMO-115N\". No se encuentra.\nDebe ingresar un Articulo existente")});
}

TEST_F(DetalleFacturador, TheVehiclesOfALineMatchItsQuantity)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"MOTO-110", 9820, 3, 1500000, 0, 0, 6}});
    const qint64 det = IdsLineas()[0];
    // Captured by reference by the hook below: assigning it sets what the next click on the
    // vehicle button will choose.
    QString eleccion;
    QStringList pedidos;
    v.Ventanas.ElegirVehiculos = [&](const QString& titulo, bool alta, qint32 art, char estado,
                                     const QString& ids) -> std::optional<QString> {
        // Each request is kept as title, new-vehicle flag, article, state and the ids already on
        // the line, joined by bars, so that one comparison checks all that was passed.
        pedidos << QStringLiteral("%1|%2|%3|%4|%5").arg(titulo).arg(alta).arg(art).arg(QLatin1Char(estado)).arg(ids);
        return eleccion;
    };
    // The stored ids as one sorted text. GROUP_CONCAT gives NULL when the line has no vehicles,
    // and IFNULL turns that into an empty text that can be compared.
    const auto vehiculos = [&] {
        return Valor<QString>(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(Id_Vehiculo ORDER BY Id_Vehiculo), '') FROM "
                                             "TMP_CompDetalleVehiculos WHERE Id_TmpComp = %1 AND Id_TmpCompDet = %2")
                                  .arg(v.ed.IdCompTmp())
                                  .arg(det));
    };
    IrA(0, ColTieneVehiculo);
    // Two for three.
    eleccion = QStringLiteral("701,702");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    // Two vehicles for a quantity of three are refused as a whole: the notice names the article
    // and neither of the two is stored.
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral(
                            "La cantidad de Vehiculos seleccionados, difiere de la cantidad indicada para MOTO-110")});
    EXPECT_EQ(vehiculos(), QString());
    // Three.
    eleccion = QStringLiteral("701,702,703");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(vehiculos(), QStringLiteral("701,702,703"));
    EXPECT_EQ(v.f.Detalles.front().TieneVehiculo, QStringLiteral("Ok"));
    // Another choice drops the one left out.
    eleccion = QStringLiteral("701,703,704");
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(vehiculos(), QStringLiteral("701,703,704"));
    // The chooser gets the ids already stored on the line, so that it can offer them as chosen.
    // From 701,702,703 to 701,703,704 one row is removed and one added.
    EXPECT_EQ(pedidos.last(), QStringLiteral("Vehiculos sin Disponibles|0|9820|!|701,702,703"));
    // A list that is not ids changes nothing; an empty one neither.
    EXPECT_THROW(SetIdsVehiculos(v.ed, det, 9820, QStringLiteral("701) OR (1=1")), ErrorAlUsuario);
    // An empty list is not taken as an order to remove all vehicles: the three stored before are
    // still there afterwards.
    SetIdsVehiculos(v.ed, det, 9820, QString());
    EXPECT_EQ(vehiculos(), QStringLiteral("701,703,704"));
    // The menu on the vehicle column of a vehicle line shows only its items.
    v.PopupMnDetallePopup();
    QStringList visibles;
    for (QAction* a : v.PopMDetalle->actions())
        if (a->isVisible() && !a->isSeparator())
            visibles << a->text();
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("Agregar Vehiculo"), QStringLiteral("Eliminar Vehiculo")}));
    // The line has three vehicles for a quantity of three, so there is no room for another and
    // only the removal is offered.
    EXPECT_FALSE(v.MIAddVehiculo->isEnabled());
    EXPECT_TRUE(v.MIDelVehiculo->isEnabled());
    // A line that is not a vehicle.
    Lineas({{"TAL-800", 9801, 1, 100}});
    g.dichos.clear();
    IrA(0, ColTieneVehiculo);
    v.DBGrdFactEditButtonClick(ColTieneVehiculo);
    EXPECT_EQ(g.dichos, QStringList{QStringLiteral("El Artículo \"TAL-800\" no es un Vehículo")});
}

TEST_F(DetalleFacturador, TheLineMenuOffersActiveRatesAndTheCommandsOfTheLine)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 1, 100}});
    IrA(0, ColCantidad);
    // The handler decides what is shown and enabled from the cell under the cursor, so it is
    // called again after each move to another column.
    v.PopupMnDetallePopup();
    QStringList tasas;
    for (QAction* a : v.MTasasIVA->actions())
        if (a->isVisible())
            tasas << a->text();
    // Rate 1 is not offered in sales, rate 9 is inactive.
    EXPECT_EQ(tasas, (QStringList{QStringLiteral("0%"), QStringLiteral("10,5%"), QStringLiteral("21%"),
                                  QStringLiteral("27%"), QStringLiteral("5%")}));
    EXPECT_EQ(v.PopMPrecios->actions()[1]->text(), QStringLiteral("Público"));
    // In the quantity column the line can be deleted but not discounted; in the last column,
    // checked below, it is the other way round. The lot and vehicle items stay hidden for this
    // article.
    EXPECT_TRUE(v.Eliminartem1->isEnabled());
    EXPECT_FALSE(v.AplicarDescuentoalItem1->isEnabled());
    EXPECT_TRUE(v.ABMdelArtculoABM->isEnabled());
    EXPECT_FALSE(v.MIDelLote->isVisible());
    EXPECT_FALSE(v.MIAddVehiculo->isVisible());
    // The ticks are set when the line is scrolled to and not when the menu opens. Position 3 is 21
    // % and position 1 is price type 2, the values Lineas gives to a line.
    v.MyQCompDetTMPAfterScroll();
    EXPECT_TRUE(v.MTasasIVA->actions()[3]->isChecked());
    EXPECT_TRUE(v.PopMPrecios->actions()[1]->isChecked());
    // In the last column the discount is offered, not the delete.
    IrA(0, ColImportePantalla);
    v.PopupMnDetallePopup();
    EXPECT_FALSE(v.Eliminartem1->isEnabled());
    EXPECT_TRUE(v.AplicarDescuentoalItem1->isEnabled());
}

TEST_F(DetalleFacturador, TheCustomersModelChangesTheUnitAmountsOnce)
{
    TFrmFacturador& v = Abrir();
    ASSERT_TRUE(v.ed.InicializoComp);
    Lineas({{"TAL-800", 9801, 1, 121}, {"AMO-115N", 9803, 1, 60.5}});
    // From B to A: VAT out of every live line.
    v.ed.ModeloInic = 2;
    v.f.Cab.CodCondIVA = 2;
    const TCambioModelo r = CambioModeloIVA(v.Grd);
    EXPECT_TRUE(r.Cambio);
    EXPECT_EQ(r.IdPtoVtaExportacion, 0);
    EXPECT_EQ(v.ed.ModeloInic, 1);
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
    EXPECT_DOUBLE_EQ(v.f.Detalles[1].ImportePantallaunitarioSD, 50);
    // The same model again changes nothing.
    EXPECT_FALSE(CambioModeloIVA(v.Grd).Cambio);
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
    // To E: only the point of sale.
    v.f.Cab.CodCondIVA = 10;
    // For exports the result carries the point of sale to move to, which is 0 in the other
    // changes. The unit amounts stay at 100.
    const TCambioModelo e = CambioModeloIVA(v.Grd);
    EXPECT_TRUE(e.Cambio);
    EXPECT_EQ(e.IdPtoVtaExportacion, GetIdPtoVtaFacturacionFEx());
    EXPECT_DOUBLE_EQ(v.f.Detalles[0].ImportePantallaunitarioSD, 100);
}

TEST_F(DetalleFacturador, TheCUITFieldKeepsDigitsOrAValidNumber)
{
    TFrmFacturador& v = Abrir();
    // queda is the number expected in the header, or nullptr when the one before must stay.
    // Document type 96 keeps just the digits. Type 80 wants a valid CUIT and adds the dashes: the
    // weighted sum of 3071123456 is 115, 115 mod 11 is 5, and 11 - 5 = 6 is its last digit. Type
    // 99 ignores what is typed without a word.
    struct Caso {
        quint8 tipoDoc;
        const char* escrito;
        const char* queda;
        bool avisa;
    } casos[] = {
        {96, "28.456.123x", "28456123", false},
        {80, "30711234566", "30-71123456-6", false},
        {80, "30-7112A456-6", nullptr, true},
        {99, "cualquiera", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        v.f.Cab.TipoDocEmpresa = c.tipoDoc;
        // A known number to start from, so that a kept value can be told from a cleared one.
        v.f.Cab.CUIT = QStringLiteral("20-00000000-1");
        g.dichos.clear();
        v.DBEditCUIT->setText(QLatin1String(c.escrito));
        v.CuitExit();
        EXPECT_EQ(v.f.Cab.CUIT, c.queda ? QLatin1String(c.queda) : QStringLiteral("20-00000000-1"));
        EXPECT_EQ(g.dichos.size(), c.avisa ? 1 : 0);
        if (c.avisa) {
            EXPECT_EQ(g.dichos.first(), QStringLiteral("El Nro.de C.U.I.T. no es válido."));
        }
    }
}

// Without a customer the VAT condition decides the document: 1, final consumer, gives 99, while 2
// and 4 give 80. Once a customer is taken its own document type wins, so the same condition 1
// leaves 80 in place.
TEST_F(DetalleFacturador, AWalkInCustomersConditionSetsItsDocumentType)
{
    struct Caso {
        const char* nombre;
        const char* codigo; // "": no customer taken
        quint8 condIva;
        int tipoDoc;
    } casos[] = {
        {"final consumer", "", 1, 99},
        {"registered", "", 2, 80},
        {"exempt", "", 4, 80},
        {"a customer keeps its own", "2", 1, 80},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built by hand because Abrir always takes a customer and enters the grid, and neither may
        // happen in the walk-in cases.
        w = std::make_unique<TFrmFacturador>(TFFactArticulos);
        w->Preguntas = Preguntas(g);
        w->Grd.Preguntas = PreguntasGrilla(g);
        w->TimerFront->stop();
        w->InicFacturador();
        if (*c.codigo) {
            w->DBEditCodigoEmp->setText(QLatin1String(c.codigo));
            w->DBEditCodigoEmpExit();
        }
        TFrmFacturador& v = *w;
        v.f.Cab.TipoDocEmpresa = 80;
        v.f.Cab.CodCondIVA = c.condIva;
        v.CondIvaExit();
        EXPECT_EQ(v.f.Cab.TipoDocEmpresa, c.tipoDoc);
        if (!*c.codigo) {
            // For a walk-in the type must also reach the stored header, because there is no
            // customer record to read it from again.
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT TipoDocEmpresa FROM Tmp_Comprobante WHERE Id_TmpComp = %1")
                                 .arg(v.ed.IdCompTmp())),
                      c.tipoDoc);
        }
        w.reset();
    }
}

// Sizes are limited to the range 6 to 28 points: 2 becomes 6 and 72 becomes 28, while the two ends
// themselves are accepted. The row height has to follow the font, or the text of the lines would
// be cut.
TEST_F(DetalleFacturador, TheGridsFontStaysReadable)
{
    TFrmFacturador& v = Abrir();
    const std::pair<int, int> casos[] = {{11, 11}, {2, 6}, {6, 6}, {28, 28}, {72, 28}};
    for (const auto& [pedido, queda] : casos) {
        SCOPED_TRACE(pedido);
        // Starts from the grid's present font so that only the size changes between cases.
        QFont f = v.DBGrdFact->font();
        f.setPointSize(pedido);
        v.AplicarFuenteGrilla(f);
        EXPECT_EQ(v.DBGrdFact->font().pointSize(), queda);
        EXPECT_GT(v.DBGrdFact->verticalHeader()->defaultSectionSize(), QFontMetrics(v.DBGrdFact->font()).height());
    }
}

// The "Enter" button of touch screens is the Enter key on the grid: the line
// being typed is stored.
TEST_F(DetalleFacturador, TheEnterButtonPostsTheLineBeingTyped)
{
    TFrmFacturador& v = Abrir();
    Lineas({{"TAL-800", 9801, 3, 100}});
    v.show();
    IrA(0, ColCantidad);
    v.Grd.Editar();
    // Changed straight in memory while the line is in editing, so the new text can only reach the
    // table through the Post that the button triggers.
    v.f.Detalles[0].Observacion = QStringLiteral("Entregar en obra");
    ASSERT_TRUE(v.Grd.EnEdicion());
    v.JvXPBtnEnter->click();
    // Lets events queued by the click run before the state of the line is read.
    QApplication::processEvents();
    EXPECT_FALSE(v.Grd.EnEdicion());
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Observacion FROM Tmp_ComprobanteDetalle WHERE Id_TmpCompDet = %1")
                                 .arg(v.f.Detalles[0].IdTmpCompDet)),
              QStringLiteral("Entregar en obra"));
    EXPECT_EQ(v.Grd.NroRegistro(), 1);
}

// The on-screen keyboard named in the settings: an installed program shows
// the button, which starts it with no arguments (no shell); a name that is
// not an installed program hides it.
TEST_F(DetalleFacturador, TheOnScreenKeyboardButtonStartsTheInstalledProgram)
{
    // A real script file with the owner's execute permission, which is what makes it count as an
    // installed program in the first case.
    const QString programa = dir.filePath(QStringLiteral("teclado"));
    WriteAll(programa, "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The setting is taken as one file name and not as a command line. With ";rm" added it names a
    // file that does not exist, so the button is hidden just as for a missing program.
    struct Caso {
        const char* nombre;
        QString valor;
        bool visible;
    } casos[] = {
        {"an installed program", programa, true},
        {"none", QString(), false},
        {"a missing program", dir.filePath(QStringLiteral("no-esta")), false},
        {"a command line", programa + QStringLiteral(";rm"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written before the window is opened, since the button is shown or hidden from this
        // setting at that time.
        IniFile(NombreINI()).WriteString(QStringLiteral("Facturador"), QStringLiteral("TecladoEnPantalla"), c.valor);
        TFrmFacturador& v = Abrir();
        // isHidden tells whether the button itself was hidden. isVisible would be false in all
        // cases, because the window is never shown here.
        EXPECT_EQ(!v.JvXPBtnOSK->isHidden(), c.visible);
        seam.clear();
        // click() works on a hidden button too, so the cases without a program also check that
        // nothing is started even if the command is reached.
        v.JvXPBtnOSK->click();
        QStringList arrancados;
        for (const SeamEvent& e : seam.events())
            if (e.what == QLatin1String("startProgram"))
                arrancados << e.text + QLatin1Char('|') + e.arguments.join(QLatin1Char(' '));
        // The text after the bar is the arguments; it has to be empty, so the program is run by
        // its path alone.
        EXPECT_EQ(arrancados, c.visible ? QStringList{programa + QLatin1Char('|')} : QStringList());
        w.reset();
    }
    IniFile(NombreINI()).WriteString(QStringLiteral("Facturador"), QStringLiteral("TecladoEnPantalla"), QString());
}

namespace {

// Every modal window that opens while it lives: its class and title
// recorded, then closed; a date range is accepted, so that the window it asks for opens.
class VigiaModales {
public:
    // A timer of interval 0 also fires inside the nested event loop of a modal window, which is
    // the only moment when something can close it while the call that opened it is still waiting.
    // A window not yet visible is left for the next tick, and once closed it is no longer visible,
    // so it is recorded once.
    VigiaModales()
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            const QString clase = QString::fromLatin1(d->metaObject()->className()).remove(QStringLiteral("trv::"));
            abiertas << clase + QStringLiteral(": ") + d->windowTitle();
            // Accepting the range lets the command go on to its movements window, which is then
            // recorded as the second entry and rejected.
            if (clase == QLatin1String("TFrmFechasDesdeHasta"))
                d->accept();
            else
                d->reject();
        });
        m_reloj.start(0);
    }
    QStringList abiertas;

private:
    // Declared after abiertas, so it is destroyed first and cannot fire into a list that no longer
    // exists.
    QTimer m_reloj;
};

// Grants user 1 the action of the orders command, or takes it back.
void AccionPedidos(bool concedida)
{
    // Deletes in both cases: it is the whole of taking the action back, and before a grant it
    // prevents a second row for the same user and action.
    Exec(
        QStringLiteral("DELETE FROM UsuariosALists WHERE Id_Usuario = 1 AND ActionListName = 'ActPedidosPedidoVenta'"));
    if (concedida)
        Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, "
                            "Activo, Estado) SELECT 1, 'admin', EsSistema, Id_AList, ActionListName, 1, 20 "
                            "FROM vxtables.ActionsLists WHERE ActionListName = 'ActPedidosPedidoVenta'"));
    // The module may not have opened this query yet; it is read again only if it is open and could
    // hold the old list.
    if (Conexion().MyQAListsUsuarios.active())
        Conexion().MyQAListsUsuarios.refresh();
}

} // namespace

// Each case opens a fresh window, presses one key on the grid and compares what happened with the
// expected list. Windows that could leave the test are replaced by hooks that note the call and
// answer as cancelled, while the modal windows that do open are noted and closed by VigiaModales.
TEST_F(DetalleFacturador, TheGridsKeyTableReachesTheEditorsCommands)
{
    // Kept to be restored after each case, since the mixed collection case overwrites it. NULL is
    // read as 0 here and turned back into NULL by the NULLIF of the restoring update.
    const qint64 articuloRecargo =
        Valor<qint64>(QStringLiteral("SELECT IFNULL(Id_ArtTarjetaRecargo, 0) FROM Sucursales WHERE Id_Sucursal = 1"));
    Exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                        "VALUES (1, 'admin', 7, NULL, 20)"));
    AccionPedidos(true);
    // One list for all hooks, captured by reference, and cleared in each round just before they
    // are installed.
    QStringList hechos;
    struct Caso {
        const char* nombre;
        int col;
        int key;
        Qt::KeyboardModifiers mods;
        // Runs before Abrir because the settings it changes have to be in force when the window
        // opens; ajustar below works on the header of a window that is already initialised.
        std::function<void(DetalleFacturador*)> preparar; // before the window opens
        std::function<void(TFrmFacturador&)> ajustar;     // on the open window
        QStringList hechos;                               // hooks, questions and windows, in order
        std::function<void(TFrmFacturador&)> comprobar;
    };
    const QString kFechas = QStringLiteral("TFrmFechasDesdeHasta: Movimientos entre Fechas");
    const QString kBuscador = QStringLiteral("TFrmArticulosMuestra: Muestra de Artículos Generales");
    const QString kCodigo = QStringLiteral("TFrmArticulosCodigo: Ingrese el código de Artículo");
    const auto sinTotal = [](TFrmFacturador& v) { v.f.Cab.TotalFinal = 0; };
    const auto cobroMixto = [](DetalleFacturador*) {
        Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 1, Id_ArtTarjetaRecargo = 7"));
        Conexion().MyTSucursales.refresh();
    };
    const auto soloCodigo = [](DetalleFacturador*) {
        Exec(QStringLiteral("UPDATE Sucursales SET UsarSoloCampoCodigoAlFacturar = 1"));
        Conexion().MyTSucursales.refresh();
    };
    // An empty list of hechos is a check too: that combination must call no hook, ask nothing and
    // open no window. The cases pair each command with nearby combinations that have to be
    // ignored. The 435.60 of the instalments is the total of the two lines, (3 x 100 + 1 x 60) x
    // 1.21.
    const Caso casos[] = {
        {"Ctrl+F3 opens the instalments on the total",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {QStringLiteral("TFrmTarjetasCuotasRecargos: Cuotas y Recargos por ") + FormatFloat(GetCDPStr(), 435.6)},
         nullptr},
        {"Ctrl+F3 without a total does nothing",
         ColCantidad,
         Qt::Key_F3,
         Qt::ControlModifier,
         nullptr,
         sinTotal,
         {},
         nullptr},
        {"F1 moves to the voucher's discount",
         ColCantidad,
         Qt::Key_F1,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {},
         [](TFrmFacturador& v) { EXPECT_TRUE(v.DBEditPorcDesc->hasFocus()); }},
        {"Ctrl+F1 asks the general surcharge",
         ColCantidad,
         Qt::Key_F1,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {QStringLiteral("% Recargo General")},
         nullptr},
        {"Shift+F1 asks the fixed surcharge",
         ColCantidad,
         Qt::Key_F1,
         Qt::ShiftModifier,
         nullptr,
         nullptr,
         {QStringLiteral("Importe Recargo Fijo")},
         nullptr},
        {"F2 alone does nothing", ColCantidad, Qt::Key_F2, Qt::NoModifier, nullptr, nullptr, {}, nullptr},
        {"Ctrl+F2 looks a voucher up",
         ColCantidad,
         Qt::Key_F2,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {QStringLiteral("consulta 12")},
         nullptr},
        {"F3 alone does nothing", ColCantidad, Qt::Key_F3, Qt::NoModifier, nullptr, nullptr, {}, nullptr},
        {"F4 in the last column asks the line's discount",
         ColImportePantalla,
         Qt::Key_F4,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {QStringLiteral("% Descuento")},
         nullptr},
        {"Alt+F4 does nothing", ColImportePantalla, Qt::Key_F4, Qt::AltModifier, nullptr, nullptr, {}, nullptr},
        {"Shift+F4 is the quotes command",
         ColCantidad,
         Qt::Key_F4,
         Qt::ShiftModifier,
         nullptr,
         nullptr,
         {QStringLiteral("comprobantes Presupuestos Pendientes")},
         nullptr},
        {"Ctrl+F4 opens the customer's article movements",
         ColCantidad,
         Qt::Key_F4,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {kFechas,
          QStringLiteral("TFrmArticulosMuestraMovXEmpresa: Movimientos de Empresa: 2 - CORRALON EL PROGRESO S.A.")},
         nullptr},
        {"Shift+F5 is the orders command",
         ColCantidad,
         Qt::Key_F5,
         Qt::ShiftModifier,
         nullptr,
         nullptr,
         {QStringLiteral("comprobantes Pedidos Pendientes")},
         nullptr},
        {"Ctrl+F5 does nothing", ColCantidad, Qt::Key_F5, Qt::ControlModifier, nullptr, nullptr, {}, nullptr},
        {"F5 opens the customer's master",
         ColCantidad,
         Qt::Key_F5,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {QStringLiteral("TFrmEmpresasABM: Datos de Empresas")},
         nullptr},
        {"F5 without a customer does nothing",
         ColCantidad,
         Qt::Key_F5,
         Qt::NoModifier,
         nullptr,
         [](TFrmFacturador& v) { v.f.Cab.IdEmpresa = 0; },
         {},
         nullptr},
        {"Ctrl+F7 opens the article's movements",
         ColCantidad,
         Qt::Key_F7,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {kFechas,
          QStringLiteral("TFrmArticulosMuestraMovDeArticulo: Movimientos de (TAL-800) Taladro percutor 800 W a 2 "
                         "CORRALON EL PROGRESO S.A.")},
         nullptr},
        {"F7 on the code opens the finder",
         ColCodigoArticulo,
         Qt::Key_F7,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {kBuscador},
         nullptr},
        {"F8 on the code opens the finder",
         ColCodigoArticulo,
         Qt::Key_F8,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {kBuscador},
         nullptr},
        {"F7 on the quantity does nothing", ColCantidad, Qt::Key_F7, Qt::NoModifier, nullptr, nullptr, {}, nullptr},
        {"Shift+F7 on the code does nothing",
         ColCodigoArticulo,
         Qt::Key_F7,
         Qt::ShiftModifier,
         nullptr,
         nullptr,
         {},
         nullptr},
        {"Alt+F8 on the code does nothing",
         ColCodigoArticulo,
         Qt::Key_F8,
         Qt::AltModifier,
         nullptr,
         nullptr,
         {},
         nullptr},
        {"Ctrl+F8 is Copiar Similar",
         ColCantidad,
         Qt::Key_F8,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {QStringLiteral("comprobantes ")},
         nullptr},
        {"Ctrl+F10 halves every quantity",
         ColCantidad,
         Qt::Key_F10,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {},
         [](TFrmFacturador& v) {
             // Both lines are halved, 3 to 1.5 and 1 to 0.5, although the cursor is only on the
             // first.
             ASSERT_EQ(v.f.Detalles.size(), 2u);
             EXPECT_DOUBLE_EQ(v.f.Detalles[0].Cantidad, 1.5);
             EXPECT_DOUBLE_EQ(v.f.Detalles[1].Cantidad, 0.5);
         }},
        {"F11 is Cobro Mixto",
         ColCantidad,
         Qt::Key_F11,
         Qt::NoModifier,
         cobroMixto,
         nullptr,
         {QStringLiteral("cobro mixto")},
         nullptr},
        {"Ctrl+Delete deletes the line",
         ColCantidad,
         Qt::Key_Delete,
         Qt::ControlModifier,
         nullptr,
         nullptr,
         {},
         [](TFrmFacturador& v) {
             // The condition on the article leaves out an empty line that may be stored for
             // typing, so only AMO-115N is counted.
             EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 "
                                             "AND Estado <> 22 AND Id_Articulo <> 0")
                                  .arg(v.ed.IdCompTmp())),
                       1);
         }},
        {"Delete alone is left to the grid",
         ColCantidad,
         Qt::Key_Delete,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {},
         nullptr},
        {"Insert without the code-only setting does nothing",
         ColCodigoArticulo,
         Qt::Key_Insert,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {},
         nullptr},
        {"Insert with the code-only setting is the code prompt",
         ColCodigoArticulo,
         Qt::Key_Insert,
         Qt::NoModifier,
         soloCodigo,
         nullptr,
         {kCodigo},
         nullptr},
        {"F12 picks the point of sale",
         ColCantidad,
         Qt::Key_F12,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {QStringLiteral("puntos de venta")},
         nullptr},
        {"Esc asks before cancelling the voucher",
         ColCantidad,
         Qt::Key_Escape,
         Qt::NoModifier,
         nullptr,
         nullptr,
         {kCancelarOperacion},
         [](TFrmFacturador& v) { EXPECT_TRUE(v.ed.InicializoComp); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        g = Guion();
        // Confirmations are answered with "no", so Esc asks its question and the voucher stays
        // open for the check.
        g.confirma = false;
        if (c.preparar)
            c.preparar(this);
        // Entering the grid with the code-only setting starts the code
        // prompt; cancelling it leaves the voucher open.
        QStringList alEntrar;
        {
            // Needed around Abrir as well: with the code-only setting the prompt opens while the
            // grid is entered and would wait for ever with nobody to close it.
            VigiaModales vigia;
            Abrir();
            alEntrar = vigia.abiertas;
        }
        TFrmFacturador& v = *w;
        EXPECT_EQ(alEntrar, Valor<bool>(QStringLiteral("SELECT UsarSoloCampoCodigoAlFacturar FROM Sucursales "
                                                       "WHERE Id_Sucursal = 1"))
                                ? QStringList{kCodigo}
                                : QStringList());
        ASSERT_TRUE(v.ed.InicializoComp);
        Lineas({{"TAL-800", 9801, 3, 100}, {"AMO-115N", 9803, 1, 60}});
        hechos.clear();
        // F5 is expected to open the real TFrmEmpresasABM, so an entry "maestro" coming from this
        // hook would make that case fail.
        v.Ventanas.MaestroEmpresa = [&](qint32 id) { hechos << QStringLiteral("maestro %1").arg(id); };
        v.Ventanas.ConsultaComprobante = [&](quint8 t) { hechos << QStringLiteral("consulta %1").arg(t); };
        v.Ventanas.ElegirComprobante = [&](const QString& t, const SetOfTipoComprobante&, const SetOfEstadoComprobante&,
                                           qint32) -> std::optional<TRComprobante> {
            hechos << QStringLiteral("comprobantes ") + t;
            return std::nullopt;
        };
        v.Ventanas.CobroMixto = [&](double) {
            hechos << QStringLiteral("cobro mixto");
            return false;
        };
        v.Preguntas.ElegirPtoVta = [&]() -> std::optional<quint16> {
            hechos << QStringLiteral("puntos de venta");
            return std::nullopt;
        };
        // Installed after Abrir because PreguntasGrilla leaves it empty. Returning no value is a
        // cancelled prompt, so the surcharge or discount is asked for but never applied.
        v.Grd.Preguntas.PedirNumero = [&](const QString& t, double, quint8) -> std::optional<double> {
            hechos << t;
            return std::nullopt;
        };
        v.Grd.Preguntas.PedirTexto = [&](const QString& t, const QString&, int) -> std::optional<QString> {
            hechos << t;
            return std::nullopt;
        };
        if (c.ajustar)
            c.ajustar(v);
        v.show();
        IrA(0, c.col);
        v.DBGrdFact->setFocus(Qt::OtherFocusReason);
        // Drops what the opening and the loading of the lines may have said, so that only the
        // effects of the key are compared.
        seam.clear();
        g.dichos.clear();
        g.preguntas.clear();
        {
            VigiaModales vigia;
            Tecla(v.DBGrdFact, c.key, c.mods);
            // A command may be queued instead of run inside the key event. The events are
            // processed while the watcher still lives, so a window opened late is also closed and
            // noted.
            QApplication::processEvents();
            // Fixes the order within hechos: first what the hooks noted, then the windows, then
            // the questions added below. It is an order by kind and not by the time at which they
            // came.
            hechos << vigia.abiertas;
        }
        hechos << g.preguntas;
        EXPECT_EQ(hechos, c.hechos);
        // No key of the table says its command is not there yet.
        for (const QString& m : seam.messages() + g.dichos)
            EXPECT_FALSE(m.contains(QStringLiteral("todavía no está disponible"))) << qPrintable(m);
        if (c.comprobar)
            c.comprobar(v);
        w.reset();
        // Done after each case, and after its window is closed, so that a setting switched on for
        // one key does not reach the next.
        Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, UsarSoloCampoCodigoAlFacturar = 0, "
                            "Id_ArtTarjetaRecargo = NULLIF(%1, 0) WHERE Id_Sucursal = 1")
                 .arg(articuloRecargo));
        Conexion().MyTSucursales.refresh();
    }

    // F9 presses "Terminar [F9]" while the voucher has lines; the finish
    // itself is left out here. Without lines the button is off and F9 does
    // nothing.
    g = Guion();
    TFrmFacturador& v = Abrir();
    int terminado = 0;
    // Cuts the button's link to the window only, so the click can be counted without the voucher
    // being finished.
    QObject::disconnect(v.cxBtnTerminar, &QPushButton::clicked, &v, nullptr);
    QObject::connect(v.cxBtnTerminar, &QPushButton::clicked, &v, [&] { ++terminado; });
    v.show();
    for (const bool conLineas : {false, true}) {
        SCOPED_TRACE(conLineas ? "with lines" : "without lines");
        Lineas(conLineas ? std::vector<Linea>{{"TAL-800", 9801, 3, 100}} : std::vector<Linea>{});
        // Enables or disables the button for the lines just loaded. F9 goes through the button, so
        // while it is disabled the key has no effect.
        v.MyQCompDetTMPAfterScroll();
        EXPECT_EQ(v.cxBtnTerminar->isEnabled(), conLineas);
        IrA(0, ColCantidad);
        seam.clear();
        terminado = 0;
        Tecla(v.DBGrdFact, Qt::Key_F9);
        EXPECT_EQ(terminado, conLineas ? 1 : 0);
        for (const QString& m : seam.messages() + g.dichos)
            EXPECT_FALSE(m.contains(QStringLiteral("todavía no está disponible"))) << qPrintable(m);
    }
    w.reset();
    // The rows belong to the company, which the following tests share, so the action and the
    // permission are taken back at the end.
    AccionPedidos(false);
    Exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 7"));
}

// The same route with both keys: F7 puts the cursor in the code edit and F8 in the description
// edit. Both searches have to end in article 9805, which replaces TAL-800 on the line the cursor
// was on.
TEST_F(DetalleFacturador, F7AndF8OpenTheArticleFinderAndLoadTheChosenArticle)
{
    struct Caso {
        const char* nombre;
        int key;
        bool porCodigo;
        const char* buscado;
    } casos[] = {
        {"F7 by code", Qt::Key_F7, true, "INSUMO-X"},
        {"F8 by description", Qt::Key_F8, false, "lubricante"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFrmFacturador& v = Abrir();
        Lineas({{"TAL-800", 9801, 3, 100}});
        v.show();
        IrA(0, ColCodigoArticulo);
        v.DBGrdFact->setFocus(Qt::OtherFocusReason);
        QString titulo;
        // Registered before the key is sent, because the finder is modal: Tecla does not return
        // until this function has closed it. The references it captures are therefore still alive
        // while it runs.
        AlAbrir([&](QDialog* d) {
            auto* m = qobject_cast<TFrmArticulosMuestra*>(d);
            ASSERT_NE(m, nullptr);
            titulo = m->windowTitle();
            // The key's order puts the cursor in its edit; the text typed
            // there and Enter list the article and move to the list.
            QLineEdit* e = c.porCodigo ? m->EdtCodigo : m->EdtDescripcion;
            ASSERT_EQ(Foco(m), e);
            Escribe(m, QLatin1String(c.buscado));
            // Compared in upper case, since the edit may change the case of what is typed.
            EXPECT_EQ(e->text().toUpper(), QString::fromLatin1(c.buscado).toUpper());
            Tecla(e, Qt::Key_Return);
            ASSERT_EQ(m->IdActual(), 9805);
            EXPECT_EQ(Foco(m), m->cxGrid);
            // The first Enter only lists and moves to the grid; this second one chooses the
            // article and closes the finder.
            Tecla(m->cxGrid, Qt::Key_Return);
        });
        Tecla(v.DBGrdFact, c.key);
        EXPECT_EQ(titulo, QStringLiteral("Muestra de Artículos Generales"));
        ASSERT_FALSE(v.f.Detalles.empty());
        EXPECT_EQ(v.f.Detalles[0].IdArticulo, 9805);
        EXPECT_EQ(v.f.Detalles[0].CodigoArticulo, QStringLiteral("INSUMO-X"));
        EXPECT_EQ(v.f.Detalles[0].Descripcion, QStringLiteral("Lubricante de taller"));
        w.reset();
    }
}

// Typing a disabled code gives a notice and then opens a window with its replacements. Accepting
// there puts the replacement on the line, so the voucher never takes the disabled article itself.
TEST_F(DetalleFacturador, ADisabledArticleOffersTheReplacementsWindow)
{
    Exec(QStringLiteral("UPDATE Sucursales SET UsaReemplazosDeArticulos = 1"));
    Conexion().MyTSucursales.refresh();
    TFrmFacturador& v = Abrir();
    v.show();
    ASSERT_TRUE(v.Grd.HayLineas());
    // The last line is the empty one for typing; no lines are loaded in this test.
    IrA(int(v.f.Detalles.size()) - 1, ColCodigoArticulo);
    v.DBGrdFact->setFocus(Qt::OtherFocusReason);
    QString titulo;
    QStringList ofrecidos;
    AlAbrir([&](QDialog* d) {
        auto* r = qobject_cast<TFrmArticulosReemplazos*>(d);
        ASSERT_NE(r, nullptr);
        titulo = r->GrpReemplazos->title();
        DataCursor& q = r->MyQReemplazos;
        // All the rows offered are collected, so that a replacement too many would also be
        // noticed.
        for (int i = 0; i < q.recordCount(); ++i)
            ofrecidos << q.record(i).value(QStringLiteral("Codigo")).toString();
        Tecla(Foco(r), Qt::Key_F2);
    });
    // The first character opens an editor inside the cell, so the widget that receives the key is
    // looked up again for each one: the editor if there is one, otherwise the grid. Capital
    // letters and the hyphen have the same number as their Qt keys, which is why ch.unicode() can
    // serve as the key.
    for (QChar ch : QStringLiteral("AMO-OLD")) {
        QWidget* e = v.DBGrdFact->indexWidget(v.DBGrdFact->currentIndex());
        Tecla(e ? e : v.DBGrdFact, ch.unicode(), Qt::NoModifier, QString(ch));
    }
    QWidget* e = v.DBGrdFact->indexWidget(v.DBGrdFact->currentIndex());
    // Tab leaves the cell, and it is then that the code is looked up and the window opens.
    Tecla(e ? e : v.DBGrdFact, Qt::Key_Tab);
    EXPECT_TRUE(g.dichos.contains(QStringLiteral("El Artículo AMO-OLD se encuentra desactivo.")))
        << qPrintable(g.dichos.join(QLatin1Char('|')));
    EXPECT_EQ(titulo, QStringLiteral("Reemplazos de ( AMO-OLD - Amoladora 115 mm discontinuada )"));
    EXPECT_EQ(ofrecidos, QStringList{QStringLiteral("AMO-115N")});
    ASSERT_FALSE(v.f.Detalles.empty());
    const TRCompDetTmp& d = v.f.Detalles[size_t(v.f.Actual)];
    EXPECT_EQ(d.IdArticulo, 9803);
    EXPECT_EQ(d.CodigoArticulo, QStringLiteral("AMO-115N"));
    w.reset();
    // SetUp does not reset this setting, so the test switches it off itself.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaReemplazosDeArticulos = 0"));
    Conexion().MyTSucursales.refresh();
}

TEST_F(DetalleFacturador, TheCustomerByNameByTheExpressSearchAndItsMasterAgain)
{
    QStringList mensajes;
    // Like Abrir but without a code and without entering the grid, so that the customer can arrive
    // by the other routes. The messages hook notes an id each time a customer is taken, which
    // shows whether it was read again.
    const auto abrirSinCliente = [&](int k) -> TFrmFacturador& {
        w = std::make_unique<TFrmFacturador>(k);
        w->Preguntas = Preguntas(g);
        w->Grd.Preguntas = PreguntasGrilla(g);
        w->TimerFront->stop();
        w->InicFacturador();
        w->Ventanas.MensajesEmpresa = [&](const TREmpresa& E) { mensajes << QString::number(E.IdEmpresa); };
        return *w;
    };
    const auto nombre = [](qint64 id) {
        return Valor<QString>(QStringLiteral("SELECT Nombre FROM Empresas WHERE Id_Empresa = %1").arg(id));
    };

    // A name picked and the field left: the customer, its messages and its
    // account, as a code typed.
    TFrmFacturador& v = abrirSinCliente(TFFactArticulos);
    // The items carry the company id as a qint64; findData gives -1 if customer 2 is not in the
    // list.
    const int i = v.DBLookupNombre->findData(QVariant::fromValue(qint64(2)));
    ASSERT_GE(i, 0);
    v.DBLookupNombre->setCurrentIndex(i);
    // As with the code, choosing by program does not leave the field, so its exit handler is
    // called by hand.
    v.NombreEmpExit();
    EXPECT_EQ(v.f.Cab.IdEmpresa, 2);
    EXPECT_EQ(v.f.Cab.EmpresaNombre, nombre(2));
    EXPECT_EQ(
        Cuenta(QStringLiteral("SELECT Id_Empresa FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(v.ed.IdCompTmp())),
        2);
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("2")});
    // Leaving it again with the same name reads nothing.
    v.NombreEmpExit();
    EXPECT_EQ(mensajes.size(), 1);

    // A blocked customer is told and the voucher starts again.
    const int otro = v.DBLookupNombre->currentIndex() == 0 ? 1 : 0;
    ASSERT_GT(v.DBLookupNombre->count(), 1);
    const qint64 bloqueada = v.DBLookupNombre->itemData(otro).toLongLong();
    // The previous state is kept and put back right after the attempt, before the checks, so the
    // company is not left blocked for other tests.
    const qint64 estado = Cuenta(QStringLiteral("SELECT Estado FROM Empresas WHERE Id_Empresa = %1").arg(bloqueada));
    Exec(QStringLiteral("UPDATE Empresas SET Estado = 45 WHERE Id_Empresa = %1").arg(bloqueada));
    g.dichos.clear();
    mensajes.clear();
    v.DBLookupNombre->setCurrentIndex(otro);
    v.NombreEmpExit();
    Exec(QStringLiteral("UPDATE Empresas SET Estado = %1 WHERE Id_Empresa = %2").arg(estado).arg(bloqueada));
    EXPECT_TRUE(g.dichos.contains(QStringLiteral("Empresa bloqueada para realizar cualquier tipo de Operación")))
        << qPrintable(g.dichos.join(QLatin1Char('|')));
    // The voucher held customer 2 before this. It ends with no customer at all, neither the
    // blocked one nor the previous one, and no messages are shown.
    EXPECT_EQ(v.f.Cab.IdEmpresa, 0);
    EXPECT_TRUE(mensajes.isEmpty());

    // The express order: "&Buscar Empresa [F3]" takes the customer the
    // finder gives, shows its messages and starts the voucher; "Alta Rápida"
    // opens its master and reads it again.
    TFrmFacturador& x = abrirSinCliente(TFNPedidoArticulosExpress);
    // Opening the express window has destroyed the first one, so v must not be used from here on.
    QList<char> clases;
    x.Ventanas.BuscarEmpresa = [&](char clase) -> std::optional<TREmpresa> {
        clases << clase;
        TREmpresa E;
        // The record is read from the server as the real finder would give it; without it the
        // answer is a cancelled search.
        if (!GetREmpresa(EmpOrdXId, 2, E))
            return std::nullopt;
        return E;
    };
    QList<qint32> maestros;
    x.Ventanas.MaestroEmpresa = [&](qint32 id) {
        maestros << id;
        // Stands for an edit made in the master. The changed name is what later proves that the
        // customer was read again and not kept from memory.
        Exec(QStringLiteral("UPDATE Empresas SET Nombre = CONCAT(Nombre, ' (editada)') WHERE Id_Empresa = %1").arg(id));
    };
    mensajes.clear();
    x.JvXPBtnABMEmpExp->click(); // no customer yet: nothing opens
    EXPECT_TRUE(maestros.isEmpty());
    x.JvXPBtnBuscarEmpExp->click();
    EXPECT_EQ(clases, QList<char>{'C'});
    EXPECT_EQ(x.f.Cab.IdEmpresa, 2);
    // The grid was never entered here: in the express order the search itself initialises the
    // voucher.
    EXPECT_TRUE(x.ed.InicializoComp);
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("2")});
    const QString antes = nombre(2);
    x.JvXPBtnABMEmpExp->click();
    const QString editado = nombre(2);
    // The name is put back before the checks; editado keeps what the server held in between, and
    // the header has to match it.
    Exec(QStringLiteral("UPDATE Empresas SET Nombre = '%1' WHERE Id_Empresa = 2").arg(antes));
    EXPECT_EQ(maestros, QList<qint32>{2});
    EXPECT_EQ(editado, antes + QStringLiteral(" (editada)"));
    EXPECT_EQ(x.f.Cab.EmpresaNombre, editado);
    // One entry from the search and one from reading the customer again after its master.
    EXPECT_EQ(mensajes, (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    w.reset();
}

TEST_F(DetalleFacturador, TheEquivalentRateTyped)
{
    // With this setting the voucher asks for its currency. SetUp does not reset it, so it is
    // switched off at the end of the test.
    Exec(QStringLiteral("UPDATE Sucursales SET PreguntaDivisaAlFactura = 1"));
    Conexion().MyTSucursales.refresh();
    // setText does not emit editingFinished, so it is emitted by hand, as if the user had left the
    // field.
    const auto escribir = [](TFrmFacturador& v, const QString& t) {
        v.cxEdtCotizacionEq->setText(t);
        emit v.cxEdtCotizacionEq->editingFinished();
    };
    const auto guardado = [](TFrmFacturador& v) {
        // The stored header as one text: the voucher's currency and rate, then the equivalent
        // currency and rate, for example "P 1 D 1100.5".
        return Valor<QString>(QStringLiteral("SELECT CONCAT(DivisaComprobante, ' ', CotizacionDivisaComprobante + 0, "
                                             "' ', DivisaEq, ' ', CotizacionDivisaEQ + 0) FROM Tmp_Comprobante "
                                             "WHERE Id_TmpComp = %1")
                                  .arg(v.ed.IdCompTmp()));
    };
    // Written the way the running locale writes it, so the decimal sign typed is the one that
    // locale uses.
    const QString tipeado = QLocale().toString(1100.5, 'f', 2);
    for (const char divisa : {'P', 'D'}) {
        SCOPED_TRACE(divisa);
        w = std::make_unique<TFrmFacturador>(TFFactArticulos);
        w->Preguntas = Preguntas(g);
        // Goes after the general hooks, which would overwrite it, and before InicFacturador, so
        // that the answer is ready whenever the currency is asked.
        w->Preguntas.ElegirDivisa = [divisa](char) -> std::optional<char> { return divisa; };
        w->Grd.Preguntas = PreguntasGrilla(g);
        w->TimerFront->stop();
        w->InicFacturador();
        w->DBEditCodigoEmp->setText(QStringLiteral("2"));
        w->DBEditCodigoEmpExit();
        Entrar();
        TFrmFacturador& v = *w;
        ASSERT_TRUE(v.ed.InicializoComp);
        ASSERT_EQ(v.ed.DivisaEq, 'D');
        // The window is not shown, so the panel is checked for being visible if its window were.
        EXPECT_TRUE(v.PnlCotizacionEq->isVisibleTo(&v));
        EXPECT_EQ(v.LblMonedaEq->text(), QStringLiteral("Moneda Eq.: ") + GetDivisaAbrev('D'));
        EXPECT_FALSE(v.cxEdtCotizacionEq->isReadOnly());
        // The voucher's own rate before anything is typed; in pesos it has to be 1.
        const double propia = v.f.Cab.CotizacionDivisaComprobante;
        escribir(v, tipeado);
        EXPECT_DOUBLE_EQ(v.ed.CotizacionDivisaEq, 1100.5);
        // A voucher in pesos keeps its own rate; one in dollars takes it.
        EXPECT_EQ(guardado(v), divisa == 'P' ? QStringLiteral("P 1 D 1100.5") : QStringLiteral("D 1100.5 D 1100.5"));
        EXPECT_EQ(v.cxEdtCotizacionEq->text(), TextoImporte(1100.5));
        // Nothing, a negative or a text is refused, and the rate stays.
        for (const QString& malo : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("abc")}) {
            // A refused text leaves no trace: the rate stays at 1100.50 and the field goes back to
            // showing it, so what is seen and what is used remain the same.
            g.dichos.clear();
            escribir(v, malo);
            EXPECT_EQ(g.dichos, QStringList{QStringLiteral("La cotización debe ser un número mayor que cero.")});
            EXPECT_DOUBLE_EQ(v.ed.CotizacionDivisaEq, 1100.5);
            EXPECT_EQ(v.cxEdtCotizacionEq->text(), TextoImporte(1100.5));
        }
        if (divisa == 'P') {
            EXPECT_DOUBLE_EQ(propia, 1);
        }
        w.reset();
    }
    Exec(QStringLiteral("UPDATE Sucursales SET PreguntaDivisaAlFactura = 0"));
    Conexion().MyTSucursales.refresh();
}
