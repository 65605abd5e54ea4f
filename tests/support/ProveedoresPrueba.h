/*
 * Puts functions written by a test in front of the registered providers, so one method can be
 * answered without writing a whole provider. A double has two parts: the outer class holds the
 * std::function members a test fills in, and its nested Impl is the provider that gets registered.
 * A call reaches Impl, which looks at the outer member at that moment and either runs it or passes
 * the call to the provider saved in antes. Doubles of one interface therefore stack, and must be
 * destroyed in the reverse order of their creation.
 */
#pragma once
// Test doubles of the provider interfaces (entities/Proveedores.h,
// vouchers/Proveedores.h, accounting/AsientosAutomaticos.h). A double is
// registered while it lives and gives back the provider it found; each of
// its members a test sets answers that method, the others go to the provider
// it found (the default, unless the test installed a unit's own).
#include "accounting/AsientosAutomaticos.h"
#include "entities/Proveedores.h"
#include "vouchers/Proveedores.h"

#include <functional>

namespace trv {

// Gives back, when it ends, the provider of I in force when it began: for a
// test that installs a unit's own.
template <class I>
class RestauraProveedor {
public:
    // Registers nothing itself. It keeps only the address, so the provider found must still exist
    // when this object ends.
    RestauraProveedor() : m_antes(&Proveedor<I>::Actual()) {}
    ~RestauraProveedor() { Proveedor<I>::Registrar(*m_antes); }
    RestauraProveedor(const RestauraProveedor&) = delete;
    RestauraProveedor& operator=(const RestauraProveedor&) = delete;

private:
    I* m_antes;
};

// The other doubles follow this one's pattern. With only PedirEmpresa set, a call to PedirEmpresa
// runs the test's function, while ElegirEmpresaDeClase still reaches the provider found at
// construction.
class DobleEntidades {
public:
    // The functions may be set, replaced or cleared while the double is registered, since Impl
    // tests them on each call. What they capture by reference has to live as long as calls can
    // arrive.
    std::function<int(qint32)> PrendeEmpresasABM;
    std::function<int(const QString&, TREmpresa&, bool, const SetOfClasesEmpresas&)> PrendeFrmEmpresasCodigo;
    // The TREmpresa is the caller's own object, so a function can fill it in. Its parameter must
    // be a reference too: one taken by value would change only a copy.
    std::function<bool(char, TREmpresa&)> ElegirEmpresaDeClase;
    std::function<bool(const QString&, TREmpresa&)> PedirEmpresa;

