#pragma once
// What the units above the companies provide to the units below them: one
// interface per providing unit, declared here because the company windows
// (or a unit just above them) are the lowest that call it. Each method of
// the class itself is the default, which raises ErrorNoDisponible naming
// its option (core/seam/Proveedores.h); the providing unit registers its
// implementation once from its Instalar…(), and docs/design.md lists who
// provides each.
#include "core/reports/ResultadoPantalla.h"
#include "core/seam/Proveedores.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace trv {

// One marker of the map window: a company or the start point.
struct TRGoogleMapsMark {
    QString Titulo;    // 120
    QString Direccion; // 120
    QString Localidad; // 60
    QString Provincia; // 60
    QString Pais;      // 40
    QString Telefono;  // 60
    QString Vendedor;  // 40
    QString MarkURL;   // 120
    QString MarkIconPath;
    bool MarkAnimado = false;
    QString MarkImagePath;

    friend bool operator==(const TRGoogleMapsMark&, const TRGoogleMapsMark&) = default;
};

// The most company markers one map shows.
inline constexpr int kMaxMarcasMapa = 512;

// The cheques of a company the "Cheques" button lists.
enum class TFiltroChequesEmpresa { EnCartera, XFechaRecibido, XFechaDeposito };

// A price brought from a spreadsheet.
struct TPrecioImportado {
    qint32 IdArticulo = 0;
    double Precio = 0;
};

// The company windows and pickers (entities/ui).
class TProveedorEntidades {
public:
    virtual ~TProveedorEntidades() = default;
    // The company master window on a company (0: the first by code).
    virtual int PrendeEmpresasABM(qint32 IdEmp);
    // The prompt of a company by code; on 1 E holds the chosen company.
    virtual int PrendeFrmEmpresasCodigo(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClase,
                                        const SetOfClasesEmpresas& SoCEmp);
    // The prompt limited to one class ('V' sellers, 'O' collectors, 'P'
    // suppliers); false when cancelled.
    virtual bool ElegirEmpresaDeClase(char Clase, TREmpresa& E);
    // A company asked by its code under the title; false when cancelled.
    virtual bool PedirEmpresa(const QString& Titulo, TREmpresa& E);
};
TProveedorEntidades& ProveedorEntidades();

// The treasury windows and sums (treasury/ui).
class TProveedorTesoreria {
public:
    virtual ~TProveedorTesoreria() = default;
    // The company's current account (no currency, not report-only).
    virtual void CuentaCorrienteEmpresa(const TREmpresa& E);
    // The cheque list of the company by the filter and dates.
    virtual void ChequesEmpresa(const TREmpresa& E, TFiltroChequesEmpresa Filtro, TDateTime FDesde, TDateTime FHasta);
    // The credit check with its summary.
    virtual void RiesgoFinancieroEmpresa(const TREmpresa& E);
    // The cost-centre picker: on 1 both ids chosen.
    virtual int ElegirCentroDeCostos(qint32& IdCCCpto, qint32& IdSubCCCpto);
    // The cheque detail of one cheque.
    virtual void VerCheque(qint64 IdCheque);
    // The seller's commission of the voucher paid.
    virtual void PagarComision(qint32 IdComp);
    // The company's current-account balance.
    virtual double SaldoCtaCteDeEmpresa(qint32 IdEmpresa);
};
TProveedorTesoreria& ProveedorTesoreria();

// The voucher windows (vouchers/ui).
class TProveedorComprobantes {
public:
    virtual ~TProveedorComprobantes() = default;
    // The company's vouchers: the type-and-state picker, the list by dates
    // and the inspector, repeated until the picker is cancelled.
    virtual void ComprobantesEmpresa(qint32 IdEmpresa);
    // How many vouchers of the company are not deleted (any type and state).
    virtual qint32 GetCantComprobantesEmpresa(qint32 IdEmpresa);
    // The voucher inspector on a voucher.
    virtual void VerComprobante(qint32 IdComp);
    // The voucher list on the ids ("1,2,3"), and on those of them that do
    // not balance; titled as given.
    virtual void ComprobantesMuestra(const QString& Titulo, const QString& IdsComp);
    virtual void ComprobantesSinBalancear(const QString& Titulo, const QString& IdsComp);
    // One voucher chosen among the ids under the title; 0 when none was.
    virtual qint32 ElegirComprobante(const QString& IdsIN, const QString& Titulo);
    // The printed listing of the ids.
    virtual void ImprimirComprobantes(const QString& IdsIN);
    // The report of the vouchers of an id list "(1,2)" under the title.
    virtual void InformeComprobantes(const QString& Titulo, const QString& IdsIN);
    // One point of sale of the company, of any class; 0 when none was chosen.
    virtual qint32 ElegirPuntoDeVenta(qint64 IdEntidad);
    // One point of sale among the ids of the list "1 ,2"; 0 when none was.
    virtual qint32 ElegirPuntoDeVentaDe(const QString& IdsIN);
};
TProveedorComprobantes& ProveedorComprobantes();

