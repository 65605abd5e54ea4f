#pragma once
// The fiscal printer of a point of sale (a row of
// PuntosDeVentasDatosFiscales).
#include "core/data/ColumnMap.h"

#include <QString>
#include <QtGlobal>

namespace trv {

struct TRPtoVtaDatosFiscales {
    qint32 IdPtoVtaFiscal = 0;
    quint16 IdPtoVta = 0;
    QString Marca;
    qint16 Modelo = 0;
    qint16 Puerto = 0;
    qint16 Baudios = 0;
    bool UsaCierreX = false;
    bool UsaCierreZ = false;
    double ImporteMaxComp = 0;
    bool MuestraEstadoAlArraque = false;
    bool AbreCajon1alFacturar = false;
    bool AbreCajon2alFacturar = false;
    double DifCalculoFiscal = 0;
    bool ControlaEstadosPri = false;
    bool ControlaEstadosSec = false;
    qint16 TiempoDeEspera = 0;
    qint16 LargoDescripcionMax = 0;
    bool UsaRemito = false;
    // The driver's model number, as text.
    QString IdImpFiscal;
    qint16 Estado = 20;
    double ImporteMaxVentaAnonima = 0;
    bool UsaHojasSueltas = false;
};
const ColumnMap<TRPtoVtaDatosFiscales>& ColumnasPtoVtaDatosFiscales();

} // namespace trv
