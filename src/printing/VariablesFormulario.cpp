/*
 * Keeps one table of form variables, AVarsFrm, in which each filled slot has a name, a kind, a
 * width, a justification and its current texts. The table is built once at start from short text
 * entries; after that only the values change. SetVarFormulario finds a slot by name, turns the
 * given value into text according to the slot's kind, pads it to the width and stores it;
 * GetVarFormulario hands out a copy of the slot. Values stay until they are overwritten or one of
 * the two reset functions empties them, so a new document needs a reset first. The table is a
 * plain global with no locking, so all users share the same values.
 */
#include "printing/VariablesFormulario.h"

#include "core/seam/AppError.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/Textos.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <stdexcept>

namespace trv {
namespace {

using C = TCategoriaVariable;

// One entry of the table: "Name T40L" (kind letter, width, justification
// letter); the name is everything before the last blank, so a name may end
// in a blank of its own ("ValorSegundaDivisa  I12R").
TVariableFormulario Variable(C categoria, const QString& entrada)
{
    // Traced with "NombreEmisor T40L": the last blank is at 12, so the name is "NombreEmisor" and
    // the form "T40L". With "ValorSegundaDivisa  I12R" the split falls on the second blank and the
    // first one stays in the name, so a search must include it too.
    const int blanco = entrada.lastIndexOf(QLatin1Char(' '));
    const QString nombre = entrada.left(blanco);
    const QString forma = entrada.mid(blanco + 1);
    TVariableFormulario v;
    v.Categoria = categoria;
    v.NombreVar = nombre;
    // tdNota has no letter here, so no entry of the table can get that kind. An unknown letter
    // throws, and since the table is built during static initialisation, a mistyped entry ends the
    // program at start instead of printing wrongly later.
    switch (forma.front().toLatin1()) {
    case 'T': v.TipoDato = TTipoDato::tdTexto; break;
    case 'I': v.TipoDato = TTipoDato::tdImporte; break;
    case 'F': v.TipoDato = TTipoDato::tdFecha; break;
    case 'H': v.TipoDato = TTipoDato::tdHora; break;
    case 'B': v.TipoDato = TTipoDato::tdCodBarras; break;
    case 'Q': v.TipoDato = TTipoDato::tdCodRQ; break;
    default: throw std::logic_error("form variable kind: " + entrada.toStdString());
    }
    // Takes what lies between the first and last letter: "T120L" has 5 characters, so 3 are read
    // from position 1, giving 120. The width is kept in 8 bits, so an entry must stay at or below
    // 255; 300 would wrap to 44. Text that is no number would give width 0.
    v.LargoFVar = quint8(forma.mid(1, forma.size() - 2).toInt());
    switch (forma.back().toLatin1()) {
    case 'L': v.Justificado = TAlignment::taLeftJustify; break;
    case 'R': v.Justificado = TAlignment::taRightJustify; break;
    case 'C': v.Justificado = TAlignment::taCenter; break;
    default: throw std::logic_error("form variable justification: " + entrada.toStdString());
    }
    return v;
}

// "Base1 T100L" .. "BaseN T100L".
QStringList Serie(const QString& base, int desde, int hasta, const QString& forma)
{
    // Both ends are included, so a series from 1 to 4 takes four slots. The count matters to
    // whoever places the group, since it decides which slots come after it.
    QStringList l;
    for (int n = desde; n <= hasta; ++n)
        l << base + QString::number(n) + QLatin1Char(' ') + forma;
    return l;
}

// Writes into the caller's table through a reference and owns nothing, so the table must outlive
// it.
class Tabla {
public:
    explicit Tabla(TAVariablesFormulario& t) : m_t(t) {}
    // Puts the entries in consecutive slots from `desde`.
    Tabla& Grupo(int desde, C categoria, const QStringList& entradas)
    {
        // Each entry replaces its whole slot, and nothing checks whether the slot is already
        // taken. Groups must therefore not overlap: where two share a slot, the later call wins.
        // The last slot written is desde + number of entries - 1, which must exist in the table.
        int slot = desde;
        for (const QString& e : entradas)
            m_t[slot++] = Variable(categoria, e);
        return *this;
    }

private:
    TAVariablesFormulario& m_t;
};

// Start slots are written out by hand, and the gaps between groups keep empty names. Within a
// group the position in the list fixes the slot, so inserting or removing an entry moves all those
// after it, which matters to code that indexes AVarsFrm directly. Append at the end of a group,
// and only where a gap follows.
void ConstruirTabla(TAVariablesFormulario& t)
{
    Tabla tabla(t);
    tabla.Grupo(1, C::Emisor,
                {"NombreEmisor T40L", "NombreFantasiaEmisor T40L", "DireccionEmisor T40L", "TelefonoEmisor T20L",
                 "LocalidadEmisor T80L", "CodPostalEmisor T10L", "DomicilioCompletoEmisor T120L", "FaxEmisor T20L",
                 "MailEmisor T30L", "WebEmisor T30L", "CuitEmisor T13L", "CondicionIVAEmisor T40L",
                 "NroIngBrutosEmisor T20L", "NroImpInternosEmisor T20L", "NroJubilacionEmisor T20L",
                 "LineaEspecialEmisor T100L", "FechaInicActividades F10L", "CBUEmisor T30L"});

    // This group has no room left: 20 entries, 4 notes and 24 more make 48, which fill slots 43 to
    // 90. One more entry would land in slot 91 and be overwritten by the first entry of the next
    // group.
    tabla.Grupo(43, C::Comprobante,
                QStringList{"FechaComprobante F10L",       "HoraComprobante H8L",         "FechaComprobanteDia T2L",
                            "FechaComprobanteMes T2L",     "FechaComprobanteAno T4L",     "FechaVtoComprobante F10L",
                            "Fecha2doVtoComprobante F10L", "Fecha3erVtoComprobante F10L", "NombreComprobante T30L",
                            "NroComprobante T20L",         "NroCompYNroPtoVta T30L",      "NombreYNroCompleto T40L",
                            "TipoComprobante T7L",         "ModeloComprobante T1L",       "ConceptoComprobante T100L",
                            "CodigoVendedor T10L",         "CodigoNombreVendedor T60L",   "NombreVendedor T60L",
                            "CondiciondePago1 T100L",      "CondiciondePago2 T100L"} +
                    Serie(QStringLiteral("NotaComprobante"), 1, 4, QStringLiteral("T100L")) +
                    QStringList{"NroRemito T100L",
                                "NroPresup T100L",
                                "NroPedido T100L",
                                "NroOrdenCompra T120L",
                                "NombreCopia T15L",
                                "NroHoja T20L",
                                "NroMesa T3L",
                                "NroCuota T3L",
                                "FechaEnLetras T50L",
                                "CAIE T50L",
                                "CAIEVto F10L",
                                "CodNroFEAFIP T40L",
                                "CodBarrasAFIP B60L",
                                "CodBarrasIdComp T40L",
                                "CodQRAFIP Q10L",
                                "IncoTerms T20L",
                                "DestinoComprobante T50L",
                                "Periodo T20L",
                                "FechaMaxEntrega F10L",
                                "UsuarioComprobante T20L",
                                "EstadoComprobante T20L",
                                "BultosDelComprobante T10L",
                                "LeyendaMonotributoLey27618 T120L",
                                "DepositoStock T120L"});

    // Its 36 entries fill slots 91 to 126, right up to the totals at 127. The category makes these
    // variables hold one value per printed line instead of a single one.
    tabla.Grupo(91, C::Renglon,
                {"CodigoArticuloRn T20L",
                 "CodigoExtArticuloRn T20L",
                 "CantidadRn I10R",
                 "PiezasRn I10R",
                 "PaquetesRn I10R",
                 "UnidadRn T12R",
                 "DescripcionRn T120L",
                 "ImpDescuentoRn I12R",
                 "PorcDescuentoRn I6R",
                 "ImporteUnitSinDescRn I13R",
                 "ImporteUnitRn I13R",
                 "ImporteUnitFinalRn I13R",
                 "ImporteUnitFinalSinDescRn I13R",
                 "PorcIVARn I12R",
                 "ImporteIVARn I13R",
                 "ImporteTotalRn I13R",
                 "ImporteTotalFinalRn I13R",
                 "CantEntregadaEnPedidoRn I8R",
                 "CantFaltaEnPedidoRn I8R",
                 "NroDespachoRn T20L",
                 "AduanaDelDespachoRn T20L",
                 "OrigenDespachoRn T20L",
                 "DespachoCompletoRn T80L",
                 "ConceptoRn T120L",
                 "CodBarrasArticuloRn B20L",
                 "CodArtProveedorRn T40L",
                 "MarcaArticuloRn T40L",
                 "ObservacionRn T80L",
                 "EstadoRn T20L",
                 "DatosVehiculoRn T120L",
                 "DatosLotesRn T80L",
                 "LoteRn T30L",
                 "PartidaRn T30L",
                 "PesoRn I8R",
                 "PaisRn T10L",
                 "UbicacionFisicaRn T20L"});

    // The parts add up to 18 + 3 + 13 + 9 + 3 + 3 = 49 entries, slots 127 to 175. The following
    // group starts at 182, so six slots are free.
    tabla.Grupo(127, C::Totales,
                QStringList{"SubtotalComprobante I20R", "Descuentos T20L", "ImpDescuento I12R",
                            "PrecioUnitSinDesc I12R", "SubtotalConDesc I20R", "ImporteIVATotal I20R",
                            "PorcentajeIVA1 I6R", "ImporteIVA1 I12R", "PorcentajeIVA2 I6R", "ImporteIVA2 I12R",
                            "PorcentajeIVA3 I6R", "ImporteIVA3 I12R", "GravadoIVA3 I12R", "PorcentajeIVA4 I6R",
                            "ImporteIVA4 I12R", "PorcentajeImpuesto I6R", "ImporteImpuesto I12R",
                            "TotalComprobante I20R"} +
                    Serie(QStringLiteral("TotalComprobanteVto"), 1, 3, QStringLiteral("I20R")) +
                    QStringList{"ImporteEnLetras1 T80L", "ImporteEnLetras2 T80L", "ValorMercaRemitida I12R",
                                "SubtotalGravado I20R", "SubtotalNoGravado I20R", "SubtotalSinImpuesto I20R",
                                "ImpIVAMonedaNacional I20R", "PorcRetIngresosBrutos I6R", "ValorRetIngresosBrutos I12R",
                                "ValorRetIngBrutosXUnidad I12R", "TotalPesoComprobante I12R",
                                "CantidadArticuloComp I12R", "CantidadPiezasComp I12R"} +
                    Serie(QStringLiteral("TotalPercepcion"), 1, 9, QStringLiteral("T100L")) +
                    Serie(QStringLiteral("PorcPercepcion"), 1, 3, QStringLiteral("I6R")) +
                    QStringList{"EfectivoRecibido I12L", "Vuelto I12L", "ImporteRecargoFijo I12L"});

    tabla.Grupo(182, C::Divisa,
                {"NombreSegundaDivisa T10L", "AbrevSegundaDivisa T3L", "ValorSegundaDivisa  I12R",
                 "TotalEquivSegundaDivisa I12R", "ValorMonedaFacturacion I12R", "NombreDivisaFacturacion T20L",
                 "AbrevDivisaFacturacion T3L", "NombreDivisaEmpresa T20L", "AbrevDivisaEmpresa T3L"});

    tabla.Grupo(198, C::Cliente,
                {"CodigoCliente T10L",
                 "NombreCliente T120L",
                 "NombreFantasiaCliente T120L",
                 "CodYNomCliente T70L",
                 "DireccionCliente T80L",
                 "LocalidadCliente T80L",
                 "ProvinciaCliente T20L",
                 "LocalidadProvinciaCliente T120L",
                 "DomicilioCompletoCliente T120L",
                 "TelefonoCliente T20L",
                 "FaxCliente T20L",
                 "CodPostalCliente T10L",
                 "NroCUITCliente T20L",
                 "CondIVACliente T40L",
                 "CodCondIVACliente T1L",
                 "CondIVACliCFinalX T1L",
                 "CondIVACliRespInscX T1L",
                 "CondIVACliMonoX T1L",
                 "CondIVACliExentoX T1L",
                 "CodProveedorCliente T30L",
                 "ContactoCliente T30L",
                 "EMailCliente T40L",
                 "WebCliente T40L",
                 "SaldoCtaCteCliente I12R",
                 "SaldoCtaCteClienteAlImprimir I12R",
                 "LeyendaSaldoCtaCteCliente T80R",
                 "ObservacionesCliente T80L",
                 "CoberturaMedicaCliente T40L",
                 "CoberturaMedicaNroAfiliadoCliente T40L",
                 "RubroCliente T20L",
                 "HorarioCliente T20L"});

    // LugarDeEntregaProvPais takes two slots, 259 and 260. A search by name stops at 259. The
    // second entry still counts for the positions: without it, the five entries after it would
    // each move down one slot.
    tabla.Grupo(243, C::Transporte,
                {"ExpresoCliente T80L",
                 "CodigoTransporte T10L",
                 "NombreTransporte T80L",
                 "DirecionTransporte T60L",
                 "LocalidaTransporte T20L",
                 "ProvinciaTransporte T20L",
                 "TelefonoTransporte T20L",
                 "CodPostalTransporte T10L",
                 "NroCUITTransporte T13L",
                 "CondIVATransporte T1L",
                 "LugarDeEntrega T200L",
                 "LugarDeEntregaCodigo T60L",
                 "LugarDeEntregaDescripcion T60L",
                 "LugarDeEntregaDireccion T200L",
                 "LugarDeEntregaLocProv T120L",
                 "LugarDeEntregaPais T40L",
                 "LugarDeEntregaProvPais T120L",
                 "LugarDeEntregaProvPais T120L",
                 "LugarDeEntregaCodPostal T20L",
                 "LugarDeEntregaTelefono T20L",
                 "LugarDeEntregaProvCodPostal T120L",
                 "LugarDeEntregaHorario T60L",
                 "LugarDeEntregaObservaciones T200L"});

    // WebCliente also exists among the client variables, in slot 220. A search by name finds that
    // one, not slot 284 of this group.
    tabla.Grupo(269, C::Cartas,
                {"CodigoClienteCarta T10R", "NombreClienteCarta T40L", "DireccionClienteCarta T40L",
                 "LocalidadClienteCarta T20L", "ProvinciaClienteCarta T20L", "TelefonoClienteCarta T20L",
                 "FaxClienteCarta T20L", "CodPostalClienteCarta T10L", "NroCUITClienteCarta T20L",
                 "CondIVAClienteCarta T20L", "CodCondIVAClienteCarta T1L", "ExpresoClienteCarta T40L",
                 "CodProveedorClienteCarta T10L", "ContactoClienteCarta T30L", "EMailClienteCarta T40L",
                 "WebCliente T40L", "FechaCarta F10L", "FechaEnLetrasCarta T50L"});

    tabla.Grupo(296, C::TarjetaCredito,
                {"NombreTitularTCredito T40L", "TCredito T40L", "NombreTCredito T45L", "NroTCredito T20L",
                 "NroCuponTCredito T20L", "DivisaCuponTCredito T10L"});

    tabla.Grupo(306, C::Sueldos,
                {"NombreEmpresaSueldos T30L",
                 "CajaJubilacionesSueldos T20L",
                 "NroInscripcionSueldos T20L",
                 "NroCuitEmpresaSueldos T15L",
                 "DireccionEmpresaSueldos T30L",
                 "LocalidadEmpresaSueldos T20L",
                 "ProvinciaEmpresaSueldos T20L",
                 "BancoEmpresaSueldos T20L",
                 "NroReciboSueldos T20L",
                 "NombreEmpleadoSueldos T40L",
                 "DocumentoEmpleadoSueldos T15L",
                 "NroCuitEmpleadoSueldos T15L",
                 "SeccionEmpleadoSueldos T10L",
                 "CategoriaEmpleadoSueldos T15L",
                 "NroLegajoEmpleadoSueldos T10L",
                 "EstadoCivilEmpleadoSueldos T10L",
                 "AntiguedadRecEmpleadoSueldos T10R",
                 "TareaDesemEmpleadoSueldos T20L",
                 "RemuneracionBasicaSueldos I12R",
                 "FechaIngresoEmpleadoSueldos F10L",
                 "BancoDepositoEmpleadoSueldos T20L",
                 "PeriodoDepositadoEmpleadoSueldos T15L",
                 "FechaDepositoEmpleadoSueldos F10L",
                 "PeriodoAbonadoEmpleadoSueldos T15L",
                 "LugarFechaPagoEmpleadoSueldos T40L",
                 "HABCAPSueldos I12R",
                 "ASAPSueldos I12R",
                 "SinDescuentoSueldos I12R",
                 "TotalDescuentosSueldos I12R",
                 "TtlAsigFam+TtlHabSinDescSueldos I12R",
                 "TotalRemuneracionesSueldos I12R",
                 "TotalAPagarSueldos I12R"});

    tabla.Grupo(356, C::RenglonSueldos,
                {"DescuentosRenglonRnS I12R", "RenumeracionRenglonRnS I12R", "ValorUnitarioRnS I12R",
                 "UnidadesConceptoRnS T5L", "CodigoConceptoRnS T10L", "DescripcionConceptoRnS T30L"});

    // These twenty hold a single value each, unlike the A, B and C series below, whose categories
    // keep one value per line. The four groups follow one another without a gap, from slot 377 to
    // 426.
    tabla.Grupo(377, C::ValoresGenericos, Serie(QStringLiteral("ValorGen"), 1, 20, QStringLiteral("T140L")));
    tabla.Grupo(397, C::RenglonesValoresGenericosA,
                Serie(QStringLiteral("RValorGenA"), 1, 10, QStringLiteral("T100L")));
    tabla.Grupo(407, C::RenglonesValoresGenericosB,
                Serie(QStringLiteral("RValorGenB"), 1, 10, QStringLiteral("T100L")));
    tabla.Grupo(417, C::RenglonesValoresGenericosC,
                Serie(QStringLiteral("RValorGenC"), 1, 10, QStringLiteral("T100L")));

    tabla.Grupo(432, C::ChequePropio,
                {"ChqNroInterno T10L", "ChqDiaEmision T2L", "ChqMesLetrasEmision T20L", "ChqAnoEmision T4L",
                 "ChqDiaPago T2L", "ChqMesLetrasPago T20L", "ChqAnoPago T4L", "ChqPagueseA T80L", "ChqImporte I12R",
                 "ChqImporteLetras T80L"});

    // Company labels: 1 and 2 from slot 446, slot 470 left empty, 3 to 24 from 471.
    const auto etiquetaEmpresa = [](int n) {
        // Twelve entries per label, so label n from 3 on starts at slot 471 + 12 * (n - 3): label
        // 4 at 483, label 24 at 723. Changing the number of entries here shifts every later label.
        const QString s = QString::number(n);
        return QStringList{"EtiCodigoCliente" + s + " T10R",    "EtiNombreCliente" + s + " T40L",
                           "EtiDireccionCliente" + s + " T40L", "EtiLocalidadProvinciaCliente" + s + " T120L",
                           "EtiCodPostalCliente" + s + " T10L", "EtiTelefonoCliente" + s + " T20L",
                           "EtiFaxCliente" + s + " T20L",       "EtiNroCUITCliente" + s + " T20L",
                           "EtiCondIVACliente" + s + " T20L",   "EtiExpresoCliente" + s + " T40L",
                           "EtiContactoCliente" + s + " T30L",  "EtiEMailCliente" + s + " T40L"};
    };
    QStringList empresas12;
    for (int n = 1; n <= 2; ++n)
        empresas12 += etiquetaEmpresa(n);
    QStringList empresas3a24;
    for (int n = 3; n <= 24; ++n)
        empresas3a24 += etiquetaEmpresa(n);
    // Two labels of 12 entries fill 446 to 469, so slot 470 stays nameless. The other 22 labels
    // take 264 slots, 471 to 734, and end before the article labels at 737.
    tabla.Grupo(446, C::EtiquetasEmpresas, empresas12);
    tabla.Grupo(471, C::EtiquetasEmpresas, empresas3a24);

    QStringList articulos;
    // Each article takes 6 + 6 + 3 = 15 slots, so article n starts at 737 + 15 * (n - 1): article
    // 2 at 752. Nineteen articles end at slot 1021, and the table must be at least that long.
    for (int n = 1; n <= 19; ++n) {
        const QString s = QLatin1Char('_') + QString::number(n);
        articulos << "EtiArtCodigoArticulo" + s + " T20L"
                  << "EtiArtCodExtArticulo" + s + " T20L"
                  << "EtiArtCodBarrasArticulo" + s + " T20L"
                  << "EtiArtPaquetes" + s + " I12R"
                  << "EtiArtUnidad" + s + " I12R"
                  << "EtiArtDescripcion" + s + " T80L";
        // The price number comes before the article number, as in "EtiArtPrecioVenta3_2" for the
        // third price of article 2. The underscore keeps the two numbers apart.
        for (int p = 1; p <= 6; ++p)
            articulos << "EtiArtPrecioVenta" + QString::number(p) + s + " I12R";
        articulos << "EtiArtPeso" + s + " I12R"
                  << "EtiArtMarcaArticulo" + s + " T20L"
                  << "EtiArtRubroNomArticulo" + s + " T20L";
    }
    tabla.Grupo(737, C::EtiquetasArticulos, articulos);
}

// The value as the text of a variant: numbers with the locale's decimal
// separator and at most 15 significant digits, dates and times by the
// locale's short formats, truth values "True" and "False".
QString TextoDeValor(const QVariant& v)
{
    // A null value prints as nothing in a text variable. The amount conversion does not share this
    // leniency: there a null is an error.
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return DecimalNumber::FromDouble(v.toDouble()).plain(DecimalSeparator());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A date put into a text variable follows the locale's own order and length, while the same
    // date in a date variable goes through TextoFecha and comes out as day, month and four-digit
    // year.
    case QMetaType::QDate: return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return QLocale().toString(v.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QTime: return QLocale().toString(v.toTime(), QLocale::ShortFormat);
    default: return v.toString();
    }
}

[[noreturn]] void ValorInvalido(const QString& variable, const QVariant& v, const char* queSeEspera)
{
    // All three texts go into one arg call, which replaces the markers in a single pass; a value
    // that itself contains "%2" is therefore shown as it is. Being marked noreturn lets the
    // converters end with this call and no return value.
    throw AppError(QStringLiteral("El valor '%1' de la variable de formulario %2 no es %3")
                       .arg(TextoDeValor(v), variable, QLatin1String(queSeEspera)));
}

bool EsNumerico(const QVariant& v)
{
    // Looks at the stored type, not at whether a conversion would work. Truth values and numeric
    // text can be converted to a number as well, but they must not pass here: a truth value is
    // refused as an amount, and text is read by the locale's rules.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

double Importe(const QString& variable, const QVariant& v)
{
    // Infinite and not-a-number values fall through to the error, as do null and every type that
    // is neither number nor text.
    if (EsNumerico(v) && !v.isNull()) {
        const double d = v.toDouble();
        if (std::isfinite(d))
            return d;
    } else if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is read with the default locale: where the comma is the decimal separator, "
        // 1234,50 " gives 1234.5. Empty text fails the conversion and raises the error; it does
        // not count as zero.
        const double d = QLocale().toDouble(v.toString().trimmed(), &ok);
        if (ok && std::isfinite(d))
            return d;
    }
    ValorInvalido(variable, v, "un importe");
}

// A date or time value as a day count (0 = no date).
TDateTime FechaHora(const QString& variable, const QVariant& v, bool soloHora)
{
    // Missing input is no error for dates and times: null and blank text both give 0. The flag
    // soloHora only steers how text is read and how the error is worded.
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QDate: return ToTDateTime(v.toDate());
    case QMetaType::QDateTime: return ToTDateTime(v.toDateTime());
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        // The time of day becomes a fraction of a day: 06:00 is 21600000 ms, divided by 86400000
        // gives 0.25. Midnight gives 0, the same as an invalid time.
        return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0;
    }
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        const QLocale loc;
        if (soloHora) {
            QTime t = loc.toTime(s, QLocale::LongFormat);
            if (!t.isValid())
                t = loc.toTime(s, QLocale::ShortFormat);
            if (t.isValid())
                return t.msecsSinceStartOfDay() / 86400000.0;
        } else {
            // Day first is tried before the locale's format, so "03/04/2024" is 3 April even where
            // the short format puts the month first. Swapping the two attempts would change the
            // meaning of such dates without any error.
            QDate d = loc.toDate(s, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = loc.toDate(s, QLocale::ShortFormat);
            if (d.isValid())
                return ToTDateTime(d);
        }
        break;
    }
    default:
        // A number is taken to be a day count already and passes unchanged. Other types, such as
        // truth values, end in the error below.
        if (EsNumerico(v)) {
            const double d = v.toDouble();
            if (std::isfinite(d))
                return d;
        }
        break;
    }
    ValorInvalido(variable, v, soloHora ? "una hora" : "una fecha");
}

