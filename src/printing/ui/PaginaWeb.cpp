/*
 * Drives a page in a QWebEngineView from code that wants plain, blocking calls. TPaginaWebEngine
 * turns each request into a script, runs it through EjecutarEn and waits in a local event loop
 * until the answer or the time limit comes; a missing answer becomes an AppError. TWebControl sits
 * on top, keeps the lists of forms, fields and links, and does nothing when it has no page.
 * PrepararMotorWeb has to run before the application object exists. The rest captures the view as
 * an image and encodes it as JPEG.
 */
#include "printing/ui/PaginaWeb.h"

#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <unistd.h>

namespace trv {

// The setting is in seconds and counts only from 1 to 600: 45 gives 45000 ms, while 0, -5 or 601
// give the default kEsperaPaginaWebSeg.
int EsperaPaginaWebMs()
{
    const int s = LeerINIInt(SeccionIniSistema(), kSettingEsperaPaginaWeb);
    return (s > 0 && s <= 600 ? s : kEsperaPaginaWebSeg) * 1000;
}

// Call it before the QApplication is built: Qt wants AA_ShareOpenGLContexts set by then, and the
// engine reads these variables when it starts.
void PrepararMotorWeb()
{
    // Chromium does not start as root with its sandbox on. A value already in the environment is
    // kept.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Flags already set are kept and the new one is added after a space: "--x" becomes "--x
    // --disable-gpu".
    QByteArray banderas = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!banderas.contains("--disable-gpu"))
        banderas += banderas.isEmpty() ? "--disable-gpu" : " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", banderas);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

TPaginaWeb::~TPaginaWeb() = default;

namespace {

// A JSON literal of a text, safe to put inside a script.
QString JsTexto(const QString& s)
{
    // JSON is written for arrays here, so the text goes in a list of one and the outer brackets
    // are cut off: a"b gives ["a\"b"], and the result is "a\"b", quotes included. Scripts must not
    // add quotes of their own.
    const QByteArray j = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(j.mid(1, j.size() - 2));
}

// What a call into the page left when it answered (shared with the
// callback, which may come after the wait gave up).
struct RespuestaPagina {
    bool llego = false;
    QVariant valor;
    // Points to a loop on the waiter's stack. The waiter sets it to null before leaving, so a late
    // callback still finds the shared record but calls no dead loop.
    QEventLoop* espera = nullptr;
};

// Drops needless decimals: 30000 gives "30" and 1500 gives "1.5".
QString SegundosEspera(int ms) { return QString::number(ms / 1000.0); }

} // namespace

