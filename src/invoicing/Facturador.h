#pragma once
// The voucher editor's start-up and the initialisation of each voucher,
// without the window: the editor's state for a new voucher and its work id
// (InicFacturador), the voucher's type, point of sale, currency, seller,
// guarantor, perceptions and limits once the counterpart is known
// (InicComprobante), the change of point of sale, the counterpart typed by
// code, the manual numbering and the two checks the finish runs before a
// sales voucher is generated (current-account limit and minimum amount).
//
// The routines act on the editor (TEditorFacturador) and its work voucher in
// memory (TComprobanteTmp), whose header they store when they change it.
// What they ask the user goes through TPreguntasFacturador, which the
// window answers with its dialogs and a test answers by itself.
#include "core/reports/ResultadoPantalla.h"
#include "entities/TEmpresas.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "invoicing/Percepciones.h"
#include "treasury/TCuentas.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace trv {

// The editor's questions. Unset members answer "cancelled".
struct TPreguntasFacturador {
    // Messages (Avisar) and yes-or-no questions (Confirmar).
    TPreguntasPantalla Pantalla;
    // The rate dialogs of the perception rules.
    TPreguntasPercepciones Percepciones;
    // The point-of-sale picker of the active company: the id chosen.
    std::function<std::optional<quint16>()> ElegirPtoVta;
    // The company picker of one class ('V' sellers, 'G' guarantors) under
    // its title: the company chosen.
    std::function<std::optional<TREmpresa>(const QString& titulo, char clase)> ElegirEmpresaClase;
    // A number dialog: the value accepted.
    std::function<std::optional<double>(const QString& titulo, double valor, quint8 decimales)> PedirNumero;
    // The supplier's legal point of sale and number under the type's name,
    // starting from the proposed ones.
    std::function<bool(const QString& titulo, QString& ptoVta, QString& numero)> PedirNroCompLegal;
    // One of the company's points of sale and a number (manual numbering).
    std::function<bool(const QString& titulo, quint8 tipo, qint32& idPtoVta, QString& numero)> PedirNroCompPtoVta;
    // One date, starting from the given one.
    std::function<std::optional<QDate>(const QString& titulo, const QDate& fecha)> PedirFecha;
    // The purchase date, the VAT-book date and the due date.
    std::function<bool(QDate& compra, QDate& libroIva, QDate& vence)> Pedir3Fechas;
    // The currency picker: the currency chosen.
    std::function<std::optional<char>(char actual)> ElegirDivisa;
    // A login of a user of the profile that authorises.
    std::function<bool(quint8 perfil)> LoginPerfil;
    // The deposit picker under its title, starting at the given deposit: the
    // deposit chosen.
    std::function<std::optional<qint32>(const QString& titulo, qint32 actual)> ElegirDeposito;

    void Info(const QString& t) const { Pantalla.Aviso(MsgKind::Information, t); }
    void Error(const QString& t) const { Pantalla.Aviso(MsgKind::Error, t); }
    bool Confirma(const QString& t) const { return Pantalla.Confirmar && Pantalla.Confirmar(t); }
};

// Texts of the editor.
inline const QString kCaptionFacturador = QStringLiteral("Editor de Comprobantes");
inline const QString kStatusTeclasFacturador =
    QStringLiteral("F3 / F5 : Buscar Empresa | F7/F8 : Busca Artículo | F1 : Dto.Gral. | Ctrl+F1 : Recargo Gral. | "
                   "Ctrl+F2 : Consulta Comp. | F4 : Dto.Item | F9 : TERMINA");
inline const QString kCondIVAEntidadInvalida = QStringLiteral("Condición IVA de Entidad invalido.");
inline const QString kDebeAsignarCUIT = QStringLiteral("Debe asignar CUIT a la empresa.");
inline const QString kErrPermisoLmtMax = QStringLiteral("Error al obtener valor de permiso PerLimiteMaxAlFacturar");
inline const QString kErrPermisoLmtMin = QStringLiteral("Error al obtener valor de permiso PerLimiteMinAlFacturar");
inline const QString kSuperaLimiteCtaCte = QStringLiteral("El Comprobante supera el límite de Cta.Cte.");
inline const QString kCompEspecificadoExiste = QStringLiteral("El Comprobante Especificado ya Existe");
inline const QString kCancelarOperacion = QStringLiteral("Desea cancelar la Operación?");
inline const QString kSinCuenta = QStringLiteral("Sin cuenta");

// A switch of the system's INI section ("EsVelin", "EsDumo",
// "TimerFrontDisabled").
bool SwitchIniFacturador(const QString& clave);

// The voucher type of an editor kind: M the letter model of the sale
// (company towards counterpart), MC that of the purchase (counterpart
// towards company), CondContraparte the counterpart's VAT condition.
quint8 TipoCompSegunFacturador(int tipoFacturador, quint8 M, quint8 MC, quint8 CondContraparte);
// The editor's title for a kind; kind 0 "Factura".
QString TituloFacturador(int tipoFacturador);
// The grid's classes of company for a kind ('P' purchases, 'B' bank
// expenses, 'C' otherwise).
char ClaseEmpresaFacturador(int tipoFacturador);

// One column of the detail grid as the kind shows it (width 0: as designed).
struct TColumnaFacturador {
    int Columna = 0;
    bool Visible = true;
    int Ancho = 0;
    bool SoloLectura = false;
};
// The fourteen columns for the editor's kind, its switches and actions and
// the active branch's options.
std::vector<TColumnaFacturador> ColumnasFacturador(const TEditorFacturador& ed);

// The list of counterpart names (id, name) the active user may see: of the
// kind's class for clase 0, of every class otherwise; ordered by name.
QString SqlEmpInx(const TEditorFacturador& ed, char clase);