// The date separator of the locale's short date format.
QChar SeparadorFecha()
{
    const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    // Text between single quotes in a format is literal, so its characters must not be taken for
    // the separator. The first unquoted character that is neither letter nor space wins:
    // "dd.MM.yy" gives a point. A format without one gives the slash.
    bool comillas = false;
    for (QChar c : formato) {
        if (c == QLatin1Char('\''))
            comillas = !comillas;
        else if (!comillas && !c.isLetter() && !c.isSpace())
            return c;
    }
    return QLatin1Char('/');
}

QString TextoFecha(TDateTime f)
{
    if (FechaVacia(f))
        return QString();
    // Only the separator comes from the locale; order and padding are fixed. With a slash, 5 March
    // 2024 becomes "05/03/2024", ten characters, which is the width of the date entries in the
    // table.
    const QChar sep = SeparadorFecha();
    const QString dd = QStringLiteral("%1").arg(GetDayInt(f), 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(GetMonthInt(f), 2, 10, QLatin1Char('0'));
    const QString yyyy = QStringLiteral("%1").arg(GetYearInt(f), 4, 10, QLatin1Char('0'));
    return dd + sep + mm + sep + yyyy;
}

} // namespace

// Filled in place at start: the table is too large for a copy on the stack.
TAVariablesFormulario AVarsFrm;
namespace {
// The comma expression runs the construction for its effect and yields true merely to have
// something to initialise. It must stay below AVarsFrm in the same file, since that order
// guarantees the table exists before it is filled. Static initialisers in other files may run
// earlier and find it still without names.
[[maybe_unused]] const bool kTablaConstruida = (ConstruirTabla(AVarsFrm), true);
}

