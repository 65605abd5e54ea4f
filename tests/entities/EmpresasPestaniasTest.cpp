// What the master window's other tabs decide without the server: the
// commission panels by class, the labour groups, the map and web addresses,
// and the names documents are kept under.
#include "core/data/ArchivosServidor.h"
#include "core/seam/ErrorAlUsuario.h"
#include "entities/EmpresasAux.h"
#include "entities/EmpresasDocumentos.h"
#include "entities/EmpresasPestanias.h"
#include "entities/LugaresEntrega.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;

// Each row compares the whole group of five flags at once. Only class C depends on the superuser
// flag: its fifth value follows it, while E and V keep the last two off even for a superuser.
TEST(EmpresasPestanias, CommissionPanelsFollowTheClass)
{
    struct Caso {
        char clase;
        bool superuser;
        TPanelesComisiones esperado;
    };
    const Caso casos[] = {
        {'C', true, {true, true, true, true, true}},
        {'C', false, {true, true, true, true, false}},
        {'E', true, {true, true, true, false, false}},
        {'V', true, {true, false, true, false, false}},
        // Suppliers see neither the seller nor the collector.
        {'P', true, {false, false, false, false, false}},
        {'R', true, {false, false, false, false, false}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PanelesComisiones(c.clase, c.superuser), c.esperado) << c.clase << c.superuser;
}

TEST(EmpresasPestanias, TheSituationChoosesTheLabourGroup)
{
    EXPECT_EQ(GrupoLaboral(QStringLiteral("Bajo relación de dependecia")), TGrupoLaboral::Dependencia);
    EXPECT_EQ(GrupoLaboral(QStringLiteral("Autónomo")), TGrupoLaboral::Autonomo);
    // A situation outside the two known texts, the empty one included, belongs to no group.
    for (const char* otra : {"Desocupado", "Jubilado", ""})
        EXPECT_EQ(GrupoLaboral(QString::fromUtf8(otra)), TGrupoLaboral::Ninguno) << otra;
}

TEST(EmpresasPestanias, TheMapQueryIsEncoded)
{
    // The address holds an ampersand on purpose: left as it is, it would end the q parameter and
    // the map would lose the rest of the address. It has to travel as %26.
    const QUrl u = UrlMapaEmpresa(QStringLiteral("Av. Vélez Sarsfield 1850 & 3°"), QStringLiteral("Córdoba"),
                                  QStringLiteral("Cordoba"), QStringLiteral("ARGENTINA"));
    EXPECT_EQ(u.toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.google.com/maps?q=Av.%20V%C3%A9lez%20Sarsfield%201850%20%26%203%C2%B0%2C%20"
                             "C%C3%B3rdoba%2C%20Cordoba%2C%20ARGENTINA"));
    // Decoded again, the query shows how it is composed: address, locality, province and country,
    // in argument order, joined by a comma and a space.
    EXPECT_EQ(u.query(QUrl::FullyDecoded),
              QStringLiteral("q=Av. Vélez Sarsfield 1850 & 3°, Córdoba, Cordoba, ARGENTINA"));
}

TEST(EmpresasPestanias, OnlyHttpPagesAreOpened)
{
    struct Caso {
        const char* escrito;
        const char* abierto; // empty: refused
    };
    const Caso casos[] = {
        {"www.example.com.ar", "http://www.example.com.ar"},
        {"https://www.example.com.ar/contacto?x=1", "https://www.example.com.ar/contacto?x=1"},
        {"HTTP://example.com.ar", "http://example.com.ar"},
        {"example.com.ar:8080/tienda", "http://example.com.ar:8080/tienda"},
        {"file:///bin/sh", ""},
        {"/usr/bin/xterm", ""},
        {"C:\\Windows\\system32\\calc.exe", ""},
        {"javascript:alert(1)", ""},
        {"mailto:ventas@example.com.ar", ""},
        {"smb://servidor/compartido", ""},
    };
    for (const Caso& c : casos) {
        const QUrl u = UrlPaginaWeb(QString::fromUtf8(c.escrito));
        // A refusal comes back as an invalid QUrl, turned here into the empty text of the table.
        EXPECT_EQ(u.isValid() ? u.toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.abierto)) << c.escrito;
    }
}

