/*
 * Shows a dialog with a map page and puts geocoded address markers on it, in steps driven by the
 * browser's loadFinished signal. The first show loads a blank page; its end makes Cargado call
 * DoMap, which loads the map page, and the end of that load makes Cargado call PutMarks. V holds
 * the step reached, so this order has to be kept. Drawing on the loaded page goes through scripts
 * on its trvMapa object, run by m_pagina. PrendeGoogleMaps fills in the marks before exec and
 * deletes their pictures after it.
 */
#include "printing/ui/FrmGoogleMaps.h"

#include "core/messages/AppMessage.h"
#include "core/seam/AppError.h"
#include "core/seam/Seam.h"
#include "core/settings/CarpetasGuardar.h"
#include "core/settings/IniSistema.h"
#include "entities/MarcasMapa.h"
#include "printing/MapaDirecciones.h"
#include "printing/ui/FrmWebVerificaCUIT.h"
#include "printing/ui/PaginaWeb.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace trv {

namespace {

// Reads a text resource of the map as UTF-8. One that cannot be opened throws, so PaginaMapa never
// returns a page with a part left out.
QString RecursoMapa(const QString& nombre)
{
    QFile f(QStringLiteral(":/mapa/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Falta el recurso del mapa ") + nombre);
    return QString::fromUtf8(f.readAll());
}

// Turns a binary resource into a data address, so the page carries the picture in its own text and
// makes no request for it. With tipo "image/png" the result starts with "data:image/png;base64,".
QString DatosRecursoMapa(const QString& nombre, const char* tipo)
{
    QFile f(QStringLiteral(":/mapa/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Falta el recurso del mapa ") + nombre);
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(tipo)) + QString::fromLatin1(f.readAll().toBase64());
}

// An address of tiles from a setting: only http or https.
QString DireccionCapa(const QString& setting)
{
    const QString d = LeerINIStr(SeccionIniSistema(), setting).trimmed();
    // Any other scheme, or none, counts as no address at all; for a layer the constructor then
    // disables its box.
    return d.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                   d.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
               ? d
               : QString();
}

// A JSON value inside a script element: nothing in it may close the element.
QString JsonEnScript(const QJsonObject& o)
{
    // A "</script>" in a setting becomes "<\/script>", which the script reads back as the same
    // text because JSON allows an escaped slash.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))
        .replace(QLatin1String("</"), QLatin1String("<\\/"));
}

// The start marker's icon as data, when it is a picture of a marker folder.
QString IconoMarca(const QString& ruta)
{
    // A path outside the marker folders gives an empty text, and PonerMarca then sends the mark
    // without a picture.
    if (!EsArchivoDeCarpetaMarcas(ruta))
        return {};
    QFile f(ruta);
    // The limit is 4 x 1024 x 1024 = 4,194,304 bytes: the whole file travels inside one script
    // call, and base64 makes it a third longer.
    if (f.size() > 4 * 1024 * 1024 || !f.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("data:image/bmp;base64,") + QString::fromLatin1(f.readAll().toBase64());
}

} // namespace

QString PaginaMapa(const QString& Teselas, const QString& Trafico, const QString& Clima)
{
    QJsonObject cfg;
    cfg.insert(QStringLiteral("teselas"), Teselas);
    cfg.insert(QStringLiteral("trafico"), Trafico);
    cfg.insert(QStringLiteral("clima"), Clima);
    cfg.insert(QStringLiteral("icono"), DatosRecursoMapa(QStringLiteral("images/marker-icon.png"), "image/png"));
    cfg.insert(QStringLiteral("sombra"), DatosRecursoMapa(QStringLiteral("images/marker-shadow.png"), "image/png"));
    QString html = RecursoMapa(QStringLiteral("mapa.html"));
    // These texts mark the gaps in mapa.html and must match it exactly, since replace changes
    // nothing when the text is not found.
    html.replace(QLatin1String("/*TRV_CONFIG*/"), JsonEnScript(cfg));
    html.replace(QLatin1String("/*TRV_LEAFLET_CSS*/"), RecursoMapa(QStringLiteral("leaflet.css")));
    html.replace(QLatin1String("/*TRV_LEAFLET_JS*/"), RecursoMapa(QStringLiteral("leaflet.js")));
    return html;
}

