// The SICORE screen's logic, driven as the screen drives it: options in,
// result out. Nothing here may reach the user: every test ends with the seam
// untouched.
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "support/GoldenExportaciones.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/Sicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>

using namespace trv;
using namespace trv::test;

namespace {

// Any word other than "Ganancias" gives IVA, so a misspelt case would quietly test the wrong
// regime. The two functions below fall back in the same way.
TRegimenSicore Regimen(const QString& t)
{
    return t == QStringLiteral("Ganancias") ? TRegimenSicore::Ganancias : TRegimenSicore::IVA;
}
// Anything but "Percepciones" counts as withholdings.
TOperacionSicore Operacion(const QString& t)
{
    return t == QStringLiteral("Percepciones") ? TOperacionSicore::Percepciones : TOperacionSicore::Retenciones;
}
// Anything but "Practicadas" counts as suffered.
TMetodoSicore Metodo(const QString& t)
{
    return t == QStringLiteral("Practicadas") ? TMetodoSicore::Practicadas : TMetodoSicore::Sufridas;
}

// `nombreArchivo` is the name the screen should propose in the save question; `golden` is the file
// with the expected bytes.
struct Eleccion {
    const char* regimen;
    const char* operacion;
    const char* metodo;
    const char* golden;
    const char* nombreArchivo;
};

// The save question and the yes-or-no questions, answered from lists and
// remembered (a yes-or-no without an answer queued is a "no").
struct Respuestas {
    // Every save request, cancelled ones included, so its size tells how often the question was
    // asked.
    QList<FileDialogRequest> pedidos;
    // Answers in the order they will be used; an entry without a value is a cancelled dialog, and
    // so is an empty queue.
    std::deque<std::optional<QString>> archivos;
    QStringList preguntas;
    QStringList preguntasPorDefectoNo; // those asked with "No" proposed
    // One queue serves both kinds of yes-or-no question, so answers are used up in the order the
    // questions come, whichever kind they are.
    std::deque<bool> confirmaciones;

    // The callbacks keep a pointer to this object, so it must stay alive and in place for as long
    // as the returned questions are in use.
    TPreguntasPantalla Preguntas()
    {
        TPreguntasPantalla p;
        p.Confirmar = [this](const QString& pregunta) {
            preguntas << pregunta;
            return Respuesta();
        };
        p.ConfirmarPorDefectoNo = [this](const QString& pregunta) {
            preguntasPorDefectoNo << pregunta;
            return Respuesta();
        };
        // The request is recorded before the queue is looked at, so a test can check the proposed
        // name even when the answer is to cancel.
        p.ArchivoAGuardar = [this](const FileDialogRequest& pedido) -> std::optional<QString> {
            pedidos << pedido;
            if (archivos.empty())
                return std::nullopt;
            const std::optional<QString> a = archivos.front();
            archivos.pop_front();
            return a;
        };
        return p;
    }
    // Takes the answer off the queue, so each one serves a single question.
    bool Respuesta()
    {
        if (confirmaciones.empty())
            return false;
        const bool si = confirmaciones.front();
        confirmaciones.pop_front();
        return si;
    }
};

} // namespace

class SicorePantallaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema =
            FreshCompany(QStringLiteral("sicorepant"), true, {QStringLiteral("tests/taxexports/seeds/sicore.sql")});
    }
    // The schema is shared by the suite, but each test gets a new fixture object and with it an
    // empty directory, a fresh TSicore and empty answer queues.
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        // A fatal failure here keeps the test body from running, so no test writes to a directory
        // that was not created.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The logic never talks to the user; the screen shows what it gives.
        EXPECT_TRUE(seam.events().isEmpty()) << seam.messages().join(QLatin1Char('|')).toStdString();
        LiberarDataModule();
    }

    // Leaves the period flags at their defaults, which means the whole month; a test of the
    // fortnights sets them afterwards.
    static TOpcionesSicore Opciones(const QString& regimen, const QString& operacion, const QString& metodo, int mes,
                                    int anio)
    {
        TOpcionesSicore o;
        o.Regimen = Regimen(regimen);
        o.Operacion = Operacion(operacion);
        o.Metodo = Metodo(metodo);
        // Callers pass the month as 1 to 12 while the option is a list position from zero, so
        // March, 3, becomes 2.
        o.IndiceMes = mes - 1;
        o.TextoAnio = QString::number(anio);
        return o;
    }
    QString Ruta(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static inline QString schema;
    // Deleted with its contents when the fixture is destroyed, so files never carry over to
    // another test.
    QTemporaryDir dir;
    ScriptedSeam seam;
    TSicore sicore;
    Respuestas respuestas;
};

