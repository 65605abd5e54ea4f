// "Mensaje Empresa" on the real server with a recording port of the test's
// own: text messages kept and accepted, recordings stored as WAVE files and
// played from the stored bytes, the limit, the viewer, the print.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/EmpresasMensajes.h"
#include "entities/MensajesAudio.h"
#include "entities/ui/FrmEmpresaMensaje.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSemillas{
    QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
    QStringLiteral("db/demo/200-empresas.sql"), QStringLiteral("db/demo/870-empresas-mensajes-comisiones.sql")};

// Records the samples it is given and keeps what it is asked to play.
class PuertoDePrueba final : public TPuertoAudio {
public:
    // Stands in for the sound device: what it "records" is fixed here, so a test knows in advance
    // which samples have to end up in the database.
    explicit PuertoDePrueba(QByteArray muestras) : m_muestras(std::move(muestras)) {}
    bool IniciarGrabacion() override
    {
        ++grabaciones;
        return true;
    }
    // The same samples come back however long the recording lasted; elapsed time is a matter of
    // the window's clock alone.
    QByteArray DetenerGrabacion() override { return m_muestras; }
    bool Reproducir(const TAudioPcm& Pcm) override
    {
        // Keeps the samples of each playback in order, so a test can check both what was played
        // and that nothing was.
        reproducidos << Pcm.Muestras;
        return true;
    }
    int grabaciones = 0;
    QList<QByteArray> reproducidos;

private:
    QByteArray m_muestras;
};

// Reads the company from the database, so the module must be connected already. If the id is not
// found the test fails and an unfilled record is returned.
TREmpresa Empresa(qint32 id)
{
    TREmpresa e;
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e)) << id;
    return e;
}

qint64 Contar(const QString& sql) { return Valor<qint64>(sql); }

} // namespace

class FrmMensaje : public ::testing::Test {
protected:
    // The schema is shared, so messages written by one test are still there for the next. That is
    // why the tests that store something each work on a company of their own: 2, 4, 5, 7 and 11.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("frmmsj"), false, kSemillas); }
    void SetUp() override
    {
        // The active user is global and would otherwise carry over from an earlier test. It is
        // emptied first and loaded only after connecting, because user 1 is looked up in the
        // database.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        // One test replaces this global hook, so the original is kept to be put back afterwards.
        previsualizar = PrevisualizarMensajesEmpresa;
    }
    void TearDown() override
    {
        // Leaves the next test without a port, which the test for a missing device relies on: it
        // installs none itself.
        SetPuertoAudio(nullptr);
        // The replacement refers to local variables of its test, so it must not stay installed
        // once that test has ended.
        PrevisualizarMensajesEmpresa = previsualizar;
        LiberarDataModule();
    }
    PuertoDePrueba& Puerto(const QByteArray& muestras)
    {
        auto p = std::make_unique<PuertoDePrueba>(muestras);
        // The reference is taken before the pointer is moved, as the pointer is empty afterwards.
        // The port now belongs to the entity layer, and the reference holds only while that port
        // stays installed.
        PuertoDePrueba& r = *p;
        SetPuertoAudio(std::move(p));
        return r;
    }
    static QString schema;
    ScriptedSeam seam;
    std::function<void(const QList<TMensajeImpreso>&, QWidget*)> previsualizar;
};
QString FrmMensaje::schema;

TEST_F(FrmMensaje, TextMessagesAreBrowsedAddedAndAcceptedInStateTwenty)
{
    // The window is built directly and never run as a modal dialog, so the test can send keys and
    // look at its state step by step. Preparar has to come first, as it loads the messages and
    // sets up the buttons.
    TFrmEmpresaMensaje f(Empresa(2), TFrmEmpresaMensaje::TModo::ABM);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ABM Mensajes de la Empresa \"2 - CORRALON EL PROGRESO S.A.\""));
    f.Preparar();
    EXPECT_EQ(f.GrpMensaje->title(), QStringLiteral("Mensaje 1 de 1 - 05-10-2026"));
    EXPECT_FALSE(f.MemMensaje->isEnabled());
    EXPECT_TRUE(f.BtnNuevo->isEnabled());
    EXPECT_FALSE(f.BtnGuardar->isEnabled());
    // A new one: typed, saved with F2 kept in state 20.
    Tecla(&f, Qt::Key_Insert);
    EXPECT_EQ(f.GrpMensaje->title(), QStringLiteral("Mensajes Nuevo"));
    EXPECT_TRUE(f.MemMensaje->isEnabled());
    EXPECT_FALSE(f.BtnNuevo->isEnabled());
    EXPECT_TRUE(f.BtnGuardar->isEnabled());
    f.MemMensaje->setPlainText(QStringLiteral("Solicitar remito conformado."));
    // While a message is being typed F2 stores it and stays in the window; it neither closes nor
    // asks.
    Tecla(&f, Qt::Key_F2);
    EXPECT_EQ(f.EstadoTexto(), TFrmEmpresaMensaje::TEstadoTexto::Navegando);
    // Only the start is compared because the rest of the title is the date of the new message.
    EXPECT_TRUE(f.GrpMensaje->title().startsWith(QStringLiteral("Mensaje 2 de 2 - ")));
    // Another one accepted with "&Aceptar [F2]": "Guardar Mensaje?" yes.
    f.BtnNuevo->click();
    f.MemMensaje->setPlainText(QStringLiteral("Cuenta corriente suspendida hasta nuevo aviso."));
    // Accepting with a message still open asks first; yes stores it and then closes.
    seam.answerMessage(mrYes);
    f.BtnAceptar->click();
    EXPECT_EQ(f.result(), int(mrOk));
    // One question in the whole test, which also proves that F2 saved the earlier message without
    // asking.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Guardar Mensaje?")});
    // Counts both texts, the one saved with F2 and the one saved on accepting, and requires state
    // 20 for each.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Mensajes WHERE Id_Empresa = 2 AND Estado = 20 "
                                    "AND Mensaje IN ('Solicitar remito conformado.', "
                                    "'Cuenta corriente suspendida hasta nuevo aviso.')")),
              2);
}