    // m_impl's constructor saves the provider in force before the body registers m_impl. In the
    // other order antes would point at m_impl itself, and a call with no function set would
    // recurse without end.
    DobleEntidades() : m_impl(*this) { Proveedor<TProveedorEntidades>::Registrar(m_impl); }
    // Must run while this double is the one in force. With double A and then double B, B's antes
    // is A's m_impl: ending B puts A back, and ending A puts back what A found. If A ended first,
    // B would forward to a destroyed object and register it again at its own end.
    ~DobleEntidades() { Proveedor<TProveedorEntidades>::Registrar(*m_impl.antes); }
    // A copied Impl would still use the first object's functions through p, and both destructors
    // would restore the registry. Deleting the copy also leaves the class without a move.
    DobleEntidades(const DobleEntidades&) = delete;
    DobleEntidades& operator=(const DobleEntidades&) = delete;

private:
    // Kept apart from the outer class because the function members carry the names of the virtual
    // methods, and one class cannot hold a data member and a method of the same name.
    struct Impl final : TProveedorEntidades {
        explicit Impl(DobleEntidades& prueba) : p(prueba), antes(&Proveedor<TProveedorEntidades>::Actual()) {}
        DobleEntidades& p;
        // Not owned. It has to outlive the double, which forwards to it and registers it again at
        // the end.
        TProveedorEntidades* antes;
        int PrendeEmpresasABM(qint32 IdEmp) override
        {
            // Calling an empty std::function throws, so it is tested first. Whatever a set
            // function returns is the answer: 0 or false goes to the caller and does not fall back
            // to antes.
            return p.PrendeEmpresasABM ? p.PrendeEmpresasABM(IdEmp) : antes->PrendeEmpresasABM(IdEmp);
        }
        int PrendeFrmEmpresasCodigo(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClase,
                                    const SetOfClasesEmpresas& SoCEmp) override
        {
            return p.PrendeFrmEmpresasCodigo ? p.PrendeFrmEmpresasCodigo(Titulo, E, PermiteCambiarClase, SoCEmp)
                                             : antes->PrendeFrmEmpresasCodigo(Titulo, E, PermiteCambiarClase, SoCEmp);
        }
        bool ElegirEmpresaDeClase(char Clase, TREmpresa& E) override
        {
            return p.ElegirEmpresaDeClase ? p.ElegirEmpresaDeClase(Clase, E) : antes->ElegirEmpresaDeClase(Clase, E);
        }
        bool PedirEmpresa(const QString& Titulo, TREmpresa& E) override
        {
            // A set function that calls this same method on the provider in force comes back here
            // and recurses. To wrap the earlier provider, a test takes its address before it
            // builds the double.
            return p.PedirEmpresa ? p.PedirEmpresa(Titulo, E) : antes->PedirEmpresa(Titulo, E);
        }
    } m_impl;
};

// Each interface has its own registration, so this double can overlap a DobleEntidades in any
// order; the reverse order of destruction matters only among doubles of the same interface.
class DobleTesoreria {
public:
    std::function<void(const TREmpresa&)> CuentaCorrienteEmpresa;
    // The two dates are FDesde, then FHasta. Being of one type, they can be swapped in a test's
    // function without a compile error.
    std::function<void(const TREmpresa&, TFiltroChequesEmpresa, TDateTime, TDateTime)> ChequesEmpresa;
    std::function<void(const TREmpresa&)> RiesgoFinancieroEmpresa;
    // Both ids are references to the caller's variables, IdCCCpto first and IdSubCCCpto second.
    // The int result is separate, so a function that returns without assigning them leaves the
    // caller's ids as they were.
    std::function<int(qint32&, qint32&)> ElegirCentroDeCostos;
    // The id is qint64 here but qint32 in PagarComision. A function written with a qint32
    // parameter still compiles and loses the upper bits: 4294967297 arrives as 1.
    std::function<void(qint64)> VerCheque;
    std::function<void(qint32)> PagarComision;
    std::function<double(qint32)> SaldoCtaCteDeEmpresa;

    DobleTesoreria() : m_impl(*this) { Proveedor<TProveedorTesoreria>::Registrar(m_impl); }
    ~DobleTesoreria() { Proveedor<TProveedorTesoreria>::Registrar(*m_impl.antes); }
    DobleTesoreria(const DobleTesoreria&) = delete;
    DobleTesoreria& operator=(const DobleTesoreria&) = delete;

private:
    struct Impl final : TProveedorTesoreria {
        explicit Impl(DobleTesoreria& prueba) : p(prueba), antes(&Proveedor<TProveedorTesoreria>::Actual()) {}
        DobleTesoreria& p;
        TProveedorTesoreria* antes;
        void CuentaCorrienteEmpresa(const TREmpresa& E) override
        {
            return p.CuentaCorrienteEmpresa ? p.CuentaCorrienteEmpresa(E) : antes->CuentaCorrienteEmpresa(E);
        }
        void ChequesEmpresa(const TREmpresa& E, TFiltroChequesEmpresa Filtro, TDateTime FDesde,
                            TDateTime FHasta) override
        {
            return p.ChequesEmpresa ? p.ChequesEmpresa(E, Filtro, FDesde, FHasta)
                                    : antes->ChequesEmpresa(E, Filtro, FDesde, FHasta);
        }
        void RiesgoFinancieroEmpresa(const TREmpresa& E) override
        {
            return p.RiesgoFinancieroEmpresa ? p.RiesgoFinancieroEmpresa(E) : antes->RiesgoFinancieroEmpresa(E);
        }
        int ElegirCentroDeCostos(qint32& IdCCCpto, qint32& IdSubCCCpto) override
        {
            return p.ElegirCentroDeCostos ? p.ElegirCentroDeCostos(IdCCCpto, IdSubCCCpto)
                                          : antes->ElegirCentroDeCostos(IdCCCpto, IdSubCCCpto);
        }
        void VerCheque(qint64 IdCheque) override
        {
            return p.VerCheque ? p.VerCheque(IdCheque) : antes->VerCheque(IdCheque);
        }
        void PagarComision(qint32 IdComp) override
        {
            return p.PagarComision ? p.PagarComision(IdComp) : antes->PagarComision(IdComp);
        }
        double SaldoCtaCteDeEmpresa(qint32 IdEmpresa) override
        {
            return p.SaldoCtaCteDeEmpresa ? p.SaldoCtaCteDeEmpresa(IdEmpresa) : antes->SaldoCtaCteDeEmpresa(IdEmpresa);
        }
    } m_impl;
};

// The string parameters do not share one order: the title comes first in ComprobantesMuestra,
// ComprobantesSinBalancear and InformeComprobantes, but second in ElegirComprobante. As both are
// QString, a function written the wrong way round compiles and takes the ids for the title.
class DobleComprobantes {
public:
    std::function<void(qint32)> ComprobantesEmpresa;
    // The count given here is not compared with anything ComprobantesEmpresa does, so a test that
    // needs the two to agree sets both.
    std::function<qint32(qint32)> GetCantComprobantesEmpresa;
    std::function<void(qint32)> VerComprobante;
    std::function<void(const QString&, const QString&)> ComprobantesMuestra;
    std::function<void(const QString&, const QString&)> ComprobantesSinBalancear;
    std::function<qint32(const QString&, const QString&)> ElegirComprobante;
    std::function<void(const QString&)> ImprimirComprobantes;
    std::function<void(const QString&, const QString&)> InformeComprobantes;
    std::function<qint32(qint64)> ElegirPuntoDeVenta;
    std::function<qint32(const QString&)> ElegirPuntoDeVentaDe;

