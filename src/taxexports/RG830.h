#pragma once
// The national agency's income-tax withholding regimes (shared schema
// vxtables, read only) and the scale of each regime that withholds by scale
// (its steps are the treasury's TREscalaRG830).
#include "treasury/RetencionesConsultas.h"

#include <QList>
#include <QString>

namespace trv {

// One regime of vxtables.Afip_RetGanRG830.
struct TRRetGanRG830 {
    int IdRetGanRG830 = 0;
    QString Codigo;
    QString Conceptos;
    QString Descripcion;
    QString CodDesc; // Codigo + " - " + Descripcion, at most 120
    double PorcInscriptos = 0;
    double PorcNoInscriptos = 0;
    double ImporteMinimo = 0;
    int Estado = 0;
};

// Every regime, ordered by its code as the agency numbers them
// (vxtables.CompletarCodigo).
QList<TRRetGanRG830> RegimenesRG830();
// The scale of a regime, lowest step first; empty for a regime without one.
QList<TREscalaRG830> EscalaRG830(int IdRetGanRG830);

} // namespace trv