// Runs paso, which must start the load, and waits for loadFinished. True means the signal came,
// even for a load that failed; false means the time ran out. Other events are handled meanwhile,
// so clicks and timers can run before it returns.
bool EsperarCargaPagina(QWebEngineView* Vista, int Milisegundos, const std::function<void()>& paso)
{
    auto r = std::make_shared<RespuestaPagina>();
    QEventLoop espera;
    r->espera = &espera;
    // Connected before paso runs, so a load that ends at once is not missed.
    const QMetaObject::Connection c = QObject::connect(Vista, &QWebEngineView::loadFinished, Vista, [r](bool) {
        r->llego = true;
        if (r->espera)
            r->espera->quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    limite.start(Milisegundos);
    paso();
    // A quit sent before exec has no effect, so entering the loop after the answer came would wait
    // for the whole limit.
    if (!r->llego)
        espera.exec();
    r->espera = nullptr;
    QObject::disconnect(c);
    return r->llego;
}

TPaginaWebEngine::TPaginaWebEngine(QWebEngineView* Vista) : m_vista(Vista) {}

// The printer is created at the first print and may still be null here, which delete accepts.
TPaginaWebEngine::~TPaginaWebEngine() { delete m_impresora; }

QVariant TPaginaWebEngine::Ejecutar(const QString& Script, const QString& Operacion)
{
    // The application world sees the same document as the page but not the page's own script
    // variables, so names cannot clash.
    return EjecutarEn(QWebEngineScript::ApplicationWorld, Script, Operacion);
}

QVariant TPaginaWebEngine::EjecutarEnPagina(const QString& Script, const QString& Operacion)
{
    // The main world is the one where the page's own functions and variables can be reached.
    return EjecutarEn(QWebEngineScript::MainWorld, Script, Operacion);
}

// The one place where scripts are run. The engine answers through a callback, so this waits in a
// nested loop like EsperarCargaPagina does, and throws AppError naming Operacion when the limit
// passes. The script itself is not stopped by that; its late answer is simply dropped.
QVariant TPaginaWebEngine::EjecutarEn(quint32 Mundo, const QString& Script, const QString& Operacion)
{
    const int ms = EsperaPaginaWebMs();
    auto r = std::make_shared<RespuestaPagina>();
    QEventLoop espera;
    r->espera = &espera;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    limite.start(ms);
    // The callback holds r by value: it may run after this function has thrown and its locals are
    // gone.
    m_vista->page()->runJavaScript(Script, Mundo, [r](const QVariant& v) {
        r->valor = v;
        r->llego = true;
        if (r->espera)
            r->espera->quit();
    });
    if (!r->llego)
        espera.exec();
    r->espera = nullptr;
    if (!r->llego)
        throw AppError(
            QStringLiteral("La página web no respondió a %1 en %2 segundos.").arg(Operacion, SegundosEspera(ms)));
    return r->valor;
}

QStringList TPaginaWebEngine::Lista(const QString& Script, const QString& Operacion)
{
    // The script must return its list as JSON text. Text that does not parse gives an empty list,
    // and an entry that is not a string becomes an empty string.
    const QJsonDocument d = QJsonDocument::fromJson(Ejecutar(Script, Operacion).toString().toUtf8());
    QStringList l;
    for (const QJsonValue& v : d.array())
        l << v.toString();
    return l;
}

bool TPaginaWebEngine::TieneDocumento()
{
    // The double negation turns the body object into a plain true or false, which can be carried
    // back as a value.
    return Ejecutar(QStringLiteral("!!(document && document.body)"), QStringLiteral("TieneDocumento")).toBool();
}

QStringList TPaginaWebEngine::NombresFormularios()
{
    // Unnamed forms are kept as empty strings, so a position in the list is also the form's number
    // in document.forms. The attribute is read because a field called "name" would hide the form's
    // own name property.
    return Lista(QStringLiteral("JSON.stringify(Array.from(document.forms).map(f => f.getAttribute('name') || ''))"),
                 QStringLiteral("WebFormNames"));
}

QStringList TPaginaWebEngine::CamposFormulario(int Form)
{
    // Inputs, selects and text areas are listed by name, other elements such as buttons by id, and
    // those with neither are left out. Positions are therefore not element numbers: fields a,
    // unnamed, b give a, b. A form number that does not exist gives an empty list.
    return Lista(QStringLiteral("(function(n) {"
                                "  const f = document.forms[n]; const r = [];"
                                "  if (!f) return JSON.stringify(r);"
                                "  for (const e of f.elements) {"
                                "    const t = e.tagName.toUpperCase();"
                                "    const v = (t === 'INPUT' || t === 'SELECT' || t === 'TEXTAREA')"
                                "              ? (e.getAttribute('name') || '') : (e.id || '');"
                                "    if (v) r.push(v);"
                                "  }"
                                "  return JSON.stringify(r);"
                                "})(%1)")
                     .arg(Form),
                 QStringLiteral("WebFormFields"));
}

namespace {

// The script's own finder of the field of a name in form n (the first one
// when several share it), or null.
const char* const kBuscarCampo = "const trvCampo = (n, c) => {"
                                 "  const f = document.forms[n]; if (!f) return null;"
                                 "  let e = f.elements.namedItem(c);"
                                 "  if (e && !e.tagName && e.length !== undefined) e = e[0];"
                                 "  if (!e || !e.tagName) return null;"
                                 "  const t = e.tagName.toUpperCase();"
                                 "  return (t === 'INPUT' || t === 'SELECT' || t === 'TEXTAREA') ? e : null;"
                                 "};";

} // namespace

bool TPaginaWebEngine::FijarValorCampo(int Form, const QString& Campo, const QString& Valor)
{
    // The finder is declared inside the function, so a second run does not declare the same const
    // twice. namedItem gives a list when several fields share the name; a select also has a
    // length, so the missing tagName is what tells the list apart.
    const QString script = QStringLiteral("(function() {") + QLatin1String(kBuscarCampo) +
                           QStringLiteral("  const e = trvCampo(%1, %2); if (!e) return false;"
                                          "  e.value = %3;"
                                          "  e.dispatchEvent(new Event('input', {bubbles: true}));"
                                          "  e.dispatchEvent(new Event('change', {bubbles: true}));"
                                          "  return true;"
                                          "})()")
                               .arg(QString::number(Form), JsTexto(Campo), JsTexto(Valor));
    return Ejecutar(script, QStringLiteral("WebFormSetFieldValue")).toBool();
}

// A field that is missing and one that is empty both give an empty string.
QString TPaginaWebEngine::ValorCampo(int Form, const QString& Campo)
{
    const QString script = QStringLiteral("(function() {") + QLatin1String(kBuscarCampo) +
                           QStringLiteral("  const e = trvCampo(%1, %2); return e ? String(e.value) : ''; })()")
                               .arg(QString::number(Form), JsTexto(Campo));
    return Ejecutar(script, QStringLiteral("WebFormFieldValue")).toString();
}

void TPaginaWebEngine::EnviarFormulario(int Form)
{
    // submit() skips the browser's validation and the page's submit handlers. The return value
    // only says that the form existed; the navigation it starts is not waited for.
    if (!Ejecutar(QStringLiteral("(function() { const f = document.forms[%1]; if (!f) return false; "
                                 "f.submit(); return true; })()")
                      .arg(Form),
                  QStringLiteral("WebFormSubmit"))
             .toBool())
        throw AppError(QStringLiteral("La página no tiene el formulario %1.").arg(Form));
}

QString TPaginaWebEngine::HtmlFormulario(int Form)
{
    const QVariant v = Ejecutar(
        QStringLiteral("(function() { const f = document.forms[%1]; return f ? f.outerHTML : null; })()").arg(Form),
        QStringLiteral("WebFormGet"));
    // The script returns null for a missing form, which keeps it apart from any real text.
    if (v.isNull() || !v.isValid())
        throw AppError(QStringLiteral("La página no tiene el formulario %1.").arg(Form));
    return v.toString();
}

QStringList TPaginaWebEngine::Enlaces()
{
    return Lista(QStringLiteral("JSON.stringify(Array.from(document.links).map(a => String(a.href)))"),
                 QStringLiteral("WebLinks"));
}

QString TPaginaWebEngine::HtmlCuerpo()
{
    return Ejecutar(QStringLiteral("document.body ? document.body.innerHTML : ''"), QStringLiteral("WebHTMLCode"))
        .toString();
}

QString TPaginaWebEngine::TextoCuerpo()
{
    return Ejecutar(QStringLiteral("document.body ? document.body.innerText : ''"), QStringLiteral("WebContent"))
        .toString();
}

QString TPaginaWebEngine::HtmlDocumento()
{
    // outerHTML leaves out the document type, so a standard one is put in front, whatever the page
    // had.
    return Ejecutar(QStringLiteral("document.documentElement ? '<!DOCTYPE html>\\n' + "
                                   "document.documentElement.outerHTML : ''"),
                    QStringLiteral("WebSaveAsHTML"))
        .toString();
}

void TPaginaWebEngine::CargarHtml(const QString& Html)
{
    const int ms = EsperaPaginaWebMs();
    // setHtml returns before the content is ready; waiting here lets the next script see the new
    // document. With about:blank as base, relative addresses have nothing to resolve against.
    if (!EsperarCargaPagina(m_vista, ms, [&] { m_vista->setHtml(Html, QUrl(QStringLiteral("about:blank"))); }))
        throw AppError(
            QStringLiteral("La página web no respondió a WebLoadHTML en %1 segundos.").arg(SegundosEspera(ms)));
}

void TPaginaWebEngine::AgregarHtml(const QString& Html)
{
    // insertAdjacentHTML parses only the added piece, so what is already on the page, typed values
    // included, stays. Setting innerHTML would rebuild it all.
    Ejecutar(QStringLiteral("(function() { if (!document.body) document.documentElement.appendChild("
                            "document.createElement('body'));"
                            " document.body.insertAdjacentHTML('beforeend', %1); return true; })()")
                 .arg(JsTexto(Html)),
             QStringLiteral("WebAddHTML"));
}

// Prints and waits for printFinished, because the engine goes on using the printer after print
// returns. The limit is six times the normal one: 30 seconds become 180. Running out of time and a
// failed print give the same error.
void TPaginaWebEngine::ImprimirEn(QPrinter& Impresora)
{
    auto r = std::make_shared<RespuestaPagina>();
    QEventLoop espera;
    r->espera = &espera;
    const QMetaObject::Connection c = QObject::connect(m_vista, &QWebEngineView::printFinished, m_vista, [r](bool ok) {
        r->valor = ok;
        r->llego = true;
        if (r->espera)
            r->espera->quit();
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    // Printing lays out the whole page: it may take longer than one call.
    limite.start(EsperaPaginaWebMs() * 6);
    m_vista->print(&Impresora);
    if (!r->llego)
        espera.exec();
    r->espera = nullptr;
    QObject::disconnect(c);
    if (!r->llego || !r->valor.toBool())
        throw AppError(QStringLiteral("No se pudo imprimir la página web."));
}

void TPaginaWebEngine::Imprimir(TImpresionWeb Modo)
{
    // One printer serves all modes, so what the user picks in the print or page dialogs holds for
    // later prints by this object.
    if (!m_impresora)
        m_impresora = new QPrinter(QPrinter::HighResolution);
    switch (Modo) {
    case TImpresionWeb::SinDialogo: ImprimirEn(*m_impresora); break;
    case TImpresionWeb::ConDialogo: {
        QPrintDialog d(m_impresora, m_vista);
        if (d.exec() == QDialog::Accepted)
            ImprimirEn(*m_impresora);
        break;
    }
    case TImpresionWeb::VistaPrevia: {
        QPrintPreviewDialog d(m_impresora, m_vista);
        // The preview hands over its printer each time it needs its pages drawn, and this renders
        // the web page onto it again.
        QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d, [this](QPrinter* p) { ImprimirEn(*p); });
        d.exec();
        break;
    }
    case TImpresionWeb::ConfigurarPagina: {
        QPageSetupDialog d(m_impresora, m_vista);
        d.exec();
        break;
    }
    }
}

QImage CapturarVista(QWebEngineView* Vista, int Ancho, int Alto)
{
    // setFixedSize overwrites both limits, so they are saved here and put back after the grab;
    // otherwise the view could no longer follow its window.
    const QSize minimo = Vista->minimumSize();
    const QSize maximo = Vista->maximumSize();
    Vista->setFixedSize(Ancho, Alto);
    // The engine draws the new size on its own time.
    QEventLoop dibujo;
    QTimer::singleShot(500, &dibujo, &QEventLoop::quit);
    dibujo.exec();
    QImage imagen = Vista->grab().toImage();
    Vista->setMinimumSize(minimo);
    Vista->setMaximumSize(maximo);
    // On a screen with a scale factor the grab has more pixels than asked: at factor 2, a view of
    // 800 by 600 gives 1600 by 1200 and is scaled back.
    if (imagen.size() != QSize(Ancho, Alto))
        imagen = imagen.scaled(Ancho, Alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency, so the alpha channel is dropped here.
    return imagen.convertToFormat(QImage::Format_RGB32);
}

QByteArray JpegDeImagen(const QImage& Imagen, int Calidad)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // Encoded in memory only; a failed encoding throws, so callers do not get half a picture.
    if (!Imagen.save(&b, "JPG", Calidad))
        throw AppError(QStringLiteral("No se pudo guardar la imagen como JPEG."));
    return bytes;
}

TWebControl::TWebControl(TPaginaWeb* WebBrowser) : m_web(WebBrowser) {}

void TWebControl::Clear()
{
    FFields.clear();
    FForms.clear();
    FLinks.clear();
}

void TWebControl::WebLinks()
{
    // Starts the list afresh, unlike WebFormNames and WebFormFields, which add to what is there
    // until Clear is called.
    FLinks.clear();
    if (m_web)
        FLinks << m_web->Enlaces();
}

void TWebControl::WebSaveAsHTML(const QString& FileName)
{
    if (!m_web)
        return;
    QString html;
    try {
        // A page without a body is no error: it returns and leaves the file untouched.
        if (!m_web->TieneDocumento())
            return;
        // Errors from the page and from the disk end in the same message for the caller.
        html = m_web->HtmlDocumento();
    } catch (const AppError&) {
        throw AppError(QStringLiteral("SaveAs HTML fail!"));
    }
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves an older file whole.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0 || !f.commit())
        throw AppError(QStringLiteral("SaveAs HTML fail!"));
}

void TWebControl::WebLoadHTML(const QString& HTMLCode)
{
    if (m_web)
        m_web->CargarHtml(HTMLCode);
}

void TWebControl::WebAddHTML(const QString& HTMLCode)
{
    if (m_web)
        m_web->AgregarHtml(HTMLCode);
}

void TWebControl::WebFormNames()
{
    if (m_web)
        FForms << m_web->NombresFormularios();
}

void TWebControl::WebFormFields(const QString&)
{
    if (m_web)
        FFields << m_web->CamposFormulario(0);
}

void TWebControl::WebFormSetFieldValue(int FormNumber, const QString& FieldName, const QString& NewValue)
{
    if (m_web)
        m_web->FijarValorCampo(FormNumber, FieldName, NewValue);
}

void TWebControl::WebFormSubmit(int FormNumber)
{
    if (m_web)
        m_web->EnviarFormulario(FormNumber);
}

QString TWebControl::WebFormGet(int FormNumber) { return m_web ? m_web->HtmlFormulario(FormNumber) : QString(); }

QString TWebControl::WebFormFieldValue(int FormNumber, const QString& FieldName)
{
    return m_web ? m_web->ValorCampo(FormNumber, FieldName) : QString();
}

QString TWebControl::WebHTMLCode() { return m_web ? m_web->HtmlCuerpo() : QString(); }

QString TWebControl::WebContent() { return m_web ? m_web->TextoCuerpo() : QString(); }

void TWebControl::WebPrintWithoutDialog()
{
    if (m_web)
        m_web->Imprimir(TImpresionWeb::SinDialogo);
}

void TWebControl::WebPrintWithDialog()
{
    if (m_web)
        m_web->Imprimir(TImpresionWeb::ConDialogo);
}

void TWebControl::WebPrintPreview()
{
    if (m_web)
        m_web->Imprimir(TImpresionWeb::VistaPrevia);
}

void TWebControl::WebPrintPageSetup()
{
    if (m_web)
        m_web->Imprimir(TImpresionWeb::ConfigurarPagina);
}

// Fills Campo with Valor by form number, through a TWebControl of its own whose lists start empty.
// A page without forms is left alone, and a form without the field is passed over, since the false
// from FijarValorCampo is dropped. Each step is a separate wait on the page, and an AppError from
// one ends the loop.
void LlenarCampoEnFormularios(TPaginaWeb& Pagina, const QString& Campo, const QString& Valor)
{
    TWebControl w(&Pagina);
    w.WebFormNames();
    for (const QString& nombre : w.Forms()) {
        w.WebFormFields(nombre);
        w.WebFormSetFieldValue(int(w.Forms().indexOf(nombre)), Campo, Valor);
    }
}

} // namespace trv
