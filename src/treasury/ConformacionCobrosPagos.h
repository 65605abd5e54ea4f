#pragma once
// One collection, payment, bank deposit or cheque sale being composed with
// one entity, without its window: the settled vouchers and the amount, the
// concept and the proportional VAT, the means kept in the composition's
// temporary tables, the totals, the remaining amount and whether the
// operation may be finished, and the entries that fill the composition
// without typing (the window's tabs and later callers use them alike).
//
// The withholdings of a payment are proposed by the withholding engine and
// the operation is saved by the save sequence; both are reached through the
// interfaces below, which the caller sets.
#include "core/reports/ResultadoPantalla.h"
#include "core/data/Divisas.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/RetencionesConformacion.h"
#include "treasury/TCheques.h"
#include "treasury/TCaja.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/TComprobantes.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace trv {

class TConformacionCobrosPagos;
class TOperacionEnCurso;

// The composition's lists of cash, transfers and credit notes, as the window
// names them (the withholdings have their own, TTablaRetencion).
enum class TListaConformacion { Efectivo, Transferencias, NotasCredito, Cheques, Tarjetas };

// Proposes a payment's withholdings into the composition's withholding
// tables. False: the payment must not go on (the window is not shown); a
// refusal the user is told (ErrorAlUsuario) is raised and stops it alike.
class TProponenteRetenciones {
public:
    virtual ~TProponenteRetenciones() = default;
    virtual bool Proponer(TConformacionCobrosPagos& conf) = 0;
};

// The imputation window: imputes an amount to the entity's unpaid vouchers
// (in automatic mode without asking); 1 accepted, 2 cancelled, 3 back. The
// array and the amount come back changed.
using TImputarComprobantesImpagos =
    std::function<quint8(TOperCobranza TOper, bool ModoAutomatico, TDateTime FechaImputacion, char CodDivisa,
                         TAComprobantesImpagos& CImpagos, double& ImporteAImputar, const TREmpresa& E)>;

// One cheque row of the composition.
struct TRChequeConformacion {
    qint32 IdCheque = 0;
    TDateTime FechaDeposito = 0;
    qint32 IdEntidadBancaria = 0;
    qint32 IdBanco = 0;
    QString CodigoBanco;
    QString NroInterno;
    QString NroCheque;
    char CodDivisa = 'P';
    double CotDivisa = 0;
    double Importe = 0;
    quint8 Clase = 1;
    bool EsPropio = false;
    QString FirmanteCuit;
    QString FirmanteNombre;
    qint32 IdChequera = 0;
    bool EsNoALaOrden = false;
    bool EsElectronico = false;
    // The scanned sides of a received cheque (stored with the cheque).
    QByteArray ImagenFrente;
    QByteArray ImagenDorso;
};

// One card coupon of the composition. In a collection the card is a brand
// (Id_Tarjeta of Tarjetas) and the issuer a bank institution; in a payment
// the card is one of the company's own cards (an entity of class 'J').
struct TRCuponTarjetaConformacion {
    TDateTime Fecha = 0;
    bool Debito = false; // stored with class 1
    qint32 IdTarjeta = 0;
    QString CodigoTarjeta;
    qint32 IdBancoEmisor = 0;
    QString CodigoBancoEmisor;
    QString NroTarjeta;
    TDateTime FechaVence = 0;
    QString CodAutorizacion;
    quint8 Cuotas = 1;
    double Importe = 0;
    QString TitularNombre;
    quint8 TitularTipoDoc = 0;
    QString TitularNroDoc;
    QString NroCupon;
};

// A card of the company (entity of class 'J') a payment's coupon is paid
// with, or a card brand of a collection.
struct TTarjetaConformacion {
    qint32 Id = 0;
    QString Codigo;
    QString Texto; // "code - name"
};

// A grid of the composition as the window shows it: the columns' captions
// and the rows' values as read (amounts as numbers).
struct TGrillaConformacion {
    QStringList Columnas;
    QList<QVariantList> Filas;
};

// A bank of the active company a transfer may go to.
struct TBancoPropio {
    qint32 IdEmpresa = 0;
    QString Codigo;
    QString Texto; // "code - name"
};

// The amounts of a row from the typed amount (AplicaImporte): nothing for
// 0 or a row not being edited; the amount in the row's currency is the
// typed amount, and so is the amount in the operation currency when the
// row is in that currency; otherwise a row in the default currency is
// divided by its rate and a row in any other currency multiplied by it.
// False when nothing was set.
bool AplicaImporte(double Importe, bool EnEdicion, char CodDivisaFila, double CotDivisa, char DivisaOperacion,
                   char DivisaDefault, double& ImporteDiv, double& ImporteOperacion);