TEST_F(FrmMensaje, AcceptWithoutPermissionFourteenSavesNothing)
{
    SetUsuarioActivoById(2); // mlopez has no permission 14
    TFrmEmpresaMensaje f(Empresa(4), TFrmEmpresaMensaje::TModo::ABM);
    f.Preparar();
    EXPECT_EQ(f.GrpMensaje->title(), QStringLiteral("Sin mensajes"));
    f.Nuevo();
    f.MemMensaje->setPlainText(QStringLiteral("Nota sin permiso"));
    seam.answerMessage(mrYes);
    f.Aceptar();
    // Two messages: the question whether to save, and then the refusal.
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.lastMessage().contains(QStringLiteral("no posee permisos")));
    EXPECT_EQ(f.EstadoTexto(), TFrmEmpresaMensaje::TEstadoTexto::Agregando); // the text is still there
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Mensajes WHERE Id_Empresa = 4")), 0);
    // Answering no abandons it and closes.
    seam.answerMessage(mrNo);
    f.Aceptar();
    EXPECT_EQ(f.result(), int(mrOk));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Mensajes WHERE Id_Empresa = 4")), 0);
}

TEST_F(FrmMensaje, RecordingReachesTheLimitIsStoredAndPlaysTheStoredBytes)
{
    // Ten samples on both sides of the midpoint, all but the first different from silence, so they
    // cannot be confused with the base recording.
    const QByteArray muestras = QByteArray::fromHex("808182838485867f7e7d");
    // The port goes in before the window is created, so a device is there when recording starts.
    PuertoDePrueba& puerto = Puerto(muestras);
    const TREmpresa e = Empresa(5);
    QString carpeta;
    {
        // The window lives in a block of its own because its destruction is part of the test: the
        // recordings folder is checked after it.
        TFrmEmpresaMensaje f(e, TFrmEmpresaMensaje::TModo::ABM);
        f.Preparar();
        ASSERT_TRUE(f.AudioHabilitado());
        // The tab decides what the common keys do: from here on Ins starts a recording and not a
        // text message.
        f.PgcMensajes->setCurrentWidget(f.TabAudio);
        EXPECT_FALSE(f.BtnGuardar->isVisibleTo(&f));
        EXPECT_FALSE(f.BtnReproducir->isEnabled()); // nothing to play yet
        qint64 ms = 0;
        // Replaces the clock with a variable, so half a minute passes at once. It is set before
        // recording starts, so the start and the later readings come from the same clock.
        f.RelojGrabacion = [&] { return ms; };
        Tecla(&f, Qt::Key_Insert);
        ASSERT_TRUE(f.Grabando());
        EXPECT_EQ(puerto.grabaciones, 1);
        EXPECT_FALSE(f.BtnNuevo->isEnabled());
        // The bottom buttons are locked while recording, so the window cannot be accepted halfway
        // through.
        EXPECT_FALSE(f.PnlBotones->isEnabled());
        EXPECT_TRUE(f.PnlReloj->isVisibleTo(&f));
        EXPECT_EQ(f.BtnDetener->toolTip(), QStringLiteral("Detiene Grabación"));
        // Noted while recording, since the window can no longer be asked once it is gone.
        carpeta = f.CarpetaGrabaciones();
        EXPECT_FALSE(carpeta.isEmpty());
        EXPECT_NE(QDir(carpeta).absolutePath(), QDir::currentPath());
        ms = 12'000;
        // The tick is called by hand instead of waiting for a timer.
        f.TicReloj();
        EXPECT_EQ(f.LblReloj->text(), QStringLiteral("00:00:12"));
        EXPECT_TRUE(f.Grabando());
        // The limit, wherever the time of day stands.
        ms = 30'240;
        f.TicReloj();
        EXPECT_FALSE(f.Grabando());
        EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Se ha alcanzado el Limite Max de 00:00:30")});
        // ASSERT, because the lines below read row 0.
        ASSERT_EQ(f.MensajesAudio().recordCount(), 1);
        EXPECT_TRUE(f.BtnReproducir->isEnabled());
        EXPECT_TRUE(f.PnlBotones->isEnabled());
        // Stored as a WAVE file of the recorded samples.
        const qint32 id = qint32(f.MensajesAudio().record(0).value(QStringLiteral("Id_Empresa_Mensaje")).toInt());
        TAudioPcm pcm;
        // Goes the full way round: the blob is fetched from the database and must pass the same
        // reader that guards playback.
        ASSERT_TRUE(LeerWave(GetMensajeAudio(id), pcm));
        EXPECT_EQ(pcm.Canales, 1);
        EXPECT_EQ(pcm.MuestrasPorSegundo, 8000u);
        EXPECT_EQ(pcm.BitsPorMuestra, 8);
        EXPECT_EQ(pcm.Muestras, muestras);
        // Played from what the row holds.
        f.BtnReproducir->click();
        // The port receives bare samples, ten bytes without the WAVE header.
        EXPECT_EQ(puerto.reproducidos, QList<QByteArray>{muestras});
        // Its description through the one-line question.
        seam.answerText(QStringLiteral("Horario de carga"));
        // F4 asks for the description of the current recording; the text queued above is its
        // answer. The grid then shows it in column 1 and the user who recorded in column 2.
        Tecla(&f, Qt::Key_F4);
        EXPECT_EQ(f.GrdAudio->item(0, 1)->text(), QStringLiteral("Horario de carga"));
        EXPECT_EQ(f.GrdAudio->item(0, 2)->text(), QStringLiteral("admin"));
    }
    // The recording files went with the window.
    EXPECT_FALSE(QDir(carpeta).exists());
}