    DobleComprobantes() : m_impl(*this) { Proveedor<TProveedorComprobantes>::Registrar(m_impl); }
    // The body runs before the members are destroyed, so m_impl is still whole when antes is read,
    // and is out of the registry before it goes.
    ~DobleComprobantes() { Proveedor<TProveedorComprobantes>::Registrar(*m_impl.antes); }
    DobleComprobantes(const DobleComprobantes&) = delete;
    DobleComprobantes& operator=(const DobleComprobantes&) = delete;

private:
    struct Impl final : TProveedorComprobantes {
        explicit Impl(DobleComprobantes& prueba) : p(prueba), antes(&Proveedor<TProveedorComprobantes>::Actual()) {}
        DobleComprobantes& p;
        TProveedorComprobantes* antes;
        void ComprobantesEmpresa(qint32 IdEmpresa) override
        {
            return p.ComprobantesEmpresa ? p.ComprobantesEmpresa(IdEmpresa) : antes->ComprobantesEmpresa(IdEmpresa);
        }
        qint32 GetCantComprobantesEmpresa(qint32 IdEmpresa) override
        {
            return p.GetCantComprobantesEmpresa ? p.GetCantComprobantesEmpresa(IdEmpresa)
                                                : antes->GetCantComprobantesEmpresa(IdEmpresa);
        }
        void VerComprobante(qint32 IdComp) override
        {
            return p.VerComprobante ? p.VerComprobante(IdComp) : antes->VerComprobante(IdComp);
        }
        void ComprobantesMuestra(const QString& Titulo, const QString& IdsComp) override
        {
            return p.ComprobantesMuestra ? p.ComprobantesMuestra(Titulo, IdsComp)
                                         : antes->ComprobantesMuestra(Titulo, IdsComp);
        }
        void ComprobantesSinBalancear(const QString& Titulo, const QString& IdsComp) override
        {
            return p.ComprobantesSinBalancear ? p.ComprobantesSinBalancear(Titulo, IdsComp)
                                              : antes->ComprobantesSinBalancear(Titulo, IdsComp);
        }
        qint32 ElegirComprobante(const QString& IdsIN, const QString& Titulo) override
        {
            return p.ElegirComprobante ? p.ElegirComprobante(IdsIN, Titulo) : antes->ElegirComprobante(IdsIN, Titulo);
        }
        void ImprimirComprobantes(const QString& IdsIN) override
        {
            return p.ImprimirComprobantes ? p.ImprimirComprobantes(IdsIN) : antes->ImprimirComprobantes(IdsIN);
        }
        void InformeComprobantes(const QString& Titulo, const QString& IdsIN) override
        {
            return p.InformeComprobantes ? p.InformeComprobantes(Titulo, IdsIN)
                                         : antes->InformeComprobantes(Titulo, IdsIN);
        }
        qint32 ElegirPuntoDeVenta(qint64 IdEntidad) override
        {
            return p.ElegirPuntoDeVenta ? p.ElegirPuntoDeVenta(IdEntidad) : antes->ElegirPuntoDeVenta(IdEntidad);
        }
        qint32 ElegirPuntoDeVentaDe(const QString& IdsIN) override
        {
            return p.ElegirPuntoDeVentaDe ? p.ElegirPuntoDeVentaDe(IdsIN) : antes->ElegirPuntoDeVentaDe(IdsIN);
        }
    } m_impl;
};

// Methods are replaced one by one, even where they look alike: with PadronAgipGetPorcDeEmp set and
// PadronArbaGetPorcDeEmp empty, the second still runs the provider found. A test that must not
// reach that provider sets both.
class DobleImpuestos {
public:
    std::function<bool(qint32, TDateTime)> PadronAgipGetPorcDeEmp;
    std::function<bool(qint32, TDateTime)> PadronArbaGetPorcDeEmp;
    std::function<int(const QString&, qint32&)> PrendeFrmAgentePercsRetsABM;
    // Answers in three places: the bool result, the TREmpresa and the EstadoClave text. The last
    // two are the caller's objects and keep their earlier content unless the function assigns
    // them.
    std::function<bool(const QString&, TREmpresa&, QString&)> GetDatosFromAFIP;
    std::function<int(const TREmpresa&)> PrendeFrmWebVerificaCUIT;
    std::function<void(qint32)> FormLibroIva;
    std::function<TResultadoPantalla(qint64, const TPreguntasPantalla&)> ExportarPami;