// The remaining amount: the amount to impute and the composed total, each
// truncated to cents, subtracted in cents.
double RestanTruncado(double ImpAImputar, double TotalPantalla);

// A row of the cash table: the currency, its rate, the amount in it and in
// the operation's currency.
struct TFilaEfectivo {
    char CodDivisa = 0;
    double CotDivisa = 0;
    double ImporteDiv = 0;
    double Importe = 0;
};

class TConformacionCobrosPagos {
public:
    TOperCobranza TOper = TOperCobranza::TOCCobro;
    TOrigenImputacion OrigenImputacion = TOrigenImputacion::TOIFacturador;
    // Confirmed with the composition window's OK. The automatic receipts of
    // a sale are saved without it, and only a confirmed collection has its
    // banked part invoiced under "EsQXR".
    bool ConfirmadaEnVentana = false;
    TAComprobantesImpagos CImpagos;
    TREmpresa E;
    double ImpAImputar = 0;
    double TotalOTFacturas = 0;
    double TotSaldoCtaCte = 0;
    double TotEfectivo = 0;
    double TotTrfBco = 0;
    double TotCheques = 0;
    double TotTarjetas = 0;
    double TotRet = 0;
    double TotNCs = 0;
    double TotalPantalla = 0;
    double TotalTotal = 0;
    double CtaCteSaldoActual = 0;
    double CtaCteSaldoNuevo = 0;
    double SaldoNoImputado = 0;
    char DivisaOperacion = 0;
    QString Nota;
    qint32 IdPtoVtaConformacion = 0;
    QString IdsCompsIN;
    TARCompIVA ACIVA;
    // The VAT totals of the operation (the window's VAT totals row): the
    // save takes the voucher's net, VAT and other taxes from it, and the
    // income-tax certificates their rate.
    TRTotalesTributos VTTOT;
    // The operation of the journal the save runs as (set by the save for its
    // steps, which record into it; none outside a save).
    TOperacionEnCurso* Operacion = nullptr;
    // The temporary tables the composition made and reads: all ten for the
    // window, only those it fills for an automatic entry. A table outside
    // the list is empty to the composition and never read: under its name
    // may stand an earlier composition's rows or a permanent table.
    QStringList Tablas = TablasTemporalesConformacion();
    bool UsaTabla(const QString& tabla) const { return Tablas.contains(tabla); }
    // The tables of Tablas holding rows, when the composition knows it (an
    // automatic entry made its table with its row); otherwise read.
    std::optional<QStringList> TablasConFilas;
    // The cash row of an automatic entry, as its table holds it (with
    // TablasConFilas).
    std::optional<TFilaEfectivo> EfectivoAuto;
    // An automatic entry, composed and saved at once without a window: what
    // the composition read (the currency's row, the general point of sale)
    // stands for its save.
    bool Automatica = false;
    // Read by PreparaFrm: the operation currency's row (valid when it
    // exists) and the general point of sale before the branch's rules.
    TRDivisa DivisaOperacionRegistro;
    bool DivisaOperacionExiste = false;
    qint32 IdPtoVtaGral = 0;
    // Read by PreparaFrm with the rest: the entity's balance in every
    // currency and the branch's receipt rules, which the save of an
    // automatic entry takes from here.
    double SaldoCtaCteEmpresa = 0;
    TReglasRecibo ReglasRecibo;
    // Read by PreparaFrm with the rest: the abbreviated name of each type
    // of the vouchers to impute, for their concept.
    QHash<quint16, QString> NombresAbrevTipos;
    // Cash category of the operation for every cash row of a save: 'J' for
    // a collection, 'E' for a payment, none for a deposit or cheque sale.
    char CajaRubrosIntCodOper() const
    {
        return TOper == TOperCobranza::TOCCobro ? 'J' : TOper == TOperCobranza::TOCPago ? 'E' : char(0);
    }
    // The cash user chosen in the window; the voucher is saved in his name.
    // The active user unless another is chosen.
    qint32 IdUsuarioCaja = 0;
    // The letter-M box of a payment (the payment is made of class "M"
    // vouchers) and whether the window shows it.
    bool FacturaM = false;
    bool FacturaMVisible = false;
    // The caption of the button "IVA" of the "Tributos" group.
    QString CaptionBotonIVA;

