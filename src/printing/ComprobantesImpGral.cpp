/*
 * Chooses the form for a voucher, names its PDF and runs its print from start to end.
 * DeterminarTipoForm or one of its siblings opens a form and records it in FormularioEnCurso, a
 * state shared by the whole program; ImprimirComprobante then sends the voucher to the printer of
 * its type and forgets the choice when it finishes. Prints that live elsewhere are reached through
 * the hooks of ImpresoresComprobantes, tested before each call. The print object inside the shared
 * state carries the PDF name and the PDF-only flag between steps.
 */
#include "printing/ComprobantesImpGral.h"

#include "core/messages/Mensajes.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/RegistroEmpresa.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "printing/CertificadosRetencion.h"
#include "printing/Formularios.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "printing/RegistroFormulario.h"
#include "core/settings/IniSistema.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesNumeracion.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace trv {

// One static object, created on first use, so the choice made by one call is what the next print
// sees.
TFormularioEnCurso& FormularioEnCurso()
{
    static TFormularioEnCurso f;
    return f;
}

// Creates the print object on first request and returns the same one until it is released, which
// is how OnlyPDF and OPDFName set in one step reach a later one. A reference kept after
// LiberarDtModComprobantesImpGral would dangle.
TDtModComprobantesImpGral& CrearDtModComprobantesImpGral()
{
    std::unique_ptr<TDtModComprobantesImpGral>& i = FormularioEnCurso().Impresion;
    if (!i)
        i = std::make_unique<TDtModComprobantesImpGral>();
    return *i;
}

void LiberarDtModComprobantesImpGral() { FormularioEnCurso().Impresion.reset(); }

// Forgets the chosen form and frees the print object, so the next print has to determine its form
// again.
void TerminarImpresion()
{
    FormularioEnCurso().Determinado = false;
    FormularioEnCurso().NomArch.clear();
    LiberarDtModComprobantesImpGral();
}

