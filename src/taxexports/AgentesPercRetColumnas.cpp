/*
 * Ties each field of TRAgentePercRet to its column of Entidades_AgentePercRet, in one map that the
 * reads, the insert and the update of the concepts share.
 */
#include "taxexports/AgentesPercRetColumnas.h"

namespace trv {

const ColumnMap<TRAgentePercRet>& ColumnasAgentePercRet()
{
    using A = TRAgentePercRet;
    // The map is built on the first call and then reused, as it is a static local. A new field of
    // the record has to be added here, or it is neither loaded nor stored. The key column is the
    // one that identifies the row, the read-only column is loaded but left out of writes, and the
    // two percentages carry four decimals, so a rate such as 1.2345 keeps all its digits.
    static const ColumnMap<A> m(QStringLiteral("Entidades_AgentePercRet"),
                                {
                                    Col("Id_AgentePercRet", &A::IdAgentePercRet).clave(),
                                    Col("Id_Entidad", &A::IdEntidad),
                                    ColFecha("FechaAlta", &A::FechaAlta),
                                    Col("Id_TipoTributo", &A::IdTipoTributo),
                                    Col("Id_Organismo", &A::IdOrganismo),
                                    Col("Id_TipoTributoAFIP", &A::IdTipoTributoAFIP).soloLectura(),
                                    Col("Id_GrupoAFIP", &A::IdGrupoAFIP),
                                    Col("Id_Provincia", &A::IdProvincia),
                                    Col("TipoAgente", &A::TipoAgente),
                                    Col("Concepto", &A::Concepto),
                                    Col("CodCondIVA", &A::CodCondIVA),
                                    Col("UsaPadron", &A::UsaPadron),
                                    Col("PorcDefault", &A::PorcDefault).decimales(4),
                                    Col("PorcRetDefPorConvenio", &A::PorcRetDefPorConvenio).decimales(4),
                                    Col("ImporteMinimo", &A::ImporteMinimo),
                                    Col("Nota", &A::Nota),
                                    Col("Usuario", &A::Usuario),
                                    Col("Estado", &A::Estado),
                                    Col("IdsPtosVtsNOT", &A::IdsPtosVtsNOT),
                                });
    return m;
}

} // namespace trv
