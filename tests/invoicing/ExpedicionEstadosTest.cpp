// A dispatch stage on the real server: the confirmation checks in their
// order, the confirmation with the next stage in one transaction (and a
// failure at the next stage's insert leaving the stage open), the pick-up
// at the depot, the customer e-mail through a local SMTP sink, and the
// pictures of a stage: stored, fetched back byte for byte, named with the
// whole dispatch id, never overwriting a name, and all or nothing.
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "invoicing/Expedicion.h"
#include "invoicing/ExpedicionEstados.h"
#include "invoicing/ExpedicionImagenes.h"
#include "printing/TrvMail.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/SmtpSumidero.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// The demo month's delivery note to Corralón El Progreso (customer 2, seller
// 18).
constexpr qint32 kRemitoDemo = 20;

// The company database is built once for the whole suite, while the session is opened anew for
// each test. Rows written by one test are still there for the next, so the tests make their own
// dispatch records, and a test that changes the demo customer's address puts it back.
class ExpedicionEstados : public ::testing::Test {
protected:
    // Held through a pointer so that no database is built until the suite starts; the tests read
    // the name as *schema.
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("expestados"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    // The user record is emptied before the new connection and user 1 is made active after it, so
    // no session state passes from one test to the next.
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    // Faults go before the module is released: one left armed by a test that stopped early would
    // otherwise hit a statement of the next test.
    void TearDown() override
    {
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    // A new dispatch record of the demo delivery note, in its first stage.
    static TRExpCompEstado NuevoRegistro()
    {
        // EXPECT and not ASSERT, because a fatal assertion can be used only in functions that
        // return void. For the same reason the end falls back to an empty record when the stage
        // can't be read, and the calling test then fails on its own checks.
        TRComprobante c;
        EXPECT_TRUE(GetRComprobante(kRemitoDemo, c));
        const qint64 id = InicExpedicionComprobante(c);
        EXPECT_GT(id, 0);
        const std::optional<TRExpCompEstado> e = LeerEstadoExpComp(id, 1);
        EXPECT_TRUE(e.has_value());
        return e.value_or(TRExpCompEstado{});
    }
    // Condenses the stages of a record into "stage:state:ended", in order of insertion.
    // "1:9:1,2:5:0" reads as stage 1 confirmed with an end date and stage 2 open without one, so
    // one comparison covers the number of rows, their order and their states.
    static QString Estados(qint64 idExpComp)
    {
        return Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_EstadoExp, ':', Estado, ':', "
                                             "FechaHoraFin IS NOT NULL) ORDER BY Id_ExpCompEstados) FROM "
                                             "ExpedicionComprobantesEstadosExp WHERE Id_ExpComp = %1")
                                  .arg(idExpComp));
    }
    static inline QString* schema = nullptr;
};

// The content depends on n, both in the text and in the 300 bytes of filling, so a test can tell
// which picture came back. The blank after \xE0 is needed: a hexadecimal escape takes every hex
// digit that follows, and the f of "foto" is one.
QByteArray Jpeg(int n)
{
    return QByteArray("\xFF\xD8\xFF\xE0 foto ") + QByteArray::number(n) + QByteArray(300, char(n));
}

// Returns the full path. The file is closed when f goes out of scope, so the bytes are written out
// before the caller uses the path.
QString Escribir(const QString& carpeta, const QString& nombre, const QByteArray& bytes)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return ruta;
}

} // namespace