namespace {

// Accepts either separator at the end. An empty folder would become "/", so the callers here
// replace an empty one before they call it.
QString ConBarra(const QString& carpeta)
{
    if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\')))
        return carpeta;
    return carpeta + QLatin1Char('/');
}

// The branch's default forms folder, the program folder when there is none.
QString CarpetaFormsDefault()
{
    const QString c = GetWRegFormsPathDef();
    return ConBarra(c.isEmpty() ? ProgramFolder() : c);
}

// The name without its last extension.
QString SinExtension(const QString& nombre)
{
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    // A dot before the last separator belongs to a folder: "a.b/form" stays whole, while
    // "a.b/form.frm" loses ".frm".
    const int barra = std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\')));
    return punto > barra ? nombre.left(punto) : nombre;
}

// The voucher types of the database, for the settings of a new point of sale.
std::optional<QList<int>> TiposComprobantesBase()
{
    // An empty table gives an empty list, not nullopt.
    QList<int> tipos;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Tipo FROM TiposComprobantes ORDER BY Tipo"));
    while (q.next())
        tipos << int(Fila(q.record()).i64("Tipo"));
    return tipos;
}

QString FechaGuiones(TDateTime f) { return ToQDate(f).toString(QStringLiteral("dd-MM-yy")); }

QString CampoEmpresa(const char* campo) { return VariantATexto(Conexion().MyTEntidades.value(QLatin1String(campo))); }
QString CampoSucursal(const char* campo) { return VariantATexto(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// The address of the company's default mail account; empty when it has none.
QString MailCuentaDefault()
{
    // With several accounts marked as default, the one with the lowest id is taken.
    return Valor<QString>(Lineas({QStringLiteral("SELECT CuentaMail"), QStringLiteral("FROM CuentasMail"),
                                  QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
                                  QStringLiteral("  AND (CuentaDefault = 1)"), QStringLiteral("ORDER BY Id_CuentaMail"),
                                  QStringLiteral("LIMIT 1")}));
}

// The choice is forgotten at the end of every print, whatever happens on the
// way; the PDF written goes back to the caller.
class FinImpresion {
public:
    explicit FinImpresion(QString* OnlyPDFName = nullptr) : m_nombre(OnlyPDFName) {}
    ~FinImpresion()
    {
        // Must be read before TerminarImpresion, which destroys the object that holds the name.
        if (m_nombre && FormularioEnCurso().Impresion)
            *m_nombre = FormularioEnCurso().Impresion->OPDFName;
        TerminarImpresion();
    }
    // A copy would run the destructor a second time and end the print while it is still going on.
    FinImpresion(const FinImpresion&) = delete;
    FinImpresion& operator=(const FinImpresion&) = delete;

private:
    QString* m_nombre;
};

// Opens the chosen file as the current form; the opener's refusal is told.
bool AbrirFormularioElegido(const QString& archivo, const TPreguntasImpresion& P)
{
    // The path is recorded before opening and stays recorded after a refusal, so Determinado, not
    // NomArch, tells whether a form is usable. Only ErrorAlUsuario is turned into a message; other
    // exceptions go on to the caller.
    FormularioEnCurso().NomArch = archivo;
    try {
        AbrirFrm(archivo);
    } catch (const ErrorAlUsuario& e) {
        LogFalla(QStringLiteral("Formulario ") + archivo, e);
        P.Aviso(MsgKind::Error, e.text());
        FormularioEnCurso().Determinado = false;
        return false;
    }
    FormularioEnCurso().Determinado = true;
    return true;
}

} // namespace

// Suffixes pile up in a fixed order, and the files on disk must carry the same names. With
// "F.frm", EsFE gives "F_FE.frm", EsConcepto alone gives "F_Cpto.frm", and both give
// "F_FE_Cpto_FECpto.frm". A gross-income certificate for province 2 starts from "F2.frm". Types
// 214 and 215 never get the concept suffixes, and an empty base stays empty.
QString NombreFormularioComprobante(const QString& base, bool EsFE, bool EsConcepto, int IdTipoComp, int CodProvincia)
{
    if (base.isEmpty())
        return base;
    const QString ext = QStringLiteral(".frm");
    QString n = base;
    if (IdTipoComp == kTipoCertRetIIBB)
        n = SinExtension(n) + QString::number(CodProvincia) + ext;
    if (EsFE)
        n = SinExtension(n) + QStringLiteral("_FE") + ext;
    if (EsConcepto && IdTipoComp != 214 && IdTipoComp != 215) {
        n = SinExtension(n) + QStringLiteral("_Cpto") + ext;
        if (EsFE)
            n = SinExtension(n) + QStringLiteral("_FECpto") + ext;
    }
    return n;
}

bool DeterminarTipoForm(bool EsFE, bool EsConcepto, int IdPtoVta, int IdTipoComp, int CodProvincia,
                        const TPreguntasImpresion& P)
{
    // The range is checked before the cast, since 256 would wrap to 0 and be looked up as another
    // type. This exit is silent and leaves the earlier choice untouched.
    if (IdTipoComp < 0 || IdTipoComp > 255 || !ComprobantesImprimibles.contains(quint8(IdTipoComp)))
        return false;
    // From here on the earlier choice is void, so a later failure cannot leave the old form marked
    // as determined.
    FormularioEnCurso().Determinado = false;
    const QString carpetaDef = CarpetaFormsDefault();
    // The default folder's forms.ini is the fallback; the one in the point of sale's own folder
    // replaces it below when it exists.
    NomArchFormsINI = carpetaDef + QStringLiteral("forms.ini");
    FormularioEnCurso().NomArch.clear();
    const bool debug = LeerIniDebug();
    if (debug)
        P.Aviso(MsgKind::Plain, QStringLiteral("Forms.ini : ") + NomArchFormsINI);
    CrearDtModComprobantesImpGral();

    QString carpeta = GetWRegFormsPath(IdPtoVta);
    if (carpeta.isEmpty()) {
        // A point of sale without settings yet gets them here, its forms
        // folder being the branch's.
        InicWRegPtoVta(GetIdEntidadActiva(), IdPtoVta, TiposComprobantesBase());
        SetWRegFormsPath(IdPtoVta, carpetaDef);
        carpeta = carpetaDef;
    }
    carpeta = ConBarra(carpeta);
    // Only the ini falls back to the default folder. The form file itself is looked for in the
    // point of sale's folder alone.
    if (QFileInfo(carpeta + QStringLiteral("forms.ini")).isFile())
        NomArchFormsINI = carpeta + QStringLiteral("forms.ini");
    if (debug)
        P.Aviso(MsgKind::Plain, QStringLiteral("\"NomArchFormsINI := FormsINITmp\" : ") + NomArchFormsINI);

    // The paper type and the voucher type's name together select the entry of forms.ini that gives
    // the base name.
    const quint8 papel = GetTipoPapelPtoVta(IdPtoVta);
    const QString nombreTipo = GetNombreTipoComp(quint16(IdTipoComp));
    QString base;
    GetFormINI(papel, nombreTipo, base);
    const QString r = QStringLiteral("\r");
    if (debug)
        P.Aviso(MsgKind::Plain, QStringLiteral("IdPtoVta           : ") + QString::number(IdPtoVta) + r +
                                    QStringLiteral("Tipo               : ") + QString::number(IdTipoComp) + r +
                                    QStringLiteral("GetTipoPapelPtoVta : ") + QString::number(papel) + r +
                                    QStringLiteral("GetNombreTipoComp  : ") + nombreTipo + r +
                                    QStringLiteral("GetFormINI         : ") + base);

    const QString nombre = NombreFormularioComprobante(base, EsFE, EsConcepto, IdTipoComp, CodProvincia);
    // An empty name is ruled out first, as the path would then be just the folder.
    if (!nombre.isEmpty() && QFileInfo(carpeta + nombre).isFile()) {
        if (!AbrirFormularioElegido(carpeta + nombre, P))
            return false;
        // Read only after the form has been opened, because the row count is the form's own unless
        // it is multi-page, where a fixed count applies.
        FormularioEnCurso().CantRenglones =
            RegistroFormulario.EsMultiPage ? kRenglonesFormMultiPagina : quint16(RegistroFormulario.Renglones);
        return true;
    }
    // The message gives the full path that was tried; its last line shows the name with the
    // suffixes already added, not the entry as read from forms.ini.
    P.Aviso(MsgKind::Error, kErrSinFormulario + QLatin1Char('"') + carpeta + nombre + QLatin1Char('"') + r +
                                QStringLiteral("IdPtoVta           : ") + QString::number(IdPtoVta) + r +
                                QStringLiteral("NroPtoVta          : ") + GetNroPtoVta(quint16(IdPtoVta)) + r +
                                QStringLiteral("Tipo               : ") + QString::number(IdTipoComp) + r +
                                QStringLiteral("GetTipoPapelPtoVta : ") + QString::number(papel) + r +
                                QStringLiteral("GetNombreTipoComp  : ") + nombreTipo + r +
                                QStringLiteral("GetFormINI         : ") + nombre);
    return false;
}

namespace {

// Opens a sheet from the default folder, with no regard to any point of sale. The label and AFIP
// choosers both end here, and an empty name is how they report that they found none.
bool DeterminarFormDefault(const QString& nombre, const TPreguntasImpresion& P)
{
    FormularioEnCurso().Determinado = false;
    const QString carpeta = CarpetaFormsDefault();
    NomArchFormsINI = carpeta + QStringLiteral("forms.ini");
    FormularioEnCurso().NomArch = carpeta + nombre;
    // A sheet forms.ini does not name is told as the missing file it is,
    // so a command that needs it never ends without a word.
    if (nombre.isEmpty()) {
        P.Aviso(MsgKind::Error, kErrFrmSinAcceso + carpeta + nombre);
        return false;
    }
    return AbrirFormularioElegido(carpeta + nombre, P);
}

} // namespace

bool DeterminarTipoFormEtiqueta(quint8 NroEtiqueta, const TPreguntasImpresion& P)
{
    // Set before the lookup, which is given no path; DeterminarFormDefault sets it again, but only
    // once the name is already known.
    NomArchFormsINI = CarpetaFormsDefault() + QStringLiteral("forms.ini");
    QString nombre;
    GetEtiquetaINI(NroEtiqueta, nombre);
    return DeterminarFormDefault(nombre, P);
}

bool DeterminarTipoFormAFIP(quint16 TipoAFIPForm, const TPreguntasImpresion& P)
{
    NomArchFormsINI = CarpetaFormsDefault() + QStringLiteral("forms.ini");
    QString clave;
    // A type not listed leaves the key empty, the lookup is skipped, and DeterminarFormDefault
    // tells the user about the missing sheet.
    switch (TipoAFIPForm) {
    case 780: clave = QStringLiteral("AFIPForm799s"); break;
    case 781: clave = QStringLiteral("AFIPCHKCAE"); break;
    case 900: clave = QStringLiteral("ARBACOTForm"); break;
    default: break;
    }
    QString nombre;
    if (!clave.isEmpty())
        GetAFIPFormINI(clave, nombre);
    return DeterminarFormDefault(nombre, P);
}

// A setting that matches none of the four texts, an empty one included, gives the voucher's row
// order. The comparison is case-sensitive.
TImprimeDetalleOrdenadoPor GetTipoImprimeDetOrd()
{
    const QString orden = CampoSucursal("OrdenImpresionComprobantes");
    using O = TImprimeDetalleOrdenadoPor;
    if (orden == QLatin1String("Codigo"))
        return O::IDOxCodigo;
    if (orden == QLatin1String("Cantidad"))
        return O::IDOxCantidad;
    if (orden == QLatin1String("Descripcion"))
        return O::IDOxDescripcion;
    if (orden == QLatin1String("Importe"))
        return O::IDOxImporte;
    return O::IDOxRenglon;
}

QString ValorArchivoLimpio(const QString& valor)
{
    if (valor.isEmpty())
        return valor;
    // The cleaner refuses a name it empties: the mark keeps one character.
    QString s = CleanFileName(valor + QLatin1Char('_'));
    // Takes off the mark added above.
    s.chop(1);
    // Repeated because one pass can leave a new pair: "a...b" becomes "a..b" and then "a.b". No
    // value can therefore add a parent-folder step to a path.
    while (s.contains(QLatin1String("..")))
        s.replace(QLatin1String(".."), QLatin1String("."));
    // A value that had text but lost all of it still gives a name of one character; an empty value
    // was returned as empty at the start.
    return s.isEmpty() ? QStringLiteral("_") : s;
}

QString ReemplazarPlantillaPDF(const QString& plantilla, const TRComprobante& C)
{
    // Refreshed so that the company's fields below are the current ones.
    Conexion().MyTEntidades.refresh();
    const QString tipo = GetNombreTipoComp(C.TipoComprobante);
    const QString nro = ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str());
    const QString nombre = C.NombreEmpresa.str();
    // No mark is the beginning of another, so their order does not matter to the template. A new
    // mark should keep it so, or the shorter one would eat part of the longer.
    const std::pair<const char*, QString> valores[] = {
        {"@FECHAACTUAL", ToQDate(ToTDateTime(GetServerDateTime())).toString(QStringLiteral("dd-MM-yy"))},
        {"@NOMBREEMISOR", CampoEmpresa("RazonSocial")},
        {"@NOMBREFANTASIAEMISOR", CampoEmpresa("NombreFantasia")},
        {"@CUITEMISOR", CampoEmpresa("NroCUIT")},
        {"@CODIGOCLIENTE", C.CodigoEmpresa.str()},
        {"@PRIMERLETRANOMCLIENTE", nombre.left(1)},
        {"@NOMBRECLIENTE", nombre},
        {"@FECHACOMPROBANTE", FechaGuiones(C.Fecha)},
        {"@DIACOMPROBANTE", QString::number(GetDayInt(C.Fecha))},
        {"@MESCOMPROBANTE", QString::number(GetMonthInt(C.Fecha))},
        {"@MESNOMCOMPROBANTE", GetNombreMes(C.Fecha)},
        {"@AÑOCOMPROBANTE", QString::number(GetYearInt(C.Fecha))},
        {"@FECHAVTOCOMPROBANTE", FechaGuiones(C.Vence)},
        {"@TIPOCOMPROBANTE", tipo},
        {"@NROCOMPROBANTE", nro},
        {"@COMPROBANTE", tipo + QLatin1Char(' ') + nro},
        {"@CONCEPTOCOMPROBANTE", C.Concepto.str()},
    };
    QString s = plantilla;
    // Each value is cleaned on its own before it goes in; cleaning the finished path would also
    // touch the folders the template spells out. The marks are decoded as UTF-8 because one of
    // them holds an Ñ.
    for (const auto& [marca, valor] : valores)
        s.replace(QString::fromUtf8(marca), ValorArchivoLimpio(valor), Qt::CaseSensitive);
    // The template's own separators make the folders.
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString NombreDocumentoComprobante(const TRComprobante& C)
{
    return GetNombreTipoComp(C.TipoComprobante) + QLatin1Char(' ') +
           ArmaPtoVtaYNroComp(C.NroPtoVta.str(), C.NroComprobante.str()) + QLatin1Char('_') + FechaGuiones(C.Fecha) +
           QLatin1Char('_') + C.NombreEmpresa.str();
}

// An empty result means that this type is not set to be written as PDF at this point of sale;
// otherwise the template in the settings gives the path.
QString NombrePDFComprobante(const TRComprobante& C)
{
    if (!GetWRegPrinterPDFXTipoComp(C.IdPtoVta, C.TipoComprobante))
        return QString();
    return ReemplazarPlantillaPDF(GetWRegPDFPath(C.IdPtoVta), C);
}

// Builds a path under the program folder, with at most one subfolder. Both parts are cleaned, so a
// separator can come only from this function.
QString NombrePDFSoloArchivo(const QString& subcarpeta, const QString& DocumentoNombre)
{
    QString carpeta = ProgramFolder();
    if (!subcarpeta.isEmpty())
        carpeta += ValorArchivoLimpio(subcarpeta) + QLatin1Char('/');
    return carpeta + ValorArchivoLimpio(DocumentoNombre) + QStringLiteral(".pdf");
}

// Joins the tax number's digits, the AFIP type, the point of sale as stored and the voucher number
// with underscores. Type 6 is padded to "06" and number 123 to "00000123".
QString NombreDocumentoNalvoro(const TRComprobante& C)
{
    QString cuit;
    for (const QChar c : CampoEmpresa("NroCUIT"))
        if (c.isDigit())
            cuit += c;
    return cuit + QLatin1Char('_') +
           CompletarIzq(QString::number(GetEqTipoCompAFIP(C.TipoComprobante)), 2, QLatin1Char('0')) + QLatin1Char('_') +
           C.NroPtoVta.str() + QLatin1Char('_') + CompletarIzq(C.NroComprobante.str(), 8, QLatin1Char('0'));
}

namespace {

// The answer for a print whose hook is not set: the user is told and the caller goes on to finish
// normally.
void NoDisponible(const QString& que, const TPreguntasImpresion& P)
{
    P.Aviso(MsgKind::Information, TextoComandoNoDisponible(que));
}

// How one voucher print ended: done (or refused), or a transport guide to
// print after the delivery note.
enum class FinPaso { Terminado, GuiaTransporte };

// Steps of a voucher print from its calculated copies onwards.
FinPaso ImprimirDesdeCopias(TRComprobante& C, TImprimeDetalleOrdenadoPor ImpDetOrdX, bool OnlyPDF,
                            const QString& OnlyPDFName, const TPreguntasImpresion& P)
{
    TImpresoresComprobantes& imp = ImpresoresComprobantes();
    TDtModComprobantesImpGral& dm = CrearDtModComprobantesImpGral();
    // Comes first because later hooks, such as CantBultosCalc and CargarVarsFormulario, are not
    // given the voucher. A hook that is not set and one that fails get the same message.
    if (!imp.AbrirQuerysCalc || !imp.AbrirQuerysCalc(C.IdComprobante, ImpDetOrdX)) {
        P.Aviso(MsgKind::Error, kErrSinCopiaCalculo);
        return FinPaso::Terminado;
    }
    // Handled before the form check, so a point of sale of this class prints without a determined
    // form.
    if (GetIdClasePtoVta(quint16(C.IdPtoVta)) == kClasePtoVtaComandera) {
        if (imp.Comandera)
            imp.Comandera(C, P);
        else
            NoDisponible(QStringLiteral("comanda"), P);
        return FinPaso::Terminado;
    }
    if (!FormularioEnCurso().Determinado) {
        P.Aviso(MsgKind::Error, kErrNoDeterminoFormulario);
        return FinPaso::Terminado;
    }
    const QString tipoNombre = GetNombreTipoComp(C.TipoComprobante);
    QString documento = NombreDocumentoComprobante(C);
    int copias = GetCantCopiasComprobante(quint16(C.IdPtoVta), C.TipoComprobante);
    const bool guia = C.TipoComprobante == kTipoGuiaTransporte;
    const auto nroRemito = [&C] {
        SetVarFormulario(QStringLiteral("NroRemito"), 0, GetNroComprobante(C.IdComprobante), 2);
    };
    if (guia) {
        // A guide prints one copy per package instead of the configured count, doubled under the
        // setting below: 3 packages make 6 copies. Without the hook the count is 0.
        copias = imp.CantBultosCalc ? imp.CantBultosCalc() : 0;
        if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsCorvak")))
            copias *= 2;
        // Under this setting the package labels take the place of the guide, so the form is not
        // rendered at all.
        if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsQuiben"))) {
            nroRemito();
            if (imp.EtiquetasBultos)
                imp.EtiquetasBultos(C, P);
            else
                NoDisponible(QStringLiteral("etiquetas de bultos"), P);
            return FinPaso::Terminado;
        }
    }
    // Not asked for a PDF alone, where the count is not used. Declining the question ends the
    // print, and an answer replaces even the count worked out for a guide.
    if (!OnlyPDF && VariantABool(Conexion().MyTSucursales.value(QStringLiteral("PreguntaCantidadCopias")))) {
        if (!P.PedirCopias(QStringLiteral("Copias ") + tipoNombre, copias))
            return FinPaso::Terminado;
    }
    // Ends without a word here; the hook receives P and can tell the user itself.
    if (!imp.CargarVarsFormulario || !imp.CargarVarsFormulario(P))
        return FinPaso::Terminado;
    QString pdf = NombrePDFComprobante(C);
    // This setting replaces both the document's name and the PDF path, even where
    // NombrePDFComprobante gave an empty one.
    if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsNalvoro"))) {
        documento = NombreDocumentoNalvoro(C);
        pdf = NombrePDFSoloArchivo(tipoNombre, documento);
    }
    // Bounded before narrowing, so -1 becomes 0 and 300 becomes 255 instead of wrapping around.
    const quint8 impresora = quint8(qBound(0, GetWRegPrinterIndexXTipoComp(C.IdPtoVta, C.TipoComprobante), 255));
    const bool multi = RegistroFormulario.EsMultiPage;
    TResultadoPantalla r;
    if (OnlyPDF) {
        // Kept in the print object, from which FinImpresion hands it back to the caller. A name
        // given by the caller wins over the built one.
        dm.OPDFName = OnlyPDFName.isEmpty() ? NombrePDFSoloArchivo(tipoNombre, documento) : OnlyPDFName;
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, dm.OPDFName, false, multi, false, 0, impresora);
        for (const TMensajePantalla& m : r.Mensajes)
            P.Aviso(m.Tipo, m.Texto);
        // Returning here means that a PDF-only print of a delivery note does not go on to its
        // transport guide, nor an invoice to its summary form.
        return FinPaso::Terminado;
    }
    // Set after CargarVarsFormulario, so loading the form's variables cannot overwrite it.
    if (guia)
        nroRemito();
    const bool vista = GetWRegPrinterPreviewXTipoComp(C.IdPtoVta, C.TipoComprobante);
    r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, pdf, vista, multi, false,
                          quint8(qBound(0, copias, 255)), impresora);
    for (const TMensajePantalla& m : r.Mensajes)
        P.Aviso(m.Tipo, m.Texto);
    // Only reported here: the guide needs another form, and ImprimirComprobante chooses it and
    // calls this function again.
    if (C.TipoComprobante == kTipoRemito && RemitoEmiteGuiaTransporte(C.IdPtoVta))
        return FinPaso::GuiaTransporte;
    if ((FacturasDeVenta.contains(C.TipoComprobante) || NotasDeCredito.contains(C.TipoComprobante)) &&
        LeerINIBool(SeccionIniSistema(), QStringLiteral("EsCorvak"))) {
        // The summary starts from a newly determined form, with both flags read from the stored
        // voucher. If that form cannot be opened, the summary is skipped but the invoice has
        // already been printed.
        const bool fe = EsComprobanteFE(C.IdComprobante);
        const bool concepto = EsComprobanteDeConcepto(C.IdComprobante);
        if (DeterminarTipoForm(fe, concepto, C.IdPtoVta, C.TipoComprobante, C.CodigoProvincia, P)) {
            if (imp.FormularioResumen)
                imp.FormularioResumen(C, pdf, P);
            else
                NoDisponible(QStringLiteral("formulario resumen"), P);
        }
    }
    return FinPaso::Terminado;
}

} // namespace

