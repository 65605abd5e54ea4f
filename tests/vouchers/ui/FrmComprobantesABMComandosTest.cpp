// The inspector's commands offscreen, as a user reaches them: an invoice
// opened from the voucher list and annulled with "Anular" (the cascade's
// rows annulled, the inspector closed with 1, the list still open); a
// collection annulled from its inspector reaching treasury's part; the
// "Documentos" tab uploading, downloading, opening and removing files in
// the test server's store; a command whose service is not set naming
// itself.
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// A company is created for each test, not once for the suite, because the tests annul vouchers and
// add documents that would change the starting point of the next one.
class FrmComprobantesABMComandosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmcomandos"), true);
        // The administrator may look at vouchers, annul and delete them.
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (1, 'admin', 6, NULL, 20), (1, 'admin', 29, NULL, 20), "
                                        "(1, 'admin', 12, NULL, 20)"));
        // The active user is global and may still hold the data of a previous test's company, so
        // it is emptied before connecting. User 1 is made active after the permissions above have
        // been inserted.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Drops whatever an earlier test left among the other subsystems' annulment steps, then
        // installs treasury's. The collection test depends on it for the withholding, the payment
        // rows and the current-account entry.
        SetAnulacionOtrosSubsistemas({});
        InstalarAnulacionCuentasCaja();
    }
    void TearDown() override
    {
        SetAnulacionOtrosSubsistemas({});
        // These files lie in the server's data folder, outside the test's schema, and are deleted
        // one by one. A file that the test has already removed just makes remove return false.
        for (const QString& f : m_archivos)
            QFile::remove(Servidor(f));
        LiberarDataModule();
    }
    // Reads through a second session, so the checks see what another connection sees and do not
    // depend on the state of the program's own one.
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    // Turns a name stored in the database into a path on disk by putting the server's data folder
    // in front, with a slash added if it lacks one. The files are handled directly, so the test
    // must run where that folder can be reached.
    QString Servidor(const QString& nombre)
    {
        QString datos = OtraSesion(schema).Valor(QStringLiteral("SELECT @@datadir")).toString();
        if (!datos.endsWith(QLatin1Char('/')))
            datos += QLatin1Char('/');
        return datos + nombre;
    }
    QString schema;
    // Names relative to the data folder, as the database stores them; TearDown turns them into
    // paths.
    QStringList m_archivos;
};

// Returns null when the dialog is of another class. ASSERT cannot be used in a function that
// returns a value, so callers test the pointer themselves before using it.
TFrmComprobantesABM* Inspector(QDialog* d)
{
    auto* f = qobject_cast<TFrmComprobantesABM*>(d);
    EXPECT_NE(f, nullptr);
    return f;
}

// Runs `interact` on the inspector once it is the active modal window.
void CuandoInspector(std::function<void(TFrmComprobantesABM*)> interact, QDialog* salvo)
{
    // The retry function is held by a shared pointer because the timers call it after
    // CuandoInspector has returned, and each attempt starts the next through it.
    auto intento = std::make_shared<std::function<void(int)>>();
    *intento = [=](int n) {
        // The first attempt runs as soon as the event loop is free, the following ones 10 ms apart
        // up to attempt 500. That gives the window about 5 seconds to appear before the test is
        // marked as failed.
        QTimer::singleShot(n == 0 ? 0 : 10, [=] {
            auto* w = qobject_cast<TFrmComprobantesABM*>(QApplication::activeModalWidget());
            if (w && w != salvo && w->isVisible())
                interact(w);
            else if (n < 500)
                (*intento)(n + 1);
            else
                ADD_FAILURE() << "the inspector did not open";
        });
    };
    (*intento)(0);
}

} // namespace

TEST_F(FrmComprobantesABMComandosTest, AnInvoiceOpenedFromTheListIsAnnulledAndTheInspectorClosesWithOne)
{
    ScriptedSeam seam;
    // A value the inspector does not return here, so a window that never finished can be told from
    // one closed with 1.
    int resultado = -1;
    // The steps are registered first, because PrendeFrmComprobantesMuestra further down does not
    // return until the window has been closed. Capturing by reference works for the same reason:
    // the locals are still alive.
    AlAbrir([&](QDialog* d) {
        auto* lista = qobject_cast<TFrmComprobantesMuestra*>(d);
        ASSERT_NE(lista, nullptr);
        int fila = -1;
        for (int i = 0; i < lista->Filas().size(); ++i)
            if (lista->Filas()[i].IdComprobante == 14)
                fila = i;
        ASSERT_GE(fila, 0);
        lista->Grilla->setCurrentCell(fila, TFrmComprobantesMuestra::cFecha);
        // Has to be armed before the double click, which opens the inspector in a modal loop of
        // its own. The timers run inside that loop; code after the emit waits until the inspector
        // is closed.
        CuandoInspector(
            [&](TFrmComprobantesABM* i) {
                EXPECT_EQ(i->Comprobante().Cab.IdComprobante, 14);
                QPushButton* anular = i->Boton(QStringLiteral("Anular"));
                ASSERT_TRUE(anular->isEnabled());
                // Connected before the click, since a successful annulment closes the inspector
                // within that click and the signal would be missed.
                QObject::connect(i, &QDialog::finished, [&resultado](int r) { resultado = r; });
                anular->click(); // every question answered with its first button: Yes
                // If the annulment did not close the window, Escape does, so the test ends with a
                // failed check and does not hang in the modal loop.
                if (i->isVisible())
                    Tecla(Foco(i), Qt::Key_Escape);
            },
            d);
        emit lista->Grilla->cellDoubleClicked(fila, TFrmComprobantesMuestra::cFecha);
        Tecla(Foco(d), Qt::Key_Escape);
    });
    TRComprobante c;
    PrendeFrmComprobantesMuestra(QString(), false, false, 1, {}, {}, c);
    EXPECT_EQ(resultado, 1);
    // State 3 is "Anulado". For the dependent rows below, 22 is accepted as well, and the count is
    // of rows left in some other state, which must be 0.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 14")), "3");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ComprobantesTasasIva WHERE Id_Comprobante = 14 "
                                   "AND Estado NOT IN (3, 22)")),
              "0");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = 14 AND Estado NOT IN (3, 22)")),
              "0");
    // The register of open inspectors must be back at zero, showing that closing through the
    // annulment frees its entry too.
    EXPECT_EQ(InspectoresAbiertos().Ocupados(), 0);
}

