// The province list built in and the locality list read from the program's
// resources, and the reader of a locality file.
#include "entities/ProvinciasLocalidades.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace trv;

TEST(ProvinciasLocalidades, TwentySixProvincesWithTheirJurisdiction)
{
    const QList<TRProvinciaLista>& p = VTProvincias();
    ASSERT_EQ(p.size(), 26);
    // The id doubles as the position in the list, so a province inserted in the middle would shift
    // every later one.
    for (int i = 0; i < p.size(); ++i)
        EXPECT_EQ(p.at(i).IdProvincia, i);
    // The leading space belongs to the name, and a trimmed one would not compare equal. In the
    // rows checked here the third value is 900 plus the id, except for abroad, which has 0.
    EXPECT_EQ(p.at(0), (TRProvinciaLista{0, QStringLiteral(" No Definida"), 900}));
    EXPECT_EQ(p.at(1), (TRProvinciaLista{1, QStringLiteral("Capital Federal"), 901}));
    EXPECT_EQ(p.at(22), (TRProvinciaLista{22, QStringLiteral("Santiago Del Estero"), 922}));
    EXPECT_EQ(p.at(25), (TRProvinciaLista{25, QStringLiteral("Exterior"), 0}));
    EXPECT_EQ(ProvinciaLista(4).Provincia, QStringLiteral("Cordoba"));
    // 26 is one past the last id: an unknown province gives a default record, not an error.
    EXPECT_EQ(ProvinciaLista(26), TRProvinciaLista{});
}

TEST(ProvinciasLocalidades, ShippedLocalitiesCoverEveryProvinceInUpperCase)
{
    const QList<TRLocalidadLista>& l = VTLocalidades();
    ASSERT_FALSE(l.isEmpty());
    // Gathers the distinct province codes while the rows are checked, so coverage can be tested
    // afterwards without a second pass.
    QSet<quint16> provincias;
    for (const TRLocalidadLista& loc : l) {
        provincias << loc.CodProvincia;
        EXPECT_EQ(loc.Localidad, loc.Localidad.toUpper()) << loc.Localidad.toStdString();
        EXPECT_FALSE(loc.CodPostal.isEmpty());
    }
    // Provinces 1 to 24 have localities; "No Definida" and abroad have none.
    for (quint16 id = 1; id <= 24; ++id)
        EXPECT_TRUE(provincias.contains(id)) << id;
    EXPECT_FALSE(provincias.contains(0));
    EXPECT_FALSE(provincias.contains(25));
    // A locality with two postal codes has a row for each; the demo's are there.
    QStringList cordoba;
    for (const TRLocalidadLista& loc : LocalidadesDeProvincia(4))
        if (loc.Localidad == QStringLiteral("CORDOBA"))
            cordoba << loc.CodPostal;
    EXPECT_TRUE(cordoba.contains(QStringLiteral("5000")));
    EXPECT_TRUE(cordoba.contains(QStringLiteral("5016")));
    for (const TRLocalidadLista& loc : LocalidadesDeProvincia(21))
        EXPECT_EQ(loc.CodProvincia, 21);
}

TEST(ProvinciasLocalidades, ReaderSkipsCommentsAndBadLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString archivo = dir.filePath(QStringLiteral("loc.csv"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Fields are province, postal code, a numeric code and the name. The bad lines fail for one
    // reason each: a province that is no number, a code that is no number, a missing field, an
    // empty name. Line ends come both as CRLF and as a bare LF.
    f.write("# comment\r\n"
            "2;7600;10;mar del plata\r\n"
            "\r\n"
            "x;1000;1;SIN PROVINCIA\r\n"
            "3;4700;abc;SIN CODIGO\r\n"
            "3;4700;5\r\n"
            "4;5000;7;;\r\n"
            "14;3370;52;PUERTO IGUAZÚ\n");
    // Closing flushes the buffered text, so the reader opens a complete file.
    f.close();
    const QList<TRLocalidadLista> l = LeerLocalidades(archivo);
    ASSERT_EQ(l.size(), 2);
    // The name was written in lower case: the reader raises it to upper case itself, accents kept,
    // as the next row shows.
    EXPECT_EQ(l.at(0), (TRLocalidadLista{2, QStringLiteral("7600"), 10, QStringLiteral("MAR DEL PLATA")}));
    EXPECT_EQ(l.at(1), (TRLocalidadLista{14, QStringLiteral("3370"), 52, QStringLiteral("PUERTO IGUAZÚ")}));
    // A file that does not exist reads as an empty list.
    EXPECT_TRUE(LeerLocalidades(dir.filePath(QStringLiteral("no-existe.csv"))).isEmpty());
}