    // Shown by the window.
    QString Concepto;
    QString Titulo;
    QString LabelImporte; // "Total a Imputar $ :"
    double CotizacionOperacion = 0;
    TDateTime FechaImputacion = 0;
    double Restan = 0;
    bool TerminarHabilitado = false;
    QString MensajeEstado; // the status bar's text after the totals
    // What the save could not do once it stood (a certificate not printed
    // or not mailed): told with the save's result.
    QStringList AvisosGuardado;
    // Rows of the totals panel's tabs.
    int CantCheques = 0;
    int CantTransferencias = 0;
    int CantTarjetas = 0;
    int CantRetenciones = 0;

    // Without a proponent a payment proposes nothing.
    TProponenteRetenciones* Retenciones = nullptr;
    // What the withholdings ask and tell on the way (a monotributo supplier,
    // one who is not a supplier, an exemption, a deletion): the window sets
    // the user's. Left empty, every question counts as No and nothing is
    // told.
    TPreguntasPantalla Preguntas;

    // Opens the composition of an operation: stores it, prepares with the
    // date (0: the server's), builds the concept, creates the temporary
    // tables, proposes the withholdings of a payment and computes the
    // totals. False when the proposal stops the payment (its refusal, raised,
    // stops it too). CodDivisa 0 takes the entity's currency.
    bool Abrir(TOperCobranza oper, TOrigenImputacion origen, const TAComprobantesImpagos& impagos, TDateTime fecha,
               const TREmpresa& emp, char codDivisa, double importe);

    // The preparation by kind of operation (caption, labels, totals at 0,
    // the date, the currency and its rate, the entity's balance, the point
    // of sale).
    void PreparaFrm(TDateTime fecha);
    // The concept, IdsCompsIN, SaldoNoImputado, TotalOTFacturas and the
    // proportional VAT of the settled vouchers.
    void ArmaCptoYComprobantes();
    // Totals, remaining, new balance, counts and whether "Terminar" is
    // enabled. Drops empty cheque rows and twins first.
    void CalcularTotales();
    // The same for tables just made, empty: every sum and count 0, nothing
    // read.
    void CalcularTotalesTablasVacias();

    // The tax figures of the operation (VTTOT), for every kind: the VAT of
    // the settled vouchers in proportion and the net taxable base.
    void CalcularTributos();
    // The changes of the "Tributos" group, of the point of sale and of the
    // letter-M box: the figures follow, a payment's withholdings are
    // proposed again (manual changes to the proposed rows are lost) and the
    // totals recomputed. False when the proposal stops the payment; the
    // engine's refusal (an out-of-date registry) is raised as ErrorAlUsuario
    // with the withholding tables as they were.
    bool CambioOtrosTributos(double ImporteOT);
    bool CambioIVA(double ImporteIVA);
    bool TrasDialogoIVA();
    bool CambioPuntoDeVenta(qint32 IdPtoVta);
    bool CambioFacturaM(bool on);
    // The proposal of a payment's withholdings through the proponent; true
    // for the other kinds or without a proponent.
    bool ProponerRetenciones();
    // The engine's input from what the composition knows (the operation,
    // the entity, the amount, the VAT and other taxes of the settled
    // vouchers in proportion, the credit notes, the currency and its rate,
    // the point of sale, the imputation date and the letter-M box).
    TOperacionRetenciones OperacionRetenciones() const;
    // Runs `paso` on an engine over the composition's tables, answered by
    // the database and asking through Preguntas; the tax figures (VTTOT) go
    // in and come back changed.
    bool ConMotor(const std::function<bool(TRetencionesConformacion&)>& paso);
    // The points of sale of the active company: id and "number - name".
    static QList<QPair<qint32, QString>> PuntosDeVenta();
    // The currencies in use (code, name), the company's banks and the users
    // that work the cash (id, name), for the window's lists.
    static QList<QPair<QString, QString>> Monedas();
    static QList<TBancoPropio> BancosPropios();
    static QList<QPair<qint32, QString>> UsuariosCaja();
    // The provinces (id, name) by name, for the gross-income rows.
    static QList<QPair<qint32, QString>> Provincias();
    // The rows of the cash, transfer and credit-note tabs; the composition's
    // tables stay its own.
    TGrillaConformacion GrillaEfectivo() const;
    TGrillaConformacion GrillaTransferencias() const;
    TGrillaConformacion GrillaNotasCredito() const;

