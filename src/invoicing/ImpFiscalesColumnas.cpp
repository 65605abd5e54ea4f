/*
 * Ties columns of the table PuntosDeVentasDatosFiscales to members of TRPtoVtaDatosFiscales, so
 * that generic row code can fill the struct from a record by column name.
 */
#include "invoicing/ImpFiscalesColumnas.h"

namespace trv {

// Returns the same map on every call, by const reference, so a caller may hold on to it. A member
// added to the struct stays unbound until it gets its own Col entry here.
const ColumnMap<TRPtoVtaDatosFiscales>& ColumnasPtoVtaDatosFiscales()
{
    using R = TRPtoVtaDatosFiscales;
    // A function static: built on the first call, with no dependence on the order in which other
    // globals start. Id_PtoVtaFiscal is the key, Marca and IdImpFiscal carry length limits of 50
    // and 100, and Estado is the one column marked ceroComoCero, its member starting at 20 rather
    // than 0.
    static const ColumnMap<R> m(QStringLiteral("PuntosDeVentasDatosFiscales"),
                                {
                                    Col("Id_PtoVtaFiscal", &R::IdPtoVtaFiscal).clave(),
                                    Col("Id_PtoVta", &R::IdPtoVta),
                                    Col("Marca", &R::Marca).maximo(50),
                                    Col("Modelo", &R::Modelo),
                                    Col("Puerto", &R::Puerto),
                                    Col("Baudios", &R::Baudios),
                                    Col("UsaCierreX", &R::UsaCierreX),
                                    Col("UsaCierreZ", &R::UsaCierreZ),
                                    Col("ImporteMaxComp", &R::ImporteMaxComp),
                                    Col("MuestraEstadoAlArraque", &R::MuestraEstadoAlArraque),
                                    Col("AbreCajon1alFacturar", &R::AbreCajon1alFacturar),
                                    Col("AbreCajon2alFacturar", &R::AbreCajon2alFacturar),
                                    Col("DifCalculoFiscal", &R::DifCalculoFiscal),
                                    Col("ControlaEstadosPri", &R::ControlaEstadosPri),
                                    Col("ControlaEstadosSec", &R::ControlaEstadosSec),
                                    Col("TiempoDeEspera", &R::TiempoDeEspera),
                                    Col("LargoDescripcionMax", &R::LargoDescripcionMax),
                                    Col("UsaRemito", &R::UsaRemito),
                                    Col("IdImpFiscal", &R::IdImpFiscal).maximo(100),
                                    Col("Estado", &R::Estado).ceroComoCero(),
                                    Col("ImporteMaxVentaAnonima", &R::ImporteMaxVentaAnonima),
                                    Col("UsaHojasSueltas", &R::UsaHojasSueltas),
                                });
    return m;
}

} // namespace trv
