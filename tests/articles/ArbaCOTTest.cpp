// The transport-code nomenclator read from its CSV: the built-in list's
// order, widths and rows the pickers need, and the texts refused whole with
// the line named.
#include "articles/ArbaCOT.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace trv;

namespace {

// Loads the nomenclator from the application's resources with the same reader the other test feeds
// by hand. On a failure the reader's own error text, which names the line, is printed.
QList<TRCodigoCOT> Interna()
{
    QFile f(kRecursoNomencladorCOT);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<TRCodigoCOT> filas;
    QString error;
    EXPECT_TRUE(LeerNomencladorCOT(f.readAll(), filas, error)) << error.toStdString();
    return filas;
}

} // namespace

TEST(NomencladorCOT, TheBuiltInListIsOrderedUniqueAndHoldsTheRowsThePickerNeeds)
{
    const QList<TRCodigoCOT> l = Interna();
    // An assertion and not an expectation, so that first() and last() below are not called on an
    // empty list.
    ASSERT_GT(l.size(), 97);
    int capitulos = 0;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_LE(l[i].CodNomenclador.size(), kLargoCodigoCOT);
        EXPECT_LE(l[i].Descripcion.size(), kLargoDescripcionCOT);
        if (i > 0) {
            // Strictly less than the previous code proves order and uniqueness at once. Codes
            // compare as text, so a chapter such as 01 comes before the longer codes that begin
            // with it.
            EXPECT_LT(l[i - 1].CodNomenclador, l[i].CodNomenclador);
        }
        capitulos += l[i].CodNomenclador.size() == 2 ? 1 : 0;
    }
    // Two-digit codes are the chapters: 01 to 97 is 97 numbers, less the reserved one.
    EXPECT_EQ(capitulos, 96); // 77 is reserved
    EXPECT_EQ(l.first().CodNomenclador, QStringLiteral("01"));
    EXPECT_EQ(l.last().CodNomenclador, QStringLiteral("970600"));
    const int c44 = FilaCodigoCOT(l, QStringLiteral("44"));
    ASSERT_GE(c44, 0);
    // The description is found whatever its letter case, and gives the same row as the code 44.
    EXPECT_EQ(FilaDescripcionCOT(l, QStringLiteral("mAdErA")), c44);
    EXPECT_EQ(FilaDescripcionCOT(l, QStringLiteral("ninguna cosa")), -1);
    EXPECT_GE(FilaCodigoCOT(l, QStringLiteral("440111")), 0);
    // A code has to match whole: one digit more than the existing 440111 finds nothing.
    EXPECT_EQ(FilaCodigoCOT(l, QStringLiteral("4401110")), -1);
    EXPECT_TRUE(EsCodigoCOTFinal(QStringLiteral("440111")));
    for (const char* c : {"44", "4401", "44031"})
        EXPECT_FALSE(EsCodigoCOTFinal(QString::fromLatin1(c))) << c;
    EXPECT_EQ(TextoCodigoCOTIntermedio(QStringLiteral("44")),
              QStringLiteral("Codigo (44) intermedio invalido, debe seleccionar un codigo final."));
}

TEST(NomencladorCOT, ABrokenTextIsRefusedWholeNamingItsLine)
{
    struct Caso {
        const char* que;
        const char* texto;
        const char* error; // empty: read
        int filas;
    } casos[] = {
        {"comments, blanks and CR LF", "# lista\r\n\r\n01;Animales vivos\r\n0101;Caballos\r\n", "", 2},
        {"a long description is cut", "01;123456789012345678901234567890123456789012345678901234567890XYZ\n", "", 1},
        {"duplicate", "01;A\n02;B\n02;C\n", "línea 3: el código \"02\" está repetido o fuera de orden", 0},
        {"unordered", "01;A\n03;B\n02;C\n", "línea 3: el código \"02\" está repetido o fuera de orden", 0},
        {"too wide", "# c\n01;A\n01234567890;B\n", "línea 3: el código \"01234567890\" tiene más de 10 caracteres", 0},
        {"no separator", "01;A\n0101 Caballos\n", "línea 2: falta el separador \";\"", 0},
        {"empty code", "01;A\n;B\n", "línea 2: código vacío", 0},
        {"nothing", "# solo comentarios\n", "el nomenclador no tiene filas", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The list starts with a row in it to show that reading replaces its contents. A good text
        // leaves its own rows and a refused one leaves none, not the earlier row nor the lines
        // read before the error.
        QList<TRCodigoCOT> filas{{QStringLiteral("99"), QStringLiteral("previa")}};
        QString error;
        const bool ok = LeerNomencladorCOT(QByteArray(c.texto), filas, error);
        EXPECT_EQ(ok, QByteArray(c.error).isEmpty());
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_EQ(filas.size(), c.filas);
    }
    QList<TRCodigoCOT> filas;
    QString error;
    // The 63 characters of the description are cut to 60. The text also ends without a line break,
    // so the last line must be read without one.
    ASSERT_TRUE(LeerNomencladorCOT("01;123456789012345678901234567890123456789012345678901234567890XYZ", filas, error));
    EXPECT_EQ(filas[0].Descripcion.size(), 60);
}