// The comparison gives an empty text when map and table agree, so a failure prints the differences
// themselves.
TEST_F(ExpedicionEstados, TheMapsMatchTheirTables)
{
    const MapaColumnas* mapas[] = {&ColumnasExpedicionEstados(), &ColumnasExpCompEstado(), &ColumnasExpImagenes()};
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(ExpedicionEstados, TheChecksComeInTheirOrder)
{
    TRExpedicionEstadoDef d;
    // Nine tasks are switched on here. The tenth of the list below, the signed delivery note, has
    // no flag in this set: it is asked through the third argument of ChkEstadoExpComp.
    d.UsaBultos = d.ChkFilm = d.ChkPeso = d.UsaGuiaTransporte = d.UsaImagenes = d.UsaEtiqueta = d.UsaZunchos =
        d.ChkEmpleado = d.ChkResponsable = true;
    TRExpCompEstado e;
    // Each task done in turn uncovers the next text, the signed delivery
    // note asked only for a pick-up.
    struct Paso {
        // A pointer to member lets the loop mark a different task on each pass. The text beside it
        // is a reference, so that the loop can recognise a step by the address of its constant.
        bool TRExpCompEstado::*hecho;
        const QString& texto;
    } pasos[] = {
        {&TRExpCompEstado::ChkBultos, kFaltanBultos},
        {&TRExpCompEstado::ChkFilm, kFaltaFilm},
        {&TRExpCompEstado::ChkPeso, kFaltaPeso},
        {&TRExpCompEstado::ChkGuiaTransporte, kFaltaGuia},
        {&TRExpCompEstado::ChkImagenes, kFaltanImagenes},
        {&TRExpCompEstado::ChkScanDocumentoExpreso, kFaltaRemitoFirmado},
        {&TRExpCompEstado::ChkEtiqueta, kFaltanEtiquetas},
        {&TRExpCompEstado::ChkZunchos, kFaltanZunchos},
        {&TRExpCompEstado::ChkEmpleado, kFaltaEmpleado},
        {&TRExpCompEstado::ChkResponsable, kFaltaResponsable},
    };
    for (const Paso& p : pasos) {
        EXPECT_EQ(ChkEstadoExpComp(d, e, true), p.texto);
        // With false the signed note is not asked, so this step is compared only with true. The
        // test is on the address of the constant, not on its wording.
        if (&p.texto != &kFaltaRemitoFirmado) {
            EXPECT_EQ(ChkEstadoExpComp(d, e, false), p.texto);
        }
        // Marked after both calls. Set any earlier, the check would already answer with the text
        // of the following step.
        e.*p.hecho = true;
    }
    // With the ten tasks done the answer is the empty text, which stands for "may be confirmed".
    EXPECT_EQ(ChkEstadoExpComp(d, e, true), QString());
    EXPECT_EQ(kFaltaRemitoFirmado, QStringLiteral("Falta incorporar la/s Imagenes del Remito Firmado por el Cliente"));
    // A definition that asks nothing confirms at once.
    EXPECT_EQ(ChkEstadoExpComp(TRExpedicionEstadoDef{}, TRExpCompEstado{}, false), QString());
    // The demo's packing stage asks packages and photos.
    const TRExpedicionEstadoDef embalaje = LeerDefinicionEstadoExp(2);
    // The photos are missing as well, but the packages come first in the order, so theirs is the
    // text given.
    EXPECT_EQ(ChkEstadoExpComp(embalaje, TRExpCompEstado{}, false), kFaltanBultos);
}

// Walks a record through the four stages of the demo company. Each confirmation but the last must
// leave two changes together: the stage in state 9 with its end date, and a new row in state 5 for
// the next stage.
TEST_F(ExpedicionEstados, ConfirmingClosesTheStageAndOpensTheNextInOneTransaction)
{
    TRExpCompEstado e = NuevoRegistro();
    // The record passed in is updated too, so the caller sees the new state and the end date
    // without reading the row again.
    ConfirmarEstadoExpComp(e);
    EXPECT_EQ(e.Estado, kEstadoExpConfirmado);
    EXPECT_FALSE(FechaVacia(e.FechaHoraFin));
    EXPECT_EQ(Estados(e.IdExpComp), QStringLiteral("1:9:1,2:5:0"));

    // The next stage's insert refused: the stage stays open, nothing added.
    TRExpCompEstado embalaje = *LeerEstadoExpComp(e.IdExpComp, 2);
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ExpedicionComprobantesEstadosExp"));
    // The closing of stage 2 and the insert of stage 3 stand or fall together. The rows must read
    // as before, and the caller's copy must not show a confirmation that was undone.
    EXPECT_THROW(ConfirmarEstadoExpComp(embalaje), DbError);
    EXPECT_EQ(embalaje.Estado, kEstadoExpAbierto);
    EXPECT_EQ(Estados(e.IdExpComp), QStringLiteral("1:9:1,2:5:0"));

    // The same call now goes through without removing the fault, which was used up by the one
    // statement it hit.
    ConfirmarEstadoExpComp(embalaje);
    // Stage 3 exists only because the confirmation just above added it, so these calls can't be
    // reordered.
    TRExpCompEstado transporte = *LeerEstadoExpComp(e.IdExpComp, 3);
    ConfirmarEstadoExpComp(transporte);
    // The last stage is confirmed alone.
    TRExpCompEstado retirado = *LeerEstadoExpComp(e.IdExpComp, 4);
    // There is no fifth stage to open: the list still ends at stage 4, now closed.
    ConfirmarEstadoExpComp(retirado);
    EXPECT_EQ(Estados(e.IdExpComp), QStringLiteral("1:9:1,2:9:1,3:9:1,4:9:1"));
}

TEST_F(ExpedicionEstados, ThePickUpTakesCarriersSellersAndTheSameCustomerOnly)
{
    // An empty refusal means that the person may pick up. The delivery note belongs to customer 2,
    // so customer 1 is refused, with a text that starts with the code passed in; the ids of class
    // R and V are accepted though they are not that customer.
    struct Caso {
        qint64 id;
        char clase;
        const char* codigo;
        QString rechazo;
    } casos[] = {
        {2, 'C', "2", QString()},
        {1, 'C', "1", QStringLiteral("1, no es el mismo cliente de la operación.")},
        {40, 'R', "40", QString()},
        {18, 'V', "901", QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ChkRetiraEnDeposito(kRemitoDemo, c.id, c.clase, QString::fromLatin1(c.codigo)), c.rechazo)
            << c.codigo;

    TRExpCompEstado e = NuevoRegistro();
    RetiraEnDepositoEstadoExpComp(e, 2, QStringLiteral("Retiró el encargado"));
    // A pick-up skips stages 2 and 3 and opens stage 4 at once. The stage left behind gets state 9
    // but no end date, unlike one closed by ConfirmarEstadoExpComp.
    EXPECT_EQ(Estados(e.IdExpComp), QStringLiteral("1:9:0,4:5:0"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(Id_EmpRetira, '|', Comentario) FROM "
                                            "ExpedicionComprobantesEstadosExp WHERE Id_ExpCompEstados = %1")
                                 .arg(e.IdExpCompEstados)),
              QStringLiteral("2|Retiró el encargado"));
}

TEST_F(ExpedicionEstados, TheCustomerEMailReachesTheSinkWithTheDocument)
{
    SmtpSumidero sumidero;
    ASSERT_TRUE(sumidero.enMarcha());
    sumidero.modo({});
    // Mail account 1 is pointed at the sink on this machine, without login. The port is known only
    // once the sink runs, so this can't be part of the seed data.
    Conexion().exec(QStringLiteral("UPDATE CuentasMail SET SMTP = '127.0.0.1', SMTPPort = %1, ConAutenticacion = 0 "
                                   "WHERE Id_CuentaMail = 1")
                        .arg(sumidero.puerto()));
    const TRExpedicionEstadoDef d = LeerDefinicionEstadoExp(3);
    // The rest of the test has no meaning unless stage 3 is defined to send mail, so it stops here
    // if the demo data change.
    ASSERT_TRUE(d.EnviarMailAlConfirmar);
    QTemporaryDir dir;
    const QString adjunto = Escribir(dir.path(), QStringLiteral("7_Img1.jpg"), Jpeg(7));

    QStringList avisos;
    QStringList preguntas;
    TPreguntasPantalla p;
    // Answers yes to each question and keeps its text, so the test can check both what was asked
    // and that nothing was asked.
    p.Confirmar = [&](const QString& q) {
        preguntas << q;
        return true;
    };
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };

    ASSERT_TRUE(EnviarExpedicionMail(d, kRemitoDemo, adjunto, p));
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("Desea enviar EMail a CORRALON EL PROGRESO S.A.?")});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Se ha enviado EMail a administracion@corralonelprogreso.com.ar")});
    // Without a document the message goes alone.
    ASSERT_TRUE(EnviarExpedicionMail(d, kRemitoDemo, QString(), p));

    const QJsonArray sesiones = sumidero.sesiones();
    // One session for each message sent: the first with the document, the second without.
    ASSERT_EQ(sesiones.size(), 2);
    const QJsonObject o = sesiones[0].toObject();
    const QJsonObject cab = o.value(QStringLiteral("cabeceras")).toObject();
    EXPECT_EQ(cab.value(QStringLiteral("Subject")).toString(), QStringLiteral("Pedido despachado"));
    EXPECT_EQ(cab.value(QStringLiteral("To")).toString(), QStringLiteral("administracion@corralonelprogreso.com.ar"));
    EXPECT_EQ(cab.value(QStringLiteral("Cc")).toString(), QStringLiteral("mluna@ferrecentro.com.ar"));
    EXPECT_TRUE(o.value(QStringLiteral("html"))
                    .toString()
                    .contains(QStringLiteral("Le informamos que en el dia de la fecha su Pedido ha sido despachado")));
    const QJsonArray adj = o.value(QStringLiteral("adjuntos")).toArray();
    ASSERT_EQ(adj.size(), 1);
    EXPECT_EQ(adj[0][QStringLiteral("nombre")].toString(), QStringLiteral("7_Img1.jpg"));
    // An empty path gives a message with no attachment, not a refusal.
    EXPECT_EQ(sesiones[1].toObject().value(QStringLiteral("adjuntos")).toArray().size(), 0);

    // An address that is not one address: told, nothing sent.
    for (const char* malo : {"", "a@corralon.com.ar, b@corralon.com.ar", "a@corralon.com.ar\r\nBcc: x@y.z"}) {
        // The empty case is stored as NULL; the others are quoted by StrMySqlStr, so the line
        // break in the third reaches the column as it is. That third text would add a header line
        // of its own if it were copied into the message.
        Conexion().exec(QStringLiteral("UPDATE Empresas SET EMail = %1 WHERE Id_Empresa = 2")
                            .arg(*malo ? StrMySqlStr(QString::fromLatin1(malo)) : QStringLiteral("NULL")));
        // Cleared on each pass, so the comparisons see only what this address caused.
        avisos.clear();
        preguntas.clear();
        EXPECT_FALSE(EnviarExpedicionMail(d, kRemitoDemo, adjunto, p)) << malo;
        EXPECT_EQ(avisos, QStringList{QStringLiteral("No ha establecido EMail para CORRALON EL PROGRESO S.A.")});
        // The address is checked before the user is asked, so nobody confirms a message that can't
        // be sent.
        EXPECT_TRUE(preguntas.isEmpty());
    }
    // Still the two sessions from before: the three refused addresses never opened one.
    EXPECT_EQ(sumidero.cuantasSesiones(), 2);
    // The suite shares the database, so the customer gets the address back.
    Conexion().exec(
        QStringLiteral("UPDATE Empresas SET EMail = 'administracion@corralonelprogreso.com.ar' WHERE Id_Empresa = 2"));
}

