// A sales invoice made in the editor window from start to end, offscreen on
// the real server and driven by keys: the editor opened shown through the
// hidden editor's start-up, the customer's code typed, two articles typed
// in the grid with their quantities, the questions answered, F9 and the
// authorisation confirmed. The invoice is authorised by the stand-in
// agency, printed to its PDF (read back with pdftotext, its QR with
// pdftoppm and zbarimg) and mailed to the local SMTP sink. Paid in cash with
// change, and by the mixed collection (cash and VISA in 3 instalments)
// through F11.
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/Registry.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "einvoicing/Twsaa.h"
#include "invoicing/DriverFiscal.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/Expedicion.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/ImpresionComprobante.h"
#include "invoicing/RemitoAutomatico.h"
#include "invoicing/ui/FrmCondicionesPagos.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmModoPago.h"
#include "invoicing/ui/FrmTarjetas.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "printing/ComprobantesImpGral.h"
#include "printing/LecturaCodigos.h"
#include "printing/ui/PreguntasImpresion.h"
#include "invoicing/ImpresoraFiscalFalsa.h"
#include "invoicing/PuntoDeVentaWeb.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/SmtpSumidero.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/MailComprobantes.h"
#include "treasury/ui/ProveedorTesoreria.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesConsultas.h"
#include "invoicing/FilasConsulta.h"
#include "invoicing/ui/VentanasModales.h"
#include "invoicing/ui/EditorMostrado.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace trv;
using namespace trv::test;

namespace {

// This CUIT is also the first part of the key under which the simulated agency lists issued
// invoices, and it is written out again as a number in the QR's expected JSON. A change here must
// be made there too.
const QString kCuit = QStringLiteral("20123456786");

// Returns nothing, so a test that depends on the statement has to find out from the data it reads
// afterwards.
void Exec(const QString& sql) { Conexion().exec(sql); }

// Googletest builds one object of this fixture per test, so each test has its own company, agency
// and folders. Within a test the cases of the loop share all of them: vouchers, numbers and stock
// pile up from case to case, and the checks are written relative to what was there before.
class FacturadorPuntaAPunta : public ::testing::Test {
public:
    // One sink serves the whole suite and keeps its sessions between tests, which is why the tests
    // compare session counts taken before and after a sale and never expect an absolute number.
    static void SetUpTestSuite() { s_sumidero = std::make_unique<SmtpSumidero>(); }
    static void TearDownTestSuite() { s_sumidero.reset(); }

    // The order matters: environment, settings and locale come first, then the company's database,
    // then the user and the branch's settings, and last the program's windows and services. A
    // fatal assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(s_sumidero->enMarcha());
        ASSERT_TRUE(m_agencia.enMarcha());
        // Kept before TMPDIR is pointed at the fixture's own folder further down, so that TearDown
        // can put it back.
        m_tmpAntes = qgetenv("TMPDIR");
        // The QR check of the first test expects its address to begin with https and this host, so
        // the two must stay equal.
        qputenv("TRV_HOSTQRAFIP", "qr.agencia.test");
        seam.runPrograms(true);
        InicIni();
        InicLog();
        m_locale = QLocale();
        // Amounts are typed and read back in this format: the tests type "700000,00" and expect
        // labels such as "666.675,77". It has to be in force before a window is opened.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // Makes the company and returns the name of its schema, which ConnectModule opens just
        // below; nothing that reads the database can come before this.
        schema = FreshCompany(QStringLiteral("puntaapunta"), true,
                              {QStringLiteral("tests/invoicing/seeds/cobro-mixto.sql"),
                               QStringLiteral("tests/invoicing/seeds/punta-a-punta.sql")});
        // UsuarioActivo outlives a test, so it is emptied before connecting and loaded again as
        // user 1 once the module is connected. The permissions inserted below are given to that
        // same Id_Usuario.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        PrepararPuntoDeVentaWeb(m_agencia, kCuit);
        // The sales invoices of this branch are made at the web point of
        // sale; its invoices A print to a PDF named by the template.
        Exec(QStringLiteral("UPDATE Sucursales SET Id_PtoVtaGralDef = 5, PreguntaPtoVtaAlFacturar = 0, "
                            "UsarSoloCampoCodigoAlFacturar = 0, VendedorObligatorio = 0, UsaGarantes = 0, "
                            "ChequearLimiteCtaCte = 0, PreguntaLugarDeEntrega = 0 WHERE Id_Sucursal = 1"));
        // The port is known only once the sink is running, so it is written to the mail account
        // here and cannot be a constant in the seeds.
        Exec(QStringLiteral("UPDATE CuentasMail SET SMTPPort = %1 WHERE Id_CuentaMail = 1").arg(s_sumidero->puerto()));
        // The branch's row was changed by plain SQL behind the open table. Without this refresh
        // the table would go on showing the values it had read before.
        Conexion().MyTSucursales.refresh();
        // The rows are copied from the catalogue of actions, with user 1 as their owner. A name
        // that the catalogue does not hold inserts nothing and gives no error, so a misspelt
        // action simply leaves the user without it.
        for (const char* accion : {"ActCompWSFE", "ActMailEnviarComprobantes"})
            Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, "
                                "ActionListName, Activo, Estado) SELECT 1, 'admin', EsSistema, Id_AList, "
                                "ActionListName, 1, 20 FROM vxtables.ActionsLists WHERE ActionListName = '%1'")
                     .arg(QLatin1String(accion)));
        // Branch 1, point of sale 5, voucher type 12, which the tests see printed as "Factura A".
        // The same 12 ends the names of the two integer settings written below.
        InicWRegPtoVta(1, 5, QList<int>{12});
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 5), true));
        reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
        // The template is filled in when printing: the first invoice of point of sale 5 becomes
        // "Factura A 0005-00000001.pdf" inside dir, the name the tests look for on disk and in the
        // mail's attachment.
        reg.WriteString(QStringLiteral("PDFPath"),
                        dir.filePath(QStringLiteral("@TIPOCOMPROBANTE @NROCOMPROBANTE.pdf")));
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_12"), 1);
        reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_12"), 0);
        // Sends temporary files to a folder of this fixture, kept apart from dir so that dir holds
        // just what the tests expect to be printed there. QTemporaryDir deletes it with the
        // fixture.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        // The annulments of the other subsystems, as the program installs
        // them.
        InstalarAnulacionCuentasCaja();
        InstalarAnulacionArticulos();
        InstalarAnulacionLotesSeries();
        InstalarAnulacionExpedicion();
        // The program's printing, mail and invoicing windows.
        InstalarTesoreriaUi();
        InstalarImpresionComprobantes(PreguntasImpresionAlUsuario());
        InstalarFacturacionUi();
    }
    // Undoes SetUp roughly from the end to the start. The window goes first, while the data module
    // and the settings it works with still exist, and those two are released last.
    void TearDown() override
    {
        // The cases reset the window themselves when they reach their end; this one serves the
        // test that left early through a failed ASSERT. On an empty pointer it does nothing.
        v.reset();
        // The global is cleared along with v, or it would go on pointing at a destroyed window.
        trv::FrmFacturador = nullptr;
        // The printers, the annulments of other subsystems and the mail questions are set for the
        // whole process, so they are emptied here to keep them out of the tests that follow.
        ImpresoresComprobantes() = {};
        SetAnulacionOtrosSubsistemas({});
        SetPreguntasMail({});
        TerminarImpresion();
        qunsetenv("TRV_HOSTQRAFIP");
        // An empty value stands for a variable that was not set, so it is removed and not restored
        // as an empty string.
        if (m_tmpAntes.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAntes);
        QLocale::setDefault(m_locale);
        LiberarDataModule();
        LiberarIni();
    }

    // The window belongs to v, so the reference returned is good until v.reset(). The kind chooses
    // the voucher: without an argument an invoice of articles, with TFRemitoArticulos a delivery
    // note.
    TFrmFacturador& Abrir(int kind = TFFactArticulos) { return AbrirEditorMostrado(v, kind); }
    // Asked again before each key and never kept, so that a key goes to whichever widget has the
    // grid's input at that moment.
    QWidget* Destino() const { return DestinoEnGrilla(*v); }
    void Escribir(const QString& texto) { EscribirEnGrilla(*v, texto); }
    // The position is set in the editor's own grid state, counting lines from 0, and Sincronizar
    // then brings the visible grid to it. Keys are sent to the visible grid, so the two must agree
    // before typing.
    void IrA(int linea, int col)
    {
        v->Grd.IrALinea(linea);
        v->Grd.IrAColumna(col);
        v->DBGrdFact->Sincronizar();
    }
    // An article typed by its code on the grid's last line, and its quantity.
    void Linea(const QString& codigo, const QString& cantidad)
    {
        // The number of lines before typing has two uses: n - 1 is the index of the last line, and
        // the loop at the end stops when the count is no longer n.
        const int n = int(v->f.Detalles.size());
        // A fatal assertion leaves this helper and not the test that called it. That is why the
        // tests wrap their calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(n, 0);
        IrA(n - 1, ColCodigoArticulo);
        Escribir(codigo);
        Tecla(Destino(), Qt::Key_Tab);
        // Tabs on until the cursor stands on the quantity, however many columns lie between. The
        // limit of 8 makes a cursor that never gets there fail the next assertion and not hang the
        // test.
        for (int i = 0; i < 8 && v->Grd.Columna() != ColCantidad; ++i)
            Tecla(Destino(), Qt::Key_Tab);
        ASSERT_EQ(v->Grd.Columna(), ColCantidad);
        Escribir(cantidad);
        // Leaves the quantity, and the Tabs after it go on until a line is added, 20 at the most.
        // The next call types on the last line, so it counts on the empty one added here.
        Tecla(Destino(), Qt::Key_Tab);
        // On to a new empty line.
        for (int i = 0; i < 20 && int(v->f.Detalles.size()) == n; ++i)
            Tecla(Destino(), Qt::Key_Tab);
    }

    // Static because it is shared by the tests of the suite; SetUpTestSuite creates it and
    // TearDownTestSuite destroys it.
    static inline std::unique_ptr<SmtpSumidero> s_sumidero;
    TempProgramFolder programa;
    AgenciaSimulada m_agencia;
    // Built from m_agencia and therefore declared after it: members are built in the order of
    // declaration and destroyed in reverse, so the agency is there for the whole life of this one.
    EntornoAgencia m_entorno{m_agencia};
    ScriptedSeam seam;
    // Receives the PDFs of the tests and the page images made for reading the QR. The test of the
    // refused invoices demands that no PDF at all be found here.
    QTemporaryDir dir;
    QTemporaryDir tmp;
    QString schema;
    // One editor at a time: each window is closed and reset before the next is opened, because
    // Abrir puts the new one in this same pointer.
    std::unique_ptr<TFrmFacturador> v;
    QByteArray m_tmpAntes;
    QLocale m_locale;
};

} // namespace


