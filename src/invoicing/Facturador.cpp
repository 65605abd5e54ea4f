/*
 * Runs a voucher in the editor from its empty start to its checks before saving: editor kind to
 * voucher type, point of sale, currency, seller, dates, numbers and deposits. The state lives in
 * two places, the editor's flags and defaults (`ed`) and the work voucher in memory (`f`), whose
 * header is written to the work tables after changes and read back when other routines have
 * written there. InicFacturador comes first, then the counterpart is put in the header, then
 * InicComprobante settles the rest and marks the voucher initialised. Questions to the user go
 * through the callbacks of TPreguntasFacturador, and an empty callback generally counts as an
 * answer not given. Later changes, such as another point of sale or a manual number, go back
 * through the same type and point rules.
 */
#include "invoicing/Facturador.h"

#include "articles/Articulos.h"
#include "articles/ArticulosStock.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/Permisos.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/text/Conjuntos.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "invoicing/ComprobanteBase.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/GrillaFact.h"
#include "printing/ComprobantesImpGral.h"
#include "treasury/CreditoCtaCte.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// These three read the data module's branch table as it stands in memory, so a branch setting
// changed in the database is seen after a refresh, such as the one InicFacturador makes at the
// start.
QVariant Suc(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }
bool SucSi(const char* campo) { return VariantABool(Suc(campo)); }
int SucInt(const char* campo) { return VariantAEntero(Suc(campo)); }

// VAT condition of the active company. 0 stands for a missing condition, on which
// SetTipoCompYPtoVtaSegunTFacturador refuses to go on, since no voucher letter can be derived from
// it.
quint8 CondIVAEmpresaActiva()
{
    return quint8(VariantAEntero(Conexion().MyTEntidades.value(QStringLiteral("CodCondIVA"))));
}

// The header as it stands in memory, stored.
void PostCabecera(TComprobanteTmp& f) { Conexion().exec(ColumnasCompTmp().update(f.Cab)); }

// The work voucher read again after routines that wrote its rows.
void Releer(const TEditorFacturador& ed, TComprobanteTmp& f)
{
    // The current line is a matter of the screen, so its index is put aside and set again after
    // the reload. Unsaved changes in `f` are lost here: whatever must survive has to be stored
    // before calling.
    const int actual = f.Actual;
    CargarComprobanteTmp(ed.IdCompTmp(), f);
    f.Actual = actual;
}

// The types of a row of the letter-model table (model 0 to 5).
quint8 PorModelo(const std::array<quint8, 6>& fila, quint8 modelo) { return modelo < 6 ? fila[modelo] : 0; }

// The name lookup takes a set of classes, so the single letter is wrapped in a set of one.
QString NombreClase(char clase) { return GetNombreClaseEmpresa(SetOfByte({int(clase)})); }

// The printing authorisation of the point of sale and type, for the kinds
// that print it.
void SetCAI(const TEditorFacturador& ed, TComprobanteTmp& f)
{
    // Fills memory alone; the caller stores the header afterwards. When no authorisation is found
    // for the point and type, the header keeps the values it already had. The point of sale and
    // the type must be in the header before the call.
    const int k = ed.TipoFacturador();
    if (k != TFRemitoArticulos && k != TFFactServiciosPublicos)
        return;
    TRCAI R;
    if (GetRCAI(f.Cab.IdPtoVta, f.Cab.Tipo, R)) {
        f.Cab.CAIE = R.CAI;
        f.Cab.CAIEVto = R.FechaVto;
    }
}

// True means the voucher may go on: types that are not printed need no form, so they pass without
// any lookup. For the rest the form is determined now, at the start, so that the user does not
// fill a whole voucher that cannot be printed.
bool HayFormulario(const TEditorFacturador& ed, bool EsFE, quint16 IdPtoVta, quint8 Tipo, const TPreguntasFacturador& p)
{
    if (!ComprobantesImprimibles.contains(Tipo))
        return true;
    TPreguntasImpresion pi;
    // Only the screen part of the print questions is copied, so messages reach the same window as
    // the editor's; the questions proper to printing stay at their defaults.
    static_cast<TPreguntasPantalla&>(pi) = p.Pantalla;
    return DeterminarTipoForm(EsFE, ed.EsConcepto, IdPtoVta, Tipo, 0, pi);
}

// The value of a permission with a value: "0" when empty; nothing when it
// cannot be read as an amount.
std::optional<double> ValorPermiso(int IdPermiso)
{
    // Decimal commas become points before a locale-independent read: "1500,50" gives 1500.5. A
    // value with thousands separators, such as "1.500,50", turns into "1.500.50", cannot be read
    // and yields nothing, as does a negative one. Callers must tell that apart from 0, which is
    // what an empty value gives.
    QVariant v;
    ChkPermisoConValor(IdPermiso, false, v);
    QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || d < 0)
        return std::nullopt;
    return d;
}

// The day comes from HoraServidorFacturador, the same clock InicComprobante uses for the voucher's
// date and time, so proposals and header agree.
QDate HoyServidor() { return HoraServidorFacturador().date(); }

// A voucher number as typed or as stored, padded to its eight digits.
QString CondicionNumero(const QString& Numero)
{
    // Numbers may be stored with or without their leading zeros, so both forms are compared: "123"
    // looks for '123' and '00000123'. Padding never cuts a longer number. The text begins with AND
    // and has to follow another condition of the WHERE.
    const QString n = Numero.trimmed();
    return QStringLiteral("  AND((NroComprobante = %1)OR(NroComprobante = %2))")
        .arg(StrMySqlStr(n), StrMySqlStr(n.rightJustified(8, QLatin1Char('0'))));
}

} // namespace

bool SwitchIniFacturador(const QString& clave) { return LeerINIBool(SeccionIniSistema(), clave); }

// Gives the voucher type of an editor kind. M is the letter model with the active company as
// issuer, used for sales; MC has the counterpart as issuer, used for purchases. A sales invoice
// with M = 2 gives 13, a purchase invoice with MC = 1 gives 26. Combinations without a type give
// 0.
quint8 TipoCompSegunFacturador(int k, quint8 M, quint8 MC, quint8 CondContraparte)
{
    // Tested before the counterpart's condition, so a clearance voucher stays 81 even when the
    // counterpart has condition 10, which turns the other purchase kinds into 53.
    if (k == TFDespachoAPlaza)
        return 81;
    if (TFCompras.Contiene(k) && CondContraparte == 10)
        return 53;
    switch (k) {
    case TFGastoBancario: return 127;
    case TFPresupuestoCompraArticulos: return 95;
    case TFRemitoCompraArticulos: return 114;
    // The position in each row is the model, 0 to 5, so a new type must go in its exact place.
    // Kinds for articles and for services share the row: the type does not tell them apart, which
    // is why the header also stores EsConcepto.
    case TFFactArticulos:
    case TFFactConcepto: return PorModelo({1, 12, 13, 14, 44, 123}, M);
    case TFNCreArticulos:
    case TFNCreConcepto: return PorModelo({18, 18, 19, 20, 46, 125}, M);
    case TFNDebArticulos:
    case TFNDebConcepto:
    case TFNDebChequesRech: return PorModelo({7, 15, 16, 17, 45, 124}, M);
    case TFFCompraArticulos:
    case TFFCompraConcepto: return PorModelo({3, 26, 27, 28, 47, 0}, MC);
    case TFNCreCompraArticulos:
    case TFNCreCompraConcepto: return PorModelo({38, 34, 35, 36, 50, 0}, MC);
    case TFNDebCompraArticulos:
    case TFNDebCompraConcepto:
    case TFNDebCompraChequesRech: return PorModelo({37, 31, 32, 33, 49, 0}, MC);
    // Public services have a type for models 1 and 2 alone; with any other model the result is 0.
    case TFFactServiciosPublicos: return PorModelo({0, 214, 215, 0, 0, 0}, M);
    case TFRemitoArticulos: return 25;
    case TFPresupuestoArticulos:
    case TFPresupuestoConcepto: return 22;
    case TFNPedidoArticulos:
    case TFNPedidoArticulosExpress:
    case TFNPedidoConcepto: return 6;
    case TFNOrdenCompraArticulos:
    case TFNOrdenCompraConcepto: return 10;
    case TFIngresoStock: return 84;
    case TFEgresoStock: return 85;
    case TFOrdenTrabajo: return 126;
    default: return 0;
    }
}