TEST_F(SicorePantallaTest, TheOptionsStartAsTheScreenDoes)
{
    // Built directly and not through Opciones, since the defaults themselves are what is being
    // checked.
    const TOpcionesSicore o;
    EXPECT_EQ(o.Regimen, TRegimenSicore::IVA);
    EXPECT_EQ(o.Operacion, TOperacionSicore::Percepciones);
    EXPECT_EQ(o.Metodo, TMetodoSicore::Practicadas);
    EXPECT_TRUE(o.Mensual);
    EXPECT_FALSE(o.PrimeraQuincena);
    EXPECT_FALSE(o.SegundaQuincena);
    // A TSicore that has not been asked anything has no open query and reports no rows.
    EXPECT_FALSE(sicore.MyQSicore.active());
    EXPECT_FALSE(sicore.HayFilas());
}

TEST_F(SicorePantallaTest, QueryReadsTheRowsOfTheChoice)
{
    TResultadoPantalla r = sicore.Consultar(
        Opciones(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025));
    EXPECT_TRUE(sicore.HayFilas());
    // The whole text is pinned, spacing and CR LF included, so any change to the conditions shows
    // up here even if the rows stay the same. March becomes the first to the 31st, both ends
    // included.
    EXPECT_EQ(sicore.MyQSicore.sql(),
              SQLOriSicore + QStringLiteral("\r\n"
                                            "WHERE  NOT(Estado = 3)AND NOT(Estado = 22)AND(Id_Entidad = 1)\r\n"
                                            "      AND(Fecha BETWEEN '2025-03-01' AND '2025-03-31')\r\n"
                                            "      AND NOT(IFNULL(CN_Estado, 0) IN (3,21,22))\r\n"
                                            "AND(Id_TipoAnticipoTributo = 2)AND(Id_Tributo = 3)\r\n"
                                            "AND(TipoCompCertificado = 52)"));
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 2);
    EXPECT_EQ(sicore.MyQSicore.value(QStringLiteral("Comprobante")).toString(), QStringLiteral("REC 0002-00000410"));
    EXPECT_TRUE(r.Mensajes.isEmpty());

    // Deleted, annulled, gross-income, other-company and February rows stay out.
    r = sicore.Consultar(
        Opciones(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 3, 2025));
    EXPECT_TRUE(sicore.HayFilas());
    // These are the rows of the 5th, the 12th and the 20th, which the fortnight test below splits
    // in two and one.
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 3);
}