// Each payment: the invoice typed, finished and authorised, then everything
// it left, to the cent. The prices are net of VAT: 3 cans at 34,500.50
// (103,501.50 at 21 %: 21,735.32 of VAT) and a mixer at 489,990.00 (10.5 %:
// 51,448.95), 666,675.77 in all. VISA in 3 instalments adds its surcharge
// line (REC-TARJ, 19,284.12 and 4,049.67 of VAT) on the card's 466,675.77.
TEST_F(FacturadorPuntaAPunta, ASalesInvoiceFromTheCustomersCodeToItsMailedPdf)
{
    // One way of paying and all that it must leave in the database. The lists are written as Filas
    // returns rows, with "|" between columns, and are joined with "; " when compared, so their
    // order is the order of the queries.
    struct Caso {
        const char* nombre;
        // Switches the two settings of the branch against each other: with it the mixed collection
        // is used and the change is not asked, without it the reverse. It also decides which
        // windows and questions are expected.
        bool mixto;
        const char* total;
        QStringList lineas; // article, quantity, net unit price
        QStringList iva;    // rate, base, VAT
        QStringList cobro;  // the receipt's type and total, its breakdown rows
        QStringList caja;   // cash rows: kind, amount, cash operation
    } casos[] = {
        {"cash with change",
         false,
         "666675.77",
         {"9951|3.00|34500.50", "9952|1.00|489990.00"},
         {"10.50|489990.00|51448.95", "21.00|103501.50|21735.32"},
         {"90|666675.77", "3|666675.77"},
         {"3|666675.77|J"}},
        {"the mixed collection: cash and VISA in 3 instalments",
         true,
         "690009.56",
         {"9951|3.00|34500.50", "9952|1.00|489990.00", "9871|1.00|19284.12"},
         {"10.50|489990.00|51448.95", "21.00|122785.62|25784.99"},
         {"90|690009.56", "3|200000.00", "6|490009.56"},
         {"3|200000.00|F", "6|466675.77|F"}},
    };
    // The number the next invoice must get, both in the program and at the agency. The cases share
    // the company, so the first makes 0005-00000001 and the second 0005-00000002; a case added
    // before them shifts the rest.
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++numero;
        const QString nro = QStringLiteral("0005-%1").arg(numero, 8, 10, QLatin1Char('0'));
        // There is no WHERE, so the settings change for every branch of the company, and the open
        // table is refreshed afterwards to see them.
        Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = %1, PreguntaVuelto = %2")
                 .arg(c.mixto ? 1 : 0)
                 .arg(c.mixto ? 0 : 1));
        Conexion().MyTSucursales.refresh();
        const int mails = s_sumidero->cuantasSesiones();
        // Drops what was asked and answered in the previous case. The list of questions is
        // compared whole below, so a leftover would break it.
        seam.clear();

        // Handles the modal windows that the keys below bring up, finding the handler by the
        // window's class name, and lists in abiertas those that were opened. The handlers must be
        // in place before the keys are sent, and each has to end its window, or the key that
        // opened it would not return.
        Ventanas ventanas;
        QStringList vistos; // what each window showed
        ventanas.manejar[QStringLiteral("TFrmNotaDlg")] = [](QDialog* d) {
            auto* f = qobject_cast<TFrmNotaDlg*>(d);
            // The stored note is checked further down: this text followed by three line breaks.
            f->cxTxtEdtNota[0]->setText(QStringLiteral("Entrega en obra, Ruta E-53 km 12"));
            Tecla(f, Qt::Key_F2);
        };
        ventanas.manejar[QStringLiteral("TFrmCondicionesPagosABM")] = [](QDialog* d) {
            auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
            // Looks for the condition by its description and not by its row, so the order of the
            // list does not matter. If none were called "Contado", the last row would remain
            // current and F2 would take that one.
            for (int i = 0; i < f->Grilla->rowCount(); ++i) {
                f->Grilla->setCurrentCell(i, 0);
                if (f->Actual().Descripcion == QLatin1String("Contado"))
                    break;
            }
            Tecla(f->Grilla, Qt::Key_F2);
        };
        // The customer hands over 700,000.00.
        ventanas.manejar[QStringLiteral("TFrmDlgVuelto")] = [&vistos](QDialog* d) {
            auto* f = qobject_cast<TFrmDlgVuelto*>(d);
            // Setting the text from code does not emit textEdited, which Qt keeps for the user's
            // typing. The signal is therefore emitted by hand on the next line, so that the window
            // works out the change: 700,000.00 - 666,675.77 = 33,324.23.
            f->EdtImporteRecibido->setText(QStringLiteral("700000,00"));
            f->EdtImporteRecibido->textEdited(f->EdtImporteRecibido->text());
            vistos << QStringLiteral("vuelto ") + f->EdtImporteACobrar->text() + QStringLiteral(" ") +
                          f->EdtVuelto->text();
            Tecla(f, Qt::Key_F2);
        };
        // F11: 200,000.00 in cash (F10) and the rest by VISA in 3
        // instalments (F5); the finish shows the items again and takes them.
        ventanas.manejar[QStringLiteral("TFrmFactDlgCobroMixto")] = [this, &vistos](QDialog* d) {
            auto* f = qobject_cast<TFrmFactDlgCobroMixto*>(d);
            // The window comes up twice in a sale. On F11 its grid is empty and the two items are
            // entered; when the sale is finished they are already there, and entering them again
            // would collect twice.
            if (f->Grilla->rowCount() == 0) {
                // Both answers are prepared before the keys that ask for them and are taken in
                // this order: the cash for F10, then the card's amount for F5, which is 666,675.77
                // - 200,000.00 = 466,675.77.
                seam.answerText(QStringLiteral("200000,00"));
                seam.answerText(QStringLiteral("466675,77"));
                Tecla(f->Grilla, Qt::Key_F10);
                // Set up before F5 is sent, because that key does not return until the plans
                // window is closed. Row 0 of the cards and row 1 of the plans are the VISA and the
                // 3 instalments that this case expects.
                AlAbrirLa<TFrmTarjetasPlanesABM>([](TFrmTarjetasPlanesABM* planes) {
                    planes->GrdTarjetas->setCurrentCell(0, 1);
                    planes->GrdPlanes->setCurrentCell(1, 0);
                    Tecla(planes->GrdTarjetas, Qt::Key_F2);
                });
                Tecla(f->BtnCancelar, Qt::Key_F5);
            }
            // Noted after the items are in, on both visits. The first label is the invoice without
            // surcharge, the second the total with it, 690.009,56, and the last what remains to be
            // collected, 0,00.
            vistos << QStringLiteral("cobro mixto ") + f->LblImporte->text() + QStringLiteral(" ") +
                          f->LblTotFinal->text() + QStringLiteral(" restan ") + f->LblRestan->text();
            Tecla(f->Grilla, Qt::Key_F2);
        };

        TFrmFacturador& w = Abrir();
        // Focus and typed keys go through the active window, so nothing below would mean much if
        // the editor were not it.
        ASSERT_TRUE(w.isActiveWindow());
        // The number of the editor's work rows is kept now because finishing the sale gives the
        // window a new one. The last checks need the old one to see that its rows are gone.
        const qint64 trabajo = w.ed.IdCompTmp();
        // The code is typed as a user would and taken when Tab leaves the field: code 4100 is the
        // customer whose Id_Empresa is 9901, the number used in the queries.
        w.DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
        Escribe(&w, QStringLiteral("4100"));
        Tecla(Foco(&w), Qt::Key_Tab);
        ASSERT_EQ(w.f.Cab.IdEmpresa, 9901);
        // Entering the grid is what starts the voucher: the assertions that follow find it
        // initialised, with its point of sale chosen and marked as authorised through the web
        // service.
        w.DBGrdFact->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w.ed.InicializoComp);
        ASSERT_TRUE(w.ed.EsWS);
        ASSERT_EQ(w.f.Cab.IdPtoVta, 5);
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("LAT-EXT20"), QStringLiteral("3")));
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("HORM-130"), QStringLiteral("1")));
        // Goes back from the empty line that Linea left at the end to the last article's line.
        Tecla(Destino(), Qt::Key_Up);
        // The mixed case has this same total here, since its surcharge line comes in only with
        // F11.
        EXPECT_EQ(QString::number(w.f.Cab.TotalFinal, 'f', 2), QStringLiteral("666675.77"));
        if (c.mixto)
            Tecla(Destino(), Qt::Key_F11);
        ASSERT_TRUE(w.cxBtnTerminar->isEnabled());
        // The whole finish happens inside this call: the windows are answered by their handlers,
        // the questions by the seam, and the invoice is saved, authorised, printed and mailed.
        // Everything below reads the outcome without waiting.
        Tecla(Destino(), Qt::Key_F9);

        const qint32 id = w.ed.IdUltCompGenerado;
        // 0 means that no voucher was made. The seam's steps are then printed, to show how far the
        // finish got.
        ASSERT_NE(id, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')));
        EXPECT_FALSE(w.ed.CanceloAutorizFE);
        // The order counts as well. In the mixed case the collection window opens before the note,
        // on F11, and again after it, on F9; neither the payment condition nor the change is
        // asked.
        const QStringList ventanasEsperadas =
            c.mixto ? QStringList{QStringLiteral("TFrmFactDlgCobroMixto: Cobros con recargo"),
                                  QStringLiteral("TFrmNotaDlg: Nota del Comprobante Factura A"),
                                  QStringLiteral("TFrmFactDlgCobroMixto: Cobros con recargo")}
                    : QStringList{QStringLiteral("TFrmNotaDlg: Nota del Comprobante Factura A"),
                                  QStringLiteral("TFrmCondicionesPagosABM: Seleccione Condición de pago"),
                                  QStringLiteral("TFrmDlgVuelto: Calculo de Importe Vuelto")};
        EXPECT_EQ(ventanas.abiertas, ventanasEsperadas);
        const QStringList vistosEsperados =
            c.mixto ? QStringList{QStringLiteral("cobro mixto 666.675,77 690.009,56 restan 0,00"),
                                  QStringLiteral("cobro mixto 666.675,77 690.009,56 restan 0,00")}
                    : QStringList{QStringLiteral("vuelto 666.675,77 33.324,23")};
        EXPECT_EQ(vistos, vistosEsperados);
        QStringList preguntas;
        // Other kinds of events are left out; what remains is the text of each message, in the
        // order the user saw them.
        for (const SeamEvent& e : seam.events())
            if (e.what == QLatin1String("message"))
                preguntas << e.text;
        // The cash receipt goes through the treasury's save, which prints
        // and mails receipts as it always does.
        QStringList preguntasEsperadas;
        // With the mixed collection these two messages are not expected: the first thing asked is
        // the authorisation.
        if (!c.mixto)
            preguntasEsperadas << QStringLiteral("La opción \"recibos\" todavía no está disponible en esta versión "
                                                 "del módulo.")
                               << QStringLiteral("La cuenta ventas@ferrecentro.com.ar no se encuentra habilitada "
                                                 "para el envio de este tipo de Comprobantes.");
        preguntasEsperadas << kPreguntaAutorizarFE
                           << QStringLiteral("La opción \"Generar Asiento Contable\" todavía no está disponible en "
                                             "esta versión del módulo.");
        EXPECT_EQ(preguntas, preguntasEsperadas);

        // The voucher, its lines, VAT rows and calculated copy.
        const QString i = QString::number(id);
        // The amounts are cast to two decimals in SQL here and in the queries below, so that
        // comparing text is the same as comparing to the cent. Saldo is 0.00 because the receipt
        // has already paid the invoice.
        EXPECT_EQ(Filas(QStringLiteral(
                            "SELECT TipoComprobante, CONCAT(NroPtoVta, '-', LPAD(NroComprobante, 8, '0')), Estado, "
                            "CAST(Total AS DECIMAL(14,2)), CAST(Saldo AS DECIMAL(14,2)) FROM "
                            "Comprobantes WHERE Id_Comprobante = %1")
                            .arg(i)),
                  QStringLiteral("12|%1|1|%2|0.00").arg(nro, QLatin1String(c.total)));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Nota FROM ComprobantesCalc WHERE Id_Comp = %1").arg(i)),
                  QStringLiteral("Entrega en obra, Ruta E-53 km 12\r\n\r\n\r\n"));
        // Id_Venta gives the order in which the lines were saved, so the articles come as they
        // were typed and the surcharge line comes last. Rows in Estado 22 are left out wherever
        // lines are read.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)), CAST(Precio AS "
                                       "DECIMAL(14,2)) FROM ComprobantesDetalles WHERE Id_Comprobante = %1 AND "
                                       "NOT(Estado = 22) ORDER BY Id_Venta")
                            .arg(i)),
                  c.lineas.join(QStringLiteral("; ")));
        // In the mixed case the VAT at 21 % is the sum of what each line gives once rounded:
        // 21,735.32 + 4,049.67 = 25,784.99. Taking 21 % of the added base, 122,785.62, would give
        // 25,784.98 and fail here by a cent.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(BaseImp AS DECIMAL(14,2)), "
                                       "CAST(ImporteIVA AS DECIMAL(14,2)) FROM ComprobantesTasasIva WHERE "
                                       "Id_Comprobante = %1 AND Estado = 20 ORDER BY PorcIVA")
                            .arg(i)),
                  c.iva.join(QStringLiteral("; ")));
        // Rows are counted through their separators: three rows come joined by two semicolons. An
        // empty result would count as one, but no case expects fewer than two lines.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)) FROM CompDetallesCalc "
                                       "WHERE Id_Comp = %1 AND NOT(Estado = 22) ORDER BY Id_CompDetalleCalc")
                            .arg(i))
                          .count(QLatin1Char(';')) +
                      1,
                  c.lineas.size());
        // The total is lines plus VAT (no perceptions here), to the cent, in
        // every table that holds it: the voucher, its index and calculated
        // copy, the current account and the receipt.
        const QString lineasMasIva = Filas(
            QStringLiteral("SELECT CAST((SELECT SUM(CAST(Cantidad * Precio AS DECIMAL(14,2))) FROM "
                           "ComprobantesDetalles WHERE Id_Comprobante = %1 AND NOT(Estado = 22)) + (SELECT "
                           "SUM(CAST(ImporteIVA AS DECIMAL(14,2))) FROM ComprobantesTasasIva WHERE Id_Comprobante = "
                           "%1 AND Estado = 20) + (SELECT IFNULL(SUM(CAST(Importe AS DECIMAL(14,2))), 0) FROM "
                           "CompCalcOtrosTributos WHERE Id_Comp = %1) AS DECIMAL(14,2))")
                .arg(i));
        // For the cash sale 593,491.50 of lines + 73,184.27 of VAT; for the mixed one 612,775.62 +
        // 77,233.94 = 690,009.56. The products and the VAT are rounded row by row before adding,
        // as the amounts were saved.
        EXPECT_EQ(lineasMasIva, QLatin1String(c.total));
        EXPECT_EQ(
            Filas(QStringLiteral("SELECT CAST(Total AS DECIMAL(14,2)) FROM ComprobantesINX WHERE Id_Comp = %1").arg(i)),
            QLatin1String(c.total));
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(TotalFinal AS DECIMAL(14,2)) FROM ComprobantesCalc WHERE "
                                       "Id_Comp = %1")
                            .arg(i)),
                  QLatin1String(c.total));
        // The current account: the invoice and the receipt that paid it.
        const qint32 recibo = Valor<qint32>(
            QStringLiteral("SELECT Id_Comprobante FROM ComprobantesAfectadosSaldos WHERE Id_ComprobanteAfectado = %1 "
                           "AND Estado NOT IN (3, 21, 22)")
                .arg(i));
        // The receipt was reached through the row that ties it to the invoice it pays, and 0 means
        // that no such row is in force. Without a receipt the next queries would have nothing to
        // look at.
        ASSERT_NE(recibo, 0);
        const QString r = QString::number(recibo);
        // The two rows cancel out: the invoice enters with its total and the receipt with the same
        // amount below zero. The receipt's type is the part of cobro[0] before the bar, so the
        // cash sale expects "12|666675.77; 90|-666675.77".
        EXPECT_EQ(
            Filas(QStringLiteral("SELECT TipoComprobante, CAST(Importe AS DECIMAL(14,2)) FROM CCEmpre WHERE "
                                 "Id_Comprobante IN (%1, %2) AND Estado = 20 ORDER BY Id_Comprobante")
                      .arg(i, r)),
            QStringLiteral("12|%1; %2|-%1").arg(QLatin1String(c.total), c.cobro[0].section(QLatin1Char('|'), 0, 0)));
        EXPECT_EQ(Filas(QStringLiteral("SELECT TipoComprobante, CAST(Total AS DECIMAL(14,2)) FROM Comprobantes "
                                       "WHERE Id_Comprobante = %1")
                            .arg(r)),
                  c.cobro[0]);
        // The first entry of cobro is the receipt itself, so mid(1) leaves its breakdown. The
        // card's row includes the surcharge and its VAT: 466,675.77 + 19,284.12 + 4,049.67 =
        // 490,009.56.
        EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)) FROM "
                                       "ComprobantesFormaPagoDetalle WHERE Id_Comprobante = %1 AND IFNULL(Estado, 20) "
                                       "= 20 ORDER BY Id_CompFormaPagoDetalle")
                            .arg(r)),
                  c.cobro.mid(1).join(QStringLiteral("; ")));
        // Unlike the receipt's breakdown, the cash rows hold the card's amount without surcharge,
        // 466,675.77. The third column also differs between the two ways of collecting, J for the
        // plain cash sale and F for the mixed one.
        EXPECT_EQ(Filas(QStringLiteral("SELECT TipoMovCaja, CAST(Importe AS DECIMAL(14,2)), TipoRubroCaja FROM Caja "
                                       "WHERE Id_Comprobante IN (%1, %2) AND Estado = 20 ORDER BY Id_Caja")
                            .arg(i, r)),
                  c.caja.join(QStringLiteral("; ")));
        // One stock movement of minus the quantity for each article line.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Stock AS DECIMAL(10,2)) FROM Stock WHERE "
                                       "Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Articulo")
                            .arg(i)),
                  QStringLiteral("9951|-3.00; 9952|-1.00"));

        // The agency's code, its due date and number, as the agency keeps them.
        const QStringList fe =
            Filas(QStringLiteral("SELECT Autorizado, CAIE, CAIEVto FROM ComprobantesCalc WHERE Id_Comp = %1").arg(i))
                .split(QLatin1Char('|'));
        // The three columns are taken apart by position below, so their number is checked before
        // indexing.
        ASSERT_EQ(fe.size(), 3);
        EXPECT_EQ(fe[0], QStringLiteral("1"));
        const QString cae = fe[1];
        // A CAE has 14 digits. The pattern catches an empty or cut value, and the comparison with
        // the agency's own record shows that it is the right one.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(cae).hasMatch()) << qPrintable(cae);
        EXPECT_NE(fe[2], QStringLiteral("NULL"));
        // The agency's key is CUIT, point of sale, type and number, as in "20123456786:5:1:1" for
        // the first case. The type is 1 here and 12 in the program's tables: the agency numbers
        // invoices A in its own way.
        const QJsonObject emitido = m_agencia.fe()
                                        .value(QStringLiteral("emitidos"))
                                        .toObject()
                                        .value(kCuit + QStringLiteral(":5:1:%1").arg(numero))
                                        .toObject();
        EXPECT_EQ(emitido.value(QStringLiteral("cae")).toString(), cae);

        // The PDF at its template path, with the number, the code and the QR.
        const QString pdf = dir.filePath(QStringLiteral("Factura A %1.pdf").arg(nro));
        // If the file is not there, the folder's contents are printed, which shows whether it came
        // out under another name.
        ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(QDir(dir.path()).entryList().join(QLatin1Char(',')));
        const QString texto = PdfText(pdf);
        for (const QString& esperado :
             {nro, cae, QStringLiteral("DISTRIBUIDORA SIERRAS CHICAS S.R.L."), QStringLiteral("30-70912345-5"),
              QStringLiteral("LAT-EXT20"), QStringLiteral("HORM-130")})
            EXPECT_TRUE(texto.contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(texto);
        // Where zbarimg is not installed the test fails in the else branch; the QR is not skipped
        // in silence.
        if (HayZbarimg()) {
            // The image takes the case's number in its name, so the second case does not read the
            // page of the first.
            const QString png =
                PaginaPdfComoPng(pdf, 1, dir.filePath(QStringLiteral("pagina%1").arg(numero)), kDpiLecturaQr);
            ASSERT_FALSE(png.isEmpty());
            const QString prefijo = QStringLiteral("QR-Code:https://qr.agencia.test/fe/qr/?p=");
            // Other codes on the page are passed over; the payload is what follows the address. It
            // stays empty if none begins with the prefix, which the next assertion reports.
            QString payload;
            for (const QString& s : LeerCodigos(png))
                if (s.startsWith(prefijo))
                    payload = s.mid(prefijo.size());
            ASSERT_FALSE(payload.isEmpty());
            // The decoded JSON is compared as text, so the order of its keys and the way numbers
            // are written count too: the total with a dot and two decimals, the rate as 1.00. The
            // buyer's document is the CUIT looked for in the PDF's text, without its hyphens.
            EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(payload.toLatin1())),
                      QStringLiteral("{\"ver\":1,\"fecha\":\"%1\",\"cuit\":20123456786,\"ptoVta\":5,\"tipoCmp\":1,"
                                     "\"nroCmp\":%2,\"importe\":%3,\"moneda\":\"PES\",\"ctz\":1.00,\"tipoDocRec\":80,"
                                     "\"nroDocRec\":30709123455,\"tipoCodAut\":\"E\",\"codAut\":%4}")
                          .arg(QDate::currentDate().toString(Qt::ISODate))
                          .arg(numero)
                          .arg(QLatin1String(c.total), cae));
        } else {
            ADD_FAILURE() << kSinZbarimg;
        }

        // One message with the PDF at the sink, and its log row.
        ASSERT_EQ(s_sumidero->cuantasSesiones(), mails + 1);
        // Sessions are added at the end, and the count above has just shown that exactly one is
        // new, so the last is this invoice's mail.
        const QJsonObject m = s_sumidero->sesiones().last().toObject();
        EXPECT_TRUE(m.value(QStringLiteral("aceptado")).toBool());
        EXPECT_EQ(m.value(QStringLiteral("para")).toArray().first().toString(),
                  QStringLiteral("TO:<compras@sierraschicas.test>"));
        const QJsonArray adj = m.value(QStringLiteral("adjuntos")).toArray();
        ASSERT_EQ(adj.size(), 1);
        EXPECT_EQ(adj[0][QStringLiteral("nombre")].toString(), QStringLiteral("Factura A %1.pdf").arg(nro));
        // PDF files begin with these characters; this shows that the attachment carries the
        // document and not just its name.
        EXPECT_TRUE(adj[0][QStringLiteral("datos")].toString().startsWith(QStringLiteral("%PDF")));
        EXPECT_EQ(Filas(QStringLiteral("SELECT EnviadoOK, Id_Empresa, EMail1 FROM CuentasMailLogs WHERE "
                                       "Id_Comprobante = %1")
                            .arg(i)),
                  QStringLiteral("1|9901|compras@sierraschicas.test"));

        // The old work rows are gone; the window holds a new voucher.
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isEnabled());
        // A different number shows that the editor took a new set of work rows and did not empty
        // the old ones for reuse.
        EXPECT_NE(w.ed.IdCompTmp(), trabajo);
        // The header rows and the line rows are counted together: the sum is 0 only when both
        // tables have let go of the old voucher.
        EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT (SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1) + "
                                               "(SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1)")
                                    .arg(trabajo)),
                  0);
        EXPECT_EQ(
            Valor<qint64>(
                QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(w.ed.IdCompTmp())),
            1);
        // From here w refers to nothing, because v owned the window. The next case opens its own.
        w.close();
        v.reset();
        trv::FrmFacturador = nullptr;
    }
}