    // The withholdings tab. New on a sub-tab: a row of that kind with its
    // defaults (a payment's income tax, gross income and social security
    // computed by the engine); the index of the row to edit, -1 when none
    // (Mensaje, when given, says why a computed row was not added).
    int NuevaRetencion(TTablaRetencion t, QString* Mensaje = nullptr);
    // What the operator typed in a withholding row: number, base, rate and
    // amount (applied to the row's currency as any means). Totals follow.
    bool ModificarRetencion(TTablaRetencion t, int fila, const QString& nro, double base, double porc, double importe);

    // "Calcular Retención" on a payment's income-tax, gross-income or
    // social-security row: the engine computes it again on the current
    // figures and the totals follow. False, with the reason in Mensaje, when
    // it is not withheld (a gross-income row is then left as it was).
    bool CalcularRetencion(TTablaRetencion t, int fila, QString& Mensaje);

    // The payments' income-tax sub-tab. The concept of the list or the
    // "registered" box changed: the row (index) takes it and its amount
    // goes back to 0 until it is computed again.
    void CambioConceptoRG830(int fila, const QString& CodigoRegimen);
    void CambioInscripto(int fila, bool EsInscripto);
    // "Calcular Retención" on the payments' income-tax row with the
    // current payment without taxes of the sub-tab; the month figures come
    // back with the result. The row is saved with it.
    TResultadoRG830 CalcularRG830(int fila, double PagoActualSinImp);
    // What was accumulated and withheld in the imputation date's month for
    // a concept (leading zeros of the code do not matter).
    void TotalesMesRG830(const QString& CodigoRegimen, double& BaseMes, double& RetenidoMes);
    // "Presenta certificado de exención": asks, and deletes the income-tax
    // row (index) when the answer is Yes. True when deleted.
    bool PresentaCertificadoExencion(int fila);
    // A social-security concept chosen for the row: regime, concept and rate
    // from it, computed and saved. False, with Mensaje, when not withheld.
    bool ElegirConceptoSUSS(int fila, const TRConceptoSUSS& Concepto, QString& Mensaje);
    // The rate of a row left: "Otra Retención" takes the rate of the amount
    // to impute; in a payment, a gross-income or social-security row is
    // computed again at that rate. False, with Mensaje, when not withheld.
    bool CambioPorcRetencion(TTablaRetencion t, int fila, double Porc, QString& Mensaje);
    // The province of a gross-income row.
    void CambioProvinciaIIBB(int fila, quint16 IdProvincia);
    // A row as the operator left it, with the amount typed applied to its
    // currency (0 keeps the row's amounts). Totals follow.
    bool GuardarRetencion(TTablaRetencion t, int fila, const TRRetencionPago& f, double importe);
    // The row (index) of a table; false when there is none.
    static bool LeerRetencion(TTablaRetencion t, int fila, TRRetencionPago& f);

    // When the composition exceeds the amount and vouchers are settled,
    // asks whether to impute the excess again and opens the imputation
    // window on the displayed total; its result (1: the vouchers, the
    // amount, the concept and the figures are the new ones), 0 when not
    // asked or not wanted.
    quint8 AplicaSaldoExcedente2(const TImputarComprobantesImpagos& imputar, const TPreguntasPantalla& preguntas);