TEST_F(FrmComprobantesABMComandosTest, ACollectionAnnulledFromItsInspectorReachesTreasury)
{
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Boton(QStringLiteral("Anular"))->isEnabled());
        f->Boton(QStringLiteral("Anular"))->click();
        if (f->isVisible())
            Tecla(Foco(d), Qt::Key_Escape);
    });
    // Opened directly by id, without the list, so the dialog's result is the return value: 1 after
    // the annulment, as in the list test.
    EXPECT_EQ(PrendeFrmComprobantesABMxId(55), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 55")), "3");
    // The withholding the collection carried, its payment rows and its
    // current-account entry: treasury's part of the annulment.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 56")), "3");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = 55 "
                                   "AND Estado NOT IN (3, 22)")),
              "0");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM CCEmpre WHERE Id_Comprobante = 55 AND Estado NOT IN (3, 22)")),
              "0");
}

TEST_F(FrmComprobantesABMComandosTest, AnUnsetServiceNamesItsCommandAndARefusedPermissionWritesNothing)
{
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        // The fixture installs no service for this command, so clicking it gives one message with
        // the command's name. The buttons are looked up by their full caption, including the & of
        // the shortcut.
        f->Boton(QStringLiteral("Expedición"))->click();
        // No permission 4 for the administrator here.
        f->Boton(QStringLiteral("Cambiar &Saldo"))->click();
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(2), 1);
    // Two messages, one for each click. State and balance are joined into one text below, so a
    // single comparison shows that neither was written.
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages()[0], TextoComandoNoDisponible(QStringLiteral("Expedición")));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Estado, Saldo) FROM Comprobantes WHERE Id_Comprobante = 2")),
              "2|970300");
}