    DobleImpuestos() : m_impl(*this) { Proveedor<TProveedorImpuestos>::Registrar(m_impl); }
    ~DobleImpuestos() { Proveedor<TProveedorImpuestos>::Registrar(*m_impl.antes); }
    DobleImpuestos(const DobleImpuestos&) = delete;
    DobleImpuestos& operator=(const DobleImpuestos&) = delete;

private:
    struct Impl final : TProveedorImpuestos {
        explicit Impl(DobleImpuestos& prueba) : p(prueba), antes(&Proveedor<TProveedorImpuestos>::Actual()) {}
        DobleImpuestos& p;
        TProveedorImpuestos* antes;
        bool PadronAgipGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo) override
        {
            return p.PadronAgipGetPorcDeEmp ? p.PadronAgipGetPorcDeEmp(IdEmp, Periodo)
                                            : antes->PadronAgipGetPorcDeEmp(IdEmp, Periodo);
        }
        bool PadronArbaGetPorcDeEmp(qint32 IdEmp, TDateTime Periodo) override
        {
            return p.PadronArbaGetPorcDeEmp ? p.PadronArbaGetPorcDeEmp(IdEmp, Periodo)
                                            : antes->PadronArbaGetPorcDeEmp(IdEmp, Periodo);
        }
        int PrendeFrmAgentePercsRetsABM(const QString& Titulo, qint32& IdAgPercRet) override
        {
            return p.PrendeFrmAgentePercsRetsABM ? p.PrendeFrmAgentePercsRetsABM(Titulo, IdAgPercRet)
                                                 : antes->PrendeFrmAgentePercsRetsABM(Titulo, IdAgPercRet);
        }
        bool GetDatosFromAFIP(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave) override
        {
            return p.GetDatosFromAFIP ? p.GetDatosFromAFIP(NroCUIT, E, EstadoClave)
                                      : antes->GetDatosFromAFIP(NroCUIT, E, EstadoClave);
        }
        int PrendeFrmWebVerificaCUIT(const TREmpresa& E) override
        {
            return p.PrendeFrmWebVerificaCUIT ? p.PrendeFrmWebVerificaCUIT(E) : antes->PrendeFrmWebVerificaCUIT(E);
        }
        void FormLibroIva(qint32 IdComp) override
        {
            return p.FormLibroIva ? p.FormLibroIva(IdComp) : antes->FormLibroIva(IdComp);
        }
        TResultadoPantalla ExportarPami(qint64 IdComp, const TPreguntasPantalla& P) override
        {
            return p.ExportarPami ? p.ExportarPami(IdComp, P) : antes->ExportarPami(IdComp, P);
        }
    } m_impl;
};

// For the methods with no result, a function that just records its arguments is enough. It also
// stops the call there, as antes is not told.
class DobleFacturacion {
public:
    std::function<void(qint32)> EditarComprobante;
    std::function<void(qint32)> Expedicion;
    std::function<void(qint32, const QString&)> ParametrosFinanciacion;
    std::function<void(qint32)> CopiaFiscalComprobante;
    std::function<bool(qint32)> CopiaFiscalCierreZ;
    std::function<bool()> MarcasTarjetas;

