/*
 * Ties the fields of a cheque, and of a cheque picture, to the table columns that hold them. Each
 * of the two functions builds its map on the first call and returns that same map from then on, so
 * all callers share one constant list per table. A map has three parts: the table's name, the
 * pairs of column and field, and the columns of the table that have no field.
 */
#include "treasury/ChequesColumnas.h"

namespace trv {

// The reference stays valid until the program ends, so a caller may keep it. Building on the first
// call, and not at start-up, keeps the map independent of the order in which the globals of other
// files are set up.
const ColumnMap<TRCheque>& ColumnasCheque()
{
    using C = TRCheque;
    // The pairs are matched by hand. The compiler checks that the field exists in TRCheque, but
    // not that the text is a real column or that the two belong together, so a wrong name shows up
    // only when the server gets it. The five dates go through ColFecha, and a new date belongs
    // there too. Estado alone carries ceroComoCero(). A field added to the struct stays out of the
    // map until it gets an entry here.
    static const ColumnMap<C> m(QStringLiteral("Cheques"),
                                {
                                    Col("Id_Cheque", &C::IdCheque).clave(),
                                    Col("Id_Entidad", &C::IdEntidad),
                                    Col("Id_Sucursal", &C::IdSucursal),
                                    Col("Id_PtoVta", &C::IdPtoVta),
                                    Col("NroPtoVta", &C::NroPtoVta),
                                    Col("NroInterno", &C::NroInterno),
                                    Col("Id_Chequera", &C::IdChequera),
                                    Col("NroCheque", &C::NroCheque),
                                    Col("Id_EntregadoA", &C::IdEntregadoA),
                                    Col("CodigoEntregadoA", &C::CodigoEntregadoA),
                                    Col("EntregadoA", &C::EntregadoA),
                                    Col("ImporteTexto", &C::ImporteTexto),
                                    Col("Id_BancoPropio", &C::IdBancoPropio),
                                    Col("CodigoBanco", &C::CodigoBanco),
                                    Col("Banco", &C::Banco),
                                    Col("EnCartera", &C::EnCartera),
                                    ColFecha("FechaRecibido", &C::FechaRecibido),
                                    ColFecha("FechaDeposito", &C::FechaDeposito),
                                    ColFecha("FechaEgreso", &C::FechaEgreso),
                                    Col("Id_RecibidoDe", &C::IdRecibidoDe),
                                    Col("CodigoRecibidoDe", &C::CodigoRecibidoDe),
                                    Col("RecibidoDe", &C::RecibidoDe),
                                    Col("Importe", &C::Importe),
                                    Col("ConceptoIngreso", &C::ConceptoIngreso),
                                    Col("ConceptoEgreso", &C::ConceptoEgreso),
                                    Col("Id_Comprobante_Ingreso", &C::IdComprobanteIngreso),
                                    Col("Id_Comprobante_Egreso", &C::IdComprobanteEgreso),
                                    Col("CompIngresoTipo", &C::CompIngresoTipo),
                                    Col("CompIngresoSuc", &C::CompIngresoSuc),
                                    Col("CompIngresoNro", &C::CompIngresoNro),
                                    Col("CompEgresoTipo", &C::CompEgresoTipo),
                                    Col("CompEgresoSuc", &C::CompEgresoSuc),
                                    Col("CompEgresoNro", &C::CompEgresoNro),
                                    ColFecha("FechaConciliacion", &C::FechaConciliacion),
                                    Col("CodigoPostal", &C::CodigoPostal),
                                    Col("FirmanteCUIT1", &C::FirmanteCUIT1),
                                    Col("FirmanteNombre1", &C::FirmanteNombre1),
                                    ColFecha("FechaRechazo", &C::FechaRechazo),
                                    Col("Id_ComprobanteRechazo", &C::IdComprobanteRechazo),
                                    Col("CodigoPtoVtaBco", &C::CodigoPtoVtaBco),
                                    Col("CodigoClearing", &C::CodigoClearing),
                                    Col("NoALaOrden", &C::NoALaOrden),
                                    Col("EsElectronico", &C::EsElectronico),
                                    Col("Divisa", &C::Divisa),
                                    Col("Cotizacion", &C::Cotizacion),
                                    Col("Clase", &C::Clase),
                                    Col("ResponsableIngreso", &C::ResponsableIngreso),
                                    Col("ResponsableEgreso", &C::ResponsableEgreso),
                                    Col("ResponsableConciliacion", &C::ResponsableConciliacion),
                                    Col("EsPropio", &C::EsPropio),
                                    // The issuing bank the composition window chooses.
                                    Col("Id_EntidadBancaria", &C::IdEntidadBancaria),
                                    Col("Estado", &C::Estado).ceroComoCero(),
                                },
                                {QStringLiteral("CompletoMySQL")});
    return m;
}

// Built and shared like the map above. The front and the back of a cheque are two rows, told apart
// by Frente.
const ColumnMap<TRChequeImagen>& ColumnasChequeImagen()
{
    using I = TRChequeImagen;
    // The key is the picture's own id; Id_Cheque is a plain column, since the same cheque can
    // appear in more than one row. Setting one of the two columns of the last list from here would
    // take a field in the struct and an entry among the pairs, and its name would have to leave
    // that list.
    static const ColumnMap<I> m(QStringLiteral("Cheques_Imagenes"),
                                {
                                    Col("Id_ChqImagenes", &I::IdChqImagenes).clave(),
                                    Col("Id_Cheque", &I::IdCheque),
                                    Col("Frente", &I::Frente),
                                    Col("FileNameServer", &I::FileNameServer),
                                    Col("Id_Usuario", &I::IdUsuario),
                                },
                                {QStringLiteral("FechaHoraAlta"), QStringLiteral("Estado")});
    return m;
}

} // namespace trv