TEST_F(FrmComprobantesABMComandosTest, DocumentsAreUploadedDownloadedOpenedAndRemovedThroughTheTab)
{
    // The accountant keeps documents of purchase vouchers.
    SetUsuarioActivoById(3);
    QTemporaryDir dir;
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x07') + QByteArray("\n%%EOF\n");
    const QString origen = dir.filePath(QStringLiteral("a.pdf"));
    {
        // The inner block closes the file before the upload, so its 3016 bytes (9 + 3000 + 7) are
        // on disk when the program reads them.
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
    }
    const QString copia = dir.filePath(QStringLiteral("bajada.pdf"));
    ScriptedSeam seam;
    // Filled inside the dialog with the name the program chose on the server, then used for
    // deleting the file, for the expected messages and for the cleanup.
    QString servidor;
    AlAbrir([&](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->TabVisible(QStringLiteral("Documentos")));
        const int tab = f->Tabs->indexOf(f->TabDocumentos);
        EXPECT_EQ(f->Tabs->tabText(tab), "Documentos (0)");
        EXPECT_FALSE(f->BotonDocs(QStringLiteral("Abrir"))->isEnabled());

        // A file the workstation cannot read: told, nothing written.
        seam.answerFile(dir.filePath(QStringLiteral("no-existe.pdf")));
        f->BotonDocs(QStringLiteral("Subir"))->click();
        EXPECT_EQ(f->LstDocumentos->count(), 0);

        // Sets the answer of the file dialog, so it must come before the click that opens that
        // dialog.
        seam.answerFile(origen);
        f->BotonDocs(QStringLiteral("Subir"))->click();
        ASSERT_EQ(f->LstDocumentos->count(), 1);
        EXPECT_EQ(f->LstDocumentos->item(0)->text(), "a.pdf");
        EXPECT_EQ(f->Tabs->tabText(tab), "Documentos (1)");
        EXPECT_TRUE(f->BotonDocs(QStringLiteral("Abrir"))->isEnabled());
        servidor = f->Documentos()[0].FileNameServer;

        seam.answerFile(copia);
        // The download goes to the chosen path and is compared with the original after the dialog
        // closes; opening makes its own copy in the private folder.
        f->BotonDocs(QStringLiteral("Descargar"))->click();
        f->BotonDocs(QStringLiteral("Abrir"))->click();

        // The server file removed: told, no copy opened.
        QFile::remove(Servidor(servidor));
        f->BotonDocs(QStringLiteral("Abrir"))->click();
        f->BotonDocs(QStringLiteral("Descargar"))->click();

        // Removing the document works although its server file is already gone; the list and the
        // count in the tab's caption go back to 0.
        f->BotonDocs(QStringLiteral("&Eliminar"))->click(); // Yes
        EXPECT_EQ(f->LstDocumentos->count(), 0);
        EXPECT_EQ(f->Tabs->tabText(tab), "Documentos (0)");
        f->BotonDocs(QStringLiteral("&Scanear"))->click();
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(32), 1);
    m_archivos << servidor;
    // The stored name holds the voucher's id padded to ten digits: 32 becomes 0000000032.
    EXPECT_TRUE(servidor.startsWith(QStringLiteral("_DBsFiles/1Comp_0000000032@"))) << servidor.toStdString();
    QFile bajada(copia);
    ASSERT_TRUE(bajada.open(QIODevice::ReadOnly));
    EXPECT_EQ(bajada.readAll(), pdf);

    QStringList abiertos;
    QStringList mensajes;
    for (const SeamEvent& e : seam.events()) {
        if (e.what == QStringLiteral("openDocument"))
            abiertos << e.text;
        if (e.what == QStringLiteral("message"))
            mensajes << e.text;
    }
    // Just one opening although "Abrir" was clicked twice: the second click came after the server
    // file was deleted and ended in a message.
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos[0], QDir(CarpetaPrivadaDocumentos()).filePath(QStringLiteral("a.pdf")));
    // In order of the clicks: the unreadable local file, "Abrir" and "Descargar" without the
    // server file, the question before removing, and the missing scanner. Questions are recorded
    // as messages too, which is why there are five.
    ASSERT_EQ(mensajes.size(), 5) << mensajes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensajes[0].startsWith(QStringLiteral("No se puede leer el archivo : "))) << mensajes[0].toStdString();
    EXPECT_EQ(mensajes[1], kErrArchivoServidorIlegible + servidor);
    EXPECT_EQ(mensajes[2], kErrArchivoServidorIlegible + servidor);
    EXPECT_EQ(mensajes[3], kConfirmaEliminarDoc);
    EXPECT_EQ(mensajes[4], kSinEscaner);
    // Removing a document keeps its row and sets the state to 22; nothing is deleted from the
    // table.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MIN(Estado)) FROM ComprobantesDocs")), "1|22");
}

TEST_F(FrmComprobantesABMComandosTest, AStoredNameThatClimbsOutOpensInsideThePrivateFolder)
{
    SetUsuarioActivoById(3);
    // A row written by another program, whose name climbs out of its folder.
    const QString nombre = QStringLiteral("_DBsFiles/1Comp_0000000032@4.txt");
    // INTO DUMPFILE writes the bytes without a line end, and a relative name is taken from the
    // server's data folder. MySQL refuses to overwrite an existing file, so the cleanup registered
    // next is needed for the test to run again.
    Conexion().exec(QStringLiteral("SELECT 'contenido' INTO DUMPFILE '") + nombre + QStringLiteral("'"));
    m_archivos << nombre;
    OtraSesion(schema).Exec(QStringLiteral("INSERT INTO ComprobantesDocs (Id_Comprobante, FileName, FileNameServer, "
                                           "Id_Usuario) VALUES (32, '../../x', '") +
                            nombre + QStringLiteral("', 3)"));
    ScriptedSeam seam;
    AlAbrir([](QDialog* d) {
        TFrmComprobantesABM* f = Inspector(d);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->LstDocumentos->count(), 1);
        f->BotonDocs(QStringLiteral("Abrir"))->click();
        f->BotonDocs(QStringLiteral("Abrir"))->click(); // again: the earlier copy is overwritten
        Tecla(Foco(d), Qt::Key_F2);
    });
    EXPECT_EQ(PrendeFrmComprobantesABMxId(32), 1);
    // Just the last part of the stored name is used: "../../x" opens as "x" inside the private
    // folder.
    const QString esperado = QDir(CarpetaPrivadaDocumentos()).filePath(QStringLiteral("x"));
    QStringList abiertos;
    for (const SeamEvent& e : seam.events())
        if (e.what == QStringLiteral("openDocument"))
            abiertos << e.text;
    EXPECT_EQ(abiertos, (QStringList{esperado, esperado}));
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Exactly one copy of the text, although the document was opened twice, so the second opening
    // replaced the file and did not append to it.
    EXPECT_EQ(f.readAll(), QByteArray("contenido"));
    EXPECT_FALSE(QFileInfo(esperado).isExecutable());
    // The private folder is not part of a temporary directory of this test, so the copy is deleted
    // by hand. QFile closes the file itself before removing it.
    f.remove();
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('|')).toStdString();
}