// Window title by editor kind. Kinds without a title of their own fall back to "Factura", so a new
// kind shows that until it gets a case here.
QString TituloFacturador(int k)
{
    switch (k) {
    case TFFactArticulos: return QStringLiteral("Facturador de Artículos");
    case TFFactConcepto: return QStringLiteral("Facturador de Servicios");
    case TFNCreArticulos: return QStringLiteral("Nota de Crédito con devolución de Artículos");
    case TFNCreConcepto: return QStringLiteral("Nota de Crédito de Servicios");
    case TFNDebArticulos:
    case TFNDebConcepto: return QStringLiteral("Editor de Nota de Débito");
    case TFRemitoArticulos: return QStringLiteral("Editor de ") + GetNombreTipoComp(25) + QStringLiteral("s");
    case TFPresupuestoArticulos: return QStringLiteral("Editor Presupuestos de Artículos");
    case TFPresupuestoConcepto: return QStringLiteral("Editor Presupuestos de Servicios");
    case TFNPedidoArticulos: return QStringLiteral("Editor Nota de Pedido de Artículos");
    case TFNPedidoArticulosExpress: return QStringLiteral("Editor Nota de Pedido Express");
    case TFNPedidoConcepto: return QStringLiteral("Editor Nota de Pedido de Servicios");
    case TFFCompraArticulos: return QStringLiteral("Editor Factura de Compra de Artículos");
    case TFFCompraConcepto: return QStringLiteral("Editor Factura de Compra de Servicios");
    case TFNCreCompraArticulos: return QStringLiteral("Editor Nota de Crédito Compra de Artículos");
    case TFNCreCompraConcepto: return QStringLiteral("Editor Nota de Crédito Compra de Servicios");
    case TFNDebCompraArticulos: return QStringLiteral("Editor Nota de Débito Compra de Artículos");
    case TFNDebCompraConcepto: return QStringLiteral("Editor Nota de Débito Compra de Servicios");
    case TFNOrdenCompraArticulos: return QStringLiteral("Editor Orden Compra de Artículos");
    case TFNOrdenCompraConcepto: return QStringLiteral("Editor Orden Compra de Servicios");
    case TFNDebChequesRech: return QStringLiteral("Editor de Nota de Débito por rechazo de cheques");
    case TFNDebCompraChequesRech: return QStringLiteral("Editor Nota de Débito Compra por rechazo de cheques");
    case TFDespachoAPlaza: return QStringLiteral("Editor Depacho a Plaza");
    case TFIngresoStock: return QStringLiteral("Movimiento Interno de Stock - Alta");
    case TFEgresoStock: return QStringLiteral("Movimiento Interno de Stock - Baja");
    case TFOrdenTrabajo: return QStringLiteral("Editor Orden de Trabajo");
    case TFGastoBancario: return QStringLiteral("Gastos Bancarios");
    case TFPresupuestoCompraArticulos: return QStringLiteral("Presupuesto de Compra");
    case TFRemitoCompraArticulos: return QStringLiteral("Remito de Compra");
    case TFFactServiciosPublicos: return QStringLiteral("Facturador de Servicios Públicos");
    default: return QStringLiteral("Factura");
    }
}

// Class of counterpart the editor works with. Bank expenses are tested first so that they get 'B'
// whether or not they are also in the set of purchase kinds; the other purchases use 'P' and
// everything else 'C'.
char ClaseEmpresaFacturador(int k)
{
    if (k == TFGastoBancario)
        return 'B';
    return TFCompras.Contiene(k) ? 'P' : 'C';
}

// Builds the grid's columns from the editor kind, the active modules and the branch settings.
// Article and service editors swap columns: services use the concept column, 677 wide, where
// articles use quantity and description, and their amount widens from 86 to 100. Internal stock
// movements carry no prices, discounts or amounts. InicFacturador must have run, since UsaPaquetes
// is worked out there.
std::vector<TColumnaFacturador> ColumnasFacturador(const TEditorFacturador& ed)
{
    const int k = ed.TipoFacturador();
    const bool articulos1 = k == TFFactArticulos || k == TFNCreArticulos || k == TFRemitoArticulos;
    std::vector<TColumnaFacturador> c;
    c.push_back({ColCodigoArticulo, true, 84, false});
    c.push_back({ColConcepto, ed.EsConcepto, 677, false});
    c.push_back({ColPaquetes, ed.UsaPaquetes, 68, false});
    c.push_back({ColPiezas, !ed.EsCompra && !ed.EsConcepto && SucSi("ImprimePiezasEnFactura"), 68, false});
    c.push_back({ColCantidad, !ed.EsConcepto, 68, false});
    c.push_back({ColDescripcion, !ed.EsConcepto, 419, ed.EsMovIntStk});
    c.push_back({ColMarca, SucSi("UsaMarcasEnArticulos"), 0, true});
    c.push_back({ColTieneVehiculo,
                 (articulos1 || k == TFNPedidoArticulos || k == TFRemitoCompraArticulos) && ed.ActUsaVehiculos, 0,
                 true});
    c.push_back({ColTieneLote, (articulos1 || k == TFRemitoCompraArticulos) && ed.ActArticulosUsaLotesSerie, 0, true});
    c.push_back({ColDespacho, (articulos1 || k == TFNPedidoArticulos) && ed.ActImportador, 0, true});
    c.push_back({ColObservacion, SucSi("ImprimeObsArticuloEnFactura"), 0, false});
    // The last value is the opposite of the branch's EditaPrecio setting, so a branch that does
    // not edit prices gets true here.
    c.push_back({ColImportePantallaunitario, !ed.EsConcepto && !ed.EsMovIntStk, 60, !SucSi("EditaPrecio")});
    c.push_back({ColPorcDescuento, !ed.EsMovIntStk, 56, false});
    c.push_back({ColImportePantalla, !ed.EsMovIntStk, ed.EsConcepto ? 100 : 86, false});
    return c;
}

