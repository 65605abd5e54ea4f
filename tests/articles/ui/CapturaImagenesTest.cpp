// The image windows offscreen: the article image viewer over images stored
// on the real server, the confirmation of a picture, the scanner dialog over
// SANE's own test backend and over stand-in programs (no device, a failing
// scan, a hang), and the webcam dialog without a camera and with a fake one.
#include "articles/ArticulosAnexos.h"
#include "articles/Escaner.h"
#include "articles/ui/Camara.h"
#include "articles/ui/FrmArticulosImagenesMuestra.h"
#include "articles/ui/FrmTrvWebCam.h"
#include "articles/ui/FrmtrvImagenes.h"
#include "articles/ui/FrmtrvScanner.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/Mensajes.h"
#include "core/ui/UiKeys.h"
#include "support/EscanerPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace trv;
using namespace trv::test;

namespace {

// Encodes a picture of one flat colour as PNG in memory. The buffer writes straight into `b`, so
// `b` is declared first and outlives it.
QByteArray Png(const QColor& c, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// The top-level window of a class, once it shows.
template <class W>
W* Ventana()
{
    // Qt also lists hidden top-level widgets here, so the visibility check keeps out a window of
    // the same class that is built or closed but not on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<W*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Runs `f` on the window of class W as soon as it shows.
template <class W>
void CuandoMuestre(std::function<void(W*)> f)
{
    // Must be called before the call that opens the window: that call blocks in its own event
    // loop, and the zero timer fires inside it. `f` is copied into the timer, and it runs once.
    QTimer::singleShot(0, [f] {
        W* w = Ventana<W>();
        if (!w) {
            ADD_FAILURE() << "the window did not show";
            return;
        }
        f(w);
    });
}

// A camera whose frames are made here.
class CamaraFalsa final : public TCamara {
public:
    // Static because the dialog gets its camera from a factory and the test never holds the
    // object. The values outlive each camera, so a test that counts must reset them first.
    static inline int iniciada = 0;
    static inline int detenida = 0;
    static inline QColor color = Qt::red;
    bool Iniciar(QWidget*) override
    {
        ++iniciada;
        m_activa = true;
        return true;
    }
    void Capturar() override
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(color);
        // The frame is emitted within the call, in the colour set at that moment, so a test picks
        // the colour just before each grab.
        emit Cuadro(img);
    }
    void Detener() override
    {
        // Only a stop of a running camera counts; a second stop in a row leaves the counter alone.
        if (m_activa)
            ++detenida;
        m_activa = false;
    }
    bool Activa() const override { return m_activa; }

private:
    bool m_activa = false;
};

// A camera that finds no device.
class SinCamara final : public TCamara {
public:
    bool Iniciar(QWidget*) override { return false; }
    void Capturar() override {}
    void Detener() override {}
    bool Activa() const override { return false; }
};

class CapturaImagenes : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetEscaner(nullptr);
        SetEsperaEscanerSegundos(0);
        SetFabricaCamara({});
    }
    ScriptedSeam seam;
};

class VisorImagenes : public ::testing::Test {
protected:
    // One company schema serves the whole suite, so rows written by one test stay for those after
    // it. SetUp only opens a new connection to it.
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("artimgs"), true, {})); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is global too: it is emptied before connecting and set to user 1 once
        // the connection is there.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static inline QString* schema = nullptr;
    ScriptedSeam seam;
};

} // namespace