    DobleFacturacion() : m_impl(*this) { Proveedor<TProveedorFacturacion>::Registrar(m_impl); }
    ~DobleFacturacion() { Proveedor<TProveedorFacturacion>::Registrar(*m_impl.antes); }
    DobleFacturacion(const DobleFacturacion&) = delete;
    DobleFacturacion& operator=(const DobleFacturacion&) = delete;

private:
    struct Impl final : TProveedorFacturacion {
        explicit Impl(DobleFacturacion& prueba) : p(prueba), antes(&Proveedor<TProveedorFacturacion>::Actual()) {}
        DobleFacturacion& p;
        TProveedorFacturacion* antes;
        void EditarComprobante(qint32 IdComp) override
        {
            return p.EditarComprobante ? p.EditarComprobante(IdComp) : antes->EditarComprobante(IdComp);
        }
        void Expedicion(qint32 IdComp) override
        {
            return p.Expedicion ? p.Expedicion(IdComp) : antes->Expedicion(IdComp);
        }
        void ParametrosFinanciacion(qint32 IdComp, const QString& Titulo) override
        {
            return p.ParametrosFinanciacion ? p.ParametrosFinanciacion(IdComp, Titulo)
                                            : antes->ParametrosFinanciacion(IdComp, Titulo);
        }
        void CopiaFiscalComprobante(qint32 IdComp) override
        {
            return p.CopiaFiscalComprobante ? p.CopiaFiscalComprobante(IdComp) : antes->CopiaFiscalComprobante(IdComp);
        }
        bool CopiaFiscalCierreZ(qint32 IdComp) override
        {
            return p.CopiaFiscalCierreZ ? p.CopiaFiscalCierreZ(IdComp) : antes->CopiaFiscalCierreZ(IdComp);
        }
        // Without parentheses p.MarcasTarjetas tests whether a function is set; with them it is
        // called. A function returning false therefore gives false and does not reach antes.
        bool MarcasTarjetas() override { return p.MarcasTarjetas ? p.MarcasTarjetas() : antes->MarcasTarjetas(); }
    } m_impl;
};

class DobleArticulos {
public:
    std::function<void(qint32)> ImprimirInventario;
    std::function<void(qint32)> ImprimirEtiquetas;
    std::function<void(qint64)> VerArticulo;
    // The list arrives as the caller left it and is not emptied here, so a function that appends
    // keeps what was already in it.
    std::function<bool(QList<qint32>&)> ElegirArticulos;
    std::function<bool(QList<TPrecioImportado>&)> ImportarPrecios;
    // An empty optional is an answer like the others: the choice in Impl looks at the function,
    // not at its result, so std::nullopt reaches the caller and antes is not asked.
    std::function<std::optional<qint32>(quint8, const QString&, bool)> BuscarArticulo;
    std::function<bool(QString&)> ElegirRubros;
    // The chosen id travels through the reference and the int goes back as the result. A function
    // that returns 1 without touching IdLista gives the caller 1 and its old id.
    std::function<int(const TREmpresa&, qint32&)> ElegirListaPreciosEspeciales;

