// The address map's logic without a window: the address a marker is looked
// up by, the bubble it shows (escaped texts, links only to web addresses,
// pictures only from a marker folder), the geocoder's request and the
// reading of its replies, and the taxpayer number as the pages take it.
#include "core/text/SqlBytes.h"
#include "entities/MarcasMapa.h"
#include "printing/ConsultasWeb.h"
#include "printing/MapaDirecciones.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace trv;

namespace {

// Only the four address fields are filled; the other members keep the values a new mark starts
// with, and a test that needs a title, a phone or a picture sets it afterwards.
TRGoogleMapsMark Marca(const QString& dir, const QString& loc, const QString& prov, const QString& pais)
{
    TRGoogleMapsMark m;
    m.Direccion = dir;
    m.Localidad = loc;
    m.Provincia = prov;
    m.Pais = pais;
    return m;
}

} // namespace

// Empty parts leave no double blank behind: with no town and no province, "Belgrano 960" goes
// straight to the country. Only an empty country is replaced by Argentina; one that was given,
// such as Uruguay, stays.
TEST(MapaDirecciones, TheLookupAddressJoinsWhatIsGivenAndDefaultsTheCountry)
{
    struct Caso {
        TRGoogleMapsMark m;
        QString esperado;
    };
    const Caso casos[] = {
        {Marca(QStringLiteral("Belgrano 960"), {}, {}, {}), QStringLiteral("Belgrano 960 Argentina")},
        {Marca(QStringLiteral("Belgrano 960"), QStringLiteral("Córdoba"), QStringLiteral("Córdoba"), {}),
         QStringLiteral("Belgrano 960 Córdoba Córdoba Argentina")},
        {Marca(QStringLiteral("Av. Colón 1234"), {}, QStringLiteral("Mendoza"), QStringLiteral("Argentina")),
         QStringLiteral("Av. Colón 1234 Mendoza Argentina")},
        {Marca(QStringLiteral("18 de Julio 1450"), QStringLiteral("Montevideo"), {}, QStringLiteral("Uruguay")),
         QStringLiteral("18 de Julio 1450 Montevideo Uruguay")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DireccionGeocodificar(c.m), c.esperado);
}

// The whole HTML is compared, so the cases also fix the order of the lines: title, address,
// telephone, seller and link, each left out when its field is empty.
TEST(MapaDirecciones, TheBubbleEscapesItsTextsAndLinksOnlyWebAddresses)
{
    // The separators stay even when town and province are empty, which is why two blanks stand
    // between the dashes. Every expected bubble below contains this line.
    const QString domicilioSolo =
        QStringLiteral("Belgrano 960 -  -  - Argentina<br>"); // the address line of ArmaDomicilioCompleto
    struct Caso {
        const char* nombre;
        TRGoogleMapsMark m;
        QString esperado;
    };
    TRGoogleMapsMark base = Marca(QStringLiteral("Belgrano 960"), {}, {}, QStringLiteral("Argentina"));
    // Each case changes its own copy of the base mark, so no field set for one case leaks into the
    // next.
    const auto con = [&](auto cambio) {
        TRGoogleMapsMark m = base;
        cambio(m);
        return m;
    };
    const Caso casos[] = {
        {"only the address", base, domicilioSolo},
        {"every line", con([](TRGoogleMapsMark& m) {
             m.Titulo = QStringLiteral("Ferretería \"El Tornillo\"");
             m.Telefono = QStringLiteral("0351-4223344");
             m.Vendedor = QStringLiteral("Gómez & Hijos");
             m.MarkURL = QStringLiteral("www.eltornillo.com.ar");
         }),
         QStringLiteral("<strong>Ferretería &quot;El Tornillo&quot;</strong><br>") + domicilioSolo +
             QStringLiteral("Tel.: 0351-4223344<br>Vendedor : Gómez &amp; Hijos<br>"
                            "<b><a href=\"http://www.eltornillo.com.ar\" target=\"_blank\" rel=\"noopener\">"
                            "http://www.eltornillo.com.ar</a></b><br/>")},
        {"a hostile title is text",
         con([](TRGoogleMapsMark& m) { m.Titulo = QStringLiteral("<img src=x onerror=alert(1)>"); }),
         QStringLiteral("<strong>&lt;img src=x onerror=alert(1)&gt;</strong><br>") + domicilioSolo},
        {"a script address is text",
         con([](TRGoogleMapsMark& m) { m.MarkURL = QStringLiteral("javascript:alert(1)"); }),
         domicilioSolo + QStringLiteral("<b>javascript:alert(1)</b><br/>")},
        {"an address with blanks is text",
         con([](TRGoogleMapsMark& m) { m.MarkURL = QStringLiteral("www.x.com\" onmouseover=\"alert(1)"); }),
         domicilioSolo + QStringLiteral("<b>www.x.com&quot; onmouseover=&quot;alert(1)</b><br/>")},
        {"https kept, query encoded",
         con([](TRGoogleMapsMark& m) { m.MarkURL = QStringLiteral("https://tienda.com.ar/a?b=<c>"); }),
         domicilioSolo + QStringLiteral("<b><a href=\"https://tienda.com.ar/a?b=%3Cc%3E\" target=\"_blank\" "
                                        "rel=\"noopener\">https://tienda.com.ar/a?b=%3Cc%3E</a></b><br/>")},
        {"host with port", con([](TRGoogleMapsMark& m) { m.MarkURL = QStringLiteral("intranet.local:8080/mapa"); }),
         domicilioSolo + QStringLiteral("<b><a href=\"http://intranet.local:8080/mapa\" target=\"_blank\" "
                                        "rel=\"noopener\">http://intranet.local:8080/mapa</a></b><br/>")},
        {"a data address is text", con([](TRGoogleMapsMark& m) { m.MarkURL = QStringLiteral("data:text/html,hola"); }),
         domicilioSolo + QStringLiteral("<b>data:text/html,hola</b><br/>")},
        {"a picture outside a marker folder is not shown",
         con([](TRGoogleMapsMark& m) { m.MarkImagePath = QStringLiteral("/etc/passwd"); }), domicilioSolo},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SetHtmlMark(c.m), c.esperado) << c.nombre;
}

TEST(MapaDirecciones, TheBubblePictureComesOnlyFromAMarkerFolderWithForwardSlashes)
{
    // The marker folder must stay alive for the whole test, because a picture is accepted only
    // while it exists inside such a folder.
    TCarpetaMarcasMapa carpeta;
    ASSERT_TRUE(carpeta.Valida());
    // A name as a Windows path would give it, backslashes and all.
    const QString ruta = carpeta.Ruta() + QStringLiteral("/C:\\Temp\\a.bmp");
    // Where a backslash is an ordinary character of a file name, this writes a single file
    // directly in the marker folder, not one inside subfolders.
    QImage(4, 4, QImage::Format_RGB32).save(ruta, "BMP");
    TRGoogleMapsMark m = Marca(QStringLiteral("Belgrano 960"), {}, {}, QStringLiteral("Argentina"));
    m.MarkImagePath = ruta;
    // The picture comes before the address and its size is fixed at 60 by 54, whatever the file
    // measures (here 4 by 4). Only the src text gets forward slashes; the file on disk keeps its
    // name.
    EXPECT_EQ(SetHtmlMark(m), QStringLiteral(" <img src=\"") + carpeta.Ruta() +
                                  QStringLiteral("/C:/Temp/a.bmp\" width=60 height=54/><br/>"
                                                 "Belgrano 960 -  -  - Argentina<br>"));
    // The same picture in another folder, or gone, is not shown.
    QTemporaryDir otra;
    // The copy has the same content as the accepted picture, so what differs is the folder it lies
    // in.
    const QString fuera = otra.filePath(QStringLiteral("a.bmp"));
    QFile::copy(ruta, fuera);
    EXPECT_FALSE(EsArchivoDeCarpetaMarcas(fuera));
    EXPECT_TRUE(EsArchivoDeCarpetaMarcas(ruta));
    // The path itself does not change here. Removing the file is enough to turn the answer, so the
    // check looks at the disk and not just at the path.
    QFile::remove(ruta);
    EXPECT_FALSE(EsArchivoDeCarpetaMarcas(ruta));
}

// The icon is forced to 25 by 25 even though the logo is 100 by 40, while the picture keeps the
// logo's own size.
TEST(MapaDirecciones, TheLogoBecomesAnIconAndAPictureThatGoWithTheFolder)
{
    QImage logo(100, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bytes;
    {
        // The buffer lives in its own block so that it is closed before the bytes are handed on as
        // the encoded logo.
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
    }
    TRGoogleMapsMark inicio;
    // The paths are copied out of the mark because they are looked up again once the folder is
    // gone.
    QString icono, imagen;
    {
        // The returned object owns the folder. The files last as long as it does, so a caller has
        // to hold it while a page still uses the icon or the picture.
        const auto carpeta = CarpetaMarcasConLogo(bytes, inicio);
        ASSERT_TRUE(carpeta);
        icono = inicio.MarkIconPath;
        imagen = inicio.MarkImagePath;
        EXPECT_EQ(QImage(icono).size(), QSize(25, 25));
        EXPECT_EQ(QImage(imagen).size(), QSize(100, 40));
        EXPECT_TRUE(EsArchivoDeCarpetaMarcas(icono));
    }
    // Leaving the block destroyed the folder object, and both files went with it.
    EXPECT_FALSE(QFile::exists(icono));
    EXPECT_FALSE(QFile::exists(imagen));
    TRGoogleMapsMark sinLogo;
    // Bytes that are no image give no folder, and the mark is left without an icon path.
    EXPECT_FALSE(CarpetaMarcasConLogo(QByteArray("no es una imagen"), sinLogo));
    EXPECT_TRUE(sinLogo.MarkIconPath.isEmpty());
}

TEST(MapaDirecciones, TheGeocodingRequestEncodesTheAddressAndAsksForArgentinaInSpanish)
{
    struct Caso {
        QString servicio, direccion, clave, esperado;
    };
    // The parameters come in a fixed order: address, region, language and, only when one is given,
    // the key. A service that already has a query is extended with "&" instead of a second "?".
    // Inside values "&" becomes %26 and "=" becomes %3D, so neither can start another parameter. A
    // scheme other than http or https, or no service, gives an empty URL.
    const Caso casos[] = {
        {QStringLiteral("https://geo.example.com/json"),
         QStringLiteral("Av. Colón 1234 Córdoba Argentina"),
         {},
         QStringLiteral("https://geo.example.com/json?address=Av.%20Col%C3%B3n%201234%20C%C3%B3rdoba%20Argentina"
                        "&region=ar&language=es")},
        {QStringLiteral("http://10.0.0.5/geo?formato=json"), QStringLiteral("Belgrano 960 & Mitre"),
         QStringLiteral("k=1"),
         QStringLiteral("http://10.0.0.5/geo?formato=json&address=Belgrano%20960%20%26%20Mitre&region=ar"
                        "&language=es&key=k%3D1")},
        {QStringLiteral("ftp://geo.example.com/"), QStringLiteral("x"), {}, {}},
        {QStringLiteral("file:///etc/hosts"), QStringLiteral("x"), {}, {}},
        {QString(), QStringLiteral("x"), {}, {}},
    };
    // The encoded form is compared because a URL's display text may show escapes decoded. An empty
    // URL encodes to an empty text, which equals the default QString of the refused cases.
    for (const Caso& c : casos)
        EXPECT_EQ(QString::fromLatin1(ConsultaGeocodificacion(c.servicio, c.direccion, c.clave).toEncoded()),
                  c.esperado)
            << c.servicio.toStdString();
}

TEST(MapaDirecciones, GeocodingRepliesGiveStatusCountAndTheFirstPlace)
{
    struct Caso {
        QByteArray respuesta;
        QString estado;
        int cantidad;
        bool ok;
        double lat, lng;
    };
    // An OK reply without places is reported as ZERO_RESULTS. The count is taken even when the
    // first place is unusable: a latitude of 95, beyond the 90 of a pole, gives RESPUESTA_INVALIDA
    // with a count of 1. The second case is two adjacent literals that form one reply with two
    // places.
    const Caso casos[] = {
        {R"({"status":"OK","results":[{"geometry":{"location":{"lat":-31.4135,"lng":-64.18105}}}]})", "OK", 1, true,
         -31.4135, -64.18105},
        {R"({"status":"OK","results":[{"geometry":{"location":{"lat":-34.6,"lng":-58.4}}},)"
         R"({"geometry":{"location":{"lat":-32.9,"lng":-60.6}}}]})",
         "OK", 2, true, -34.6, -58.4},
        {R"({"status":"ZERO_RESULTS","results":[]})", "ZERO_RESULTS", 0, false, 0, 0},
        {R"({"status":"OK","results":[]})", "ZERO_RESULTS", 0, false, 0, 0},
        {R"({"status":"OK","results":[{"geometry":{"location":{"lat":"x","lng":1}}}]})", "RESPUESTA_INVALIDA", 1, false,
         0, 0},
        {R"({"status":"OK","results":[{"geometry":{"location":{"lat":95,"lng":1}}}]})", "RESPUESTA_INVALIDA", 1, false,
         0, 0},
        {"<html>error</html>", "RESPUESTA_INVALIDA", 0, false, 0, 0},
        {R"({"results":[]})", "RESPUESTA_INVALIDA", 0, false, 0, 0},
    };
    for (const Caso& c : casos) {
        const TResultadoGeocodificacion r = LeerRespuestaGeocodificacion(c.respuesta);
        EXPECT_EQ(r.Estado, c.estado) << c.respuesta.constData();
        EXPECT_EQ(r.Cantidad, c.cantidad) << c.respuesta.constData();
        EXPECT_EQ(r.Ok(), c.ok) << c.respuesta.constData();
        // A reply that gives no usable place leaves both coordinates at 0, so Ok() has to be asked
        // before they are used.
        EXPECT_DOUBLE_EQ(r.Latitud, c.lat);
        EXPECT_DOUBLE_EQ(r.Longitud, c.lng);
    }
}

TEST(MapaDirecciones, WithoutAServiceAddressNothingLeavesAndNothingIsFound)
{
    // The test program's settings name no service.
    const TResultadoGeocodificacion r = TGeocodificadorHttp().Geocodificar(QStringLiteral("Belgrano 960 Argentina"));
    // A missing service has its own state, so it can be told apart from an address that was not
    // found.
    EXPECT_EQ(r.Estado, QStringLiteral("SIN_SERVICIO"));
    EXPECT_FALSE(r.Ok());
}

TEST(ConsultasWeb, PagesTakeTheTaxpayerNumberAsDigitsOnly)
{
    struct Caso {
        QString cuit;
        // No value means the number was refused, which is different from an empty text.
        std::optional<QString> pagina;
        QString sinGuiones;
    };
    // The two functions differ on purpose in the cases: CuitParaPagina drops blanks and hyphens
    // and refuses anything else that is not a digit, while CuitSinGuiones takes out hyphens only.
    // So " 20 12345678 6 " becomes 20123456786 for a page but keeps its blanks in the other, and
    // "--" has no digits left to give a page.
    const Caso casos[] = {
        {QStringLiteral("30-71234567-1"), QStringLiteral("30712345671"), QStringLiteral("30712345671")},
        {QStringLiteral(" 20 12345678 6 "), QStringLiteral("20123456786"), QStringLiteral(" 20 12345678 6 ")},
        {QStringLiteral("20123456786"), QStringLiteral("20123456786"), QStringLiteral("20123456786")},
        {QStringLiteral("20-1234A678-6"), std::nullopt, QStringLiteral("201234A6786")},
        {QStringLiteral("20-12345678-6'); alert(1)//"), std::nullopt, QStringLiteral("20123456786'); alert(1)//")},
        {QStringLiteral("--"), std::nullopt, QString()},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CuitParaPagina(c.cuit), c.pagina) << c.cuit.toStdString();
        EXPECT_EQ(CuitSinGuiones(c.cuit), c.sinGuiones);
    }
}

TEST(ConsultasWeb, BytesEnterSqlAsAHexLiteral)
{
    // An empty array becomes NULL and not an empty hex literal.
    EXPECT_EQ(BytesMySqlStr(QByteArray()), QStringLiteral("NULL"));
    // The length 6 is given because the text holds a zero byte, where a plain C string would end.
    // The quote (27), the backslash (5c) and the zero (00) all travel as hex digits and need no
    // escaping.
    EXPECT_EQ(BytesMySqlStr(QByteArray("\xFF\xD8'\\\0x", 6)), QStringLiteral("X'ffd8275c0078'"));
}
