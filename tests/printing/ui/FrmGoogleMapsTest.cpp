// The address map from the company list on the real server, with a geocoder
// of the test's own and no network: the start marker with the company logo,
// the list markers placed or listed as errors, the hostile title shown as
// text, the picture saved, and the logo files gone when the map closes.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/ByteSets.h"
#include "core/ui/UiKeys.h"
#include "printing/ui/ProveedorImagenes.h"
#include "support/ProveedoresPrueba.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "printing/MapaDirecciones.h"
#include "printing/ui/EsperaVentanas.h"
#include "printing/ui/FrmGoogleMaps.h"
#include "printing/ui/PaginaWeb.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWebEngineView>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql"), QStringLiteral("db/demo/300-divisas.sql"),
                         QStringLiteral("db/demo/770-codificacion-zonas-categorias.sql")};

// Four contacts in name order: a hostile name at a known address, an
// unknown address, an address of two places and no address at all.
const char* kContactosMapa = R"sql(
INSERT INTO Empresas (Id_Entidad, Id_Sucursal, Codigo, Nombre, Direccion, Localidad, Provincia, Telefono, Clase, Estado)
VALUES (1, 1, 'MP1', 'MAPA 1 <img src=x onerror="document.title=''pwned''">', 'Mitre 200', 'Córdoba', 'Cordoba',
        '0351-4111111', 'T', 20),
       (1, 1, 'MP2', 'MAPA 2 Desconocida', 'Calle Falsa 123', 'Córdoba', 'Cordoba', NULL, 'T', 20),
       (1, 1, 'MP3', 'MAPA 3 Repetida', 'San Martín 100', 'Córdoba', 'Cordoba', NULL, 'T', 20),
       (1, 1, 'MP4', 'MAPA 4 Sin domicilio', NULL, 'Córdoba', 'Cordoba', NULL, 'T', 20);
)sql";

// Knows the branch's street and Mitre 200; San Martín 100 is two places.
class GeocodificadorPrueba : public TGeocodificador {
public:
    TResultadoGeocodificacion Geocodificar(const QString& Direccion) override
    {
        consultas << Direccion;
        TResultadoGeocodificacion r;
        r.Estado = QStringLiteral("OK");
        if (Direccion.startsWith(QStringLiteral("Av. Colón 1234 "))) {
            r.Cantidad = 1;
            r.Latitud = -31.4135;
            r.Longitud = -64.18105;
        } else if (Direccion.startsWith(QStringLiteral("Mitre 200 "))) {
            r.Cantidad = 1;
            r.Latitud = -31.4201;
            r.Longitud = -64.1888;
        } else if (Direccion.startsWith(QStringLiteral("San Martín 100 "))) {
            r.Cantidad = 2;
            r.Latitud = -31.41;
            r.Longitud = -64.18;
        } else {
            r.Estado = QStringLiteral("ZERO_RESULTS");
        }
        return r;
    }
    QStringList consultas;
};

} // namespace

class FrmGoogleMapsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("mapa"), false, kSeeds);
        AdminSql(schema, QString::fromUtf8(kContactosMapa));
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "PNG");
        AdminSql(schema, QStringLiteral("UPDATE Entidades SET Logo = 0x%1, Web = 'www.ferreteriadelcentro.com.ar' "
                                        "WHERE Id_Entidad = 1;")
                             .arg(QString::fromLatin1(png.toHex())));
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        InstalarImpresionUi();
        anterior = SetGeocodificador(&geo);
    }
    void TearDown() override
    {
        SetGeocodificador(anterior);
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
    RestauraProveedor<TProveedorImagenes> restaura;
    GeocodificadorPrueba geo;
    TGeocodificador* anterior = nullptr;
};
QString FrmGoogleMapsTest::schema;

