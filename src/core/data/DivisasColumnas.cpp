#include "core/data/DivisasColumnas.h"

namespace trv {

const ColumnMap<TRDivisa>& ColumnasDivisa()
{
    using D = TRDivisa;
    static const ColumnMap<D> m(QStringLiteral("Divisas"),
                                {
                                    Col("Id_Divisa", &D::IdDivisa).clave(),
                                    Col("Codigo", &D::Codigo),
                                    Col("Nombre", &D::Nombre),
                                    Col("Abreviacion", &D::Abreviacion),
                                    Col("Valor", &D::Valor).decimales(4),
                                    Col("EsCrypto", &D::EsCrypto),
                                    Col("EsDefault", &D::EsDefault),
                                    Col("EsEquivalente", &D::EsEquivalente),
                                    Col("CodDivReferencia", &D::DivCodigoRef),
                                    Col("Estado", &D::Estado),
                                },
                                {QStringLiteral("Fecha"), QStringLiteral("Hora")});
    return m;
}

} // namespace trv
