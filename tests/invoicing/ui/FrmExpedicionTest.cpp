// The dispatch windows offscreen on the real server: the inspector's
// "Expedición" opening the demo delivery note's history (and nothing for a
// voucher without dispatch record), a stage opened from the history, the
// demo chain walked through its windows (packages with their confirmation,
// photos taken in by the timer-driven intake, a refused confirmation), the
// intake's empty folder and cancel, and the pick-up at the depot.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/ui/FrmDlgBase.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/UiKeys.h"
#include "invoicing/Expedicion.h"
#include "invoicing/ui/FrmExpedicion.h"
#include "invoicing/ui/ProveedorFacturacion.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// Walks a delivery note through its dispatch stages, window by window, and compares what the
// windows show with the stage rows they leave in the database. A dispatch record holds a row per
// stage reached; confirming a stage puts its row in state 9 and adds the next one in state 5. The
// windows are modal, so a handler is registered before the action that opens its window, and
// handlers nest when one window opens another. Pictures reach the intake as files dropped in a
// folder named in the program's ini, which a timer looks through.
constexpr qint32 kRemitoDemo = 20;

class FrmExpedicion : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("frmexpedicion"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        InstalarFacturacionUi();
        InicIni();
    }
    void TearDown() override
    {
        // Faults go first, so that one a test did not use up cannot hit the steps below or the
        // next test.
        QuitarFallasInyectadas();
        LiberarIni();
        LiberarDataModule();
    }
    // A missing voucher fails the expectation and yields an empty command, so the test goes on
    // without reading an empty optional.
    static TComprobanteComando Comp(qint32 id)
    {
        const std::optional<TComprobanteInspector> c = LeerComprobanteInspector(id);
        EXPECT_TRUE(c.has_value());
        return c ? ComprobanteComando(*c) : TComprobanteComando{};
    }
    // Sets the folder the intake watches; a test that skips this call sees the window refuse to
    // take pictures.
    void Carpeta(const QString& c) { IniFile(NombreINI()).WriteString(SeccionIniSistema(), kIniExpedicionImgDir, c); }
    // Starts a fresh dispatch record for the demo note, with stage 1 open, and returns the id that
    // the stage windows and Estados() work on.
    static qint64 NuevoRegistro()
    {
        TRComprobante c;
        EXPECT_TRUE(GetRComprobante(kRemitoDemo, c));
        return InicExpedicionComprobante(c);
    }
    // Gives the stages as id:state pairs in the order they were created. "1:9,2:5" reads as stage
    // 1 confirmed and stage 2 open.
    static QString Estados(qint64 idExpComp)
    {
        return Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_EstadoExp, ':', Estado) ORDER BY "
                                             "Id_ExpCompEstados) FROM ExpedicionComprobantesEstadosExp WHERE "
                                             "Id_ExpComp = %1")
                                  .arg(idExpComp));
    }
    TempProgramFolder programa;
    QString schema;
    ScriptedSeam seam;
};

// Lets the window's events and timers run until the condition holds (at
// most five seconds).
bool Esperar(const std::function<bool()>& cond)
{
    QDeadlineTimer fin(5000);
    while (!cond() && !fin.hasExpired()) {
        // The intake timer can fire only while events are processed, so a plain sleep would wait
        // in vain.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Asked once more, since the condition may have become true in the last pass before the
    // deadline.
    return cond();
}

// Writes 204 bytes: a JPEG start and 200 fillers holding n, which makes the files differ. The file
// closes on return, before events run again, so the intake does not see it half written.
void EscribirJpeg(const QString& carpeta, const QString& nombre, int n)
{
    QFile f(QDir(carpeta).filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(200, char(n)));
}

// Runs the work and fails when a modal window opens meanwhile.
void NadaAbre(const std::function<void()>& trabajo)
{
    QTimer t;
    // With interval 0 the timer fires as soon as an event loop runs, including the one a modal
    // window starts inside trabajo().
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a window opened: " << d->windowTitle().toStdString();
            // Closing the window lets trabajo() return; without it the test would hang on the
            // unexpected dialog.
            d->done(0);
        }
    });
    t.start();
    trabajo();
    // Gives the timer a turn if trabajo() ran no event loop of its own.
    QApplication::processEvents();
}

} // namespace