TEST_F(VisorImagenes, PagesThroughTheImagesOfAnArticleAndTellsWhenThereIsNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* nombre;
        QColor color;
        int ancho;
    } imagenes[] = {{"frente.png", Qt::red, 40}, {"lado.png", Qt::green, 50}, {"dorso.png", Qt::blue, 60}};
    for (const auto& i : imagenes) {
        QFile f(dir.filePath(QString::fromLatin1(i.nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(i.color, i.ancho, 30));
        // Closed before the name is handed on, so that the buffered bytes are on disk when the
        // file is read.
        f.close();
        AddImgArticulos(2, f.fileName());
    }
    // The second one deleted: two remain.
    OtraSesion(*schema).Exec(
        QStringLiteral("UPDATE Articulos_Imagenes SET Estado = 22 WHERE Id_Articulo = 2 AND FileName = 'lado.png'"));
    QStringList titulos;
    QString caption;
    // Capturing locals by reference is sound here, because the viewer call below returns only
    // after this callback has closed the window with Escape.
    CuandoMuestre<TFrmArticulosImagenesMuestra>([&](TFrmArticulosImagenesMuestra* v) {
        caption = v->windowTitle();
        titulos << v->GrpImagen->title();
        EXPECT_FALSE(v->Imagen->pixmap().isNull());
        Tecla(v, Qt::Key_Right);
        titulos << v->GrpImagen->title();
        Tecla(v, Qt::Key_Right); // stays on the last
        titulos << v->GrpImagen->title();
        Tecla(v, Qt::Key_Left);
        titulos << v->GrpImagen->title();
        Tecla(v, Qt::Key_Escape);
    });
    PrendeFrmArticulosImagenesMuestra(2);
    EXPECT_EQ(caption, QStringLiteral("Imagenes de Artículo AMO-230 - Amoladora angular 230 mm 2200 W"));
    // Three images stored less one marked deleted gives "de 2". The keys Right, Right, Left walk
    // 1, 2, 2, 1: the end does not wrap round.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Imagen 1 de 2"), QStringLiteral("Imagen 2 de 2"),
                                    QStringLiteral("Imagen 2 de 2"), QStringLiteral("Imagen 1 de 2")}));
    EXPECT_TRUE(seam.messages().isEmpty());
    // An article without images, and id 0.
    PrendeFrmArticulosImagenesMuestra(3);
    // No callback is queued for these two calls, so each has to return without opening a window.
    // Together they leave a single message, so one of them is silent.
    PrendeFrmArticulosImagenesMuestra(0);
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Artículo sin Images")});
}

TEST_F(CapturaImagenes, TheConfirmationKeepsRefusesOrIsRefusedWhileAnotherIsOpen)
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    // A null image gives 0 at once, with no window to answer.
    EXPECT_EQ(PrendeFrmtrvImagenesConfirma(QString(), QImage()), 0);
    const struct {
        const char* boton;
        quint8 r;
    } casos[] = {{"BtnGuardar", 1}, {"BtnCancelar", 2}, {nullptr, 0}};
    for (const auto& c : casos) {
        QString titulo;
        // Starts at 9, a value no case expects, so the check for 0 below also proves that the
        // callback ran.
        quint8 segunda = 9;
        CuandoMuestre<TFrmtrvImagenes>([&](TFrmtrvImagenes* f) {
            titulo = f->windowTitle();
            // Called while the first confirmation is still open. It must return 0 immediately; a
            // second modal window here would block the callback before it could answer the first.
            segunda = PrendeFrmtrvImagenesConfirma(QStringLiteral("Otra"), img);
            // Escape is told apart from the cancel button: closing with the key gives 0, the
            // button gives 2.
            if (c.boton)
                f->findChild<QPushButton*>(QString::fromLatin1(c.boton))->click();
            else
                Tecla(f, Qt::Key_Escape);
        });
        EXPECT_EQ(PrendeFrmtrvImagenesConfirma(QString(), img), c.r);
        EXPECT_EQ(titulo, QStringLiteral("Imagen"));
        EXPECT_EQ(segunda, 0);
    }
}

