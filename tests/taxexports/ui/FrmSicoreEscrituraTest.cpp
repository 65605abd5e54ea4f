// The SICORE file on a disk that fills up: the file is left as it was, the
// user is told which file and why, and a retry once there is room writes the
// run's records once.
#include "core/data/DataModule.h"
#include "core/settings/ArchivosTexto.h"
#include "support/LeerArchivo.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmSicore.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace trv;
using namespace trv::test;

class FrmSicoreEscrituraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema =
            FreshCompany(QStringLiteral("sicorefull"), true, {QStringLiteral("tests/taxexports/seeds/sicore.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        frm = std::make_unique<TfrmSicore>();
    }
    void TearDown() override
    {
        SetFallaArchivosParaPruebas(nullptr);
        frm.reset();
        LiberarDataModule();
    }
    static inline QString schema;
    TempProgramFolder program;
    QTemporaryDir dir;
    ScriptedSeam seam;
    std::unique_ptr<TfrmSicore> frm;
};

TEST_F(FrmSicoreEscrituraTest, AFullDiskLeavesTheFileAsItWasAndARetryWritesTheRunOnce)
{
    // Withholdings of income tax practised in March 2025.
    frm->CboBxRegimen->setCurrentText(QStringLiteral("Ganancias"));
    frm->CboBxMetodo->setCurrentText(QStringLiteral("Practicadas"));
    frm->CmbxMes->setCurrentIndex(2);
    frm->CmbxAno->setCurrentText(QStringLiteral("2025"));
    frm->cxBtnQ->click();
    ASSERT_TRUE(frm->cxBtnTXT->isEnabled());
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("Retenciones de Ganancias - Marzo2025.txt"));
    seam.answerFile(ruta);
    frm->cxBtnTXT->click();
    const QByteArray una = LeerArchivo(ruta);
    ASSERT_FALSE(una.isEmpty());
    ASSERT_TRUE(seam.messages().isEmpty());

    // The disk fills half-way through the second run.
    SetFallaArchivosParaPruebas([&](const char* paso, const QString& nombre) {
        return std::strcmp(paso, "escribir") == 0 && nombre == ruta ? ENOSPC : 0;
    });
    // The file exists and holds every line of the run: the user is told so
    // and asked, with "No" proposed, whether to add them again.
    const QString pregunta = PreguntaLineasRepetidasSicore(ruta, int(una.count('\n')));
    seam.answerFile(ruta);
    seam.answerMessage(mrYes);
    frm->cxBtnTXT->click();
    const QList<SeamEvent> eventos = seam.events();
    const auto it = std::find_if(eventos.cbegin(), eventos.cend(), [&](const SeamEvent& e) {
        return e.what == QStringLiteral("message") && e.text == pregunta;
    });
    ASSERT_NE(it, eventos.cend());
    EXPECT_EQ(it->defaultResult, mrNo);
    EXPECT_EQ(LeerArchivo(ruta), una);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(seam.messages().join(QLatin1Char('|')).toStdString(),
              (pregunta + QLatin1Char('|') +
               QStringLiteral("No se pudo escribir el archivo %1: %2")
                   .arg(ruta, QString::fromLocal8Bit(std::strerror(ENOSPC))))
                  .toStdString());

    // Room again: the run goes in once.
    SetFallaArchivosParaPruebas(nullptr);
    seam.answerFile(ruta);
    seam.answerMessage(mrYes);
    frm->cxBtnTXT->click();
    EXPECT_EQ(LeerArchivo(ruta), una + una);
}