// Sends each voucher type to its own print. Certificates, stock movements and receipts return from
// inside the loop; the rest go through ImprimirDesdeCopias, which may ask for a second round.
// Except for a certificate or a printer of the comandera class, the caller should have determined
// the form beforehand where the print uses one.
void ImprimirComprobante(const TRComprobante& C0, TImprimeDetalleOrdenadoPor ImpDetOrdX, bool OnlyPDF,
                         QString& OnlyPDFName, const TPreguntasImpresion& P)
{
    // Returns before the guard below exists, so a refused voucher leaves both the chosen form and
    // the caller's PDF name as they were.
    if (C0.IdComprobante == 0 || !ComprobantesImprimibles.contains(C0.TipoComprobante))
        return;
    // A working copy, since the second round changes its type.
    TRComprobante C = C0;
    // Declared outside the loop so that it acts once, after the last round, on whichever return is
    // taken.
    FinImpresion fin(&OnlyPDFName);
    QString nombrePDF = OnlyPDFName;
    // Once, or twice when a delivery note issues its transport guide.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        TDtModComprobantesImpGral& dm = CrearDtModComprobantesImpGral();
        // RenderizarComprobante has no parameter for this and reads it from the print object.
        dm.OnlyPDF = OnlyPDF;
        if (OnlyPDF && !nombrePDF.isEmpty())
            dm.OPDFName = nombrePDF;
        switch (C.TipoComprobante) {
        case kTipoCertRetGanancias:
        case kTipoCertRetSUSS:
        case kTipoCertRetIVA: ImprimeCertSicore(C, P); return;
        case kTipoCertRetIIBB: ImprimeCertRetIBB(C, P); return;
        case kTipoMovimientoStock:
            if (ImpresoresComprobantes().MovimientoStock)
                ImpresoresComprobantes().MovimientoStock(C, P);
            else
                NoDisponible(QStringLiteral("movimiento de stock"), P);
            return;
        default: break;
        }
        // Receipts and payment orders open the calculated copies too, but leave the form and the
        // rendering to their own hook.
        if (EsTipoReciboOrdenPago(C.TipoComprobante)) {
            TImpresoresComprobantes& imp = ImpresoresComprobantes();
            if (imp.AbrirQuerysCalc)
                imp.AbrirQuerysCalc(C.IdComprobante, ImpDetOrdX);
            if (imp.RecibosOrdenPago)
                imp.RecibosOrdenPago(C, P);
            else
                NoDisponible(QStringLiteral("recibos"), P);
            return;
        }
        if (ImprimirDesdeCopias(C, ImpDetOrdX, OnlyPDF, nombrePDF, P) != FinPaso::GuiaTransporte)
            return;
        // The guide of the note: a fresh choice of its own form.
        FormularioEnCurso().Determinado = false;
        FormularioEnCurso().NomArch.clear();
        // Saved for the next round, which uses it only when it is a PDF-only print.
        nombrePDF = dm.OPDFName;
        // Only the type changes: the id is still the delivery note's, so the guide is printed from
        // the note's own data. It also ends the chain, as a guide is not a delivery note and
        // cannot ask for another round.
        C.TipoComprobante = kTipoGuiaTransporte;
        if (!DeterminarTipoForm(false, false, C.IdPtoVta, kTipoGuiaTransporte, 0, P))
            return;
    }
}