TEST_F(ExpedicionEstados, PicturesAreStoredFetchedAndDeleted)
{
    QTemporaryDir dir;
    TRExpCompEstado e = NuevoRegistro();
    TPreguntasPantalla p;
    QStringList avisos;
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };

    // No file: nothing stored, the flag stays off.
    EXPECT_EQ(GuardarImagenesExp(e, false, {}, p), 0);
    EXPECT_FALSE(e.ChkImagenes);

    QStringList fl;
    for (int i = 1; i <= 3; ++i)
        fl << Escribir(dir.path(), QStringLiteral("DSC%1.JPG").arg(i), Jpeg(i));
    // The listing gives full paths in name order, the same texts that were written, ready to be
    // passed on to GuardarImagenesExp.
    EXPECT_EQ(ListarImagenesCarpeta(dir.path() + QLatin1Char('/')), fl);

    // A failure at the second row: no row, the files stay, the flag off.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ExpedicionComprobantesEstadosExp_Imagenes"), 2);
    // The first picture's row had already been inserted when the second failed, so it must be
    // undone. The local files may go only once everything is stored, or the user would lose them.
    EXPECT_THROW(GuardarImagenesExp(e, false, fl, p), DbError);
    EXPECT_TRUE(ImagenesEstadoExp(e.IdExpCompEstados, false).isEmpty());
    EXPECT_FALSE(e.ChkImagenes);
    for (const QString& f : fl)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();

    // Again: the names written by the failed attempt are not overwritten.
    EXPECT_EQ(GuardarImagenesExp(e, false, fl, p), 3);
    EXPECT_TRUE(e.ChkImagenes);
    // The flag has to be set in the row as well as in the caller's record.
    EXPECT_TRUE(Valor<bool>(QStringLiteral("SELECT ChkImagenes FROM ExpedicionComprobantesEstadosExp WHERE "
                                           "Id_ExpCompEstados = %1")
                                .arg(e.IdExpCompEstados)));
    // After a complete save the local files are gone.
    for (const QString& f : fl)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    const QList<TRExpImagen> fotos = ImagenesEstadoExp(e.IdExpCompEstados, false);
    ASSERT_EQ(fotos.size(), 3);
    // The name joins the schema, the dispatch id filled with zeros to five digits, and the stage's
    // row id. Record 3 with stage row 8 gives a name ending in "@1ExpComImg00003@8_Img" plus the
    // number.
    const QString prefijo = QStringLiteral("_DBsFiles/%1@1ExpComImg%2@%3_Img")
                                .arg(*schema)
                                .arg(e.IdExpComp, 5, 10, QLatin1Char('0'))
                                .arg(e.IdExpCompEstados);
    for (int i = 0; i < 3; ++i) {
        // Numbering goes on at 4, as the failed attempt had used up 1 to 3: pictures 1, 2 and 3
        // become Img4, Img5 and Img6.
        EXPECT_EQ(fotos[i].FileName, QStringLiteral("Img%1.jpg").arg(i + 4));
        EXPECT_EQ(fotos[i].FileNameServer, prefijo + QStringLiteral("%1.jpg").arg(i + 4));
        const QString local = BajarImagenExp(fotos[i]);
        // The downloaded copy carries the image's row id in front, so pictures with the same
        // number from two stages don't share a local name.
        EXPECT_TRUE(local.endsWith(QStringLiteral("/%1_Img%2.jpg").arg(fotos[i].IdExpCompEstImg).arg(i + 4)));
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), Jpeg(i + 1));
    }
    EXPECT_TRUE(avisos.isEmpty());

    // Deleting: the flag follows whether photos remain.
    for (int i = 0; i < 3; ++i) {
        BorrarImagenExp(fotos[i], e);
        // True after the first and second deletion, when photos remain, and false after the third.
        EXPECT_EQ(e.ChkImagenes, i < 2);
    }
    EXPECT_FALSE(Valor<bool>(QStringLiteral("SELECT ChkImagenes FROM ExpedicionComprobantesEstadosExp WHERE "
                                            "Id_ExpCompEstados = %1")
                                 .arg(e.IdExpCompEstados)));
}