TEST_F(FrmExpedicion, TheInspectorOpensTheHistoryAndAStageFromIt)
{
    // Set by the inner handler, so the test notices if the double click opens nothing.
    bool estadoAbierto = false;
    AlAbrir([&](QDialog* d) {
        auto* h = qobject_cast<TFrmExpedicionComprobante*>(d);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->windowTitle().startsWith(QStringLiteral("Estado de Expedición del Comprobante : ")));
        ASSERT_EQ(h->Grid->rowCount(), 1);
        EXPECT_EQ(h->Grid->item(0, 0)->text(), QStringLiteral("Preparación"));
        EXPECT_EQ(h->Grid->item(0, 1)->text(), QStringLiteral("30/11/2026 10:20"));
        EXPECT_EQ(h->Grid->item(0, 2)->text(), QString());
        EXPECT_FALSE(h->Grid->item(0, 4)->text().isEmpty());
        EXPECT_FALSE(h->LblVacio->isVisible());
        AlAbrir([&](QDialog* e) {
            auto* s = qobject_cast<TFrmExpedicionEstado*>(e);
            ASSERT_NE(s, nullptr);
            estadoAbierto = true;
            EXPECT_EQ(s->BtnConfirmar->text(), QStringLiteral("Confirrmar Estado : PREPARACIÓN"));
            // What a stage window offers depends on the stage: this one has neither packages nor
            // pick-up, while stage 2 shows packages and a later test turns the pick-up on in
            // ExpedicionEstados.
            EXPECT_FALSE(s->GrpBultos->isVisible());
            EXPECT_FALSE(s->BtnRetira->isVisible());
            s->BtnSalir->click();
        });
        emit h->Grid->cellDoubleClicked(0, 0);
        h->BtnSalir->click();
    });
    const TResultadoComando r = ComandoExpedicion(Comp(kRemitoDemo));
    EXPECT_TRUE(r.TextosMensajes().isEmpty());
    EXPECT_TRUE(estadoAbierto);

    // The delivery note of 3 November has no dispatch record: nothing opens.
    NadaAbre([&] { ComandoExpedicion(Comp(19)); });
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FrmExpedicion, TheDemoChainIsWalkedWithPackagesAndPhotos)
{
    QTemporaryDir dir;
    Carpeta(dir.path());
    const qint64 id = NuevoRegistro();

    // The first stage asks nothing: confirmed at once. A refused insert of
    // the next stage is told and leaves it open.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ExpedicionComprobantesEstadosExp"));
    AlAbrir([](QDialog* d) {
        auto* s = qobject_cast<TFrmExpedicionEstado*>(d);
        s->BtnConfirmar->click();
        EXPECT_TRUE(s->isVisible());
        s->BtnSalir->click();
    });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 1);
    EXPECT_EQ(seam.messages().size(), 1);
    // Stage 1 stays in state 5: its closing is not kept when the next stage cannot be added.
    EXPECT_EQ(Estados(id), QStringLiteral("1:5"));
    AlAbrir([](QDialog* d) { qobject_cast<TFrmExpedicionEstado*>(d)->BtnConfirmar->click(); });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 1);
    EXPECT_EQ(Estados(id), QStringLiteral("1:9,2:5"));

    seam.clear();
    AlAbrir([&](QDialog* d) {
        auto* s = qobject_cast<TFrmExpedicionEstado*>(d);
        EXPECT_TRUE(s->GrpBultos->isVisible());
        EXPECT_TRUE(s->GrpImagenes->isVisible());
        EXPECT_FALSE(s->GrpDocumentos->isVisible());
        // Refused for lack of packages, which are checked before the photos, as the order of the
        // messages shows.
        s->BtnConfirmar->click();
        // Packages: 0 refused; 3 refused at the key; 3 confirmed.
        s->SpnBultos->setValue(5);
        // QSpinBox signals a change only for a different value, so passing through 5 makes the 0 a
        // real change.
        s->SpnBultos->setValue(0);
        s->BtnBultos->click();
        s->SpnBultos->setValue(3);
        EXPECT_TRUE(s->BtnBultos->isEnabled());
        seam.answerMessage(mrCancel);
        s->BtnBultos->click();
        // Declining puts the box back to 0 and leaves the stage row unticked, so 3 has to be
        // entered again.
        EXPECT_EQ(s->SpnBultos->value(), 0);
        EXPECT_FALSE(s->Fila().ChkBultos);
        s->SpnBultos->setValue(3);
        // No answer is queued here, and the seam's default counts as a yes.
        s->BtnBultos->click();
        EXPECT_TRUE(s->ChkBultos->isChecked());
        // With the packages settled, this attempt stops at the missing photos.
        s->BtnConfirmar->click();

        // Three photos dropped one after another.
        QStringList cuentas;
        AlAbrir([&](QDialog* i) {
            auto* f = qobject_cast<TFrmExpedicionImagenes*>(i);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Esperando Imagenes..."));
            // Shortened to 20 ms so that waiting for a dropped file stays brief.
            f->Timer->setInterval(20);
            for (int n = 1; n <= 3; ++n) {
                EscribirJpeg(dir.path(), QStringLiteral("foto%1.jpg").arg(n), n);
                // Both markers take n, so photo 2 is expected as "2 de 2": the intake moves to the
                // newest picture.
                const QString esperado = QStringLiteral("%1 de %1").arg(n);
                EXPECT_TRUE(Esperar([&] { return f->LblCantidad->text() == esperado; }))
                    << f->LblCantidad->text().toStdString();
                cuentas << f->LblCantidad->text();
            }
            f->BtnPrimero->click();
            EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("1 de 3"));
            // Saving stores the three pictures even though the first is the one on show.
            f->BtnGuardar->click();
        });
        s->BtnImgAgregar->click();
        EXPECT_EQ(cuentas, (QStringList{QStringLiteral("1 de 1"), QStringLiteral("2 de 2"), QStringLiteral("3 de 3")}));
        EXPECT_TRUE(s->ChkImagenes->isChecked());
        ASSERT_EQ(s->LstImagenes->count(), 3);
        EXPECT_EQ(s->LstImagenes->item(2)->text(), QStringLiteral("Img3.jpg"));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        // Viewed through the seam, from the private folder.
        s->LstImagenes->setCurrentRow(1);
        s->BtnImgVer->click();
        s->BtnConfirmar->click();
    });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 2);
    EXPECT_EQ(seam.messages(),
              (QStringList{QStringLiteral("Falta indicar la cantidad de bultos del envio."),
                           QStringLiteral("Indique una cantidad de bultos válida."),
                           QStringLiteral("Confirma que son 3 bultos"), QStringLiteral("Confirma que son 3 bultos"),
                           QStringLiteral("Falta incorporar la/s Imagenes del envio.")}));
    QString abierto;
    for (const SeamEvent& e : seam.events())
        if (e.what == QStringLiteral("openDocument"))
            abierto = e.text;
    EXPECT_TRUE(abierto.endsWith(QStringLiteral("_Img2.jpg"))) << abierto.toStdString();
    EXPECT_EQ(Estados(id), QStringLiteral("1:9,2:9,3:5"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(Bultos, '|', ChkBultos, '|', ChkImagenes) FROM "
                                            "ExpedicionComprobantesEstadosExp WHERE Id_ExpComp = %1 AND "
                                            "Id_EstadoExp = 2")
                                 .arg(id)),
              QStringLiteral("3|1|1"));
}