// The automatic delivery note before the invoice, with the branch asking
// the point of sale and the choices cancelled (the defaults stay). Made,
// the note comes first and the invoice is made from it: its lines carry the
// note's number and move no stock again. When the note is no longer
// pending by the time the editor looks for it (another workstation
// invoiced it meanwhile), the user is told, no invoice is made, the note
// stays and the editor holds a new invoice of the same customer.
TEST_F(FacturadorPuntaAPunta, TheAutomaticDeliveryNoteComesBeforeTheInvoice)
{
    // With this action in force the finish offers to make the delivery note first. The first test
    // does not grant it, and no such question is in its list.
    Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, "
                        "Estado) SELECT 1, 'admin', EsSistema, Id_AList, ActionListName, 1, 20 FROM "
                        "vxtables.ActionsLists WHERE ActionListName = 'ActRemitoAutomatico'"));
    // The delivery notes have their own point of sale, different settings and numbers included; 0
    // would mean that there is none to make them at.
    const quint16 notas = quint16(GetIdPtoVtaRemitos());
    ASSERT_NE(notas, 0);
    // Sets the next delivery note to number 77, the one that the invoice must carry below as
    // 00000077. If the row already exists only its copies are changed, and its next number stays
    // as it was.
    Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                        "Grupo, ProximoNro, Copias) VALUES (%1, 25, 'Remito', 'REM', 1, 'Stock', 77, 1) ON DUPLICATE "
                        "KEY UPDATE Copias = 1")
             .arg(notas));
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, PreguntaVuelto = 0, "
                        "PreguntaPtoVtaAlFacturar = 1"));
    Conexion().MyTSucursales.refresh();
    // Both cases type the same sale; the flag decides whether the note is taken away between being
    // made and being looked for.
    struct Caso {
        const char* nombre;
        bool facturadoEnOtroPuesto;
    } casos[] = {{"the invoice made from the note", false}, {"the note invoiced meanwhile elsewhere", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The highest voucher id before the sale. Both cases use the same company, so
        // "Id_Comprobante > desde" is how the queries pick out what this case made; with no
        // vouchers at all it is 0.
        const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        seam.clear();
        // Makes the change happen once even if the message is repeated, and shows at the end that
        // it did happen.
        bool otroPuesto = false;
        // Runs at each message, while the finish is under way. It holds references to variables of
        // this pass of the loop, so it has to be removed before the pass ends.
        seam.onMessage = [&](const MessageRequest& m) {
            // The note's journal entry is its last step: another
            // workstation invoices it just then.
            if (c.facturadoEnOtroPuesto && !otroPuesto && m.text.contains(QStringLiteral("Asiento Contable"))) {
                otroPuesto = true;
                // Moves the note from state 8, pending, to 9. The limits on customer, state and id
                // keep the change to the note of this case, since the note of the first one is
                // still in the table.
                Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 9 WHERE TipoComprobante = 25 AND Id_Empresa = "
                                    "9901 AND Estado = 8 AND Id_Comprobante > %1")
                         .arg(desde));
            }
        };
        // The window that offers the points of sale gets no handler here; the checks below count
        // on its choice being cancelled.
        Ventanas ventanas;
        ventanas.manejar[QStringLiteral("TFrmNotaDlg")] = [](QDialog* d) { Tecla(d, Qt::Key_F2); };
        ventanas.manejar[QStringLiteral("TFrmCondicionesPagosABM")] = [](QDialog* d) {
            auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
            for (int i = 0; i < f->Grilla->rowCount(); ++i) {
                f->Grilla->setCurrentCell(i, 0);
                if (f->Actual().Descripcion == QLatin1String("Contado"))
                    break;
            }
            Tecla(f->Grilla, Qt::Key_F2);
        };

        TFrmFacturador& w = Abrir();
        w.DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
        Escribe(&w, QStringLiteral("4100"));
        Tecla(Foco(&w), Qt::Key_Tab);
        w.DBGrdFact->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w.ed.InicializoComp);
        ASSERT_EQ(w.f.Cab.IdPtoVta, 5);
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("LAT-EXT20"), QStringLiteral("3")));
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("HORM-130"), QStringLiteral("1")));
        Tecla(Destino(), Qt::Key_Up);
        // One key for both vouchers: the note is made first, and the invoice follows from it if
        // the note is still pending.
        Tecla(Destino(), Qt::Key_F9);

        // The point of sale is offered when the voucher starts, for the note
        // and for the invoice made from the note: each choice cancelled
        // keeps the default.
        const QString puntos = QStringLiteral("TFrmPuntosDeVentasMuestra: Puntos de ventas disponibles");
        // Without an invoice the third offer does not come, so the second case expects two.
        EXPECT_EQ(ventanas.abiertas.count(puntos), c.facturadoEnOtroPuesto ? 2 : 3)
            << qPrintable(ventanas.abiertas.join(QLatin1Char('\n')));
        // value(0) gives an empty text when there were no messages at all, so the check fails and
        // does not read out of the list.
        EXPECT_EQ(seam.messages().value(0), QStringLiteral("Generar el Remito correspondiente?"));
        // Type 25 is the delivery note. The invoice made in the same finish is also above desde,
        // so the type is needed to tell them apart.
        const qint32 remito = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes "
                                                           "WHERE TipoComprobante = 25 AND Id_Empresa = 9901 AND "
                                                           "Id_Comprobante > %1")
                                                .arg(desde));
        ASSERT_NE(remito, 0);
        // The note is numbered at the point of sale of the delivery notes and not at the
        // invoice's, which is 5.
        EXPECT_EQ(
            Valor<qint64>(QStringLiteral("SELECT Id_PtoVta FROM Comprobantes WHERE Id_Comprobante = %1").arg(remito)),
            notas);
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)) FROM ComprobantesDetalles "
                                       "WHERE Id_Comprobante = %1 ORDER BY Id_Venta")
                            .arg(remito)),
                  QStringLiteral("9951|3.00; 9952|1.00"));
        // The stock moves once, with the note.
        EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Comprobante = %2, Id_Articulo, CAST(Stock AS DECIMAL(10,2)) FROM "
                                       "Stock WHERE Id_Comprobante > %1 AND Estado = 20 ORDER BY Id_Stock")
                            .arg(desde)
                            .arg(remito)),
                  QStringLiteral("1|9951|-3.00; 1|9952|-1.00"));
        // Holds a row for each invoice made in this case, and is empty when there is none. One
        // query thus serves both outcomes.
        const QString facturas = Filas(QStringLiteral("SELECT c.Id_PtoVta, cc.NroRemito FROM Comprobantes c JOIN "
                                                      "ComprobantesCalc cc ON cc.Id_Comp = c.Id_Comprobante WHERE "
                                                      "c.TipoComprobante = 12 AND c.Id_Comprobante > %1")
                                           .arg(desde));
        EXPECT_TRUE(w.isVisible());
        if (!c.facturadoEnOtroPuesto) {
            // Exactly one invoice, at point of sale 5, that carries the note's full number: its
            // point of sale, a hyphen and 00000077.
            EXPECT_EQ(facturas, QStringLiteral("5|") + GetNroPtoVta(notas) + QStringLiteral("-00000077"));
            EXPECT_FALSE(seam.messages().contains(MensajeRemitoSinPendiente(GetNombreTipoComp(25))));
            // The note and the invoice made from it carry the same amounts:
            // 3 x 34,500.50 = 103,501.50 at 21% (VAT 21,735.32) and
            // 1 x 489,990.00 at 10.5% (VAT 51,448.95), the VAT on top of the
            // net prices: 666,675.77.
            const qint32 factura =
                Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes WHERE "
                                             "TipoComprobante = 12 AND Id_Comprobante > %1")
                                  .arg(desde));
            ASSERT_NE(factura, 0);
            // The same figures are asked of both vouchers, so an amount lost or worked out again
            // on the way from the note to the invoice shows which of the two is wrong.
            for (const qint32 id : {remito, factura}) {
                SCOPED_TRACE(id == remito ? "the note" : "the invoice");
                // The net is the sum of the lines, 103,501.50 + 489,990.00 = 593,491.50; the
                // difference up to the total is the VAT, 73,184.27.
                EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(TotalFinal AS DECIMAL(14,2)), CAST(NetoGravado AS "
                                               "DECIMAL(14,2)) FROM ComprobantesCalc WHERE Id_Comp = %1")
                                    .arg(id)),
                          QStringLiteral("666675.77|593491.50"));
                EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)), CAST(Precio AS "
                                               "DECIMAL(14,2)) FROM ComprobantesDetalles WHERE Id_Comprobante = %1 "
                                               "AND NOT(Estado = 22) ORDER BY Id_Venta")
                                    .arg(id)),
                          QStringLiteral("9951|3.00|34500.50; 9952|1.00|489990.00"));
            }
            EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(Total AS DECIMAL(14,2)) FROM Comprobantes WHERE "
                                           "Id_Comprobante = %1")
                                .arg(factura)),
                      QStringLiteral("666675.77"));
            // These rows are asked of the invoice alone. They equal those of the cash sale in the
            // first test, so passing through the note does not change the VAT.
            EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(BaseImp AS DECIMAL(14,2)), "
                                           "CAST(ImporteIVA AS DECIMAL(14,2)) FROM ComprobantesTasasIva WHERE "
                                           "Id_Comprobante = %1 AND Estado = 20 ORDER BY PorcIVA")
                                .arg(factura)),
                      QStringLiteral("10.50|489990.00|51448.95; 21.00|103501.50|21735.32"));
        } else {
            // Told; no invoice; the note stays; the editor holds a new
            // invoice of the customer at its point of sale.
            EXPECT_TRUE(otroPuesto);
            // It must be the last message: after telling the user, the finish asks for no
            // authorisation and goes no further.
            EXPECT_EQ(seam.messages().last(), MensajeRemitoSinPendiente(GetNombreTipoComp(25)));
            EXPECT_EQ(facturas, QString());
            // Still the state the other workstation gave it: the editor neither annulled the note
            // nor set it back to pending.
            EXPECT_EQ(
                Valor<qint64>(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(remito)),
                9);
            // The finish passes through a delivery note on its way, so the kind, the type and the
            // point of sale are checked to be those of an invoice again.
            EXPECT_EQ(w.ed.TipoFacturador(), int(TFFactArticulos));
            EXPECT_EQ(w.f.Cab.Tipo, 12);
            EXPECT_EQ(w.f.Cab.IdEmpresa, 9901);
            EXPECT_EQ(w.f.Cab.IdPtoVta, 5);
            EXPECT_TRUE(w.isEnabled());
        }
        // The seam outlives this pass of the loop, and the function refers to locals that are
        // about to end.
        seam.onMessage = {};
        w.close();
        v.reset();
        trv::FrmFacturador = nullptr;
    }
}