TEST_F(SicorePantallaTest, FortnightsNarrowTheMonthAndMissingOneIsAskedFor)
{
    TOpcionesSicore o =
        Opciones(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 3, 2025);
    // The month's rows first: asking for the fortnight must not leave them
    // behind for the file.
    sicore.Consultar(o);
    ASSERT_TRUE(sicore.HayFilas());
    o.Mensual = false;

    // With neither the month nor a fortnight chosen there is no period to query. The call answers
    // with a message, and the earlier query has to be closed too, or GenerarArchivo could still
    // export the full month's rows.
    TResultadoPantalla r = sicore.Consultar(o);
    EXPECT_FALSE(sicore.HayFilas());
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Texto, QStringLiteral("Seleccione la quincena a exportar: 1er. Quincena o 2da. Quincena."));
    EXPECT_FALSE(sicore.MyQSicore.active());

    o.PrimeraQuincena = true;
    r = sicore.Consultar(o);
    EXPECT_TRUE(sicore.HayFilas());
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 2); // the 5th and the 12th
    // The screen's choices exclude each other, so the first flag is cleared before the second is
    // set.
    o.PrimeraQuincena = false;
    o.SegundaQuincena = true;
    r = sicore.Consultar(o);
    EXPECT_TRUE(sicore.HayFilas());
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 1); // the 20th
    // The second fortnight starts on the 16th and runs to the last day of the month, here the
    // 31st.
    EXPECT_TRUE(sicore.MyQSicore.sql().contains(QStringLiteral("BETWEEN '2025-03-16' AND '2025-03-31'")));

    // The whole month regardless of the fortnight chosen.
    o.Mensual = true;
    // SegundaQuincena is still set at this point: the three rows show that Mensual wins over it.
    r = sicore.Consultar(o);
    EXPECT_TRUE(sicore.HayFilas());
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 3);
    EXPECT_TRUE(r.Mensajes.isEmpty());
}

TEST_F(SicorePantallaTest, EveryChoiceWritesItsFileByteForByte)
{
    // The proposed name is made of the operation, the regime, the method and then the month's name
    // with the year joined to it.
    const Eleccion casos[] = {
        {"IVA", "Percepciones", "Practicadas", "sicore-iva-percepciones-practicadas-2025-03.txt",
         "Percepciones de IVA Practicadas - Marzo2025.txt"},
        {"IVA", "Percepciones", "Sufridas", "sicore-iva-percepciones-sufridas-2025-03.txt",
         "Percepciones de IVA Sufridas - Marzo2025.txt"},
        {"IVA", "Retenciones", "Practicadas", "sicore-iva-retenciones-practicadas-2025-03.txt",
         "Retenciones de IVA Practicadas - Marzo2025.txt"},
        {"IVA", "Retenciones", "Sufridas", "sicore-iva-retenciones-sufridas-2025-03.txt",
         "Retenciones de IVA Sufridas - Marzo2025.txt"},
        {"Ganancias", "Retenciones", "Practicadas", "sicore-ganancias-retenciones-practicadas-2025-03.txt",
         "Retenciones de Ganancias Practicadas - Marzo2025.txt"},
        {"Ganancias", "Retenciones", "Sufridas", "sicore-ganancias-retenciones-sufridas-2025-03.txt",
         "Retenciones de Ganancias Sufridas - Marzo2025.txt"},
    };
    for (const Eleccion& c : casos) {
        SCOPED_TRACE(c.golden);
        // A new object and new answers for each case, so no case can pass on rows or questions
        // left by the one before.
        TSicore s;
        Respuestas preguntas;
        const TOpcionesSicore o =
            Opciones(QLatin1String(c.regimen), QLatin1String(c.operacion), QLatin1String(c.metodo), 3, 2025);
        s.Consultar(o);
        ASSERT_TRUE(s.HayFilas());

        // Each case saves under its golden file's name, which differs from case to case. With one
        // shared path the second case would meet an existing file and be asked whether to append.
        const QString ruta = Ruta(QLatin1String(c.golden));
        preguntas.archivos.push_back(ruta);
        const TResultadoSicore r = s.GenerarArchivo(o, preguntas.Preguntas());

        ASSERT_EQ(preguntas.pedidos.size(), 1);
        // The proposed name is checked on the request, apart from the path that is given as the
        // answer.
        EXPECT_EQ(preguntas.pedidos[0].path, QLatin1String(c.nombreArchivo));
        EXPECT_EQ(r.Archivos, QStringList{ruta});
        EXPECT_TRUE(r.Mensajes.isEmpty());
        EXPECT_EQ(LeerArchivo(ruta), Golden(QLatin1String(c.golden)));
    }
}