TEST_F(ExpedicionEstados, DocumentsKeepTheWholeDispatchIdAndBadNamesAreRefused)
{
    QTemporaryDir dir;
    // Inserted by hand to get an id of seven digits, longer than the five that the stored name is
    // filled to.
    Conexion().exec(QStringLiteral(
        "INSERT INTO ExpedicionComprobantes (Id_ExpComp, Id_Entidad, Id_Sucursal, Id_Comprobante, Id_Empresa, "
        "Estado) VALUES (1234567, 1, 1, 20, 2, 5)"));
    // The open stage row is needed too, since LeerEstadoExpComp looks it up by record and stage.
    Conexion().exec(QStringLiteral("INSERT INTO ExpedicionComprobantesEstadosExp (Id_ExpComp, Id_EstadoExp, "
                                   "FechaHoraAlta, Estado) VALUES (1234567, 1, NOW(), 5)"));
    TRExpCompEstado e = *LeerEstadoExpComp(1234567, 1);
    TPreguntasPantalla p;
    QStringList avisos;
    p.Avisar = [&](const TMensajePantalla& m) { avisos << m.Texto; };

    // A file above the limit is told and stays; the other is stored.
    const QString grande = QDir(dir.path()).filePath(QStringLiteral("grande.jpg"));
    {
        // The inner block closes the file before it is offered for saving.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The size is set without writing the bytes. One byte over the limit is the smallest size
        // that must be refused.
        ASSERT_TRUE(f.resize(kMaxBytesImagenExpedicion + 1));
    }
    const QString remito = Escribir(dir.path(), QStringLiteral("remito.jpeg"), Jpeg(9));
    // True as second argument stores the files as signed documents. The result counts what was
    // stored, one of the two, so a refused file doesn't stop the others.
    EXPECT_EQ(GuardarImagenesExp(e, true, {grande, remito}, p), 1);
    // The notice names the file without its folder.
    EXPECT_EQ(avisos, QStringList{kImagenExpedicionGrande + QStringLiteral("grande.jpg")});
    EXPECT_TRUE(QFile::exists(grande));
    EXPECT_FALSE(QFile::exists(remito));
    EXPECT_TRUE(e.ChkScanDocumentoExpreso);
    const QList<TRExpImagen> docs = ImagenesEstadoExp(e.IdExpCompEstados, true);
    ASSERT_EQ(docs.size(), 1);
    // Documents and photos of the same stage are listed apart.
    EXPECT_TRUE(ImagenesEstadoExp(e.IdExpCompEstados, false).isEmpty());
    // The seven digits appear uncut, documents have a numbering of their own that starts at 1, and
    // ".jpeg" is stored as ".jpg".
    EXPECT_TRUE(
        docs[0].FileNameServer.endsWith(QStringLiteral("@1ExpComImg1234567@%1_ImgDoc1.jpg").arg(e.IdExpCompEstados)))
        << docs[0].FileNameServer.toStdString();

    // A stored name outside the store's pattern never reaches the server.
    for (const char* malo : {"/etc/passwd", "_DBsFiles/../mysql/user.MYD", "_DBsFiles/otro.jpg"}) {
        // A copy of a good record, so that the name is the one thing wrong with it.
        TRExpImagen i = docs[0];
        i.FileNameServer = QString::fromLatin1(malo);
        RegistrarSentencias();
        EXPECT_THROW(BajarImagenExp(i), ErrorAlUsuario) << malo;
        // An empty list shows that the name was refused before any statement was sent.
        EXPECT_TRUE(SentenciasRegistradas().isEmpty()) << malo;
        QuitarFallasInyectadas();
    }
}