TFrmtrvGoogleMaps::TFrmtrvGoogleMaps(QWidget* parent) : QDialog(parent)
{
    setMinimumSize(800, 600);
    auto* raiz = new QVBoxLayout(this);
    auto* centro = new QHBoxLayout;
    WebBrowser = new QWebEngineView(this);
    // The map page is the program's own, loaded as a local page: it reaches
    // the tiles' addresses and the marker pictures.
    WebBrowser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    centro->addWidget(WebBrowser, 1);
    auto* lado = new QVBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    ChkTrafico = new QCheckBox(QStringLiteral("&Trafico"), this);
    ChkClima = new QCheckBox(QStringLiteral("&Clima"), this);
    lado->addWidget(BtnImprimir);
    lado->addWidget(BtnGuardar);
    lado->addWidget(ChkTrafico);
    lado->addWidget(ChkClima);
    lado->addStretch(1);
    centro->addLayout(lado);
    raiz->addLayout(centro, 1);
    MError = new QPlainTextEdit(this);
    MError->setReadOnly(true);
    MError->setMaximumHeight(90);
    // Stays hidden until AgregarError has a first message to show.
    MError->hide();
    raiz->addWidget(MError);
    StBar = new QStatusBar(this);
    StPanel0 = new QLabel(StBar);
    StPanel1 = new QLabel(StBar);
    StBar->addWidget(StPanel0);
    StBar->addWidget(StPanel1, 1);
    raiz->addWidget(StBar);
    // Needs the view, so it comes after WebBrowser is created; the slots connected below work
    // through it.
    m_pagina = std::make_unique<TPaginaWebEngine>(WebBrowser);

    const auto capa = [this](QCheckBox* c, const QString& setting, const QString& nombre) {
        // Without a usable address the box is disabled and its tooltip names the setting to fill
        // in. The signal is connected either way, as the user cannot toggle a disabled box.
        if (DireccionCapa(setting).isEmpty()) {
            c->setEnabled(false);
            c->setToolTip(QStringLiteral("Sin dirección de la capa: configure \"%1\".").arg(setting));
        }
        connect(c, &QCheckBox::toggled, this, [this, nombre](bool ver) { RunGuarded([&] { Capa(nombre, ver); }); });
    };
    capa(ChkTrafico, kSettingUrlMapaTrafico, QStringLiteral("trafico"));
    capa(ChkClima, kSettingUrlMapaClima, QStringLiteral("clima"));
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Guardar(); }); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imprimir(); }); });
    connect(WebBrowser, &QWebEngineView::loadFinished, this, &TFrmtrvGoogleMaps::Cargado);
}

// Defined here because the header only declares TPaginaWebEngine: the unique_ptr needs the full
// type to delete it.
TFrmtrvGoogleMaps::~TFrmtrvGoogleMaps() = default;

void TFrmtrvGoogleMaps::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; the flag keeps a later show from replacing
    // the map with the blank page.
    if (!m_iniciado) {
        m_iniciado = true;
        WebBrowser->setHtml(QStringLiteral("<html><body></body></html>"), QUrl(QStringLiteral("about:blank")));
    }
}

void TFrmtrvGoogleMaps::Cargado(bool)
{
    // V is raised before the work starts, so a step that fails is not repeated at the next load.
    // Once V is 3, further loads change nothing.
    if (V == 1) {
        StPanel0->setText(QStringLiteral("Conectando a GoogleMaps..."));
        V = 2;
        RunGuarded([this] { DoMap(); });
    } else if (V == 2) {
        StPanel0->setText(QStringLiteral("Conectado a GoogleMaps"));
        V = 3;
        RunGuarded([this] { PutMarks(); });
    }
}

void TFrmtrvGoogleMaps::DoMap()
{
    const QString html = PaginaMapa(DireccionCapa(kSettingUrlMapaTeselas), DireccionCapa(kSettingUrlMapaTrafico),
                                    DireccionCapa(kSettingUrlMapaClima));
    // A local page, so that the bubbles' pictures (files) can show.
    WebBrowser->setHtml(html, QUrl(QStringLiteral("file:///")));
}

void TFrmtrvGoogleMaps::AgregarError(const QString& Mensaje)
{
    MError->show();
    MError->appendPlainText(QStringLiteral("• ") + Mensaje);
}

bool TFrmtrvGoogleMaps::PonerMarca(const TRGoogleMapsMark& m, double lat, double lng, bool conIcono)
{
    QJsonObject o;
    o.insert(QStringLiteral("lat"), lat);
    o.insert(QStringLiteral("lng"), lng);
    o.insert(QStringLiteral("titulo"), m.Titulo);
    o.insert(QStringLiteral("animado"), m.MarkAnimado);
    o.insert(QStringLiteral("icono"), conIcono ? IconoMarca(m.MarkIconPath) : QString());
    o.insert(QStringLiteral("burbuja"), SetHtmlMark(m));
    const QString json = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    const int n =
        m_pagina->EjecutarEnPagina(QStringLiteral("trvMapa.marca(%1)").arg(json), QStringLiteral("PutMarks")).toInt();
    // The script's answer is kept as the count of markers. An answer that is not a number converts
    // to 0, which leaves the earlier count alone and returns false.
    if (n > 0)
        m_puestas = n;
    return n > 0;
}