TEST_F(FrmExpedicion, TheIntakeWithoutFolderEmptyOrCancelledStoresNothing)
{
    // Turning the scan on for stage 1 lets the test use the first window without walking to a
    // later stage.
    Conexion().exec(QStringLiteral("UPDATE ExpedicionEstados SET UsaScanDocumento = 1 WHERE Id_EstadoExp = 1"));
    const qint64 id = NuevoRegistro();

    // No folder set.
    AlAbrir([](QDialog* d) {
        auto* s = qobject_cast<TFrmExpedicionEstado*>(d);
        EXPECT_TRUE(s->GrpDocumentos->isVisible());
        s->BtnDocAgregar->click();
        s->BtnSalir->click();
    });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 1);
    EXPECT_EQ(seam.messages(),
              QStringList{QStringLiteral("No se ha establecido una carpeta para recibir las Imagenes.")});

    QTemporaryDir dir;
    Carpeta(dir.path());
    seam.clear();
    AlAbrir([&](QDialog* d) {
        auto* s = qobject_cast<TFrmExpedicionEstado*>(d);
        // An empty folder saved: nothing stored, the flag stays off.
        AlAbrir([&](QDialog* i) {
            auto* f = qobject_cast<TFrmExpedicionImagenes*>(i);
            EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("Sin Imagenes en ") + dir.path() + QLatin1Char('/'));
            f->BtnGuardar->click();
        });
        s->BtnDocAgregar->click();
        EXPECT_FALSE(s->ChkScanDocumentoExpreso->isChecked());
        // Cancelled with Yes: the pictures are deleted, nothing stored.
        EscribirJpeg(dir.path(), QStringLiteral("remito.JPG"), 1);
        AlAbrir([&](QDialog* i) {
            auto* f = qobject_cast<TFrmExpedicionImagenes*>(i);
            EXPECT_EQ(f->LblCantidad->text(), QStringLiteral("1 de 1"));
            // The answers are queued click by click: No returns to the intake, Yes deletes the
            // file and closes the window.
            seam.answerMessage(mrNo);
            f->BtnCancelar->click();
            EXPECT_TRUE(f->isVisible());
            seam.answerMessage(mrYes);
            f->BtnCancelar->click();
        });
        s->BtnDocAgregar->click();
        EXPECT_EQ(s->LstDocumentos->count(), 0);
        s->BtnSalir->click();
    });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 1);
    EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("Eliminar las imagenes temporales.?"),
                                            QStringLiteral("Eliminar las imagenes temporales.?")}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ExpedicionComprobantesEstadosExp_Imagenes")), 0);
    EXPECT_FALSE(Valor<bool>(QStringLiteral("SELECT ChkScanDocumentoExpreso FROM ExpedicionComprobantesEstadosExp "
                                            "WHERE Id_ExpComp = %1")
                                 .arg(id)));
}