// The table of hooks is a single static object, filled from outside. A hook may be unset, so test
// it before calling.
TImpresoresComprobantes& ImpresoresComprobantes()
{
    static TImpresoresComprobantes impresores;
    return impresores;
}

// Besides the receipts set, types 5, 106 and 110 follow the same print path.
bool EsTipoReciboOrdenPago(quint8 TipoComp)
{
    return Recibos.contains(TipoComp) || TipoComp == 5 || TipoComp == 106 || TipoComp == 110;
}

// The printer is looked up with the point of sale and type passed in, while copies, preview and
// PDF path follow the voucher itself. That is how certificates of several types share one printer.
// False means only that the copies question was declined; messages from the rendering are shown
// and do not change the result.
bool RenderizarComprobante(const TRComprobante& C, int IdPtoVtaImpresora, quint8 TipoImpresora, bool MultiPagina,
                           const TPreguntasImpresion& P)
{
    TDtModComprobantesImpGral& dm = CrearDtModComprobantesImpGral();
    int copias = GetCantCopiasComprobante(quint16(C.IdPtoVta), C.TipoComprobante);
    if (!dm.OnlyPDF && VariantABool(Conexion().MyTSucursales.value(QStringLiteral("PreguntaCantidadCopias")))) {
        if (!P.PedirCopias(QStringLiteral("Copias ") + GetNombreTipoComp(C.TipoComprobante), copias))
            return false;
    }
    const quint8 impresora = quint8(qBound(0, GetWRegPrinterIndexXTipoComp(IdPtoVtaImpresora, TipoImpresora), 255));
    const QString documento = NombreDocumentoComprobante(C);
    TResultadoPantalla r;
    if (dm.OnlyPDF) {
        // A name already set by ImprimirComprobante is kept. The built one goes straight into the
        // program folder, without the subfolder per type that ImprimirDesdeCopias uses.
        if (dm.OPDFName.isEmpty())
            dm.OPDFName = NombrePDFSoloArchivo(QString(), documento);
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, dm.OPDFName, false, MultiPagina, false, 0,
                              impresora);
    } else {
        const bool vista = GetWRegPrinterPreviewXTipoComp(C.IdPtoVta, C.TipoComprobante);
        r = ImprimeFormulario(documento, FormularioEnCurso().NomArch, NombrePDFComprobante(C), vista, MultiPagina,
                              false, quint8(qBound(0, copias, 255)), impresora);
    }
    for (const TMensajePantalla& m : r.Mensajes)
        P.Aviso(m.Tipo, m.Texto);
    return true;
}