TEST_F(FrmGoogleMapsTest, TheCompanyListMapPlacesWhatIsFoundListsTheRestAndCleansUp)
{
    TFrmEmpresasMuestra lista(EmpOrdXNombre, false, SetOfByte({'T'}));
    lista.EdtNombre->setText(QStringLiteral("MAPA"));
    Tecla(lista.EdtNombre, Qt::Key_Return);
    ASSERT_EQ(lista.Modelo().MyQMuestraEmpresas.recordCount(), 4);

    QTemporaryDir dir;
    const QString jpg = dir.filePath(QStringLiteral("mapa.jpg"));
    QString titulo, estado, errores, burbujaInicio, burbujaHostil, tituloPagina, icono, imagen;
    int puestas = 0, imagenesHostil = -1;
    bool trafico = true, clima = true;
    AlAbrirVentana<TFrmtrvGoogleMaps>([&](TFrmtrvGoogleMaps* w) {
        titulo = w->windowTitle();
        icono = w->InicMark.MarkIconPath;
        imagen = w->InicMark.MarkImagePath;
        ASSERT_TRUE(EsperarQue([&] {
            return w->V == 3 && w->MarcasPuestas() == 2 && w->StPanel1->text().isEmpty() &&
                   w->MError->toPlainText().count(QLatin1Char('\n')) == 1;
        }));
        estado = w->StPanel0->text();
        errores = w->MError->toPlainText();
        puestas = w->Pagina().EjecutarEnPagina(QStringLiteral("trvMapa.cantidad()"), QStringLiteral("prueba")).toInt();
        burbujaInicio =
            w->Pagina().EjecutarEnPagina(QStringLiteral("trvMapa.burbuja(0)"), QStringLiteral("prueba")).toString();
        burbujaHostil =
            w->Pagina().EjecutarEnPagina(QStringLiteral("trvMapa.burbuja(1)"), QStringLiteral("prueba")).toString();
        imagenesHostil = int(burbujaHostil.count(QStringLiteral("<img")));
        tituloPagina = w->WebBrowser->title();
        // Without addresses in the settings the layers cannot be switched on.
        trafico = w->ChkTrafico->isEnabled();
        clima = w->ChkClima->isEnabled();
        seam.answerFile(jpg);
        w->BtnGuardar->click();
        Tecla(w, Qt::Key_Escape);
    });
    lista.BtnMapa->click();

    EXPECT_EQ(titulo, QStringLiteral("GoogleMaps - Selección de Empresas"));
    EXPECT_EQ(estado, QStringLiteral("Conectado a GoogleMaps"));
    // The empty address is never asked for; the others once each, in order.
    EXPECT_EQ(geo.consultas, (QStringList{QStringLiteral("Av. Colón 1234 Córdoba Córdoba Argentina"),
                                          QStringLiteral("Mitre 200 Córdoba Cordoba Argentina"),
                                          QStringLiteral("Calle Falsa 123 Córdoba Cordoba Argentina"),
                                          QStringLiteral("San Martín 100 Córdoba Cordoba Argentina")}));
    EXPECT_EQ(puestas, 2);
    EXPECT_EQ(errores,
              QStringLiteral("• No se a encontrado el domicilio Calle Falsa 123 Córdoba Cordoba Argentina\n"
                             "• Se han encontrado mas de un domicilio San Martín 100 Córdoba Cordoba Argentina"));
    // The start marker's bubble: the logo from the marker folder, the branch.
    EXPECT_TRUE(burbujaInicio.contains(QStringLiteral("<strong>Casa Central</strong>"))) << burbujaInicio.toStdString();
    EXPECT_TRUE(burbujaInicio.contains(QStringLiteral("<img src=\"") + imagen)) << burbujaInicio.toStdString();
    EXPECT_TRUE(burbujaInicio.contains(
        QStringLiteral("<a href=\"http://www.ferreteriadelcentro.com.ar\" target=\"_blank\" rel=\"noopener\">")));
    // The hostile name is text: no picture in its bubble, no script run.
    EXPECT_TRUE(burbujaHostil.contains(
        QStringLiteral("<strong>MAPA 1 &lt;img src=x onerror=\"document.title='pwned'\"&gt; (MP1)</strong>")))
        << burbujaHostil.toStdString();
    EXPECT_EQ(imagenesHostil, 0);
    EXPECT_NE(tituloPagina, QStringLiteral("pwned"));
    EXPECT_FALSE(trafico);
    EXPECT_FALSE(clima);
    // The picture saved where the user said.
    const QImage guardada(jpg, "JPG");
    EXPECT_FALSE(guardada.isNull());
    // The logo's files went with the map.
    EXPECT_FALSE(icono.isEmpty());
    EXPECT_FALSE(imagen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(icono));
    EXPECT_FALSE(QFileInfo::exists(imagen));
}