TEST_F(SicorePantallaTest, ASecondRunToTheSameNameSaysTheLinesAreThereAndProposesNo)
{
    // The file keeps being extended, never replaced; but a run whose every
    // line the file already holds is told as such, with "No" proposed.
    const TOpcionesSicore o =
        Opciones(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    const QByteArray una = Golden(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt"));
    // Answering "no" leaves the one copy from the first run; answering "yes" appends the same
    // lines again and leaves two.
    const struct {
        bool agregar;
        int veces; // copies of the month in the file afterwards
    } casos[] = {{false, 1}, {true, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agregar);
        TSicore s;
        // One query serves both runs below: writing the file does not use up the rows.
        s.Consultar(o);
        Respuestas resp;
        // The flag is written as 0 or 1, so the two cases get separate files and each starts
        // without one.
        const QString ruta = Ruta(QStringLiteral("dos-veces-%1.txt").arg(c.agregar));
        // The same path twice: the first run creates the file and the second finds its own lines
        // in it.
        resp.archivos = {ruta, ruta};
        // A single answer is enough because only the second run asks. Had the first run asked, it
        // would have taken this answer, and the checks after it would fail.
        resp.confirmaciones = {c.agregar};
        const TResultadoSicore r1 = s.GenerarArchivo(o, resp.Preguntas());
        // A new file needs no question.
        EXPECT_TRUE(resp.preguntas.isEmpty());
        EXPECT_TRUE(resp.preguntasPorDefectoNo.isEmpty());
        const TResultadoSicore r2 = s.GenerarArchivo(o, resp.Preguntas());
        EXPECT_TRUE(resp.preguntas.isEmpty());
        // Every line ends in LF, so counting LF gives the number of lines the question has to
        // mention.
        ASSERT_EQ(resp.preguntasPorDefectoNo, QStringList{PreguntaLineasRepetidasSicore(ruta, una.count('\n'))});
        EXPECT_TRUE(resp.preguntasPorDefectoNo[0].contains(QStringLiteral("ya están en el archivo")));
        EXPECT_EQ(LeerArchivo(ruta), una.repeated(c.veces));
        EXPECT_TRUE(r1.Mensajes.isEmpty());
        EXPECT_TRUE(r2.Mensajes.isEmpty());
        // Archivos names only files that were written to, so after a "no" it is empty.
        EXPECT_EQ(r2.Archivos, c.agregar ? QStringList{ruta} : QStringList{});
    }
}

TEST_F(SicorePantallaTest, AFileWithOnlySomeOfTheLinesGetsTheUsualQuestion)
{
    // One line of the run missing from the file: the lines are not all
    // there, so the question is the usual one.
    const TOpcionesSicore o =
        Opciones(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    sicore.Consultar(o);
    const QByteArray una = Golden(QStringLiteral("sicore-iva-retenciones-sufridas-2025-03.txt"));
    // With a single line, the part written below would be the whole run and the other question
    // would be the right one.
    ASSERT_GE(una.count('\n'), 2);
    const QString ruta = Ruta(QStringLiteral("parcial.txt"));
    {
        // The block closes the file, which flushes it, before GenerarArchivo looks at what it
        // holds.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The + 1 keeps the LF, so the file holds one complete line and the appended text starts
        // on a new one.
        f.write(una.left(una.indexOf('\n') + 1));
    }
    respuestas.archivos = {ruta};
    respuestas.confirmaciones = {true};
    sicore.GenerarArchivo(o, respuestas.Preguntas());
    EXPECT_TRUE(respuestas.preguntasPorDefectoNo.isEmpty());
    // The number in the question is that of the whole run, not just of the lines the file lacks.
    EXPECT_EQ(respuestas.preguntas, QStringList{PreguntaAgregarSicore(ruta, una.count('\n'))});
    // The run is appended complete, so its first line ends up in the file twice.
    EXPECT_EQ(LeerArchivo(ruta), una.left(una.indexOf('\n') + 1) + una);
}

TEST_F(SicorePantallaTest, AppendingToAnExistingFileSaysSoAndANoWritesNothing)
{
    const TOpcionesSicore o =
        Opciones(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025);
    sicore.Consultar(o);
    const QString ruta = Ruta(QStringLiteral("Retenciones de IVA Sufridas - Marzo2025.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A line unlike any of the export's, so the ordinary append question is the one to expect.
        f.write("linea anterior\r\n");
    }
    respuestas.archivos = {ruta};
    respuestas.confirmaciones = {false};
    const TResultadoSicore r = sicore.GenerarArchivo(o, respuestas.Preguntas());
    ASSERT_EQ(respuestas.preguntas.size(), 1);
    const QString pregunta = respuestas.preguntas[0];
    // The path is shown with the platform's own separators, so it is converted here before the
    // comparison.
    EXPECT_TRUE(pregunta.contains(QDir::toNativeSeparators(ruta))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("se agregarán al final del archivo"))) << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("¿Agregar al archivo existente?"))) << pregunta.toStdString();
    // The file is compared whole: a "no" must neither add to it nor empty it.
    EXPECT_EQ(LeerArchivo(ruta), QByteArray("linea anterior\r\n"));
    EXPECT_TRUE(r.Archivos.isEmpty());
    EXPECT_TRUE(r.Mensajes.isEmpty());
    // A count of 1 changes the wording to the singular, "La línea ... se agregará", where the
    // question above used the plural.
    EXPECT_EQ(PreguntaAgregarSicore(ruta, 1),
              QStringLiteral("El archivo %1 ya existe.\nLa línea de esta exportación se agregará al final del "
                             "archivo, después de las que ya tiene (no se borra nada).\n¿Agregar al archivo existente?")
                  .arg(QDir::toNativeSeparators(ruta)));
}

TEST_F(SicorePantallaTest, AnEmptyMonthSaysSoAndLeavesNothingToExport)
{
    // Starting from a month with rows shows that the empty result replaces them, and that HayFilas
    // does not go on answering for the earlier query.
    sicore.Consultar(
        Opciones(QStringLiteral("IVA"), QStringLiteral("Retenciones"), QStringLiteral("Sufridas"), 3, 2025));
    ASSERT_TRUE(sicore.HayFilas());

    const TResultadoPantalla r = sicore.Consultar(
        Opciones(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 1, 2025));
    EXPECT_EQ(r.TextosMensajes(), QStringList{QStringLiteral("No se registran operaciones en el periodo.")});
    EXPECT_EQ(r.Mensajes.last().Tipo, MsgKind::Information);
    EXPECT_FALSE(sicore.HayFilas());
    EXPECT_EQ(sicore.MyQSicore.recordCount(), 0);
}

TEST_F(SicorePantallaTest, ACancelledSaveQuestionWritesNothing)
{
    const TOpcionesSicore o =
        Opciones(QStringLiteral("Ganancias"), QStringLiteral("Retenciones"), QStringLiteral("Practicadas"), 3, 2025);
    sicore.Consultar(o);
    // The cancel is queued explicitly, although an empty queue would answer the same.
    respuestas.archivos.push_back(std::nullopt);
    const TResultadoSicore r = sicore.GenerarArchivo(o, respuestas.Preguntas());
    ASSERT_EQ(respuestas.pedidos.size(), 1);
    EXPECT_TRUE(r.Mensajes.isEmpty());
    EXPECT_TRUE(r.Archivos.isEmpty());
    // The whole directory is checked, so a file created under any name would fail the test, even
    // an empty one.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SicorePantallaTest, RowsThatCannotBeReadAreReportedAfterTheOthersAreWritten)
{
    TOpcionesSicore o =
        Opciones(QStringLiteral("IVA"), QStringLiteral("Percepciones"), QStringLiteral("Practicadas"), 4, 2025);
    sicore.Consultar(o);
    // The listing shows both rows, including the one whose voucher cannot be found; it is dropped
    // only when the file is built.
    ASSERT_EQ(sicore.MyQSicore.recordCount(), 2);
    const QString ruta = Ruta(QStringLiteral("abril.txt"));
    respuestas.archivos.push_back(ruta);
    TResultadoSicore r = sicore.GenerarArchivo(o, respuestas.Preguntas());
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("sicore-iva-percepciones-practicadas-2025-04.txt")));
    ASSERT_EQ(respuestas.pedidos.size(), 1);
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
    EXPECT_EQ(r.Mensajes[0].Texto,
              QStringLiteral("Una operación no se incluyó en el archivo:\r\n"
                             "03/04/2025 - Comprobante Id 9098: no se encontró el comprobante (Id 9098)."));
    // The same omission as data: the message above joins the two parts with a colon under a
    // heading.
    EXPECT_EQ(r.Omitidas, (QList<TFilaOmitida>{{QStringLiteral("03/04/2025 - Comprobante Id 9098"),
                                                QStringLiteral("no se encontró el comprobante (Id 9098).")}}));

    // No row gives a line: no question, nothing written, the reason given.
    o = Opciones(QStringLiteral("Ganancias"), QStringLiteral("Retenciones"), QStringLiteral("Practicadas"), 4, 2025);
    sicore.Consultar(o);
    ASSERT_EQ(sicore.MyQSicore.recordCount(), 1);
    r = sicore.GenerarArchivo(o, respuestas.Preguntas());
    // Still the one request from the first export: with no line to write, the save question is not
    // asked a second time.
    EXPECT_EQ(respuestas.pedidos.size(), 1);
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
    EXPECT_EQ(r.Mensajes[0].Texto,
              QStringLiteral("Una operación no se incluyó en el archivo:\r\n"
                             "10/04/2025 - OP 0002-00000160: no se encontró el certificado de retención (Id 9099)."));
    // The file of the first export is the only one, so the second run left nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("abril.txt")});
}

