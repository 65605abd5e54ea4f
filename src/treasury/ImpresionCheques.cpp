/*
 * Puts a cheque on paper through the shared form variables. ImprimirCheque reads the cheque, has
 * its form chosen, lets CargarVarsCheque fill the variables and then renders the chosen file. The
 * variables and the chosen form are state shared with other printing, so the order choose, fill,
 * render must hold.
 */
#include "treasury/ImpresionCheques.h"

#include "core/settings/RegistroUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"
#include "printing/RptForms.h"
#include "printing/VariablesFormulario.h"
#include "treasury/Cheques.h"
#include "treasury/TCheques.h"

namespace trv {

namespace {

void Set(const char* variable, const QVariant& valor) { SetVarFormulario(QLatin1String(variable), 0, valor, 2); }

// Pads with a space, not a zero: day 7 gives " 7".
QString Dia(TDateTime f) { return CompletarIzq(QString::number(GetDayInt(f)), 2, QLatin1Char(' ')); }

} // namespace

void CargarVarsCheque(const TRCheque& Ch)
{
    ResetVarFormulario();
    Set("ChqNroInterno", Ch.NroInterno.str());
    // FechaEgreso gives the issue date and FechaDeposito the payment date.
    Set("ChqDiaEmision", Dia(Ch.FechaEgreso));
    Set("ChqMesLetrasEmision", GetNombreMes(Ch.FechaEgreso));
    Set("ChqAnoEmision", QString::number(GetYearInt(Ch.FechaEgreso)));
    Set("ChqDiaPago", Dia(Ch.FechaDeposito));
    Set("ChqMesLetrasPago", GetNombreMes(Ch.FechaDeposito));
    Set("ChqAnoPago", QString::number(GetYearInt(Ch.FechaDeposito)));
    Set("ChqPagueseA", Ch.EntregadoA.str());
    Set("ChqImporte", Ch.Importe);
    QString l1, l2;
    NumeroEnLetras(Ch.Importe, l1, l2);
    Set("ChqImporteLetras", l1);
}

void ImprimirCheque(qint64 IdChq, const TPreguntasImpresion& P)
{
    if (IdChq == 0)
        return;
    // Declared before the early returns below, so that TerminarImpresion runs however the function
    // is left from here on.
    struct Fin {
        ~Fin() { TerminarImpresion(); }
    } fin;
    CrearDtModComprobantesImpGral();
    TRCheque Ch;
    if (!GetRCheque(IdChq, Ch))
        return;
    // CargarVarsCheque resets again, so a variable set between here and there would be lost.
    ResetVarFormulario();
    if (!DeterminarTipoForm(false, false, Ch.IdPtoVta, kTipoCompChequePropio, 0, P))
        return;
    CargarVarsCheque(Ch);
    // Without VXWinReg the printer index is 0.
    const quint8 impresora = VXWinReg ? VXWinReg->WRegGetPrinterIndex(1) : 0;
    // The title names the cheque by its internal number.
    const QString titulo = QStringLiteral("Cheque ") + Ch.NroInterno.str();
    const TResultadoPantalla r =
        ImprimeFormulario(titulo, FormularioEnCurso().NomArch, QString(), true, false, false, 1, impresora);
    for (const TMensajePantalla& m : r.Mensajes)
        P.Aviso(m.Tipo, m.Texto);
}

} // namespace trv