TEST_F(ExpedicionEstados, TheWatchedFolderListsJpegsInAnyCase)
{
    QTemporaryDir dir;
    // The last two must be left out: only the final extension counts, so "e.jpg.txt" is no
    // picture.
    for (const char* n : {"b.JPG", "a.jpg", "c.Jpeg", "d.png", "e.jpg.txt"})
        Escribir(dir.path(), QString::fromLatin1(n), "x");
    // A folder with a picture's name, which must not be listed as a file.
    QDir(dir.path()).mkdir(QStringLiteral("sub.jpg"));
    const QString c = dir.path() + QLatin1Char('/');
    EXPECT_EQ(ListarImagenesCarpeta(c),
              (QStringList{c + QStringLiteral("a.jpg"), c + QStringLiteral("b.JPG"), c + QStringLiteral("c.Jpeg")}));
    // Caught by hand because the text is compared too; without the failure after the call, a
    // listing that raised nothing would pass unnoticed.
    try {
        ListarImagenesCarpeta(c + QStringLiteral("no-existe/"));
        ADD_FAILURE() << "a missing folder was listed";
    } catch (const ErrorAlUsuario& e) {
        // The message ends with the system's own reason, here the English text that Linux gives
        // for a missing path.
        EXPECT_EQ(e.text(), kCarpetaImagenesIlegible + c + QStringLiteral("no-existe/ : No such file or directory"));
    }
}