// Query for the list of counterpart names, restricted by the active user's filters for company,
// branch, seller and deleted records. With clase 0 the editor's own class is added as a condition;
// another value adds none. Blank and null names are left out, as they could not be picked from a
// list.
QString SqlEmpInx(const TEditorFacturador& ed, char clase)
{
    QStringList l{QStringLiteral("SELECT Id_Emp, Nombre"), QStringLiteral("FROM EmpresasInx"),
                  QStringLiteral("WHERE ") +
                      GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgIdSuc, fgIdVendedor, fgEEliminado}, QString())};
    if (clase == 0)
        l << QStringLiteral("    AND(Clase IN (") +
                 SetOfCharToStrIN(SetOfByte({int(ClaseEmpresaFacturador(ed.TipoFacturador()))})) + QStringLiteral("))");
    l << QStringLiteral("      AND NOT((Nombre = '')OR(Nombre IS NULL))") << QStringLiteral("ORDER BY Nombre;");
    return l.join(QLatin1Char('\r'));
}

// Keeps the alphabetical order of the query. Names are trimmed for display, and the id travels
// with each one because two counterparts may share a name.
std::vector<std::pair<qint64, QString>> NombresEmpInx(const TEditorFacturador& ed, char clase)
{
    std::vector<std::pair<qint64, QString>> l;
    QSqlQuery q = Conexion().query(SqlEmpInx(ed, clase));
    while (q.next()) {
        const Fila r(q.record());
        l.emplace_back(r.i64("Id_Emp"), r.s("Nombre").trimmed());
    }
    return l;
}

// Puts the counterpart of a saved voucher into the work header while keeping the seller of that
// voucher, who may differ from the one now on the counterpart's record. The seller goes into the
// record before the assignment and into the header after it, so the voucher's seller stands
// whatever the assignment writes.
void AsignarEmpresaEdicion(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& C)
{
    TREmpresa E;
    GetREmpresa(EmpOrdXId, C.IdEmpresa, E);
    E.Id_Vendedor = C.IdVendedor;
    ed.Emp = E;
    AsignarEmpresaACompTMP(ed, f, E);
    f.Cab.IdVendedor = C.IdVendedor;
    f.Cab.CodigoVendedor = C.CodigoVendedor;
    PostCabecera(f);
}

// Loads a saved voucher for editing. It has to run after InicFacturador, which clears EsEdit and
// IdCompEdit and creates the work voucher that is filled here. The header is copied in memory and
// stored, the base voucher is brought into the work tables, and `f` is finally read back from
// them.
void CargarEdicionComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TRComprobante& C,
                              bool PuedeSuperarCantidades)
{
    ed.EsEdit = true;
    ed.IdCompEdit = C.IdComprobante;
    TREmpresa E;
    if (GetREmpresa(EmpOrdXId, C.IdEmpresa, E)) {
        E.Id_Vendedor = C.IdVendedor;
        ed.Emp = E;
        AsignarEmpresaACompTMP(ed, f, E);
    }
    f.Cab.IdSucursal = C.IdSucursal;
    f.Cab.IdPtoVta = quint16(C.IdPtoVta);
    f.Cab.NroPtoVta = C.NroPtoVta;
    f.Cab.Numero = C.NroComprobante;
    f.Cab.FechaYHora = C.Fecha;
    f.Cab.Tipo = C.TipoComprobante;
    f.Cab.DivisaComprobante = C.Divisa;
    f.Cab.IdVendedor = C.IdVendedor;
    f.Cab.CodigoVendedor = C.CodigoVendedor;
    // Stored before the routines below work on the tables: the reload at the end replaces `f`, so
    // header values left in memory alone would be lost.
    PostCabecera(f);
    EditarComprobanteBase(ed, C.IdComprobante);
    // Takes the quantities just brought in as the original ones, so it must come after the base
    // voucher is loaded and before anyone can change a line. The next call then sets on the lines
    // whether those quantities may be exceeded.
    SetDetalleCantidadOriginalFromCantidad(ed);
    SetDetalleTodosPuedeSuperarCantidades(ed, PuedeSuperarCantidades);
    CargarComprobanteTmp(ed.IdCompTmp(), f);
    f.Actual = 0;
}

// Brings the editor back to its starting state and opens a new, empty work voucher. Decimals,
// permissions and flags left from the previous voucher are replaced, so a setting that must
// outlast a restart has to be applied after this call. The permissions to edit descriptions and
// prices start as granted; InicComprobante later sets the real ones for sales.
bool InicFacturador(TEditorFacturador& ed, TComprobanteTmp& f)
{
    TDtMod& dm = Conexion();
    dm.MyTSucursales.refresh();
    ed.CDP = quint8(SucInt("DecimalesPrecios"));
    ed.CDU = quint8(SucInt("DecimalesUnidades"));
    ed.CDZ = quint8(SucInt("DecimalesPiezas"));

    ed.IdCompEdit = 0;
    ed.CotizacionDivisaEq = 0;
    ed.ValorLmtMax = 0;
    ed.ValorLmtMin = 0;
    ed.ImporteAImputar = 0;
    ed.CantidadTmpByLoop = 0;
    ed.ModeloInic = 0;
    ed.FormaPagoParam = TRFormaPago();
    VaciarRArticulo(ed.Art);
    // Read before the counterpart's record is emptied, which would wipe it. EsEdit is consulted
    // just below and then cleared, so CargarEdicionComprobante has to set it again.
    const qint32 vendedor = ed.Emp.Id_Vendedor;
    VaciarREmpresa(ed.Emp);
    // An edit names the saved voucher's seller before the start-up.
    ed.Emp.Id_Vendedor = ed.EsEdit ? vendedor : 0;
    ed.InicializoComp = false;
    ed.EsEdit = false;

    // The kind is applied again with its own value before the lines below read EsMovIntStk,
    // EsCompra and EsConcepto.
    ed.SetTipoFacturador(ed.TipoFacturador());
    ed.SoloItemsExistentes = ed.EsMovIntStk || !SucSi("PermiteFacturarSinCodigo");
    ed.EstaUsandoArtsByLoop = false;
    ed.UsaPaquetes = !ed.EsCompra && !ed.EsConcepto && SucSi("ImprimePaquetesEnFactura");

    // Services and articles may invoice from different points of sale. A general default set in
    // the branch, when not 0, replaces either of them.
    ed.IdPtoVtaDef = quint16(TFDeConcepto.Contiene(ed.TipoFacturador()) ? GetIdPtoVtaFacturacionGralServicios()
                                                                        : GetIdPtoVtaFacturacionGral());
    if (SucInt("Id_PtoVtaGralDef") != 0)
        ed.IdPtoVtaDef = quint16(SucInt("Id_PtoVtaGralDef"));

    ed.EsWS = ed.ESWSFex = ed.EsFiscal = ed.EsImp = false;
    ed.YaAplicoRecargo = ed.ProcesandoComprobanteBase = false;
    ed.PerEditarDescrip = ed.PerEditarPrecio = ed.MuestraDlgs = true;
    ed.DescuentoCompuestoEnDetalle =
        ed.EsCompra && LeerINIBool(SeccionIniSistema(), QStringLiteral("DescuentoCompuestoEnDetalle"));
    // Purchases are left out: the rule that stock goes down only with the delivery note concerns
    // sales.
    ed.BajaStockSoloConRemito = SucSi("BajaStockSoloConRemito") && !ed.EsCompra;

    ed.IdArtCheque = 0;
    for (TRCheque& ch : ed.AChequesRech)
        VaciarRCheque(ch);
    ed.IdTmpCompDetChequeRech.fill(0);
    ed.IdDespachoUnico = 0;
    ed.CanceloAutorizFE = false;
    ed.CMail = TRComprobante();

    // The order counts: old work rows are removed, a new one is inserted, and only then is `f`
    // loaded through IdCompTmp, which must name the new row. Emptying `f` first keeps lines of the
    // earlier voucher from staying in memory.
    ed.CleanTMPs();
    ed.InsertNuevoTMP();
    ed.TimerChkValidateTimer();
    f = TComprobanteTmp();
    CargarComprobanteTmp(ed.IdCompTmp(), f);
    f.Actual = 0;
    return true;
}