bool EsCategoriaPorRenglon(TCategoriaVariable categoria)
{
    // Decides how ValorVar is indexed: by line number for these categories, in position 1 for the
    // rest. Storing and line reset both rely on this answer, so a new per-line category has to be
    // added here.
    switch (categoria) {
    case C::Renglon:
    case C::RenglonSueldos:
    case C::RenglonesValoresGenericosA:
    case C::RenglonesValoresGenericosB:
    case C::RenglonesValoresGenericosC: return true;
    default: return false;
    }
}

int SlotVarFormulario(const QString& nombre, Qt::CaseSensitivity cs)
{
    if (nombre.isEmpty())
        return 0; // the name of the empty slots, which are no variables
    // Slot 0 is left out, which frees 0 to mean "not found". The search goes upwards and stops at
    // the first match, so of two slots with the same name the lower one is used for reading and
    // writing alike.
    for (int i = 1; i <= kCantVariablesFrm; ++i)
        if (AVarsFrm[i].NombreVar.compare(nombre, cs) == 0)
            return i;
    return 0;
}

bool GetVarFormulario(const QString& VarABuscar, TVariableFormulario& VarFrmTmp)
{
    // The output is reset first, so after a failed search the caller holds an empty variable and
    // not the result of an earlier call.
    VarFrmTmp = TVariableFormulario();
    const int slot = SlotVarFormulario(VarABuscar, Qt::CaseSensitive);
    if (slot == 0)
        return false;
    // A copy with the values of all lines; later calls to SetVarFormulario do not reach it. Names
    // must match in upper and lower case here, whereas storing ignores case.
    VarFrmTmp = AVarsFrm[slot];
    return true;
}