TEST(EmpresasPestanias, DocumentNamesStayPlainAndInsideTheStore)
{
    struct Caso {
        const char* escrito;
        const char* guardado;
        const char* ruta; // after the random part
    };
    // The kept name loses its folders, with either slash, its semicolons and repeated dots, but
    // keeps spaces, accents and quotes. The path is stricter: "a..b.pdf" is kept as "a.b.pdf" and
    // stored as "_ab.pdf", with only the dot of the extension left.
    const Caso casos[] = {
        {"Contrato.pdf", "Contrato.pdf", "_Contrato.pdf"},
        {"Recibo.jpg", "Recibo.jpg", "_Recibo.jpg"},
        {"../../x", "x", "_x"},
        {"..\\..\\Windows\\win.ini", "win.ini", "_win.ini"},
        {"/etc/passwd", "passwd", "_passwd"},
        {"a..b.pdf", "a.b.pdf", "_ab.pdf"},
        {"Nota de crédito.pdf", "Nota de crédito.pdf", "_Notadecrdito.pdf"},
        {"x';DROP TABLE Empresas;--.txt", "x'DROP TABLE Empresas--.txt", "_xDROPTABLEEmpresas--.txt"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NombreDocumentoLimpio(QString::fromUtf8(c.escrito)), QString::fromUtf8(c.guardado)) << c.escrito;
        // The random part is an argument, so the path can be foretold: 345 is padded to ten digits
        // and 4711 follows the @.
        const QString ruta = RutaServidorDocumento(1, 345, 4711, QString::fromUtf8(c.escrito));
        EXPECT_EQ(ruta, QStringLiteral("_DBsFiles/1E0000000345@4711") + QString::fromUtf8(c.ruta)) << c.escrito;
        EXPECT_TRUE(EsNombreArchivoServidorValido(ruta)) << ruta.toStdString();
    }
    // When cleaning leaves nothing, the user gets an error instead of a document without a name.
    for (const char* vacio : {"", "   ", "../", "..", "/", "\\"})
        EXPECT_THROW(NombreDocumentoLimpio(QString::fromUtf8(vacio)), ErrorAlUsuario) << vacio;
}

TEST(EmpresasPestanias, PlaceAddressLineAndFirstLetters)
{
    TRLugarEntrega l;
    l.Direccion = QStringLiteral("Belgrano 960");
    l.Localidad = QStringLiteral("Córdoba");
    l.Provincia = QStringLiteral("Cordoba");
    l.CodigoProvincia = 4;
    EXPECT_EQ(DomicilioLugarEntrega(l), QStringLiteral("Belgrano 960 - Córdoba - Cordoba"));
    // With province code 1 the line leaves out the locality, although the record still holds
    // Córdoba from the lines above.
    l.CodigoProvincia = 1;
    l.Provincia = QStringLiteral("Capital Federal");
    EXPECT_EQ(DomicilioLugarEntrega(l), QStringLiteral("Belgrano 960 - Capital Federal"));
    EXPECT_EQ(PrimeraMayusculaLugar(QStringLiteral("obra norte")), QStringLiteral("Obra norte"));
    EXPECT_EQ(PrimeraMayusculaLugar(QString()), QString());
    // A new place starts with country 200 and province 1, with the province's name already filled
    // in.
    const TRLugarEntrega n = LugarEntregaNuevo(7);
    EXPECT_EQ(n.IdEmpresa, 7);
    EXPECT_EQ(n.IdPais, 200);
    EXPECT_EQ(n.CodigoProvincia, 1);
    EXPECT_FALSE(n.Provincia.str().isEmpty());
    EXPECT_EQ(TextoPreguntaEliminarLugar(QStringLiteral("Obra")),
              QStringLiteral("Seguro de eliminar lugar de entrega : Obra"));
}