// Decides type, point of sale and the electronic, export and fiscal flags together, since each
// depends on the others, then stores the header. `inicial` allows the question about the point of
// sale, which CambiarPtoVta suppresses because it already has one. False comes back only when the
// company has no VAT condition, and at that point neither the header nor the editor has been
// touched.
bool SetTipoCompYPtoVtaSegunTFacturador(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                        bool inicial)
{
    const quint8 condEmpresa = CondIVAEmpresaActiva();
    if (condEmpresa == 0) {
        p.Error(kCondIVAEntidadInvalida);
        return false;
    }
    const int k = ed.TipoFacturador();
    // The same function with its arguments swapped: the issuer's condition goes first, and in a
    // purchase the issuer is the counterpart.
    const quint8 M = Modelo(condEmpresa, f.Cab.CodCondIVA);
    const quint8 MC = Modelo(f.Cab.CodCondIVA, condEmpresa);
    const quint8 tipo = TipoCompSegunFacturador(k, M, MC, f.Cab.CodCondIVA);

    if (inicial && SucSi("PreguntaPtoVtaAlFacturar") && !ed.EsCompra && k != TFIngresoStock && k != TFEgresoStock &&
        p.ElegirPtoVta) {
        // A cancelled choice or a 0 leaves the default point. The chosen one is also kept in
        // IdPtoVtaDef, because the selection of the point below starts from that value and not
        // from the header.
        if (const std::optional<quint16> pv = p.ElegirPtoVta(); pv && *pv != 0) {
            f.Cab.IdPtoVta = *pv;
            f.Cab.NroPtoVta = GetNroPtoVta(*pv);
            PostCabecera(f);
            ed.IdPtoVtaDef = *pv;
        }
    }

    const bool electronico = TFElectronicos.Contiene(k);
    // Export by web service needs everything at once: an electronic kind, the active module, an
    // export type and an export point of the right class. If one fails, the voucher may still take
    // the export point below, but without the electronic flag.
    ed.ESWSFex = electronico && ed.ActCompWSFEx && ComprobantesElectronicosExportacion.contains(tipo) &&
                 GetIdClasePtoVta(quint16(GetIdPtoVtaFacturacionFEx())) == kClasePtoVtaElectronicoExportacion;
    ed.EsImp = ed.ActImportador;

    // Later assignments win: editor default, branch default, export point, delivery-note point and
    // finally the internal point. With an editor default of 2 and a branch default of 5, a
    // domestic invoice gets 5, whereas a delivery note takes its own point instead, unless its
    // kind also counts as internal.
    quint16 pto = ed.IdPtoVtaDef;
    if (SucInt("Id_PtoVtaGralDef") != 0)
        pto = quint16(SucInt("Id_PtoVtaGralDef"));
    if (ed.ESWSFex || ComprobantesElectronicosExportacion.contains(tipo) || ComprobantesExportacion.contains(tipo))
        pto = quint16(GetIdPtoVtaFacturacionFEx());
    if (k == TFRemitoArticulos)
        pto = quint16(GetIdPtoVtaRemitos());
    if (TFInternos.Contiene(k))
        pto = quint16(GetIdPtoVtaGral());

    // Electronic or fiscal by the class of the point of sale the voucher
    // really gets: the branch's point replaces the one the editor started
    // with (a hidden editor's or the one chosen), and a voucher at a web
    // point recorded as not electronic would never be authorised.
    ed.EsWS = electronico && ed.ActCompWSFE && ComprobantesElectronicos.contains(tipo) &&
              GetIdClasePtoVta(pto) == kClasePtoVtaElectronico;
    ed.EsFiscal = ed.ActFiscal && TFFiscales.Contiene(k) && ComprobantesDeVenta.contains(tipo) &&
                  GetIdClasePtoVta(pto) == kClasePtoVtaFiscal;

    f.Cab.IdPtoVta = pto;
    f.Cab.NroPtoVta = GetNroPtoVta(pto);
    f.Cab.Tipo = tipo;
    f.Cab.EsConcepto = ed.EsConcepto;
    f.Cab.EsFE = ed.EsWS;
    f.Cab.EsFEx = ed.ESWSFex;
    f.Cab.EsFiscal = ed.EsFiscal;
    // Looks up the authorisation by point and type, so it has to follow their assignment above,
    // and it precedes the store that saves what it fills.
    SetCAI(ed, f);
    PostCabecera(f);
    return true;
}

// Sets the starting currency from the branch, 'P' when the branch names none, and lets the user
// change it where asked. Stock movements get the editor's currency values but leave the header
// alone, as they carry no amounts.
void InicDivisaComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    const QString moneda = Suc("Moneda").toString();
    ed.DivisaAlFact = moneda.isEmpty() ? 'P' : moneda.at(0).toLatin1();
    ed.DivisaEq = GetCodDivisaEq();
    ed.CotizacionDivisaEq = GetDivisaValor(ed.DivisaEq);
    if (ed.EsMovIntStk)
        return;
    // Types 10, 53 and 81 ask for the currency regardless of the branch setting; the others ask
    // only when the branch wants it. Cancelling keeps the branch's currency.
    const quint8 t = f.Cab.Tipo;
    if ((t == 10 || t == 53 || t == 81 || SucSi("PreguntaDivisaAlFactura")) && p.ElegirDivisa)
        if (const std::optional<char> d = p.ElegirDivisa(ed.DivisaAlFact); d && *d != 0)
            ed.DivisaAlFact = *d;
    f.Cab.DivisaComprobante = ed.DivisaAlFact;
    f.Cab.CotizacionDivisaComprobante = GetDivisaValor(ed.DivisaAlFact);
    f.Cab.DivisaEq = ed.DivisaEq;
    f.Cab.CotizacionDivisaEQ = ed.CotizacionDivisaEq;
    PostCabecera(f);
}

// Writes the editor's current currency into the header without asking. The voucher currency's rate
// is looked up again, while the equivalent currency's rate is the one kept in the editor since
// InicDivisaComprobante, which therefore has to run first.
void SetDivisaComprobante(TEditorFacturador& ed, TComprobanteTmp& f)
{
    if (ed.EsMovIntStk)
        return;
    f.Cab.DivisaComprobante = ed.DivisaAlFact;
    f.Cab.CotizacionDivisaComprobante = GetDivisaValor(ed.DivisaAlFact);
    f.Cab.DivisaEq = ed.DivisaEq;
    f.Cab.CotizacionDivisaEQ = ed.CotizacionDivisaEq;
    PostCabecera(f);
}

QString TextoVendedor(const TREmpresa& V) { return V.Codigo.str().trimmed() + QStringLiteral(" - ") + V.Nombre.str(); }