TEST_F(FrmMensaje, RecordingStoppedAtOnceIsTheBaseFileAndBadBlobsAreNotPlayed)
{
    // An empty array stands for a recording stopped before any sample arrived.
    PuertoDePrueba& puerto = Puerto(QByteArray());
    TFrmEmpresaMensaje f(Empresa(7), TFrmEmpresaMensaje::TModo::ABM);
    f.Preparar();
    f.PgcMensajes->setCurrentWidget(f.TabAudio);
    f.Nuevo();
    f.BtnDetener->click();
    ASSERT_EQ(f.MensajesAudio().recordCount(), 1);
    const qint32 id = qint32(f.MensajesAudio().record(0).value(QStringLiteral("Id_Empresa_Mensaje")).toInt());
    // Without samples the stored file is the 204-byte silent one, not a header with an empty data
    // chunk, so the row still holds something playable.
    EXPECT_EQ(GetMensajeAudio(id), WaveBase());
    EXPECT_TRUE(seam.messages().isEmpty());
    // A blob that is not a WAVE file is refused before it reaches the port.
    AdminSql(schema, QStringLiteral("UPDATE Empresas_MensajesAudio SET MsjeAudio = 'ID3 no es un wave' "
                                    "WHERE Id_Empresa_Mensaje = %1")
                         .arg(id));
    // The row was changed behind the open window and is refused all the same, so the bytes are
    // read when playing and not kept from the recording.
    f.Reproducir();
    EXPECT_EQ(seam.messages(), QStringList{kAudioNoReproducible});
    EXPECT_TRUE(puerto.reproducidos.isEmpty());
    // Deleting asks and leaves the row deleted.
    seam.answerMessage(mrYes);
    Tecla(&f, Qt::Key_Delete);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Eliminar Mensaje Audio?"));
    // The row leaves the list but stays in the table, marked with state 22.
    EXPECT_EQ(f.MensajesAudio().recordCount(), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT Estado FROM Empresas_MensajesAudio WHERE Id_Empresa_Mensaje = ") + N(id)),
              22);
}

TEST_F(FrmMensaje, WithoutADeviceNothingIsRecorded)
{
    // No port is installed here: the message appears on the attempt to record, and no row may be
    // left behind.
    TFrmEmpresaMensaje f(Empresa(9), TFrmEmpresaMensaje::TModo::ABM);
    f.Preparar();
    f.PgcMensajes->setCurrentWidget(f.TabAudio);
    f.Nuevo();
    EXPECT_FALSE(f.Grabando());
    EXPECT_EQ(seam.messages(), QStringList{kSinDispositivosAudio});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Empresas_MensajesAudio WHERE Id_Empresa = 9")), 0);
}