TEST_F(CapturaImagenes, TheScannerReadsAPageFromSanesTestBackend)
{
    EntornoEscaner entorno;
    seam.runPrograms(true);
    // The 5 by 5 start size differs from the scanned page, so the size check at the end shows that
    // the picture was replaced.
    QImage img(5, 5, QImage::Format_RGB32);
    QStringList dispositivos;
    QString dpi, color, finalizado;
    bool aceptarAntes = true;
    AlAbrir([&](QDialog* d) {
        auto* f = qobject_cast<TFrmtrvScanner*>(d);
        // Inside a lambda a failed ASSERT only leaves the lambda; the test function itself goes
        // on.
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < f->CmbDispositivo->count(); ++i)
            dispositivos << f->CmbDispositivo->itemText(i);
        dpi = f->CmbDpi->currentText();
        color = f->CmbColor->currentText();
        aceptarAntes = f->BtnAceptar->isEnabled();
        f->BtnEscanear->click();
        // The test moves the scan along by hand, one step per Tick, so the status text can be read
        // between steps. After the third the state is back to idle and F2 can accept.
        f->Tick(); // start
        EXPECT_EQ(f->Barra->currentMessage(), QStringLiteral("Scaneando..."));
        f->Tick(); // scan
        f->Tick(); // done
        finalizado = f->Barra->currentMessage();
        EXPECT_EQ(f->Estado(), QStringLiteral("idle"));
        Tecla(f, Qt::Key_F2);
    });
    EXPECT_EQ(PrendetrvScanner(QString(), img), 1);
    ASSERT_FALSE(dispositivos.isEmpty());
    EXPECT_EQ(dispositivos.first(), QStringLiteral("test:0 - Noname frontend-tester"));
    EXPECT_EQ(dpi, QStringLiteral("75"));
    EXPECT_EQ(color, QStringLiteral("Color"));
    EXPECT_FALSE(aceptarAntes);
    EXPECT_EQ(finalizado, QStringLiteral("Finalizado."));
    // The test backend's page at 75 DPI.
    EXPECT_EQ(img.size(), QSize(236, 295));
}

TEST_F(CapturaImagenes, ScannerFailuresReadErrorAndLeaveTheCallersPicture)
{
    EntornoEscaner entorno;
    seam.runPrograms(true);
    // Bounds the hanging case to two seconds instead of the thirty its program sleeps; the same 2
    // appears in the expected message.
    SetEsperaEscanerSegundos(2);
    const QByteArray lista =
        "if [ \"$1\" != \"${1#--formatted}\" ]; then printf 'fake:0\\tAcme\\tScan 1\\n'; exit 0; fi\n";
    const struct {
        const char* que;
        QByteArray cuerpo;
        QString error;
    } casos[] = {
        {"a failing scan", lista + "exit 7", QStringLiteral("Error: ") + kErrEscanerSalida.arg(7)},
        {"a hang", lista + "exec sleep 30", QStringLiteral("Error: ") + kErrEscanerTiempo.arg(2)},
        {"output that is no image", lista + "echo no soy una imagen", QStringLiteral("Error: ") + kErrEscanerNoImagen},
    };
    QImage original(3, 3, QImage::Format_RGB32);
    original.fill(Qt::cyan);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        entorno.Sustituto(c.cuerpo);
        // A fresh copy for each case, so a picture changed by one failure could not hide behind
        // the next.
        QImage img = original;
        QString error;
        bool aceptar = true;
        AlAbrir([&](QDialog* d) {
            auto* f = qobject_cast<TFrmtrvScanner*>(d);
            ASSERT_NE(f, nullptr);
            f->BtnEscanear->click();
            f->Tick();
            f->Tick();
            f->Tick();
            error = f->Barra->currentMessage();
            aceptar = f->BtnAceptar->isEnabled();
            Tecla(f, Qt::Key_F2); // refused: nothing came back
            EXPECT_TRUE(f->isVisible());
            // Since F2 was refused, the dialog is still open and needs this click to end; it gives
            // the 2 expected below.
            f->BtnCancelar->click();
        });
        EXPECT_EQ(PrendetrvScanner(QStringLiteral("Cheque"), img), 2);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(aceptar);
        EXPECT_EQ(img, original);
    }
    // Closed before any scan: 2, the picture untouched.
    entorno.Sustituto(lista);
    QImage img = original;
    AlAbrir([](QDialog* d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(PrendetrvScanner(QString(), img), 2);
    EXPECT_EQ(img, original);
    // No device: the message and 0, no dialog.
    entorno.Sustituto("exit 0");
    // Drops what earlier calls may have left, so the list checked below holds only the message for
    // the missing device.
    seam.clear();
    EXPECT_EQ(PrendetrvScanner(QString(), img), 0);
    EXPECT_EQ(seam.messages(), QStringList{kSinEscaner});
    EXPECT_FALSE(EscanearJpeg(QString()).has_value());
}

TEST_F(CapturaImagenes, TheScannerPassesItsChoicesAsSeparateArguments)
{
    TPedidoEscaneo p;
    // The spaces and the semicolon must stay inside one argument: the expected list has four
    // entries, with the whole name in the first. A resolution of 1200 comes out as 600.
    p.Dispositivo = QStringLiteral("net:host;rm -rf /:0");
    p.Modo = TModoColorEscaner::Grises;
    p.Dpi = 1200;
    EXPECT_EQ(TEscanerSane::Argumentos(p),
              (QStringList{QStringLiteral("--device-name=net:host;rm -rf /:0"), QStringLiteral("--mode=Gray"),
                           QStringLiteral("--resolution=600"), QStringLiteral("--format=png")}));
    // Three lines go in: a full one, an empty one and one without tabs. Only the first yields a
    // device, whose product joins the second and third fields with a space.
    const auto l = TEscanerSane::LeerDispositivos("test:0\tNoname\tfrontend-tester\n\nroto\n");
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).Producto, QStringLiteral("Noname frontend-tester"));
}