// Prepares the editor for a new voucher of its kind: branch decimals,
// cleared state, the kind's switches, the proposed point of sale, the purge
// of abandoned work rows, a new work id (read into f) stamped at once.
bool InicFacturador(TEditorFacturador& ed, TComprobanteTmp& f);

// The names of SqlEmpInx as (id, name).
std::vector<std::pair<qint64, QString>> NombresEmpInx(const TEditorFacturador& ed, char clase);

// The edit of a saved voucher C: its counterpart into the editor and the
// header with the voucher's seller (before InicComprobante); then, once
// initialised, the voucher's branch, point of sale, number, date, type and
// currency into the header and its lines into the work rows, each line's
// original quantity its quantity and whether it may go over it.
void AsignarEmpresaEdicion(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& C);
void CargarEdicionComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& C,
                              bool PuedeSuperarCantidades);

// How an initialisation ended.
enum class TFinInic {
    Inicializado, // InicializoComp true
    Detenido,     // a message was shown; the voucher is as it was
    Reiniciado,   // the voucher was cancelled: the caller starts the next one (InicFacturador)
    Cerrar,       // the voucher was cancelled; the editor must close
};

// Type, point of sale and the electronic, export and fiscal flags of the
// voucher, stored with the printing authorisation; `inicial` at the
// voucher's initialisation (the branch may ask the point of sale then).
// False, with the message, for a company of VAT condition 0.
bool SetTipoCompYPtoVtaSegunTFacturador(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                        bool inicial);
// The voucher's currency and its equivalent (the branch's currency, or the
// one picked when the branch or the type asks), stored.
void InicDivisaComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p);
void SetDivisaComprobante(TEditorFacturador& ed, TComprobanteTmp& f);
// Seller and guarantor into the header, stored.
bool SetVendedor(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p, const TREmpresa& V);
bool SetGarante(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& G);
void UnSetGarante(TComprobanteTmp& f);
// The text of the seller box after SetVendedor and SetGarante.
QString TextoVendedor(const TREmpresa& V);
// The import-dispatch data row of a dispatch to the local market.
void InicDespachoImp(TEditorFacturador& ed, TComprobanteTmp& f);
// The text of the current-account box for the editor's counterpart.
QString TextoCuentaYSaldo(const TEditorFacturador& ed, const TComprobanteTmp& f);

// Initialises the voucher once its counterpart is in the header.
TFinInic InicComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p);

// The counterpart typed by code: Tomada when it is in the header now;
// Reiniciada when it was blocked or not authorised (the voucher cancelled,
// the caller starts the next one);
// NoEncontrada when no company has that code.
enum class TFinEmpresaCodigo { Tomada, Reiniciada, NoEncontrada };
TFinEmpresaCodigo EmpresaPorCodigo(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                   const QString& codigo);
// Takes the customer E into the work header: a blocked customer is told, and
// a blocked or supervised one (without the supervisor's login) starts the
// voucher again.
TFinEmpresaCodigo TomarEmpresaComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                          const TREmpresa& E);

// Moves the voucher to another point of sale.
enum class TFinCambioPtoVta {
    SinCambio,     // 0 or the header's own
    SinFormulario, // the type has no print form there: the header as it was
    Cambiado,      // moved; perceptions rebuilt (sales)
    Recalculado,   // moved, and the perception rules decided: recalculated
};
TFinCambioPtoVta CambiarPtoVta(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                               quint16 IdPVNew);

// The current-account limit: true when the voucher may be finished; false
// with rvc filled by the credit check when it goes over.
bool ChequearLimiteCtaCte(const TEditorFacturador& ed, const TComprobanteTmp& f, TRVerificadorCredito& rvc);
// The minimum amount (permission 23): refused below it (with its message)
// and when the permission's value cannot be read (with its error).
bool ChequearMinimoAlFacturar(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p);

// Manual numbering (Ctrl+F9): with permission 31, the point of sale, number
// and date the user gives; true when the header took them (the finish then
// runs). A number that exists or a date outside the active period changes
// nothing.
bool NumeracionManual(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p);

// The deposits of the voucher ("..." of the deposit box): the entry deposit
// when the type raises stock, then the exit deposit when it lowers it; a
// cancelled pick ends the change there. The text of the box for the last
// deposit chosen ("code - name"), nullopt when none was.
inline const QString kTituloDepositoIngreso = QStringLiteral("Seleccione el deposito de Ingreso");
inline const QString kTituloDepositoEgreso = QStringLiteral("Seleccione el deposito de Egreso");
inline const QString kSinDepositoAsignado = QStringLiteral("Sin deposito asignado");
std::optional<QString> CambiarDepositos(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p);
// The deposit a voucher starts with (with ActUsaDepositos): the deposits
// the caller fixed, else the branch's defaults; an internal stock entry the
// caller fixed none for asks its entry deposit. The text of the box for the
// deposit the type moves, nullopt when none.
std::optional<QString> PreparaDeposito(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p);
// The next delivery note of the delivery-note point of sale ("Prox." + the
// name of type 25 + " : " + its number) for a delivery note, or for a sales
// invoice with the automatic delivery note; empty otherwise.
QString TextoProxRemito(const TEditorFacturador& ed, const TComprobanteTmp& f);
// "code - name" of a deposit.
QString TextoDeposito(qint32 IdDep);

// Whether a voucher of the type, point of sale and number exists (sales:
// of the active company; purchases: also of the issuer).
bool ExisteComprobanteXNro(quint8 Tipo, quint16 IdPtoVta, const QString& Numero);
bool ExisteComprobanteCompraXNro(quint8 Tipo, qint64 IdEmisor, const QString& NroPtoVta, const QString& Numero);

} // namespace trv