    DobleArticulos() : m_impl(*this) { Proveedor<TProveedorArticulos>::Registrar(m_impl); }
    ~DobleArticulos() { Proveedor<TProveedorArticulos>::Registrar(*m_impl.antes); }
    DobleArticulos(const DobleArticulos&) = delete;
    DobleArticulos& operator=(const DobleArticulos&) = delete;

private:
    struct Impl final : TProveedorArticulos {
        explicit Impl(DobleArticulos& prueba) : p(prueba), antes(&Proveedor<TProveedorArticulos>::Actual()) {}
        DobleArticulos& p;
        TProveedorArticulos* antes;
        void ImprimirInventario(qint32 IdComp) override
        {
            return p.ImprimirInventario ? p.ImprimirInventario(IdComp) : antes->ImprimirInventario(IdComp);
        }
        void ImprimirEtiquetas(qint32 IdComp) override
        {
            return p.ImprimirEtiquetas ? p.ImprimirEtiquetas(IdComp) : antes->ImprimirEtiquetas(IdComp);
        }
        void VerArticulo(qint64 IdArticulo) override
        {
            return p.VerArticulo ? p.VerArticulo(IdArticulo) : antes->VerArticulo(IdArticulo);
        }
        bool ElegirArticulos(QList<qint32>& Ids) override
        {
            return p.ElegirArticulos ? p.ElegirArticulos(Ids) : antes->ElegirArticulos(Ids);
        }
        bool ImportarPrecios(QList<TPrecioImportado>& Precios) override
        {
            return p.ImportarPrecios ? p.ImportarPrecios(Precios) : antes->ImportarPrecios(Precios);
        }
        std::optional<qint32> BuscarArticulo(quint8 TipoPrecio, const QString& RubrosIN, bool PanelActivos) override
        {
            return p.BuscarArticulo ? p.BuscarArticulo(TipoPrecio, RubrosIN, PanelActivos)
                                    : antes->BuscarArticulo(TipoPrecio, RubrosIN, PanelActivos);
        }
        bool ElegirRubros(QString& RubrosIN) override
        {
            return p.ElegirRubros ? p.ElegirRubros(RubrosIN) : antes->ElegirRubros(RubrosIN);
        }
        int ElegirListaPreciosEspeciales(const TREmpresa& E, qint32& IdLista) override
        {
            return p.ElegirListaPreciosEspeciales ? p.ElegirListaPreciosEspeciales(E, IdLista)
                                                  : antes->ElegirListaPreciosEspeciales(E, IdLista);
        }
    } m_impl;
};

// Registers for TProveedorContabilidadEmpresas, which is separate from the TProveedorContabilidad
// that DobleContabilidad replaces. A test that replaces methods of both needs both doubles.
class DobleContabilidadEmpresas {
public:
    std::function<bool()> PreguntaImputacionCtaNuevoObjeto;
    // ImputarCuentaContableAEmpresa does not raise this count. A test that wants 0 before and 1
    // after captures one variable in both functions, adds to it in that one and returns it in this
    // one.
    std::function<int(qint32)> GetCantidadImputacionesEmpresa;
    std::function<bool(qint32)> ImputarCuentaContableAEmpresa;

    DobleContabilidadEmpresas() : m_impl(*this) { Proveedor<TProveedorContabilidadEmpresas>::Registrar(m_impl); }
    ~DobleContabilidadEmpresas() { Proveedor<TProveedorContabilidadEmpresas>::Registrar(*m_impl.antes); }
    DobleContabilidadEmpresas(const DobleContabilidadEmpresas&) = delete;
    DobleContabilidadEmpresas& operator=(const DobleContabilidadEmpresas&) = delete;

private:
    struct Impl final : TProveedorContabilidadEmpresas {
        explicit Impl(DobleContabilidadEmpresas& prueba)
            : p(prueba), antes(&Proveedor<TProveedorContabilidadEmpresas>::Actual())
        {}
        DobleContabilidadEmpresas& p;
        TProveedorContabilidadEmpresas* antes;
        bool PreguntaImputacionCtaNuevoObjeto() override
        {
            return p.PreguntaImputacionCtaNuevoObjeto ? p.PreguntaImputacionCtaNuevoObjeto()
                                                      : antes->PreguntaImputacionCtaNuevoObjeto();
        }
        int GetCantidadImputacionesEmpresa(qint32 IdEmpresa) override
        {
            return p.GetCantidadImputacionesEmpresa ? p.GetCantidadImputacionesEmpresa(IdEmpresa)
                                                    : antes->GetCantidadImputacionesEmpresa(IdEmpresa);
        }
        bool ImputarCuentaContableAEmpresa(qint32 IdEmpresa) override
        {
            return p.ImputarCuentaContableAEmpresa ? p.ImputarCuentaContableAEmpresa(IdEmpresa)
                                                   : antes->ImputarCuentaContableAEmpresa(IdEmpresa);
        }
    } m_impl;
};

// Titles, image bytes and marks come as const references to the caller's data, to be relied on
// only during the call. A function that records them for later has to copy them.
class DobleImagenes {
public:
    std::function<void(const QString&, const QByteArray&)> VerImagenImpresion;
    std::function<int(const QString&, const TRGoogleMapsMark&, const QList<TRGoogleMapsMark>&)> PrendeGoogleMaps;