// Loads the issuer's variables from the active company and branch. Callers that want other values,
// as the certificates do for name and address, must set theirs after this call.
void CargarVarsFormDatosEmisor()
{
    TDtMod& dm = Conexion();
    // Both tables are refreshed first, so the form shows the data as saved now.
    dm.MyTEntidades.refresh();
    dm.MyTSucursales.refresh();
    auto set = [](const char* var, const QVariant& v) { SetVarFormulario(QLatin1String(var), 0, v, 2); };
    set("NombreEmisor", CampoEmpresa("RazonSocial"));
    set("NombreFantasiaEmisor", CampoEmpresa("NombreFantasia"));
    set("DireccionEmisor", CampoSucursal("Direccion"));
    set("TelefonoEmisor", CampoSucursal("Telefono"));
    set("LocalidadEmisor", CampoSucursal("Localidad"));
    set("CodPostalEmisor", QLatin1Char('(') + CampoSucursal("CodPostal") + QLatin1Char(')'));
    const quint16 provincia = quint16(VariantAEntero(dm.MyTSucursales.value(QStringLiteral("CodigoProvincia"))));
    set("DomicilioCompletoEmisor",
        ArmaDomicilioCompleto(CampoSucursal("Direccion"), CampoSucursal("Localidad"), GetProvincia(provincia),
                              QString(), CampoSucursal("CodPostal")));
    set("FaxEmisor", CampoSucursal("Fax"));
    // The company's own web page and the address of its default mail account.
    set("MailEmisor", MailCuentaDefault());
    set("WebEmisor", CampoEmpresa("Web"));
    set("CuitEmisor", FormatCUIT(CampoEmpresa("NroCUIT")));
    set("CondicionIVAEmisor",
        GetNombreCondIVA(quint8(VariantAEntero(dm.MyTEntidades.value(QStringLiteral("CodCondIVA"))))));
    set("NroIngBrutosEmisor", CampoEmpresa("NroIBrut"));
    set("NroImpInternosEmisor", CampoEmpresa("NroImpInt"));
    set("NroJubilacionEmisor", CampoEmpresa("NroJubilacion"));
    set("LineaEspecialEmisor", CampoSucursal("LineaEspecial1"));
    // A null start date is passed as an invalid variant, not converted to a date.
    const QVariant inicio = dm.MyTEntidades.value(QStringLiteral("FechaInicAct"));
    set("FechaInicActividades", inicio.isNull() ? QVariant() : QVariant(VariantAQDate(inicio)));
    set("CBUEmisor", CampoEmpresa("CBUMiPymes"));
}

} // namespace trv