// Assigns the seller and works out the commission, where the later source wins: the seller's own,
// then the counterpart's when not 0, then what the user types. A seller at 5 and a customer at 3
// propose 3, and cancelling the question keeps 3. Debit notes for rejected cheques stay at 0.
bool SetVendedor(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p, const TREmpresa& V)
{
    const int k = ed.TipoFacturador();
    f.Cab.IdVendedor = V.IdEmpresa;
    f.Cab.CodigoVendedor = V.Codigo.str().trimmed();
    f.Cab.PorcComisionVendedor = 0;
    if (k != TFNDebChequesRech && k != TFNDebCompraChequesRech) {
        if (V.PorcComisionVenta != 0)
            f.Cab.PorcComisionVendedor = V.PorcComisionVenta;
        if (ed.Emp.PorcComisionVenta != 0)
            f.Cab.PorcComisionVendedor = ed.Emp.PorcComisionVenta;
        if (SucSi("PreguntaPorcComisionAlFacturar") && FacturasDeVenta.contains(f.Cab.Tipo) && p.PedirNumero) {
            if (const std::optional<double> c =
                    p.PedirNumero(QStringLiteral("Comisión para ") + V.Nombre.str(), f.Cab.PorcComisionVendedor, 2))
                f.Cab.PorcComisionVendedor = *c;
            // An accepted or remaining 0 does not stop the voucher; it only warns, and only where
            // sellers are mandatory.
            if (f.Cab.PorcComisionVendedor == 0 && SucSi("VendedorObligatorio"))
                p.Info(QStringLiteral("Atención : Operación sin porcentaje de comisión asignado"));
        }
    }
    PostCabecera(f);
    return true;
}

// Puts the guarantor in the header. For debit notes of rejected cheques it returns false without
// storing, so there the guarantor stays in memory until something else stores the header.
bool SetGarante(TEditorFacturador& ed, TComprobanteTmp& f, const TREmpresa& G)
{
    f.Cab.IdGarante = G.IdEmpresa;
    f.Cab.CodigoGarante = G.Codigo.str().trimmed();
    const int k = ed.TipoFacturador();
    if (k == TFNDebChequesRech || k == TFNDebCompraChequesRech)
        return false;
    PostCabecera(f);
    return true;
}

void UnSetGarante(TComprobanteTmp& f)
{
    f.Cab.IdGarante = 0;
    f.Cab.CodigoGarante.clear();
    PostCabecera(f);
}

// Opens the import record of a clearance voucher, with fixed initial origin, transport and
// currency. It needs the number and date already in the header, and without a number it does
// nothing; that is why InicComprobante calls it after the purchase data are accepted.
void InicDespachoImp(TEditorFacturador& ed, TComprobanteTmp& f)
{
    if (!ed.EsImp || ed.TipoFacturador() != TFDespachoAPlaza || f.Cab.Numero.trimmed().isEmpty())
        return;
    Conexion().exec(
        QStringList{QStringLiteral("INSERT INTO TMP_CompExpImp(Id_TmpComp, Despacho, FOficializacion, Id_Aduana,"),
                    QStringLiteral("  Id_Origen, Via, Divisa)"),
                    QStringLiteral("VALUES(%1,%2,%3,%4,310,'BARCO','D');")
                        .arg(Int64MySqlStr(ed.IdCompTmp()), StrMySqlStr(f.Cab.Numero), FechaMySqlSTR(f.Cab.FechaYHora),
                             Int64MySqlStr(f.Cab.IdEmpresa))}
            .join(QLatin1Char('\r')));
}

// Balance text for the screen, with two decimals in the user's locale, such as a currency sign
// followed by 1500.00. Without a counterpart or a current account it gives the fixed text instead
// of a misleading zero.
QString TextoCuentaYSaldo(const TEditorFacturador& ed, const TComprobanteTmp& f)
{
    if (ed.Emp.IdEmpresa == 0 || !ed.Emp.CuentaCC)
        return kSinCuenta;
    return GetDivisaAbrev(ed.Emp.Divisa).trimmed() + QLatin1Char(' ') + QLocale().toString(f.Cab.SaldoCtaCte, 'f', 2);
}