bool SetVarFormulario(const QString& VarACargar, int NroRenglon, const QVariant& Valor, quint8 CantDecimales)
{
    const int slot = SlotVarFormulario(VarACargar, Qt::CaseInsensitive);
    if (slot == 0)
        return false;
    TVariableFormulario& var = AVarsFrm[slot];
    const bool porRenglon = EsCategoriaPorRenglon(var.Categoria);
    // An unknown name or a line out of range returns false before the value is looked at, so a bad
    // value raises no error in those cases. For variables that are not per line NroRenglon is
    // ignored and any number is accepted.
    if (porRenglon && (NroRenglon < 1 || NroRenglon > kCantRenglonesVarFrm))
        return false;

    QString texto;
    // A value that does not fit its kind throws from the converters. Nothing has been stored by
    // then, so the variable keeps its previous text.
    switch (var.TipoDato) {
    case TTipoDato::tdTexto:
    case TTipoDato::tdNota:
    case TTipoDato::tdCodBarras:
    case TTipoDato::tdCodRQ: texto = TextoDeValor(Valor); break;
    case TTipoDato::tdImporte:
        // The display format and the adjustment of the amount use the same CantDecimales, so they
        // must be changed together. The other kinds ignore that parameter.
        texto = FormatFloat(SetDisplayFormatXCantDecimales(CantDecimales),
                            TruncadoTest(Importe(var.NombreVar, Valor), CantDecimales));
        break;
    case TTipoDato::tdFecha: texto = TextoFecha(FechaHora(var.NombreVar, Valor, false)); break;
    case TTipoDato::tdHora: texto = HoraMinutoSegundoStr(true, FechaHora(var.NombreVar, Valor, true)); break;
    }

    // QR content is stored without padding, since added blanks would become part of the encoded
    // data; its width in the table has no effect here. Bar codes are padded like text. Centred
    // values also stay unpadded, though no entry of the table uses that letter.
    if (var.TipoDato != TTipoDato::tdCodRQ) {
        switch (var.Justificado) {
        case TAlignment::taLeftJustify: texto = CompletarDer(texto, var.LargoFVar, QLatin1Char(' ')); break;
        case TAlignment::taRightJustify: texto = CompletarIzq(texto, var.LargoFVar, QLatin1Char(' ')); break;
        case TAlignment::taCenter: break;
        }
    }
    var.ValorVar[porRenglon ? NroRenglon : 1] = texto;
    return true;
}

void ResetVarFormulario()
{
    // The references are essential: a loop over copies would leave the table as it was. Only the
    // texts are emptied; names, kinds and widths are built just once and must survive.
    for (TVariableFormulario& v : AVarsFrm)
        for (QString& valor : v.ValorVar)
            valor.clear();
}

void ResetVarRenglonFormulario(int NroRenglon)
{
    if (NroRenglon < 1 || NroRenglon > kCantRenglonesVarFrm)
        return;
    for (TVariableFormulario& v : AVarsFrm)
        if (EsCategoriaPorRenglon(v.Categoria))
            v.ValorVar[NroRenglon].clear();
}

} // namespace trv