// The roads where the sale cannot end as it should, typed as the sales
// above and paid in cash: the agency refuses the invoice, the user declines
// the authorisation, or the fiscal printer of the counter refuses it.
// - Left without CAE, the invoice stays saved and in force, with its
//   payment, stock and dispatch tracking: it is neither printed nor mailed,
//   the user is told, and the window goes on to a new voucher.
// - Refused by the printer, the invoice is annulled with what it generated
//   (its receipt, cash, current-account and stock rows), nothing runs after
//   it (no dispatch tracking, mail or journal entry), the user is told and
//   the window keeps the typed voucher and its work rows.
TEST_F(FacturadorPuntaAPunta, AnInvoiceTheAgencyOrTheFiscalPrinterRefuses)
{
    // Has to exist before the port below is set, since it is the one that says where it can be
    // reached.
    ImpresoraFiscalFalsa impresora;
    ASSERT_TRUE(impresora.Lista());
    // The counter's point of sale 2 prints on a fiscal printer out of paper.
    Exec(QStringLiteral("UPDATE PuntosDeVentas SET Id_PtoVtaClase = 2 WHERE Id_PtoVta = 2"));
    // The port is number 1, the same that ends the name of the environment variable set next,
    // which leads that port to the false printer.
    Exec(QStringLiteral("INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVta, Marca, Modelo, Puerto, Baudios, "
                        "IdImpFiscal, Estado, ImporteMaxVentaAnonima) VALUES (2, 'Impresora fiscal', 2, 1, 2400, '2', "
                        "20, 1000)"));
    qputenv("TRV_PUERTOFISCAL1", impresora.Puerto().toLocal8Bit());
    InstalarDriverFiscalSerie(3000);
    // An error is prepared for the printing of an item, so the refusal comes with the invoice
    // already saved and paid, which is what gives the annulment something to undo.
    impresora.Responder(QStringLiteral("ImprimirItem2g"), QStringLiteral("ERROR\tPapel agotado"));
    // Its invoices A have their form, to a PDF were they ever printed.
    InicWRegPtoVta(1, 2, QList<int>{12});
    // The point of sale 2 gets the same PDF settings as 5. Finding no PDF afterwards then means
    // that the invoice was not printed, and not that it had nowhere to go.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, 2), true));
    reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
    reg.WriteString(QStringLiteral("PDFPath"), dir.filePath(QStringLiteral("@TIPOCOMPROBANTE @NROCOMPROBANTE.pdf")));
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_12"), 1);
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_12"), 0);
    for (const char* accion : {"ActFiscal", "ActUsaExpedicion"})
        Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, "
                            "ActionListName, Activo, Estado) SELECT 1, 'admin', EsSistema, Id_AList, "
                            "ActionListName, 1, 20 FROM vxtables.ActionsLists WHERE ActionListName = '%1'")
                 .arg(QLatin1String(accion)));
    // If the user's permissions were already read, they are read again to take in the two rows
    // just added. A query not yet open will find them when it opens.
    if (Conexion().MyQAListsUsuarios.active())
        Conexion().MyQAListsUsuarios.refresh();
    // With both settings off, neither the mixed collection nor the change is asked: the sale needs
    // just the note and the payment condition.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, PreguntaVuelto = 0"));
    // What each article has in stock.
    const QString kStockArticulos =
        QStringLiteral("SELECT Id_Articulo, CAST(SUM(Stock) AS DECIMAL(10,2)) FROM Stock WHERE Id_Articulo IN (9951, "
                       "9952) AND Estado = 20 GROUP BY Id_Articulo ORDER BY Id_Articulo");

    // Where the sale is stopped: by the agency's answer, by the user before the agency is asked,
    // or by the fiscal printer. The first two share their expectations except for what the agency
    // saw.
    enum class Fin { Rechazada, Declinada, Fiscal };
    // The point of sale goes with the ending: 5 is authorised through the web service and 2 prints
    // on the fiscal printer, and it is made the branch's default before the editor opens.
    struct Caso {
        const char* nombre;
        Fin fin;
        int ptoVta;
    } casos[] = {
        {"the agency refuses the invoice", Fin::Rechazada, 5},
        {"the user declines the authorisation", Fin::Declinada, 5},
        {"the fiscal printer refuses the invoice", Fin::Fiscal, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool fiscal = c.fin == Fin::Fiscal;
        Exec(QStringLiteral("UPDATE Sucursales SET Id_PtoVtaGralDef = %1").arg(c.ptoVta));
        Conexion().MyTSucursales.refresh();
        // Set again in each case because the agency is the same for all three. Only the first one
        // refuses, with an observation whose text must reach the user; an empty object takes it
        // back to its usual behaviour.
        m_agencia.facturaModo(
            c.fin == Fin::Rechazada
                ? QJsonObject{{QStringLiteral("modo"), QStringLiteral("rechazar")},
                              {QStringLiteral("observaciones"),
                               QJsonArray{QJsonArray{10015, QStringLiteral("Receptor no inscripto")}}}}
                : QJsonObject{});
        const int mails = s_sumidero->cuantasSesiones();
        const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        seam.clear();
        // Only the authorisation is answered here, at the moment it is asked. It is accepted in
        // the refused case, since otherwise the agency would not be reached at all.
        seam.onMessage = [&](const MessageRequest& m) {
            if (m.text == kPreguntaAutorizarFE)
                seam.answerMessage(c.fin == Fin::Declinada ? mrNo : mrYes);
        };
        Ventanas ventanas;
        ventanas.manejar[QStringLiteral("TFrmNotaDlg")] = [](QDialog* d) { Tecla(d, Qt::Key_F2); };
        ventanas.manejar[QStringLiteral("TFrmCondicionesPagosABM")] = [](QDialog* d) {
            auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
            for (int i = 0; i < f->Grilla->rowCount(); ++i) {
                f->Grilla->setCurrentCell(i, 0);
                if (f->Actual().Descripcion == QLatin1String("Contado"))
                    break;
            }
            Tecla(f->Grilla, Qt::Key_F2);
        };

        TFrmFacturador& w = Abrir();
        ASSERT_TRUE(w.isActiveWindow());
        // Kept to tell the two endings apart: without CAE the window moves on to other work rows,
        // and after the printer's refusal it must still have these.
        const qint64 trabajo = w.ed.IdCompTmp();
        w.DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
        Escribe(&w, QStringLiteral("4100"));
        Tecla(Foco(&w), Qt::Key_Tab);
        ASSERT_EQ(w.f.Cab.IdEmpresa, 9901);
        w.DBGrdFact->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w.ed.InicializoComp) << qPrintable(seam.steps().join(QLatin1Char('\n')));
        ASSERT_EQ(w.f.Cab.IdPtoVta, c.ptoVta);
        // The two ways exclude each other, and the point of sale decides between them.
        ASSERT_EQ(w.ed.EsWS, !fiscal);
        ASSERT_EQ(w.ed.EsFiscal, fiscal);
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("LAT-EXT20"), QStringLiteral("3")));
        ASSERT_NO_FATAL_FAILURE(Linea(QStringLiteral("HORM-130"), QStringLiteral("1")));
        Tecla(Destino(), Qt::Key_Up);
        EXPECT_EQ(QString::number(w.f.Cab.TotalFinal, 'f', 2), QStringLiteral("666675.77"));
        // Clears what the printer received while the editor was being opened and filled, so that
        // Metodos() speaks of the finish alone.
        impresora.Limpiar();
        // Taken just before the finish, with the earlier cases' sales already in it. What counts
        // is whether the sale changes it, not the figure itself.
        const QString stockAntes = Filas(kStockArticulos);
        Tecla(Destino(), Qt::Key_F9);

        const qint32 id = w.ed.IdUltCompGenerado;
        // An id is expected even when the invoice ends annulled: it was saved before the printer
        // refused it, and the checks below need it.
        ASSERT_NE(id, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')));
        const QString i = QString::number(id);
        const QString nombre = GetNombreYNroComprobante(id);
        const QStringList dichos = seam.messages();
        // Found by its type and its place after desde. The tie to the invoice is not used, because
        // in the printer's case the receipt is looked for after being annulled.
        const QString recibo = QString::number(
            Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes WHERE "
                                         "TipoComprobante = 90 AND Id_Comprobante > %1")
                              .arg(desde)));
        ASSERT_NE(recibo, QStringLiteral("0"));

        // Never printed nor mailed.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}), QStringList());
        // The count is the one taken before the sale, as the sink already holds the sessions of
        // other tests.
        EXPECT_EQ(s_sumidero->cuantasSesiones(), mails);
        EXPECT_EQ(
            Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM CuentasMailLogs WHERE Id_Comprobante = %1").arg(i)), 0);
        // No code from the agency.
        EXPECT_EQ(Filas(QStringLiteral("SELECT IFNULL(Autorizado, 0), IFNULL(CAIE, '') FROM ComprobantesCalc WHERE "
                                       "Id_Comp = %1")
                            .arg(i)),
                  QStringLiteral("0|"));
        // From here on the state after the sale is read once for the three cases, and each branch
        // below says what it should be.
        const QString stock = Filas(kStockArticulos);
        // 0.00 is right for both endings, for different reasons: without CAE the invoice and its
        // receipt cancel each other out, and after the annulment neither has a row left in Estado
        // 20.
        const QString saldoCtaCte = Filas(QStringLiteral("SELECT CAST(IFNULL(SUM(Importe), 0) AS DECIMAL(14,2)) FROM "
                                                         "CCEmpre WHERE Id_Empresa = 9901 AND Estado = 20"));
        const QString enCaja = Filas(QStringLiteral("SELECT COUNT(*), CAST(IFNULL(SUM(Importe), 0) AS DECIMAL(14,2)) "
                                                    "FROM Caja WHERE Id_Comprobante IN (%1, %2) AND Estado = 20")
                                         .arg(i, recibo));
        const qint64 expediciones = Valor<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantes WHERE Id_Comprobante = %1").arg(i));
        // The journal entry is one of the last steps of the finish. Its message serves as the sign
        // that the sale went on to the end or was stopped before.
        const bool asentado = dichos.contains(QStringLiteral("La opción \"Generar Asiento Contable\" todavía no está "
                                                             "disponible en esta versión del módulo."));
        if (!fiscal) {
            // Saved and paid, without CAE; told so, the window on a new voucher.
            EXPECT_TRUE(dichos.contains(MensajeSinCAE(nombre))) << qPrintable(dichos.join(QLatin1Char('\n')));
            EXPECT_TRUE(dichos.contains(kPreguntaAutorizarFE));
            if (c.fin == Fin::Rechazada) {
                // The agency's observation must reach the user, and in exactly one message.
                EXPECT_TRUE(dichos.filter(QStringLiteral("Receptor no inscripto")).size() == 1)
                    << qPrintable(dichos.join(QLatin1Char('\n')));
            } else {
                // Nothing issued at all: this user declined, and the invoice of the case before
                // was refused, so the list of this test's agency is still empty.
                EXPECT_TRUE(m_agencia.fe().value(QStringLiteral("emitidos")).toObject().isEmpty());
            }
            // In force and paid, the same as an authorised one; what it lacks is the code from the
            // agency, checked above.
            EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, CAST(Total AS DECIMAL(14,2)), CAST(Saldo AS DECIMAL(14,2)) "
                                           "FROM Comprobantes WHERE Id_Comprobante = %1")
                                .arg(i)),
                      QStringLiteral("1|666675.77|0.00"));
            EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Stock AS DECIMAL(10,2)) FROM Stock WHERE "
                                           "Id_Comprobante = %1 AND Estado = 20 ORDER BY Id_Articulo")
                                .arg(i)),
                      QStringLiteral("9951|-3.00; 9952|-1.00"));
            // Against the total of each article, to show that the movements just read do count in
            // the stock.
            EXPECT_NE(stock, stockAntes);
            EXPECT_EQ(saldoCtaCte, QStringLiteral("0.00"));
            EXPECT_EQ(enCaja, QStringLiteral("1|666675.77"));
            // The dispatch tracking is started for an invoice without CAE too. It is there because
            // the test grants ActUsaExpedicion.
            EXPECT_EQ(expediciones, 1);
            EXPECT_TRUE(asentado);
            EXPECT_NE(w.ed.IdCompTmp(), trabajo);
            EXPECT_EQ(Valor<qint64>(
                          QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(trabajo)),
                      0);
        } else {
            // Annulled with its receipt: stock, cash and current account as
            // before the sale; nothing after the printer; told; the typed
            // voucher kept.
            EXPECT_TRUE(impresora.Metodos().contains(QStringLiteral("ImprimirItem2g")));
            // A fiscal point of sale does not go through the agency, so its question must not
            // appear.
            EXPECT_FALSE(dichos.contains(kPreguntaAutorizarFE));
            EXPECT_TRUE(dichos.contains(MensajeRechazoFiscal(nombre))) << qPrintable(dichos.join(QLatin1Char('\n')));
            // Both vouchers stay in the table with Estado 3, annulled and not deleted. The invoice
            // was saved before its receipt, hence the order.
            EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Comprobante, Estado FROM Comprobantes WHERE Id_Comprobante IN "
                                           "(%1, %2) ORDER BY Id_Comprobante")
                                .arg(i, recibo)),
                      QStringLiteral("%1|3; %2|3").arg(i, recibo));
            // The sale took out 3 and 1 and the annulment must leave each total as it was,
            // whichever way it does it.
            EXPECT_EQ(stock, stockAntes);
            EXPECT_EQ(saldoCtaCte, QStringLiteral("0.00"));
            EXPECT_EQ(enCaja, QStringLiteral("0|0.00"));
            EXPECT_EQ(expediciones, 0);
            EXPECT_FALSE(asentado);
            EXPECT_EQ(w.ed.IdCompTmp(), trabajo);
            // The lines typed are still in the work rows, ready to try again. The condition on
            // Id_Articulo leaves out the empty line that Linea added at the end.
            EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)) FROM "
                                           "Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 AND NOT(Estado = 22) AND "
                                           "Id_Articulo <> 0 ORDER BY NroRenglon")
                                .arg(trabajo)),
                      QStringLiteral("9951|3.00; 9952|1.00"));
            EXPECT_EQ(w.f.Cab.IdEmpresa, 9901);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isEnabled());
        seam.onMessage = {};
        w.close();
        v.reset();
        trv::FrmFacturador = nullptr;
    }
    // The agency goes back to its usual behaviour, and the next two lines take away the fiscal
    // driver and its port, which were installed by this test and not by SetUp.
    m_agencia.facturaModo(QJsonObject{});
    SetFabricaDriverFiscal({});
    qunsetenv("TRV_PUERTOFISCAL1");
}