// Takes a voucher whose counterpart is already in the header to the point where lines can be
// entered. Detenido leaves the work voucher in place so the missing datum can be supplied; Cerrar
// and Reiniciado come after cancelling it, the first for conditions the user cannot mend here, the
// second when purchase data are refused. InicializoComp becomes true on the last step alone, so an
// early return leaves it false.
TFinInic InicComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    // Checked before anything is written: apart from final consumers, a counterpart needs its tax
    // number.
    if (f.Cab.CodCondIVA != CondConsumidorFinal && f.Cab.CUIT.trimmed().isEmpty()) {
        p.Info(kDebeAsignarCUIT);
        return TFinInic::Detenido;
    }
    if (!SetTipoCompYPtoVtaSegunTFacturador(ed, f, p, true)) {
        // A company without VAT condition: the voucher goes, the editor
        // closes, the process goes on.
        CancelarComprobante(ed, f, false);
        return TFinInic::Cerrar;
    }
    InicDivisaComprobante(ed, f, p);
    SetDivisaComprobante(ed, f);
    // Needs the type, point and electronic flag that the calls above have settled, as the form
    // depends on all three.
    if (!HayFormulario(ed, ed.EsWS, f.Cab.IdPtoVta, f.Cab.Tipo, p)) {
        CancelarComprobante(ed, f, false);
        return TFinInic::Cerrar;
    }
    // Captions can be renamed in the settings file; a missing or empty key falls back to the usual
    // text. Types that are not printed keep the captions the editor has.
    if (ComprobantesImprimibles.contains(f.Cab.Tipo) && ExisteSeccion(QStringLiteral("Facturador"))) {
        const auto clave = [](const char* k) { return LeerINIStr(QStringLiteral("Facturador"), QLatin1String(k)); };
        const QString obs = clave("CustomFieldCaptionObservacion");
        ed.CustomFieldCaptionObservacion = obs.isEmpty() ? TituloColumnaGrdFact(ColObservacion) : obs;
        const QString oc = clave("CustomFieldCaptionOrdenCompra");
        ed.CustomFieldCaptionOrdenCompra = oc.isEmpty() ? QStringLiteral("Número Orden de Compra") : oc;
        const QString np = clave("CustomFieldCaptionNroPresupuesto");
        ed.CustomFieldCaptionNroPresupuesto = np.isEmpty() ? QStringLiteral("Número Presupuesto") : np;
    }
    // Set after the form has been determined, so that the 30 lines are what remains in the form in
    // use.
    if (ed.EsMovIntStk)
        FormularioEnCurso().CantRenglones = 30;

    const QDateTime ahora = HoraServidorFacturador();
    f.Cab.FechaYHora = ToTDateTime(ahora);
    // The VAT-book and due dates carry the day without the time, unlike the voucher's own date.
    // Purchases replace all three further down.
    f.Cab.FechaLibroIVA = f.Cab.Vence = ToTDateTime(ahora.date());
    f.Cab.Provincia = GetProvincia(f.Cab.CodProv);
    PostCabecera(f);

    const int k = ed.TipoFacturador();
    if (!ed.EsCompra) {
        if (k != TFNOrdenCompraArticulos && !ed.EsMovIntStk) {
            if (k != TFOrdenTrabajo && SucSi("UsaVendedores")) {
                const bool obligatorio = SucSi("VendedorObligatorio");
                const QString clase = NombreClase('V');
                std::optional<TREmpresa> V;
                TREmpresa E;
                // Order of preference: the counterpart's seller when the header also names one,
                // then the seller the user is logged in as, then the counterpart's seller although
                // the header has none, and last a question. With a counterpart seller 7 and a user
                // who is seller 9, the header decides: naming a seller gives 7, holding 0 gives 9.
                if (f.Cab.IdVendedor != 0 && ed.Emp.Id_Vendedor != 0 && GetREmpresa(EmpOrdXId, ed.Emp.Id_Vendedor, E))
                    V = E;
                else if (EsUsuarioVendedor() && GetREmpresa(EmpOrdXId, UsuarioActivo.IdEmpVendedor, E))
                    V = E;
                else {
                    const bool hallado = ed.Emp.Id_Vendedor != 0 && GetREmpresa(EmpOrdXId, ed.Emp.Id_Vendedor, E);
                    // A hidden editor cannot ask, so it takes the counterpart's seller if the
                    // record exists, even with a blank code. With dialogs a blank code leads to
                    // the question instead.
                    if (!ed.MuestraDlgs) {
                        if (hallado)
                            V = E;
                    } else if (hallado && !E.Codigo.str().trimmed().isEmpty()) {
                        V = E;
                    } else if (p.ElegirEmpresaClase) {
                        V = p.ElegirEmpresaClase(QStringLiteral("Seleccione ") + clase, 'V');
                    }
                }
                if (V) {
                    if (!SetVendedor(ed, f, p, *V) && obligatorio) {
                        p.Info(QStringLiteral("Debe asignar un ") + clase);
                        return TFinInic::Detenido;
                    }
                } else if (obligatorio) {
                    // Reached when no source gave a seller. Where sellers are optional the voucher
                    // simply goes on without one.
                    p.Info(QStringLiteral("Debe asignar un ") + clase);
                    return TFinInic::Detenido;
                }
            }
            if (k == TFRemitoArticulos && SucSi("UsaGarantes")) {
                // Cleared and stored before asking, so that a cancelled choice does not leave an
                // earlier guarantor on the delivery note.
                UnSetGarante(f);
                const QString clase = NombreClase('G');
                std::optional<TREmpresa> G;
                if (p.ElegirEmpresaClase)
                    G = p.ElegirEmpresaClase(QStringLiteral("Seleccione ") + clase, 'G');
                if (!G) {
                    p.Info(QStringLiteral("Debe asignar un ") + clase);
                    return TFinInic::Detenido;
                }
                SetGarante(ed, f, *G);
            }
            // The perceptions are written to the work tables, not to `f`; without the reload, the
            // next store of the header would put the old values back over them.
            InicPercepcionesComp(ed, p.Percepciones);
            Releer(ed, f);
            // An unreadable limit cancels the voucher, because going on would mean working without
            // the limit that the permission sets.
            const std::optional<double> lmtMax = ValorPermiso(22);
            if (!lmtMax) {
                p.Error(kErrPermisoLmtMax);
                CancelarComprobante(ed, f, false);
                return TFinInic::Cerrar;
            }
            ed.ValorLmtMax = *lmtMax;
            ed.PerEditarDescrip = ChkPermiso(20, false);
            ed.PerEditarPrecio = ChkPermiso(21, false);
            // Remembers the letter model the voucher started with, taken from the type just
            // settled.
            ed.ModeloInic = GetModeloComprobante(f.Cab.Tipo);
        }
    } else {
        // Purchases carry the supplier's number, so it is typed and not generated. Clearance
        // vouchers propose the number of the dispatch; type 95 proposes the server's day as six
        // digits, year, month and day, which fits the one to eight digits accepted below.
        QString pto;
        QString nro;
        if (k == TFDespachoAPlaza)
            nro = GetDespacho(ed.IdDespachoUnico);
        if (f.Cab.Tipo == 95)
            nro = HoyServidor().toString(QStringLiteral("yyMMdd"));
        const QString nombreTipo = GetNombreTipoComp(f.Cab.Tipo);
        if (!p.PedirNroCompLegal || !p.PedirNroCompLegal(nombreTipo, pto, nro)) {
            CancelarComprobante(ed, f, false);
            return TFinInic::Reiniciado;
        }
        // Digits only: anything else starts the voucher over.
        static const QRegularExpression digitosLegal(QStringLiteral("^\\d{1,8}$"));
        if (!digitosLegal.match(nro.trimmed()).hasMatch() || !digitosLegal.match(pto.trimmed()).hasMatch()) {
            CancelarComprobante(ed, f, false);
            return TFinInic::Reiniciado;
        }
        // Drops leading zeros: "00001234" becomes "1234" and "000" becomes "0". The conversion
        // cannot overflow, since the check above allows eight digits at most. The point of sale
        // keeps the text as typed.
        nro = QString::number(nro.trimmed().toLongLong());
        // Asked before the dates, so a repeated voucher is refused early. The search covers the
        // padded and unpadded forms of the number.
        if (ExisteComprobanteCompraXNro(f.Cab.Tipo, f.Cab.IdEmpresa, pto, nro)) {
            p.Error(QStringLiteral("El Comprobante %1 ya existe.").arg(ArmaPtoVtaYNroComp(pto, nro)));
            CancelarComprobante(ed, f, false);
            return TFinInic::Reiniciado;
        }
        QDate compra = HoyServidor();
        QDate libro = compra;
        QDate vence = compra;
        bool ok = false;
        // Type 95 asks for a single date, and its VAT-book and due dates stay at the server's day.
        // The other types ask for three, and the VAT-book date must fall in the active period.
        // `ok` starts false, so a cancelled or absent dialog restarts the voucher.
        if (f.Cab.Tipo == 95) {
            if (p.PedirFecha)
                if (const std::optional<QDate> d = p.PedirFecha(nombreTipo, compra)) {
                    compra = *d;
                    ok = true;
                }
        } else if (p.Pedir3Fechas && p.Pedir3Fechas(compra, libro, vence)) {
            ok = CheckFechaEnCompsPeriodoActivo(ToTDateTime(libro), p.Pantalla);
        }
        if (!ok) {
            CancelarComprobante(ed, f, false);
            return TFinInic::Reiniciado;
        }
        f.Cab.FechaYHora = ToTDateTime(compra);
        f.Cab.FechaLibroIVA = ToTDateTime(libro);
        f.Cab.Vence = ToTDateTime(vence);
        f.Cab.NroPtoVta = pto;
        f.Cab.Numero = nro;
        // Stored before the import record is opened, which takes its number and date from this
        // header.
        PostCabecera(f);
        InicDespachoImp(ed, f);
    }
    ed.InicializoComp = true;
    return TFinInic::Inicializado;
}

// Accepts a counterpart into the voucher, or cancels the voucher when it may not be used. A
// blocked counterpart is refused outright, without asking for a login that could not help. A
// supervised one needs a user of profile 1 or a login with that profile, and having no login
// callback counts as a refusal.
TFinEmpresaCodigo TomarEmpresaComprobante(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                          const TREmpresa& E)
{
    const bool bloqueada = EsEmpresaBloqueada(E.IdEmpresa, false);
    if (bloqueada)
        p.Info(QStringLiteral("Empresa bloqueada para realizar cualquier tipo de Operación"));
    const bool sinAutorizar = !bloqueada && EsEmpresaSupervisada(E.IdEmpresa) && UsuarioActivo.IdPerfil != 1 &&
                              !(p.LoginPerfil && p.LoginPerfil(1));
    if (bloqueada || sinAutorizar) {
        CancelarComprobante(ed, f, false);
        return TFinEmpresaCodigo::Reiniciada;
    }
    // The editor's record is set first, then the header's counterpart data, and then the price
    // type, which belongs to that counterpart.
    ed.Emp = E;
    AsignarEmpresaACompTMP(ed, f, E);
    AsignarTipoPrecioACompTMP(ed, f, E);
    return TFinEmpresaCodigo::Tomada;
}