// The tax registers, the agency's pages and the tax-export windows
// (taxexports/ui).
class TProveedorImpuestos {
public:
    virtual ~TProveedorImpuestos() = default;
    // Registry rates of a company (City of Buenos Aires, Province of Buenos
    // Aires): true when the company's rows were updated.
    virtual bool PadronAgipGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo);
    virtual bool PadronArbaGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo);
    // The active company's agent concepts; on 1 the chosen id.
    virtual int PrendeFrmAgentePercsRetsABM(const QString& Titulo, qint32& IdAgPercRet);
    // The taxpayer register: on true E is cleared and filled and EstadoClave
    // holds the key state the register gives.
    virtual bool GetDatosFromAFIP(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave);
    // The agency's certificate page of a company (it may store a
    // certificate row).
    virtual int PrendeFrmWebVerificaCUIT(const TREmpresa& E);
    // The VAT-book voucher form on a voucher.
    virtual void FormLibroIva(qint32 IdComp);
    // The health-insurance export of a voucher.
    virtual TResultadoPantalla ExportarPami(qint64 IdComp, const TPreguntasPantalla& P);
};
TProveedorImpuestos& ProveedorImpuestos();

// The voucher editor, dispatch, financing, the fiscal printer and the card
// windows (invoicing/ui).
class TProveedorFacturacion {
public:
    virtual ~TProveedorFacturacion() = default;
    virtual void EditarComprobante(qint32 IdComp);
    virtual void Expedicion(qint32 IdComp);
    // The financing parameters of the voucher under the title.
    virtual void ParametrosFinanciacion(qint32 IdComp, const QString& Titulo);
    // The fiscal printer: a copy of the voucher, and of a Z closing (false
    // when it cannot be read, then a copy of the voucher is asked).
    virtual void CopiaFiscalComprobante(qint32 IdComp);
    virtual bool CopiaFiscalCierreZ(qint32 IdComp);
    // The card brands window; true when it ended with OK.
    virtual bool MarcasTarjetas();
};
TProveedorFacturacion& ProveedorFacturacion();

// The article windows and prints (articles/ui).
class TProveedorArticulos {
public:
    virtual ~TProveedorArticulos() = default;
    // The inventory print and the label formats of a voucher's articles.
    virtual void ImprimirInventario(qint32 IdComp);
    virtual void ImprimirEtiquetas(qint32 IdComp);
    // The article's master form.
    virtual void VerArticulo(qint64 IdArticulo);
    // The multi-selection finder: the ids chosen.
    virtual bool ElegirArticulos(QList<qint32>& Ids);
    // The spreadsheet import in price mode.
    virtual bool ImportarPrecios(QList<TPrecioImportado>& Precios);
    // The finder ordered by description, for sale and purchase, of the given
    // rubros (an SQL list; empty: the user's permitted ones), with or
    // without the active/inactive panel: the id of the chosen article.
    virtual std::optional<qint32> BuscarArticulo(quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos);
    // The rubro picker: the SQL list of the chosen rubros.
    virtual bool ElegirRubros(QString& RubrosIN);
    // The special price lists of the company; on 1 IdLista chosen.
    virtual int ElegirListaPreciosEspeciales(const TREmpresa& E, qint32& IdLista);
};
TProveedorArticulos& ProveedorArticulos();

// The accounting of a new company (accounting).
class TProveedorContabilidadEmpresas {
public:
    virtual ~TProveedorContabilidadEmpresas() = default;
    // Whether the settings ask for an account for new objects.
    virtual bool PreguntaImputacionCtaNuevoObjeto();
    // How many account assignments a company has (of the assignment type of
    // its class).
    virtual int GetCantidadImputacionesEmpresa(qint32 IdEmpresa);
    // The assignment dialog of a company: true when an account was assigned.
    virtual bool ImputarCuentaContableAEmpresa(qint32 IdEmpresa);
};
TProveedorContabilidadEmpresas& ProveedorContabilidadEmpresas();

// The print preview of a picture and the map window (printing/ui).
class TProveedorImagenes {
public:
    virtual ~TProveedorImagenes() = default;
    // The print preview of an image (title, JPEG bytes) on the user's
    // printer slot 1.
    virtual void VerImagenImpresion(const QString& Titulo, const QByteArray& Jpeg);
    // The map window titled "GoogleMaps - " + TituloFrm with the start
    // marker and at most kMaxMarcasMapa company markers; it removes the
    // marker pictures named in the markers when it closes.
    virtual int PrendeGoogleMaps(const QString& TituloFrm, const TRGoogleMapsMark& Inicio,
                                 const QList<TRGoogleMapsMark>& Marcas);
};
TProveedorImagenes& ProveedorImagenes();

// The workstation's devices: the scanner and the webcam.
class TProveedorDispositivos {
public:
    virtual ~TProveedorDispositivos() = default;
    // The scanner dialog under the title: the page as JPEG bytes, nothing
    // when cancelled.
    virtual std::optional<QByteArray> Escanear(const QString& Titulo);
    // A webcam picture as JPEG bytes, nothing when cancelled.
    virtual std::optional<QByteArray> Foto();
};
TProveedorDispositivos& ProveedorDispositivos();

} // namespace trv