TEST_F(SicorePantallaTest, AYearThatIsNotANumberRunsNoQuery)
{
    TOpcionesSicore o;
    // The text fails to convert to a number, and the error leaves Consultar as an exception, not
    // as a message in the result. The checks below show that no query was opened before that.
    o.TextoAnio = QStringLiteral("20x5");
    EXPECT_THROW(sicore.Consultar(o), ConvertError);
    EXPECT_FALSE(sicore.MyQSicore.active());
    EXPECT_FALSE(sicore.HayFilas());
}

TEST_F(SicorePantallaTest, TheDemoMonthExportsItsPerceptions)
{
    // What the module shows the demo company with the screen's defaults in
    // December 2026: the perceptions charged in November.
    TOpcionesSicore o;
    // The position counts from zero, so 10 is November; everything else stays at the defaults.
    o.IndiceMes = 10;
    o.TextoAnio = QStringLiteral("2026");
    sicore.Consultar(o);
    ASSERT_TRUE(sicore.HayFilas());
    const QString ruta = Ruta(QStringLiteral("demo.txt"));
    respuestas.archivos.push_back(ruta);
    const TResultadoSicore r = sicore.GenerarArchivo(o, respuestas.Preguntas());
    ASSERT_EQ(respuestas.pedidos.size(), 1);
    EXPECT_EQ(respuestas.pedidos[0].path, QStringLiteral("Percepciones de IVA Practicadas - Noviembre2026.txt"));
    const QList<QByteArray> lineas = LeerArchivo(ruta).split('\n');
    // At least two lines, plus the empty piece that splitting on LF leaves after the last line
    // end.
    ASSERT_GE(lineas.size(), 3);
    EXPECT_TRUE(lineas.last().isEmpty());
    // Stops one short of the end to skip that empty piece, which has neither the width nor the CR.
    for (int i = 0; i + 1 < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].size(), 160) << i; // 159 and the CR
        EXPECT_TRUE(lineas[i].endsWith('\r')) << i;
    }
    EXPECT_TRUE(r.Mensajes.isEmpty());
}