// With the branch typing prices with VAT included (EditarArticulosPrecioFinal)
// and a customer registered for VAT, whose vouchers show net prices, a
// delivery note invoiced keeps its net, VAT and total to the cent: made by
// the automatic delivery note at the finish, and typed in the delivery
// note editor and then loaded in the invoice with the "Remitos" command.
TEST_F(FacturadorPuntaAPunta, ADeliveryNoteInvoicedKeepsItsAmountsWhenPricesAreTypedWithVAT)
{
    Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, Activo, "
                        "Estado) SELECT 1, 'admin', EsSistema, Id_AList, ActionListName, 1, 20 FROM "
                        "vxtables.ActionsLists WHERE ActionListName = 'ActRemitoAutomatico'"));
    // Needed by both ways: the automatic note and the one typed in its own editor are numbered at
    // this point of sale.
    const quint16 notas = quint16(GetIdPtoVtaRemitos());
    ASSERT_NE(notas, 0);
    Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                        "Grupo, ProximoNro, Copias) VALUES (%1, 25, 'Remito', 'REM', 1, 'Stock', 77, 1) ON DUPLICATE "
                        "KEY UPDATE Copias = 1")
             .arg(notas));
    // Turns the articles' prices into final prices: 34,500.50 now contains its 21 %, so the net
    // unit price is 34,500.50 / 1.21 = 28,512.81, where the other tests take 34,500.50 itself as
    // net.
    Exec(QStringLiteral("UPDATE Sucursales SET UsaCobroMixtoAlFacturar = 0, PreguntaVuelto = 0, "
                        "EditarArticulosPrecioFinal = 1"));
    Conexion().MyTSucursales.refresh();
    // The notes print on their form.
    InicWRegPtoVta(1, notas, QList<int>{25});
    // Same settings as those of the invoices, for type 25 at the notes' point of sale.
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(ClavePtoVta(1, notas), true));
    reg.WriteString(QStringLiteral("FormsPath"), BuildPath(QStringLiteral("bin")));
    reg.WriteString(QStringLiteral("PDFPath"), dir.filePath(QStringLiteral("@TIPOCOMPROBANTE @NROCOMPROBANTE.pdf")));
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPDF_25"), 1);
    reg.WriteInteger(QStringLiteral("PrnTipoCmpPrev_25"), 0);

    // What a voucher holds: its total, net and VAT, its lines and VAT rows.
    const auto importes = [](qint32 id) {
        // The three parts are joined into one text, so a single comparison covers a voucher, and
        // the note and the invoice can be held to the same value.
        return Filas(QStringLiteral("SELECT CAST(TotalFinal AS DECIMAL(14,2)), CAST(NetoGravado AS DECIMAL(14,2)), "
                                    "CAST(ImporteIVAFinal AS DECIMAL(14,2)) FROM ComprobantesCalc WHERE Id_Comp = %1")
                         .arg(id)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT Id_Articulo, CAST(Cantidad AS DECIMAL(10,2)), CAST(Precio AS "
                                    "DECIMAL(14,2)) FROM ComprobantesDetalles WHERE Id_Comprobante = %1 AND "
                                    "NOT(Estado = 22) ORDER BY Id_Venta")
                         .arg(id)) +
               QStringLiteral(" / ") +
               Filas(QStringLiteral("SELECT CAST(PorcIVA AS DECIMAL(5,2)), CAST(BaseImp AS DECIMAL(14,2)), "
                                    "CAST(ImporteIVA AS DECIMAL(14,2)) FROM ComprobantesTasasIva WHERE "
                                    "Id_Comprobante = %1 AND Estado = 20 ORDER BY PorcIVA")
                         .arg(id));
    };
    // The public prices are taken with their VAT: 3 cans at 34,500.50
    // (28,512.81 net, 85,538.43 at 21 %: 17,963.07 of VAT) and the mixer at
    // 489,990.00 (443,429.86 net at 10.5 %: 46,560.14), 593,491.50 in all.
    const QString esperado = QStringLiteral("593491.50|528968.29|64523.21 / 9951|3.00|28512.81; 9952|1.00|443429.86 / "
                                            "10.50|443429.86|46560.14; 21.00|85538.43|17963.07");

    // Automatico makes the note inside the invoice's finish; Base makes it beforehand in another
    // editor and brings it in.
    enum class Camino { Automatico, Base };
    struct Caso {
        const char* nombre;
        Camino camino;
    } casos[] = {{"the automatic delivery note", Camino::Automatico},
                 {"a delivery note loaded as the invoice's base", Camino::Base}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Taken before the note in both ways, so that the query for the note finds it wherever it
        // was made.
        const qint32 desde = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));
        seam.clear();
        Ventanas ventanas;
        // The note's form asks its note and its number of packages.
        ventanas.manejar[QStringLiteral("TFrmNotaDlg")] = [](QDialog* d) { Tecla(d, Qt::Key_F2); };
        // Accepts the number of packages as it is offered.
        ventanas.manejar[QStringLiteral("TFrmIntDlg")] = [](QDialog* d) { Tecla(d, Qt::Key_F2); };
        ventanas.manejar[QStringLiteral("TFrmCondicionesPagosABM")] = [](QDialog* d) {
            auto* f = qobject_cast<TFrmCondicionesPagosABM*>(d);
            for (int i = 0; i < f->Grilla->rowCount(); ++i) {
                f->Grilla->setCurrentCell(i, 0);
                if (f->Actual().Descripcion == QLatin1String("Contado"))
                    break;
            }
            Tecla(f->Grilla, Qt::Key_F2);
        };
        // Receives the window because one of the cases uses it on two editors in turn. Moving the
        // focus to the grid at the end starts the voucher.
        const auto cliente = [this](TFrmFacturador& w) {
            w.DBEditCodigoEmp->setFocus(Qt::OtherFocusReason);
            Escribe(&w, QStringLiteral("4100"));
            Tecla(Foco(&w), Qt::Key_Tab);
            w.DBGrdFact->setFocus(Qt::TabFocusReason);
        };
        // Linea's fatal assertions do not stop this function, so its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to end the test there.
        const auto lineas = [this] {
            Linea(QStringLiteral("LAT-EXT20"), QStringLiteral("3"));
            Linea(QStringLiteral("HORM-130"), QStringLiteral("1"));
            Tecla(Destino(), Qt::Key_Up);
        };

        if (c.camino == Camino::Base) {
            // The note typed in its own editor.
            TFrmFacturador& n = Abrir(TFRemitoArticulos);
            cliente(n);
            ASSERT_TRUE(n.ed.InicializoComp) << qPrintable(seam.steps().join(QLatin1Char('\n')));
            ASSERT_EQ(n.f.Cab.Tipo, 25);
            ASSERT_NO_FATAL_FAILURE(lineas());
            Tecla(Destino(), Qt::Key_F9);
            ASSERT_NE(n.ed.IdUltCompGenerado, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')));
            // The note's editor is closed before the invoice's is opened, because v holds one
            // window and Abrir is about to fill it again.
            n.close();
            v.reset();
            trv::FrmFacturador = nullptr;
        }
        // Taken after the typed note, so that what comes above it was made by the invoice's
        // editor. With the automatic note it equals desde.
        const qint32 antesFactura =
            Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes"));

        TFrmFacturador& w = Abrir();
        cliente(w);
        ASSERT_TRUE(w.ed.InicializoComp) << qPrintable(seam.steps().join(QLatin1Char('\n')));
        ASSERT_EQ(w.f.Cab.IdPtoVta, 5);
        if (c.camino == Camino::Automatico) {
            ASSERT_NO_FATAL_FAILURE(lineas());
        } else {
            // "Remitos": the customer's pending note, all its lines.
            const qint32 nota =
                Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes WHERE "
                                             "TipoComprobante = 25 AND Estado = 8 AND Id_Comprobante > %1")
                                  .arg(desde));
            ASSERT_NE(nota, 0);
            // Takes the place of the window where the user picks a voucher. The id is captured by
            // value because the function stays in the editor and is called later, on the click. If
            // the voucher cannot be read it answers nullopt.
            w.Ventanas.ElegirComprobante = [nota](const QString&, const SetOfTipoComprobante&,
                                                  const SetOfEstadoComprobante&,
                                                  qint32) -> std::optional<TRComprobante> {
                TRComprobante C;
                if (!GetRComprobante(nota, C))
                    return std::nullopt;
                return C;
            };
            w.Ventanas.ElegirLineas = [](const QString&, const TRComprobante&, bool,
                                         const SetOfTipoComprobante&) -> std::optional<QString> { return QString(); };
            ASSERT_TRUE(w.cxBtnRemitos->isEnabled());
            // The note is loaded within the click. Its customer and the focus in the grid are
            // checked next, because F9 is sent to the grid.
            w.cxBtnRemitos->click();
            ASSERT_EQ(w.f.Cab.IdEmpresa, 9901);
            ASSERT_TRUE(w.DBGrdFact->hasFocus());
        }
        // The same in both ways and equal to the public prices: 3 x 34,500.50 + 489,990.00. Taking
        // out the VAT and adding it back loses nothing: 85,538.43 + 17,963.07 = 103,501.50 and
        // 443,429.86 + 46,560.14 = 489,990.00.
        EXPECT_EQ(QString::number(w.f.Cab.TotalFinal, 'f', 2), QStringLiteral("593491.50"));
        ASSERT_TRUE(w.isActiveWindow());
        ASSERT_TRUE(w.cxBtnTerminar->isEnabled());
        // Forgets the steps taken so far, so that those printed by a failure below are the
        // finish's own.
        seam.clear();
        Tecla(Destino(), Qt::Key_F9);

        // In the second case this is the note typed at the start; if the finish had made another
        // one, this query would find that one and the invoice's note number would be compared with
        // it.
        const qint32 remito = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes "
                                                           "WHERE TipoComprobante = 25 AND Id_Comprobante > %1")
                                                .arg(desde));
        const qint32 factura = Valor<qint32>(QStringLiteral("SELECT IFNULL(MAX(Id_Comprobante), 0) FROM Comprobantes "
                                                            "WHERE TipoComprobante = 12 AND Id_Comprobante > %1")
                                                 .arg(antesFactura));
        ASSERT_NE(remito, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')))
                             << qPrintable(ventanas.abiertas.join(QLatin1Char('\n')));
        ASSERT_NE(factura, 0) << qPrintable(seam.steps().join(QLatin1Char('\n')));
        // The note is checked first: if it fails too, the prices went wrong when typed and not
        // when the note was invoiced.
        EXPECT_EQ(importes(remito), esperado);
        EXPECT_EQ(importes(factura), esperado);
        // The voucher's own total, kept in another table than the figures above, must agree for
        // both.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(Total AS DECIMAL(14,2)) FROM Comprobantes WHERE Id_Comprobante "
                                       "IN (%1, %2) ORDER BY Id_Comprobante")
                            .arg(remito)
                            .arg(factura)),
                  QStringLiteral("593491.50; 593491.50"));
        // The invoice made from the note: its number, and no second stock movement.
        EXPECT_EQ(Filas(QStringLiteral("SELECT NroRemito FROM ComprobantesCalc WHERE Id_Comp = %1").arg(factura)),
                  GetNroPtoVta(notas) + QStringLiteral("-") +
                      Valor<QString>(QStringLiteral("SELECT LPAD(NroComprobante, 8, '0') FROM Comprobantes WHERE "
                                                    "Id_Comprobante = %1")
                                         .arg(remito)));
        // The goods left with the note, so the invoice must have no movement in force of its own.
        EXPECT_EQ(
            Valor<qint64>(
                QStringLiteral("SELECT COUNT(*) FROM Stock WHERE Id_Comprobante = %1 AND Estado = 20").arg(factura)),
            0);
        w.close();
        v.reset();
        trv::FrmFacturador = nullptr;
    }
}
