#pragma once
// The withholdings tab of a collection or payment being composed, without
// its window: the rows of the five withholding tables of the composition,
// the payment's proposal written into them, what each change of the tax
// figures, the credit notes or the point of sale sets off, the income-tax
// sub-tab's texts and the questions of New, Delete and the exemption
// certificate, asked through the caller's questions (TPreguntasPantalla).
//
// The tables are the composition's temporary tables (CobroConfRetIva,
// CobroConfRetGan, CobroConfRetIB, CobroConfRetSUSS, CobroConfRetOtraRet),
// which must exist on the connection.
#include "treasury/RetencionesPagos.h"

namespace trv {

enum class TTablaRetencion { IVA, Ganancias, IIBB, SUSS, Otra };

// The temporary table of a list.
QString NombreTablaRetencion(TTablaRetencion t);
// The rows of a table, in the order they were written.
QList<TRRetencionPago> LeerRetenciones(TTablaRetencion t);
// Replaces the rows of a table.
void GuardarRetenciones(TTablaRetencion t, const QList<TRRetencionPago>& filas);

// The texts of the income-tax sub-tab for the concept of the list.
struct TTextosRG830 {
    QString NoSujeto;        // beside "Importe no sujeto a retención :"
    QString Tasa;            // beside "Tasa :"
    QString LabelPagoActual; // the caption of the current payment's field
    bool PagoActualEditable = false;
    QString LabelBaseMes;     // "Total base Imponible del mes 9 :"
    QString LabelRetenidoMes; // "Total retenido del mes 9 :"
};
TTextosRG830 TextosRG830(const TRConceptoRG830& c, bool EsInscripto, TDateTime FechaImputacion);

class TRetencionesConformacion {
public:
    // Both must outlive the engine.
    TRetencionesConformacion(TConsultasRetenciones& consultas, const TPreguntasPantalla& preguntas);

    TRetencionesPagos R;

    // Proposes the payment's withholdings into the tables; the other
    // withholdings stay. A refusal that stops the payment (an out-of-date
    // registry) raises ErrorAlUsuario and leaves the tables as they were.
    void Proponer();

    // The tax figures: at opening, after the other taxes or the VAT were
    // typed, after the VAT dialog; each proposes again.
    void AlAbrir();
    void CambioOtrosTributos(double ImporteOT);
    void CambioIVA(double ImporteIVA);
    void TrasDialogoIVA();
    // After a credit note row was posted: the credit notes of the
    // composition (CobroConfNotasCredito) correct the figures.
    void TrasNotaCredito();
    // Another point of sale, or a click on the letter-M box.
    void CambioPuntoDeVenta(qint32 IdPtoVta);
    void CambioFacturaM(bool FacturaM);

    // The withholdings total and the number of rows of the five tables.
    double TotalRetenciones() const;
    int CantidadRetenciones() const;

    // New on the income-tax sub-tab of a payment: with exactly one row that
    // row is edited (false, nothing added); a monotributo supplier is asked
    // first; otherwise a row is added and computed. True when added.
    bool NuevaGananciasPago();
    // New on the social-security sub-tab of a payment; false for a
    // monotributo supplier (told so), otherwise a row is added and computed.
    bool NuevaSUSSPago();
    // "Presenta certificado de exención": true when the current income-tax
    // row (index) was deleted.
    bool PresentaCertificadoExencion(int fila);
    // Delete on a sub-tab, after its question.
    bool EliminarRetencion(TTablaRetencion t, int fila);
    // Leaving the rate of an "Otra Retención" row.
    void SalirPorcOtraRetencion(int fila, double Porc);

    // New on the gross-income sub-tab: the row of the City of Buenos Aires,
    // computed (of a payment) and saved. A row its calculation does not
    // withhold is not added (false, Mensaje says why).
    bool NuevaIIBB(QString* Mensaje = nullptr);
    // The calculations of a row of a table, by its button or on leaving its
    // rate: the row is saved with the result. A gross-income row that is
    // not withheld is left as it was (false, Mensaje says why); a
    // social-security row keeps amount 0 (false, Mensaje says why).
    bool CalcularIIBB(int fila, QString& Mensaje);
    bool CalcularSUSS(int fila, const TRConceptoSUSS* concepto, QString& Mensaje);
    // The income tax of a row with the current payment without taxes.
    TResultadoRG830 CalcularGanancias(int fila, double PagoActualSinImp);
    // The box "Es Inscripto en Ganancias RG830": the row's amount goes back
    // to 0 until it is computed again.
    void CambioInscripto(int fila, bool EsInscripto);

private:
    const TPreguntasPantalla& m_preguntas;
    void ProponerYGuardar();
};

} // namespace trv