// A blank or unknown code returns NoEncontrada and leaves the voucher untouched, so the user can
// try again; a found one goes through the same checks as a counterpart chosen from the list.
TFinEmpresaCodigo EmpresaPorCodigo(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                                   const QString& codigo)
{
    TREmpresa E;
    if (codigo.trimmed().isEmpty() || !GetREmpresa(EmpOrdXCodigo, codigo.trimmed(), E))
        return TFinEmpresaCodigo::NoEncontrada;
    return TomarEmpresaComprobante(ed, f, p, E);
}

// Moves a voucher in progress to another point of sale. In purchases just the header's point
// changes; in sales the type, flags, form and perceptions are worked out again, and a failure
// restores the previous state. The lines follow at the end, once the header is certain.
// Recalculado tells the caller that the totals were computed again.
TFinCambioPtoVta CambiarPtoVta(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                               quint16 IdPVNew)
{
    if (IdPVNew == 0 || IdPVNew == f.Cab.IdPtoVta)
        return TFinCambioPtoVta::SinCambio;
    TFinCambioPtoVta fin = TFinCambioPtoVta::Cambiado;
    if (ed.EsCompra) {
        f.Cab.IdPtoVta = IdPVNew;
        f.Cab.NroPtoVta = GetNroPtoVta(IdPVNew);
        PostCabecera(f);
    } else {
        // Without a form the voucher stays as it was, header and editor.
        const TRCompTmp antes = f.Cab;
        const quint16 defAntes = ed.IdPtoVtaDef;
        const bool ws = ed.EsWS, wsfex = ed.ESWSFex, fiscal = ed.EsFiscal;
        ed.IdPtoVtaDef = IdPVNew;
        // This failure happens before the function touches the flags, so the header and the
        // default point are all there is to restore. After the form check below, the flags have
        // changed too and are put back as well.
        if (!SetTipoCompYPtoVtaSegunTFacturador(ed, f, p, false)) {
            f.Cab = antes;
            ed.IdPtoVtaDef = defAntes;
            PostCabecera(f);
            return TFinCambioPtoVta::SinFormulario;
        }
        // Worked out from the requested point, not from the one in the header, because the call
        // above may have replaced it with the branch's own point.
        const bool esFE =
            GetIdClasePtoVta(IdPVNew) == kClasePtoVtaElectronico && TFElectronicos.Contiene(ed.TipoFacturador());
        if (!HayFormulario(ed, esFE, IdPVNew, f.Cab.Tipo, p)) {
            f.Cab = antes;
            ed.IdPtoVtaDef = defAntes;
            ed.EsWS = ws;
            ed.ESWSFex = wsfex;
            ed.EsFiscal = fiscal;
            PostCabecera(f);
            return TFinCambioPtoVta::SinFormulario;
        }
        // Sets the requested point again for the same reason: the type and flags are recomputed
        // above, but the user's explicit choice prevails over the branch default.
        ed.EsWS = esFE;
        f.Cab.IdPtoVta = IdPVNew;
        f.Cab.NroPtoVta = GetNroPtoVta(IdPVNew);
        f.Cab.EsFE = esFE;
        PostCabecera(f);
        // The new point may carry other perceptions. When they apply, the rows are read back, the
        // totals recalculated and stored, and the mixed-payment rows cleared, as they were entered
        // against the earlier total.
        if (InicPercepcionesComp(ed, p.Percepciones)) {
            Releer(ed, f);
            CalcularComprobante(&f);
            GuardarComprobanteTmp(f);
            ClearTablaTMPCompCobroMixto(ed.IdCompTmp());
            fin = TFinCambioPtoVta::Recalculado;
        }
    }
    // Carries the point into the stored lines, so `f` has to be read again to match them.
    CambiarPtoVtaDetalle(ed, IdPVNew);
    Releer(ed, f);
    // A single line that is initialised but has no article code is an entry not yet filled in; it
    // is removed and the voucher read once more so that memory and tables agree.
    if (f.Detalles.size() == 1 && f.Detalles.front().Inicializo && f.Detalles.front().CodigoArticulo.isEmpty()) {
        EliminaDetsTMP(ed, {});
        Releer(ed, f);
    }
    return fin;
}

// True means the voucher may go on, including the cases where the limit does not apply: purchases,
// stock movements, rejected cheques, a branch that does not check, a counterpart without current
// account, or a type that is neither a sales invoice nor a debit note. In those cases `rvc` is
// left as it came, so the caller should read it only after false.
bool ChequearLimiteCtaCte(const TEditorFacturador& ed, const TComprobanteTmp& f, TRVerificadorCredito& rvc)
{
    const int k = ed.TipoFacturador();
    if (ed.EsCompra || ed.EsMovIntStk || k == TFNDebChequesRech || !SucSi("ChequearLimiteCtaCte") ||
        !f.Cab.EmpresaTieneCtaCte || !(FacturasDeVenta.contains(f.Cab.Tipo) || NotasDeDebito.contains(f.Cab.Tipo)))
        return true;
    return CheckLimiteCtaCte(qint32(f.Cab.IdEmpresa), f.Cab.TotalPantalla, f.Cab.DivisaComprobante, rvc);
}

// Applies to sales invoices and quotations. The minimum is read from the permission at each check,
// and 0 means there is none. With a minimum of 1000, a total of 1000 passes and 999.99 is refused
// with a message.
bool ChequearMinimoAlFacturar(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    const int k = ed.TipoFacturador();
    if (ed.EsCompra || ed.EsMovIntStk || k == TFNDebChequesRech ||
        !(FacturasDeVenta.contains(f.Cab.Tipo) || Presupuestos.contains(f.Cab.Tipo)))
        return true;
    const std::optional<double> minimo = ValorPermiso(23);
    if (!minimo) {
        // Without the minimum nothing is generated.
        p.Error(kErrPermisoLmtMin);
        return false;
    }
    ed.ValorLmtMin = *minimo;
    if (ed.ValorLmtMin == 0 || f.Cab.TotalFinal >= ed.ValorLmtMin)
        return true;
    p.Info(QStringLiteral("No ha superado el importe mínimo de facturación establecido de ( ") +
           QLocale().toString(ed.ValorLmtMin, 'f', 2) + QStringLiteral(" )."));
    return false;
}

// Looks for one of the company's own vouchers, identified by type, point of sale and number.
// Vouchers in state 22, withdrawn, do not count, so their number can be used again.
bool ExisteComprobanteXNro(quint8 Tipo, quint16 IdPtoVta, const QString& Numero)
{
    return Valor<qint64>(QStringList{QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM Comprobantes"),
                                     QStringLiteral("WHERE (Id_Entidad = %1)AND(TipoComprobante = %2)")
                                         .arg(Int64MySqlStr(GetIdEntidadActiva()), QString::number(Tipo)),
                                     QStringLiteral("  AND(Id_PtoVta = %1)").arg(QString::number(IdPtoVta)),
                                     CondicionNumero(Numero), QStringLiteral("  AND NOT(Estado = 22);")}
                             .join(QLatin1Char('\r'))) > 0;
}