    DobleImagenes() : m_impl(*this) { Proveedor<TProveedorImagenes>::Registrar(m_impl); }
    ~DobleImagenes() { Proveedor<TProveedorImagenes>::Registrar(*m_impl.antes); }
    DobleImagenes(const DobleImagenes&) = delete;
    DobleImagenes& operator=(const DobleImagenes&) = delete;

private:
    struct Impl final : TProveedorImagenes {
        explicit Impl(DobleImagenes& prueba) : p(prueba), antes(&Proveedor<TProveedorImagenes>::Actual()) {}
        DobleImagenes& p;
        TProveedorImagenes* antes;
        void VerImagenImpresion(const QString& Titulo, const QByteArray& Jpeg) override
        {
            return p.VerImagenImpresion ? p.VerImagenImpresion(Titulo, Jpeg) : antes->VerImagenImpresion(Titulo, Jpeg);
        }
        int PrendeGoogleMaps(const QString& TituloFrm, const TRGoogleMapsMark& Inicio,
                             const QList<TRGoogleMapsMark>& Marcas) override
        {
            return p.PrendeGoogleMaps ? p.PrendeGoogleMaps(TituloFrm, Inicio, Marcas)
                                      : antes->PrendeGoogleMaps(TituloFrm, Inicio, Marcas);
        }
    } m_impl;
};

class DobleDispositivos {
public:
    // Two kinds of empty pass through unchanged: std::nullopt is an optional with no value, while
    // a returned QByteArray() is a value that holds no bytes. The caller can tell them apart, so a
    // function returns the one the test means.
    std::function<std::optional<QByteArray>(const QString&)> Escanear;
    std::function<std::optional<QByteArray>()> Foto;

    DobleDispositivos() : m_impl(*this) { Proveedor<TProveedorDispositivos>::Registrar(m_impl); }
    ~DobleDispositivos() { Proveedor<TProveedorDispositivos>::Registrar(*m_impl.antes); }
    DobleDispositivos(const DobleDispositivos&) = delete;
    DobleDispositivos& operator=(const DobleDispositivos&) = delete;

private:
    struct Impl final : TProveedorDispositivos {
        explicit Impl(DobleDispositivos& prueba) : p(prueba), antes(&Proveedor<TProveedorDispositivos>::Actual()) {}
        DobleDispositivos& p;
        TProveedorDispositivos* antes;
        std::optional<QByteArray> Escanear(const QString& Titulo) override
        {
            // With no function set the call goes on to antes, so a test that must not reach the
            // provider found sets Foto as well as Escanear.
            return p.Escanear ? p.Escanear(Titulo) : antes->Escanear(Titulo);
        }
        std::optional<QByteArray> Foto() override { return p.Foto ? p.Foto() : antes->Foto(); }
    } m_impl;
};

// MailActivo and EnviarComprobanteXMail are not tied together. Answering true to the first leaves
// the second going to antes, so a test sets that one too unless it wants the provider found to
// run.
class DobleImpresion {
public:
    std::function<bool(const TRComprobante&, quint8)> DeterminarTipoForm;
    std::function<bool()> FormPoseeNota;
    std::function<void(const TRComprobante&)> ImprimirComprobante;
    std::function<void(const TRComprobante&, quint8)> Reimprimir;
    std::function<void(const TRComprobante&)> ImprimirResumen;
    std::function<bool()> MailActivo;
    std::function<void(const TRComprobante&)> EnviarComprobanteXMail;
    // The ReporteQr is a non-const reference to the caller's object, so what a function does to it
    // is seen by the caller. FDesde comes before FHasta.
    std::function<void(ReporteQr&, const TREmpresa&, TDateTime, TDateTime)> EnviarCuentaCorriente;

