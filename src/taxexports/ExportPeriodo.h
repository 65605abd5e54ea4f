#pragma once
// The period of an export: the month and year boxes of the screens, their
// reference date, and the fortnights (days 1 to 15, day 16 to the month's
// last day).
#include "core/text/Fechas.h"

#include <QString>
#include <QStringList>

namespace trv {

// Title of the period dialog when an export asks its period that way.
inline const QString kTituloPeriodoExportacion = QStringLiteral("Selecione Periodo de la exportación");

// The date a screen starts its month and year boxes on.
enum class ReferenciaPeriodo {
    Hoy,                // the current date
    MesAnterior,        // the current date minus one month
    MesAnteriorServidor // the server's date minus one month
};
TDateTime FechaReferencia(ReferenciaPeriodo referencia);

// The twelve month names in calendar order (the month box).
QStringList ItemsMeses();
// The years from `desde` to `hasta` as texts (the year box).
QStringList ItemsAnios(int desde, int hasta);

// What the month and year boxes start with: the month's position (0 for
// January) and the year's text, which is the reference date's year even when
// the box's list does not hold it.
struct CajasPeriodo {
    int indiceMes = 0;
    QString textoAnio;
};
CajasPeriodo CajasDeFecha(TDateTime fecha);

// The year as the boxes give it: a plain whole-number conversion of the text.
// Throws ErrorValorCampo (a ConvertError shown as it stands, naming the
// field and quoting the whole text) when the text is not a whole number.
int AnioDeTexto(const QString& textoAnio);

// The range of the boxes: the whole month, or one fortnight when only that
// one is asked for (both or neither give the whole month). The month is the
// box's position (0 for January). Throws ConvertError for a year text that
// is not a whole number.
TPeriodo PeriodoDeCajas(int indiceMes, const QString& textoAnio, bool primeraQuincena = false,
                        bool segundaQuincena = false);

} // namespace trv
