#pragma once
// Web pages inside the program's windows: a small page interface (forms by
// index, fields by name, values, body HTML and text, save, load, append,
// print) over the embedded web engine, and TWebControl, the object the
// look-up windows fill pages with. Every call into the page waits a bounded
// time (setting "EsperaPaginaWeb", seconds) and raises an error naming the
// operation when the page does not answer.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWebEngineView;
class QPrinter;

namespace trv {

inline const QString kSettingEsperaPaginaWeb = QStringLiteral("EsperaPaginaWeb");
inline constexpr int kEsperaPaginaWebSeg = 10;
// Milliseconds one call into a page may take: the setting, or 10 s.
int EsperaPaginaWebMs();

// Sets what the engine needs before the application object exists: no
// sandbox when running as root, no GPU (software drawing), shared contexts.
void PrepararMotorWeb();

enum class TImpresionWeb { SinDialogo, ConDialogo, VistaPrevia, ConfigurarPagina };

class TPaginaWeb {
public:
    virtual ~TPaginaWeb();
    // Whether a document with a body is loaded.
    virtual bool TieneDocumento() = 0;
    // The names of the document's forms in order (empty for a form without one).
    virtual QStringList NombresFormularios() = 0;
    // Form n's elements: INPUT, SELECT and TEXTAREA by their name, the
    // others by their id; empty ones left out. Empty when there is no form n.
    virtual QStringList CamposFormulario(int Form) = 0;
    // Sets the value of the INPUT, SELECT or TEXTAREA of that name in form
    // n; false (nothing changed) when there is none.
    virtual bool FijarValorCampo(int Form, const QString& Campo, const QString& Valor) = 0;
    // The value of that field of form n; empty when there is none.
    virtual QString ValorCampo(int Form, const QString& Campo) = 0;
    virtual void EnviarFormulario(int Form) = 0;
    // The HTML of form n; raises when the page has no form n.
    virtual QString HtmlFormulario(int Form) = 0;
    // The addresses of the document's links in order.
    virtual QStringList Enlaces() = 0;
    virtual QString HtmlCuerpo() = 0;
    virtual QString TextoCuerpo() = 0;
    // The whole document as HTML.
    virtual QString HtmlDocumento() = 0;
    // Replaces the page by the HTML and waits until it is loaded.
    virtual void CargarHtml(const QString& Html) = 0;
    // Appends HTML at the end of the body.
    virtual void AgregarHtml(const QString& Html) = 0;
    virtual void Imprimir(TImpresionWeb Modo) = 0;
};

// The page interface on the engine's view (not owned).
class TPaginaWebEngine : public TPaginaWeb {
public:
    explicit TPaginaWebEngine(QWebEngineView* Vista);
    ~TPaginaWebEngine() override;

    bool TieneDocumento() override;
    QStringList NombresFormularios() override;
    QStringList CamposFormulario(int Form) override;
    bool FijarValorCampo(int Form, const QString& Campo, const QString& Valor) override;
    QString ValorCampo(int Form, const QString& Campo) override;
    void EnviarFormulario(int Form) override;
    QString HtmlFormulario(int Form) override;
    QStringList Enlaces() override;
    QString HtmlCuerpo() override;
    QString TextoCuerpo() override;
    QString HtmlDocumento() override;
    void CargarHtml(const QString& Html) override;
    void AgregarHtml(const QString& Html) override;
    void Imprimir(TImpresionWeb Modo) override;

    // Runs a script in the page's own world of this program and gives its
    // result; raises when it does not answer in time.
    QVariant Ejecutar(const QString& Script, const QString& Operacion);
    // The same in the page's own world, for pages of this program that
    // offer functions of their own (the map).
    QVariant EjecutarEnPagina(const QString& Script, const QString& Operacion);

private:
    QStringList Lista(const QString& Script, const QString& Operacion);
    void ImprimirEn(QPrinter& Impresora);
    QVariant EjecutarEn(quint32 Mundo, const QString& Script, const QString& Operacion);

    QWebEngineView* m_vista;
    QPrinter* m_impresora = nullptr;
};

// Runs `paso` and waits until the view finishes a load (true) or the time
// is over (false), letting window messages run.
bool EsperarCargaPagina(QWebEngineView* Vista, int Milisegundos, const std::function<void()>& paso);

// The view drawn at the given size, whatever its window's: the view is held
// at that size while the engine draws it, then gets back its place.
QImage CapturarVista(QWebEngineView* Vista, int Ancho, int Alto);
// A picture as JPEG bytes of that quality (0-100).
QByteArray JpegDeImagen(const QImage& Imagen, int Calidad);

// The object the look-up windows fill pages with, over a page (not owned;
// nullptr: the operations that need no document do nothing).
class TWebControl {
public:
    explicit TWebControl(TPaginaWeb* WebBrowser);

    TPaginaWeb* WebBrowser() const { return m_web; }
    const QStringList& Forms() const { return FForms; }
    const QStringList& Fields() const { return FFields; }
    const QStringList& Links() const { return FLinks; }

    void Clear();
    // Empties the links first, then lists them.
    void WebLinks();
    // The document written whole to the file, or not at all: raises
    // "SaveAs HTML fail!" when it cannot be written.
    void WebSaveAsHTML(const QString& FileName);
    void WebLoadHTML(const QString& HTMLCode);
    void WebAddHTML(const QString& HTMLCode);
    // Appends the forms' names (the list is not emptied first).
    void WebFormNames();
    // Appends the fields of the first form; the name is not used to choose.
    void WebFormFields(const QString& FormName);
    void WebFormSetFieldValue(int FormNumber, const QString& FieldName, const QString& NewValue);
    void WebFormSubmit(int FormNumber);
    QString WebFormGet(int FormNumber);
    QString WebFormFieldValue(int FormNumber, const QString& FieldName);
    QString WebHTMLCode();
    QString WebContent();
    void WebPrintWithoutDialog();
    void WebPrintWithDialog();
    void WebPrintPreview();
    void WebPrintPageSetup();

private:
    TPaginaWeb* m_web;
    QStringList FForms;
    QStringList FFields;
    QStringList FLinks;
};

// Fills a field in every form of the page, as the look-up windows do: the
// forms listed, then for each its fields and the value set in the first form
// of its name. A page without forms is left alone.
void LlenarCampoEnFormularios(TPaginaWeb& Pagina, const QString& Campo, const QString& Valor);

} // namespace trv