TEST_F(CapturaImagenes, WithoutCameraTheWebcamTellsAndReturnsTwo)
{
    SetFabricaCamara([] { return std::make_unique<SinCamara>(); });
    QImage img;
    // No callback is queued, so the call must come back by itself when the camera fails to start.
    EXPECT_EQ(PrendeFrmTrvWebCam(img), 2);
    EXPECT_TRUE(img.isNull());
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Error al conectar al driver de la cámara.")});
}

TEST_F(CapturaImagenes, ARefusedFrameGoesBackToThePreviewAnAcceptedOneEndsTheDialog)
{
    CamaraFalsa::iniciada = 0;
    CamaraFalsa::detenida = 0;
    SetFabricaCamara([] { return std::make_unique<CamaraFalsa>(); });
    QStringList pasos;
    // The first frame refused, the second kept.
    int confirmaciones = 0;
    // A std::function held by name so that the callback can arm itself again for the second frame.
    // It has to be armed before each click on capture, because the confirmation opens during that
    // click.
    std::function<void()> alConfirmar = [&] {
        CuandoMuestre<TFrmtrvImagenes>([&](TFrmtrvImagenes* c) {
            pasos << c->windowTitle();
            ++confirmaciones;
            if (confirmaciones == 1) {
                c->BtnCancelar->click();
                // Queued rather than run in place, so the confirmation can close and the preview
                // return before the webcam window is examined.
                QTimer::singleShot(0, [&] {
                    auto* w = Ventana<TFrmTrvWebCam>();
                    ASSERT_NE(w, nullptr);
                    pasos << (w->CamaraActiva() ? QStringLiteral("vista") : QStringLiteral("sin vista"));
                    CamaraFalsa::color = Qt::green;
                    alConfirmar();
                    w->BtnCapturar->click();
                });
            } else {
                c->BtnGuardar->click();
            }
        });
    };
    // After the dialog's own start of the camera.
    QTimer::singleShot(0, [&] {
        // The inner timer is queued only when the outer one fires, which puts it behind work the
        // dialog queued while opening.
        QTimer::singleShot(0, [&] {
            auto* w = Ventana<TFrmTrvWebCam>();
            ASSERT_NE(w, nullptr);
            pasos << w->windowTitle();
            CamaraFalsa::color = Qt::red;
            alConfirmar();
            w->BtnCapturar->click();
        });
    });
    QImage img;
    EXPECT_EQ(PrendeFrmTrvWebCam(img), 1);
    EXPECT_EQ(pasos, (QStringList{QStringLiteral("Capturar Imagen"), QStringLiteral("Guardar Imagen"),
                                  QStringLiteral("vista"), QStringLiteral("Guardar Imagen")}));
    ASSERT_FALSE(img.isNull());
    // Green is the second frame's colour; red here would mean the refused frame had been kept.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::green));
    // Started twice, stopped at each grab.
    EXPECT_EQ(CamaraFalsa::iniciada, 2);
    // The trace is start, grab and stop, restart after the refusal, grab and stop. A further stop
    // on closing would not count, as the camera is already inactive.
    EXPECT_EQ(CamaraFalsa::detenida, 2);
}