    // Entries that fill the composition as the tabs do; each recomputes the
    // totals. A row refused for what the user typed raises AppError with
    // the reason; false: nothing was added.
    // Cash in a currency at a rate: the typed amount applied.
    bool AgregarEfectivo(char codDivisa, double cotDivisa, double importe);
    // The remaining amount of an automatic entry as its only cash row, in
    // the operation currency at its rate, with the currency's row read by
    // PreparaFrm; the totals follow from the row written (its table, just
    // emptied, holds no other). Nothing when the remaining is 0 or the
    // currency has no row.
    bool AgregarEfectivoAuto();
    // A transfer to one of the company's banks.
    bool AgregarTransferencia(qint32 idBanco, const QString& codigoBanco, TDateTime fechaRecibido,
                              const QString& nroTrf, char codDivisa, double cotDivisa, double importe);
    // A cheque row; a row without number or amount is refused.
    bool AgregarCheque(const TRChequeConformacion& ch);
    // A cheque row from a cheque record (a cheque of the portfolio handed
    // over, or an own cheque not yet registered), as it stands.
    void InsertChequePago(const TRCheque& Ch);
    // The cheques of the comma-separated ids (empty: nothing), each added as
    // InsertChequePago; an id list that is not digits and commas adds
    // nothing.
    void InsertChequePagoMultiIds(const QString& WhereIdIN);
    // "Nro.Interno :" of a payment: the portfolio cheque of that internal
    // number is added. Refused with ErrorAlUsuario: "El Nro.Interno no
    // existe" (letters or an unknown number), "El Cheque no se encuentra en
    // Cartera", "El Cheque ya se encuentra en la lista".
    void AgregarChequeXNroInterno(const QString& NroInterno);
    // An own cheque from the new own-cheque dialog; "Cheque n anteriormente
    // incorporado." (ErrorAlUsuario) when a row has its number and bank.
    void AgregarChequePropio(const TRCheque& Ch);
    // The chequebooks and the numbers of the own cheques already in the
    // composition, each a comma-separated list, for the own-cheque dialog.
    void ExclusionesChequesPropios(QString& IdsChequeras, QString& NrosCheques) const;
    // The register ids of the cheques in the composition (at most 255).
    QList<qint32> IdsChequesEnConformacion() const;
    // The rows of the cheque and card tabs.
    TGrillaConformacion GrillaCheques() const;
    TGrillaConformacion GrillaTarjetas() const;
    // A card coupon; an amount of 0 or less is refused ("Debe especificar el
    // importe."). In a payment the card must be one of the company's.
    bool AgregarCupon(const TRCuponTarjetaConformacion& t);
    // The company's own cards (class 'J') and the active card brands.
    static QList<TTarjetaConformacion> TarjetasPropias();
    static QList<TTarjetaConformacion> MarcasTarjetas();
    // The bank institutions (id, "code - name").
    static QList<TBancoPropio> EntidadesBancarias();
    // The classes of cheques (id, name).
    static QList<QPair<qint32, QString>> ClasesCheques();
    // The drawer a received cheque of that class takes: the entity's tax id
    // and name for class 1 (own cheque of the customer), nothing otherwise.
    void FirmanteSegunClase(quint8 Clase, QString& Cuit, QString& Nombre) const;
    // A credit note of the entity (its total made positive); in a payment
    // the credit notes correct the tax figures and the withholdings are
    // proposed again.
    bool AgregarNotaCredito(qint32 idCompNC);
    // The current-account balance applied.
    void AplicarSaldoCtaCte(double importe);
    // "Completa con efectivo": the remaining as cash in the operation
    // currency; nothing when the remaining is 0.
    bool CompletaConEfectivo();
    // Deletes one row (0-based, in the order rows were written) of one of
    // the composition's lists.
    void EliminarFila(TListaConformacion lista, int fila);
    void EliminarFila(TTablaRetencion t, int fila);
    // The credit notes of the entity not yet related to another voucher
    // ("1,2,3"; empty when none).
    QString NotasCreditoDisponibles() const;

    // Rows of the tables, 0 when the table does not exist yet.
    static int CantidadFilas(const QString& tabla);

private:
    // The tables' sums and counts, as CalcularTotales reads them.
    struct TSumasTablas {
        double Efectivo = 0, Cheques = 0, TrfBco = 0, Tarjetas = 0, NCs = 0;
        QList<double> Retenciones;
        int CantRetenciones = 0, CantCheques = 0, CantTrf = 0, CantTarjetas = 0;
    };
    void AplicarTotales(const TSumasTablas& s);
    // The values of a cash row in the currency `d` (CodDivisa, DivisaAbrev,
    // DivisaNombre, EsCrypto, CotDivisa, ImporteDiv, Importe) as literals;
    // none when nothing is applied.
    std::optional<QStringList> ValoresEfectivo(const TRDivisa& d, char codDivisa, double cotDivisa,
                                               double importe) const;
    double SumaTabla(const QString& tabla, const QString& columna) const;
    void DepurarCheques();
    // The tax figures after the credit notes of the composition changed.
    bool TrasNotasCredito();
};

// The automatic entries: the composition prepared without a window, in
// cash for the whole amount or with the whole amount from the current
// account, ready to be saved (treasury/CobrosPagosGuardar.h).
void ConformacionAutoEnEfectivo(TConformacionCobrosPagos& c, TOperCobranza oper, TOrigenImputacion origen,
                                const TAComprobantesImpagos& impagos, TDateTime fecha, const TREmpresa& emp,
                                double importe);
void ConformacionAutoSaldoCtaCte(TConformacionCobrosPagos& c, TOperCobranza oper, TOrigenImputacion origen,
                                 TDateTime fecha, const TAComprobantesImpagos& impagos, const TREmpresa& emp,
                                 double importe);

} // namespace trv