// Needs the map page loaded. The start mark and the others treat a doubtful address differently:
// with r.Cantidad = 2 the start mark is reported and still placed at the coordinates returned,
// while another mark is reported and left off the map. An address that fails does not stop the
// ones after it.
void TFrmtrvGoogleMaps::PutMarks()
{
    TGeocodificador& geo = Geocodificador();
    if (!InicMark.Direccion.isEmpty()) {
        StPanel1->setText(QStringLiteral("Localizando ") + InicMark.Direccion + QStringLiteral("..."));
        const QString dir = DireccionGeocodificar(InicMark);
        const TResultadoGeocodificacion r = geo.Geocodificar(dir);
        if (!r.Ok()) {
            AgregarError(QStringLiteral("No se a encontrado el domicilio : ") + dir);
        } else {
            if (r.Cantidad > 1)
                AgregarError(QStringLiteral("Se han encontrado mas de un domicilio : ") + dir);
            // QString::number writes a decimal point whatever the locale, as the script needs:
            // -34.6 goes out as -34.60000000. A decimal comma would be read as one more argument.
            m_pagina->EjecutarEnPagina(
                QStringLiteral("trvMapa.centrar(%1, %2)")
                    .arg(QString::number(r.Latitud, 'f', 8), QString::number(r.Longitud, 'f', 8)),
                QStringLiteral("PutMarks"));
            PonerMarca(InicMark, r.Latitud, r.Longitud, true);
        }
    }
    for (const TRGoogleMapsMark& m : std::as_const(GMapMarks)) {
        if (m.Direccion.isEmpty())
            continue;
        StPanel1->setText(QStringLiteral("Localizando ") + m.Direccion + QStringLiteral("..."));
        const QString dir = DireccionGeocodificar(m);
        const TResultadoGeocodificacion r = geo.Geocodificar(dir);
        if (!r.Ok())
            AgregarError(QStringLiteral("No se a encontrado el domicilio ") + dir);
        else if (r.Cantidad > 1)
            AgregarError(QStringLiteral("Se han encontrado mas de un domicilio ") + dir);
        else
            PonerMarca(m, r.Latitud, r.Longitud, false);
    }
    // Runs once, after the loop, so that it acts on all the markers placed.
    m_pagina->EjecutarEnPagina(QStringLiteral("trvMapa.ajustar()"), QStringLiteral("PutMarks"));
    StPanel1->clear();
}

void TFrmtrvGoogleMaps::Capa(const QString& nombre, bool ver)
{
    // Before stage 3 the map page may not have loaded, so there may be no trvMapa to call.
    if (V < 3)
        return;
    m_pagina->EjecutarEnPagina(
        QStringLiteral("trvMapa.capa('%1', %2)").arg(nombre, ver ? QStringLiteral("true") : QStringLiteral("false")),
        nombre == QLatin1String("trafico") ? QStringLiteral("&Trafico") : QStringLiteral("&Clima"));
}

QString TFrmtrvGoogleMaps::Guardar()
{
    const QString propuesto = QStringLiteral("mapa.jpg");
    const std::optional<QString> nombre = UserSeam().saveFileName(
        {QStringLiteral("Guardar"), RutaInicialGuardar(propuesto), QStringLiteral("Jpg file (*.jpg)")});
    // No name and an empty name both count as cancelled; nothing is written and no folder is
    // remembered.
    if (!nombre || nombre->isEmpty())
        return {};
    QString archivo = *nombre;
    // "plano" becomes "plano.jpg" and "plano.JPG" stays as it is, but "plano.jpeg" becomes
    // "plano.jpeg.jpg".
    if (!archivo.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        archivo += QStringLiteral(".jpg");
    // The picture is the view as it stands on screen, at its current size. RGB32 drops
    // transparency, which JPEG cannot hold.
    const QByteArray jpeg = JpegDeImagen(WebBrowser->grab().toImage().convertToFormat(QImage::Format_RGB32), 90);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier picture of that name intact.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size() || !f.commit())
        throw AppError(QStringLiteral("No se pudo guardar el mapa en ") + archivo);
    // Done only after the commit, so a failed save does not change the remembered folder. The
    // proposed name is the same one given to RutaInicialGuardar above.
    RecordarCarpetaGuardada(propuesto, archivo);
    return archivo;
}

void TFrmtrvGoogleMaps::Imprimir() { m_pagina->Imprimir(TImpresionWeb::ConDialogo); }

void TFrmtrvGoogleMaps::BorrarImgTmp()
{
    const auto borrar = [](const QString& ruta) {
        // A mark may point to a picture kept elsewhere; only files of the marker folders are
        // deleted.
        if (EsArchivoDeCarpetaMarcas(ruta))
            QFile::remove(ruta);
    };
    for (const TRGoogleMapsMark& m : std::as_const(GMapMarks)) {
        borrar(m.MarkIconPath);
        borrar(m.MarkImagePath);
    }
    borrar(InicMark.MarkIconPath);
    borrar(InicMark.MarkImagePath);
}

int PrendeGoogleMaps(const QString& TituloFrm, const TRGoogleMapsMark& Inicio, const QList<TRGoogleMapsMark>& Marcas)
{
    TFrmtrvGoogleMaps f;
    f.InicMark = Inicio;
    // Keeps at most kMaxMarcasMapa marks, the first ones of the list; a shorter list is taken
    // whole.
    f.GMapMarks = Marcas.mid(0, kMaxMarcasMapa);
    f.V = 1;
    f.setWindowTitle(QStringLiteral("GoogleMaps - ") + TituloFrm);
    f.resize(1000, 700);
    const int r = f.exec();
    // Has to wait until exec returns: while the window is open the page may still load the
    // bubbles' pictures from these files.
    f.BorrarImgTmp();
    return r;
}

} // namespace trv