TEST_F(FrmMensaje, WithoutTheAudioActionTheTabAndPlayButtonNeverShow)
{
    // User 2 lacks the audio action, so the tab is hidden as a whole and not just disabled.
    SetUsuarioActivoById(2);
    TFrmEmpresaMensaje f(Empresa(2), TFrmEmpresaMensaje::TModo::ABM);
    f.Preparar();
    EXPECT_FALSE(f.AudioHabilitado());
    EXPECT_FALSE(f.PgcMensajes->isTabVisible(f.PgcMensajes->indexOf(f.TabAudio)));
    EXPECT_FALSE(f.BtnReproducir->isVisibleTo(&f));
}

TEST_F(FrmMensaje, PrintingNoPreviewsTheCurrentMessageAndLeavesTheFirst)
{
    TREmpresaMensaje m;
    m.IdEmpresa = 11;
    m.CodEmpresa = QStringLiteral("11");
    for (const char* t : {"Primera nota", "Segunda nota", "Tercera nota"}) {
        // Id 0 stands for a message not stored yet. It is reset on every round so that three rows
        // are added instead of one being rewritten.
        m.IdEmpresaMensaje = 0;
        m.Mensaje = QString::fromUtf8(t);
        GrabarMensajeEmpresa(m);
    }
    QList<QStringList> impresos;
    // Takes the place of the print preview and notes one list of texts for each call, which shows
    // how many messages each print was given.
    PrevisualizarMensajesEmpresa = [&](const QList<TMensajeImpreso>& l, QWidget*) {
        QStringList s;
        for (const TMensajeImpreso& i : l)
            s << i.Mensaje;
        impresos << s;
    };
    TFrmEmpresaMensaje f(Empresa(11), TFrmEmpresaMensaje::TModo::ABM);
    f.Preparar();
    EXPECT_EQ(f.MemMensaje->toPlainText(), QStringLiteral("Tercera nota")); // on the last one
    // Moves from the third message to the second, so "current" differs from both the first and the
    // last.
    f.BtnAnterior->click();
    // No prints just the current message and yes prints all three. Each answer is queued right
    // before the key or click that asks.
    seam.answerMessage(mrNo);
    Tecla(&f, Qt::Key_F7);
    seam.answerMessage(mrYes);
    f.BtnImprimir->click();
    EXPECT_EQ(seam.messages(), (QStringList{QStringLiteral("Imprime todos los mensajes?"),
                                            QStringLiteral("Imprime todos los mensajes?")}));
    ASSERT_EQ(impresos.size(), 2);
    EXPECT_EQ(impresos[0], QStringList{QStringLiteral("Segunda nota")});
    EXPECT_EQ(impresos[1].size(), 3);
    EXPECT_EQ(f.Mensajes().recordCount(), 3);
    // Positions count from 0, so this is the first message, although the window stood on the
    // second before printing.
    EXPECT_EQ(f.Mensajes().recNo(), 0);
    EXPECT_EQ(f.MemMensaje->toPlainText(), QStringLiteral("Primera nota"));
}

TEST_F(FrmMensaje, ViewerShowsOnlyTheAcceptButtonAndItsKeysStillAct)
{
    int abierto = 0;
    // The viewer does run as a modal dialog, so the checks are registered beforehand and the last
    // step has to close it.
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmEmpresaMensaje*>(d);
        ASSERT_NE(f, nullptr);
        ++abierto;
        EXPECT_EQ(f->windowTitle(),
                  QStringLiteral("Mensajes de la Empresa \"6 - FERRETERIA SAN MARTIN DE LOPEZ HNOS S.H.\""));
        EXPECT_FALSE(f->PnlABM->isVisible());
        EXPECT_EQ(f->BtnAceptar->text(), QStringLiteral("&Aceptar"));
        EXPECT_FALSE(f->BtnCancelar->isVisible());
        EXPECT_TRUE(f->MemMensaje->toPlainText().startsWith(QStringLiteral("Dos cheques rechazados")));
        // Ins still starts a new message in the viewer.
        Tecla(f, Qt::Key_Insert);
        EXPECT_EQ(f->EstadoTexto(), TFrmEmpresaMensaje::TEstadoTexto::Agregando);
        // With an edit open Escape ends only the edit; the window stays and is closed by the
        // button.
        Tecla(f, Qt::Key_Escape); // cancels the edit
        EXPECT_EQ(f->EstadoTexto(), TFrmEmpresaMensaje::TEstadoTexto::Navegando);
        f->BtnAceptar->click();
    });
    PrendeFrmEmpresaMensaje(Empresa(6));
    EXPECT_EQ(abierto, 1);
    // No text message: nothing opens.
    PrendeFrmEmpresaMensaje(Empresa(10));
    EXPECT_EQ(abierto, 1);
}
