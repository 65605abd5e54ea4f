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

const ColumnMap<TRDivisaHistorico>& ColumnasDivisaHistorico()
{
    using H = TRDivisaHistorico;
    static const ColumnMap<H> m(QStringLiteral("DIVISAS_HISTORICO"),
                                {
                                    Col("Id_DivisaHistorico", &H::IdDivisaHistorico).clave(),
                                    Col("CODIGO", &H::Codigo),
                                    ColFecha("FECHA", &H::Fecha),
                                    ColHora("HORA", &H::Hora),
                                    Col("VALORCOMPRA", &H::ValorCompra).decimales(quint8(GetCDCot())),
                                    Col("VALORVENTA", &H::ValorVenta).decimales(quint8(GetCDCot())),
                                });
    return m;
}

} // namespace trv
