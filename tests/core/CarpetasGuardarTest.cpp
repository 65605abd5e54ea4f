// Where the save dialogs of the files the module writes open: the documents
// folder the first time, then the folder last chosen for that file.
#include "core/settings/CarpetasGuardar.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace trv;

TEST(CarpetasGuardar, FirstTheDocumentsFolderThenTheLastOneChosenForThatFile)
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documentos.isEmpty());
    const QString nombre = QStringLiteral("Prueba carpetas - Marzo2025.txt");
    EXPECT_EQ(RutaInicialGuardar(nombre), QDir(documentos).filePath(nombre));

    QTemporaryDir elegida;
    ASSERT_TRUE(elegida.isValid());
    RecordarCarpetaGuardada(nombre, QDir(elegida.path()).filePath(QStringLiteral("otro nombre.txt")));
    EXPECT_EQ(RutaInicialGuardar(nombre), QDir(elegida.path()).filePath(nombre));
    // Another file keeps its own folder.
    const QString otro = QStringLiteral("Prueba carpetas - Otro.txt");
    EXPECT_EQ(RutaInicialGuardar(otro), QDir(documentos).filePath(otro));
    // A proposal with its own folder stays as it is and is not remembered.
    const QString conCarpeta = QStringLiteral("/tmp/alguna/carpeta.txt");
    EXPECT_EQ(RutaInicialGuardar(conCarpeta), conCarpeta);
    // A remembered folder that is gone gives the documents folder again.
    const QString ruta = elegida.path();
    elegida.remove();
    ASSERT_FALSE(QDir(ruta).exists());
    EXPECT_EQ(RutaInicialGuardar(nombre), QDir(documentos).filePath(nombre));
}