// In purchases the number belongs to the supplier, so the search adds the issuer and compares the
// point of sale as text: two suppliers may use the same point and number. Withdrawn vouchers are
// left out here as well.
bool ExisteComprobanteCompraXNro(quint8 Tipo, qint64 IdEmisor, const QString& NroPtoVta, const QString& Numero)
{
    return Valor<qint64>(QStringList{QStringLiteral("SELECT COUNT(*) AS Result"), QStringLiteral("FROM Comprobantes"),
                                     QStringLiteral("WHERE (Id_Entidad = %1)AND(TipoComprobante = %2)")
                                         .arg(Int64MySqlStr(GetIdEntidadActiva()), QString::number(Tipo)),
                                     QStringLiteral("  AND(Id_Emisor = %1)").arg(Int64MySqlStr(IdEmisor)),
                                     QStringLiteral("  AND(NroPtoVta = %1)").arg(StrMySqlStr(NroPtoVta)),
                                     CondicionNumero(Numero), QStringLiteral("  AND NOT(Estado = 22);")}
                             .join(QLatin1Char('\r'))) > 0;
}

// Lets a user with permission 31 give number and date by hand to a voucher that is not a purchase.
// Permission, format, date, duplicates and period are all checked before anything changes, so a
// false leaves the voucher as it was.
bool NumeracionManual(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    if (ComprobantesDeCompra.contains(f.Cab.Tipo) || !ChkPermiso(31, true))
        return false;
    // Starts at the voucher's point; the dialog receives it by reference and may change it, and
    // the duplicate search uses the point that comes back.
    qint32 pto = f.Cab.IdPtoVta;
    QString nro;
    if (!p.PedirNroCompPtoVta || !p.PedirNroCompPtoVta(GetNombreTipoComp(f.Cab.Tipo), f.Cab.Tipo, pto, nro))
        return false;
    nro = nro.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,8}$"));
    if (!digitos.match(nro).hasMatch())
        return false;
    std::optional<QDate> fecha = p.PedirFecha ? p.PedirFecha(QStringLiteral("Fecha"), HoyServidor()) : std::nullopt;
    if (!fecha)
        return false;
    if (ExisteComprobanteXNro(f.Cab.Tipo, quint16(pto), nro)) {
        p.Error(kCompEspecificadoExiste);
        return false;
    }
    if (!CheckFechaEnCompsPeriodoActivo(ToTDateTime(*fecha), p.Pantalla))
        return false;
    // Goes before the number and date because it reloads the header from the tables, which would
    // wipe values set only in memory. The single date typed then serves as voucher, due and
    // VAT-book date.
    CambiarPtoVta(ed, f, p, quint16(pto));
    f.Cab.IdSucursal = GetIdSucursalActiva();
    f.Cab.Numero = nro;
    f.Cab.FechaYHora = f.Cab.Vence = f.Cab.FechaLibroIVA = ToTDateTime(*fecha);
    PostCabecera(f);
    return true;
}

// Text with the next delivery-note number, for delivery notes and for sales invoices when the
// automatic delivery note is active; empty for the rest. The point is always the one for delivery
// notes, not the voucher's.
QString TextoProxRemito(const TEditorFacturador& ed, const TComprobanteTmp& f)
{
    const quint8 t = f.Cab.Tipo;
    if (t != 25 && !(FacturasDeVenta.contains(t) && ed.ActRemitoAutomatico))
        return {};
    const quint16 pto = quint16(GetIdPtoVtaRemitos());
    return QStringLiteral("Prox.") + GetNombreTipoComp(25) + QStringLiteral(" : ") +
           ArmaPtoVtaYNroComp(GetNroPtoVta(pto), GetProxNroComprobante(pto, 25));
}

QString TextoDeposito(qint32 IdDep)
{
    QString cod;
    QString nom;
    GetCodNomDeposito(IdDep, cod, nom);
    return cod + QStringLiteral(" - ") + nom;
}

// Asks for the deposits the voucher type moves and returns the text of the last one chosen. A type
// that both adds and takes stock gets two questions: declining the first ends everything,
// declining the second keeps the entry deposit and returns its text. An id of 0 or less counts as
// declined.
std::optional<QString> CambiarDepositos(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    const quint8 t = f.Cab.Tipo;
    std::optional<qint32> ultimo;
    if (ComprobantesIncStock.contains(t)) {
        const std::optional<qint32> d =
            p.ElegirDeposito ? p.ElegirDeposito(kTituloDepositoIngreso, ed.IdDepositoIN) : std::nullopt;
        if (!d || *d <= 0)
            return std::nullopt;
        ed.IdDepositoIN = quint16(*d);
        ultimo = *d;
    }
    if (ComprobantesDecStock.contains(t)) {
        const std::optional<qint32> d =
            p.ElegirDeposito ? p.ElegirDeposito(kTituloDepositoEgreso, ed.IdDepositoOUT) : std::nullopt;
        if (d && *d > 0) {
            ed.IdDepositoOUT = quint16(*d);
            ultimo = *d;
        } else if (!ultimo) {
            return std::nullopt;
        }
    }
    if (!ultimo)
        return std::nullopt;
    return TextoDeposito(*ultimo);
}

// Sets the deposits at the start of a voucher and returns the text to show, or nothing when
// deposits are not used or none has a positive id. A deposit fixed in the editor wins over the
// default one. For types that both add and take stock the exit deposit is shown, because it is
// assigned last.
std::optional<QString> PreparaDeposito(TEditorFacturador& ed, const TComprobanteTmp& f, const TPreguntasFacturador& p)
{
    if (!ed.ActUsaDepositos)
        return std::nullopt;
    const quint8 t = f.Cab.Tipo;
    const auto porDefecto = [&ed] {
        ed.IdDepositoIN = ed.IdDepositoINFijo != 0 ? ed.IdDepositoINFijo : quint16(GetDefaultIdDepositoIN());
        ed.IdDepositoOUT = ed.IdDepositoOUTFijo != 0 ? ed.IdDepositoOUTFijo : quint16(GetDefaultIdDepositoOUT());
    };
    porDefecto();
    qint32 mostrar = 0;
    if (ComprobantesIncStock.contains(t))
        mostrar = ed.IdDepositoIN;
    if (ComprobantesDecStock.contains(t))
        mostrar = ed.IdDepositoOUT;
    // Internal stock entries ask where the goods go, unless the editor has a fixed entry deposit.
    // Declining does not stop the voucher: it keeps the defaults and shows the entry deposit.
    if (ed.EsMovIntStk && ComprobantesIncStock.contains(t)) {
        mostrar = ed.IdDepositoIN;
        if (ed.IdDepositoINFijo == 0) {
            const std::optional<qint32> d =
                p.ElegirDeposito ? p.ElegirDeposito(kTituloDepositoIngreso, ed.IdDepositoIN) : std::nullopt;
            if (d && *d > 0) {
                ed.IdDepositoIN = quint16(*d);
                mostrar = ComprobantesDecStock.contains(t) ? ed.IdDepositoOUT : ed.IdDepositoIN;
            } else {
                porDefecto();
                mostrar = ed.IdDepositoIN;
            }
        }
    }
    if (mostrar <= 0)
        return std::nullopt;
    return TextoDeposito(mostrar);
}

} // namespace trv
