#pragma once
// Currencies: names, symbols and values of the one-character currency codes,
// the currency of the active branch, the equivalent currency and quote of a
// stored voucher, the tax agency's currency codes, and conversions.
//
// A code is one single-byte character: 'P' the local currency, 'D' the US
// dollar, 'E' the euro; the table may hold others. The character with code 0
// (no currency) counts as 'P' in every look-up by code.
#include "core/text/FixedText.h"

#include "core/text/Fechas.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace trv {

struct TRDivisa {
    qint32 IdDivisa = 0;
    char Codigo = 0;
    FixedText<20> Nombre;
    FixedText<3> Abreviacion;
    double Valor = 0; // value of one unit in the local currency
    bool EsCrypto = false;
    bool EsDefault = false;
    bool EsEquivalente = false;
    char DivCodigoRef = 0;  // the currency this one is quoted against
    double ValorDivRef = 0; // that currency's value
    quint8 Estado = 0;

    friend bool operator==(const TRDivisa&, const TRDivisa&) = default;
};

// Look-ups by code.
QString GetDivisaNombre(char CodDivisa);
QString GetDivisaAbrev(char CodDivisa);
// The currency's current value; 0 when the code has no row (rows of any
// state count).
double GetDivisaValor(char CodDivisa);
// False, leaving the record alone, for a missing code; otherwise clears the
// record and fills it from the currency's row, false when there is none.
bool GetRDivisa(char CodDivisa, TRDivisa& RDivisa);
// The tax agency's code: "PES" for 'P' and a missing code, "DOL" for 'D',
// "060" for 'E'; empty for any other code.
QString GetEqMonedaAFIP(char CodDivisa);

// Currency of the active branch ('P' when it has none or there is no
// connection) and its symbol and name (empty without a connection).
char GetCodDivisaDefault();
QString GetAbrevDivisaDefault();
QString GetNombreDivisaDefault();
// Equivalent currency of the active branch; the character with code 0 when
// it has none or there is no connection.
char GetCodDivisaEq();

// Equivalent currency of a stored voucher: the branch currency for id 0 or
// when the voucher records none.
char GetDivisaEqComprobante(qint32 IdComp);
// Quote of that currency for the voucher; 0 for id 0.
double GetCotizacionDivisaEqComprobante(qint32 IdComp);

// Conversions; a division by 0 gives 0.
// Valor in CodDivisaAConvertir expressed in CodDivisaResultado, by the
// currencies' current values (unchanged for equal codes, without a query).
double PasarADivisa(double Valor, char CodDivisaAConvertir, char CodDivisaResultado);
// Valor at one quote expressed at another (unchanged for equal quotes).
double PasarADivisaXCotizaciones(double Valor, double CotizacionAConvertir, double CotizacionResultado);
// Valor at the given quote expressed in CodDivisaResultado (unchanged for a
// quote of 0).
double CotizacionADivisa(double Valor, double Cotizacion, char CodDivisaResultado);

// The SQL text literal of a code (a missing code gives 'P').
QString DivisaMySqlStr(char CodDivisa);

// A quote of a currency as the quote dialog records it: a row of
// DIVISAS_HISTORICO.
struct TRDivisaHistorico {
    qint32 IdDivisaHistorico = 0;
    char Codigo = 0;
    TDateTime Fecha = 0;
    TDateTime Hora = 0; // the time of day, as a fraction of a day
    double ValorCompra = 0;
    double ValorVenta = 0;
};

// The currencies a quote may be entered for (not annulled), as code and name,
// in the order of the table.
QList<QPair<QString, QString>> DivisasCotizables();
// Whether any voucher line is in the currency (it may not be deleted then).
bool DivisaTieneMovimientos(char CodDivisa);
// Records the quote in the history and makes its selling value the
// currency's value, with the quote's date and time.
void GrabarCotizacionDivisa(const TRDivisaHistorico& Cotizacion);

} // namespace trv