TEST_F(FrmExpedicion, ThePickUpAsksTheSignedNoteAndTheSameCustomer)
{
    Conexion().exec(QStringLiteral("UPDATE ExpedicionEstados SET PermiteRetirarPorCliente = 1 WHERE Id_EstadoExp = 1"));
    const qint64 id = NuevoRegistro();
    // The pick-up asks for the signed note, so its flag is set directly instead of taking in a
    // scan.
    Conexion().exec(QStringLiteral("UPDATE ExpedicionComprobantesEstadosExp SET ChkScanDocumentoExpreso = 1, "
                                   "Comentario = 'En depósito' WHERE Id_ExpComp = %1")
                        .arg(id));
    DobleEntidades entidades;
    // Company 1 is refused as not being the operation's customer, and the picker is opened again
    // for 40. Once the list is empty the double cancels, so a window that kept asking would not be
    // handed companies for ever.
    QList<qint32> elegidos{1, 40};
    QStringList titulos;
    entidades.PrendeFrmEmpresasCodigo = [&](const QString& t, TREmpresa& e, bool, const SetOfClasesEmpresas& c) {
        titulos << t;
        EXPECT_TRUE(c.test(size_t('C')) && c.test(size_t('R')) && c.test(size_t('V')));
        if (elegidos.isEmpty())
            return int(mrCancel);
        e.IdEmpresa = elegidos.takeFirst();
        e.Codigo = QString::number(e.IdEmpresa);
        e.Clase = e.IdEmpresa == 40 ? 'R' : 'C';
        return int(mrOk);
    };
    AlAbrir([](QDialog* d) {
        auto* s = qobject_cast<TFrmExpedicionEstado*>(d);
        EXPECT_TRUE(s->BtnRetira->isVisible());
        EXPECT_TRUE(s->GrpDocumentos->isVisible());
        // The comment dialog cancelled keeps the stored comment.
        AlAbrir([](QDialog* m) {
            auto* dm = qobject_cast<TFrmMemoDlg*>(m);
            ASSERT_NE(dm, nullptr);
            EXPECT_EQ(dm->MNota->toPlainText(), QStringLiteral("En depósito"));
            dm->cxBtnCancelar->click();
        });
        // The picker twice and then the comment dialog run inside this click, and the stage window
        // closes without a further one.
        s->BtnRetira->click();
    });
    PrendeFrmExpedicionEstado(kRemitoDemo, id, 1);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Seleccione Cliente o Transporte"),
                                    QStringLiteral("Seleccione Cliente o Transporte")}));
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("1, no es el mismo cliente de la operación.")});
    // The pick-up jumps from stage 1 to stage 4, where a confirmation would go to stage 2.
    EXPECT_EQ(Estados(id), QStringLiteral("1:9,4:5"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(Id_EmpRetira, '|', Comentario) FROM "
                                            "ExpedicionComprobantesEstadosExp WHERE Id_ExpComp = %1 AND "
                                            "Id_EstadoExp = 1")
                                 .arg(id)),
              QStringLiteral("40|En depósito"));
}