    DobleImpresion() : m_impl(*this) { Proveedor<TProveedorImpresion>::Registrar(m_impl); }
    ~DobleImpresion() { Proveedor<TProveedorImpresion>::Registrar(*m_impl.antes); }
    DobleImpresion(const DobleImpresion&) = delete;
    DobleImpresion& operator=(const DobleImpresion&) = delete;

private:
    struct Impl final : TProveedorImpresion {
        explicit Impl(DobleImpresion& prueba) : p(prueba), antes(&Proveedor<TProveedorImpresion>::Actual()) {}
        DobleImpresion& p;
        TProveedorImpresion* antes;
        bool DeterminarTipoForm(const TRComprobante& C, quint8 CodigoProvincia) override
        {
            return p.DeterminarTipoForm ? p.DeterminarTipoForm(C, CodigoProvincia)
                                        : antes->DeterminarTipoForm(C, CodigoProvincia);
        }
        bool FormPoseeNota() override { return p.FormPoseeNota ? p.FormPoseeNota() : antes->FormPoseeNota(); }
        void ImprimirComprobante(const TRComprobante& C) override
        {
            return p.ImprimirComprobante ? p.ImprimirComprobante(C) : antes->ImprimirComprobante(C);
        }
        void Reimprimir(const TRComprobante& C, quint8 CodigoProvincia) override
        {
            return p.Reimprimir ? p.Reimprimir(C, CodigoProvincia) : antes->Reimprimir(C, CodigoProvincia);
        }
        void ImprimirResumen(const TRComprobante& C) override
        {
            return p.ImprimirResumen ? p.ImprimirResumen(C) : antes->ImprimirResumen(C);
        }
        bool MailActivo() override { return p.MailActivo ? p.MailActivo() : antes->MailActivo(); }
        void EnviarComprobanteXMail(const TRComprobante& C) override
        {
            return p.EnviarComprobanteXMail ? p.EnviarComprobanteXMail(C) : antes->EnviarComprobanteXMail(C);
        }
        void EnviarCuentaCorriente(ReporteQr& QR, const TREmpresa& E, TDateTime FDesde, TDateTime FHasta) override
        {
            return p.EnviarCuentaCorriente ? p.EnviarCuentaCorriente(QR, E, FDesde, FHasta)
                                           : antes->EnviarCuentaCorriente(QR, E, FDesde, FHasta);
        }
    } m_impl;
};

// Answering false in UsaAsientosAutomaticos does not block AsientaComprobante, since nothing here
// links them. A test can return false from the first and count calls in the second to check that
// none came.
class DobleContabilidad {
public:
    std::function<bool()> UsaAsientosAutomaticos;
    std::function<void(const TRComprobante&)> AsientaComprobante;

    DobleContabilidad() : m_impl(*this) { Proveedor<TProveedorContabilidad>::Registrar(m_impl); }
    ~DobleContabilidad() { Proveedor<TProveedorContabilidad>::Registrar(*m_impl.antes); }
    DobleContabilidad(const DobleContabilidad&) = delete;
    DobleContabilidad& operator=(const DobleContabilidad&) = delete;

private:
    struct Impl final : TProveedorContabilidad {
        explicit Impl(DobleContabilidad& prueba) : p(prueba), antes(&Proveedor<TProveedorContabilidad>::Actual()) {}
        DobleContabilidad& p;
        TProveedorContabilidad* antes;
        bool UsaAsientosAutomaticos() override
        {
            return p.UsaAsientosAutomaticos ? p.UsaAsientosAutomaticos() : antes->UsaAsientosAutomaticos();
        }
        void AsientaComprobante(const TRComprobante& C) override
        {
            return p.AsientaComprobante ? p.AsientaComprobante(C) : antes->AsientaComprobante(C);
        }
    } m_impl;
};

class DobleEditorAsientos {
public:
    // The result is a quint8, so a larger int returned by a lambda is cut down: 300 arrives as 44
    // (300 - 256). IdAsiento is the caller's variable and keeps its value unless the function
    // assigns it.
    std::function<quint8(const TAsientoConDetalle&, const QString&, qint32&)> EditorAsiento;

    DobleEditorAsientos() : m_impl(*this) { Proveedor<TProveedorEditorAsientos>::Registrar(m_impl); }
    ~DobleEditorAsientos() { Proveedor<TProveedorEditorAsientos>::Registrar(*m_impl.antes); }
    DobleEditorAsientos(const DobleEditorAsientos&) = delete;
    DobleEditorAsientos& operator=(const DobleEditorAsientos&) = delete;

private:
    struct Impl final : TProveedorEditorAsientos {
        explicit Impl(DobleEditorAsientos& prueba) : p(prueba), antes(&Proveedor<TProveedorEditorAsientos>::Actual()) {}
        DobleEditorAsientos& p;
        TProveedorEditorAsientos* antes;
        quint8 EditorAsiento(const TAsientoConDetalle& A, const QString& IdsComp, qint32& IdAsiento) override
        {
            // Only one branch runs. When a function is set antes is not called as well, so any
            // effect the test needs from it has to come from the function.
            return p.EditorAsiento ? p.EditorAsiento(A, IdsComp, IdAsiento)
                                   : antes->EditorAsiento(A, IdsComp, IdAsiento);
        }
    } m_impl;
};

} // namespace trv
