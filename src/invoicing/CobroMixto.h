#pragma once
// The mixed collection at invoicing: the payment of a sales voucher composed,
// while it is saved, of cash, credit cards on an instalment plan with their
// surcharge, debit cards, bank transfers, the current account and the
// customer's favourable balance, which must add up to the amount to collect
// to the cent. The items are rows of TMP_CompCobroMixto keyed by the
// editor's work id; removing one only marks it (Estado 22).
//
// Widget-free: the window "Cobros con recargo" (invoicing/ui/FrmFactDlgCobroMixto.h)
// shows what TCobroMixto gives and asks through TPreguntasCobroMixto. Amounts
// enter the statements from their exact decimal value.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ImporteExacto.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"
#include "invoicing/ServiciosFacturador.h"
#include "treasury/TCaja.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace trv {

class TGrdFact;

// Kinds of item (the cash-movement kinds).
inline constexpr quint8 kCMixtoEfectivo = 3;
inline constexpr quint8 kCMixtoTarjetaCredito = 6;
inline constexpr quint8 kCMixtoTransferencia = 7;
inline constexpr quint8 kCMixtoSaldoCtaCte = 9;
inline constexpr quint8 kCMixtoTarjetaDebito = 15;
inline constexpr quint8 kCMixtoCtaCte = 16;

// One item as the window lists it: the work row with the card code, the
// kind's short name, the plan's description and the bank's code.
struct TRCobroMixtoItem {
    qint64 IdCompCMixto = 0;
    qint64 IdCompTmp = 0;
    qint64 IdEntidad = 0;
    quint8 TipoMovCaja = 0;
    qint64 IdTarjetaPlan = 0;
    qint64 IdTarjeta = 0;
    qint32 NroPlan = 0;
    qint32 Cuotas = 0;
    double Importe = 0;
    double PorcInteres = 0;
    double ImporteRecargo = 0;
    double ImporteCuota = 0;
    double TotalConRecargo = 0;
    qint64 IdBanco = 0;
    QString CodTarjeta;
    QString ModoPago;
    QString DescripcionPlan;
    QString CodBanco;
};

// The items of the work id not removed, in the order they were added.
QList<TRCobroMixtoItem> GetItemsCobroMixto(qint64 IdCompTmp);

// The six sums over the items of the work id not removed (0 without items),
// added exactly.
struct TSumasCobroMixto {
    ImporteExacto Aplicado;      // Importe of every item
    ImporteExacto Recargo;       // ImporteRecargo of every item
    ImporteExacto ACtaCte;       // Importe of the current-account items
    ImporteExacto SaldoDeCtaCte; // Importe of the balance items
    ImporteExacto Efectivo;      // Importe of the cash items
    ImporteExacto FinalConRecargo() const { return Aplicado + Recargo; }
};
TSumasCobroMixto GetSumasCobroMixto(qint64 IdCompTmp);
double GetImporteAplicadoCobroMixto(qint64 IdCompTmp);
double GetImporteFinalConRecargoCobroMixto(qint64 IdCompTmp);
double GetImporteRecargoCobroMixto(qint64 IdCompTmp);
double GetImporteACtaCteCobroMixto(qint64 IdCompTmp);
double GetImporteSaldoDeCtaCteCobroMixto(qint64 IdCompTmp);
double GetImporteEfectivoCobroMixto(qint64 IdCompTmp);

// The payment text, in the fixed order cash, credit, debit, transfer,
// balance, current account ("Efvo: 500.00|T.Cred.:VISA en 3 PAGOS.|...").
// With SoloMovsConRecargos only the credit items, each with its plan and
// amount: the description of the surcharge line. Amounts "0.00" with the
// workstation's decimal separator.
QString ArmaDescripcionCobroMixto(qint64 IdCompTmp, bool SoloMovsConRecargos);

// The surcharge line of the editor's mixed collection, what the line
// assignment of a surcharge article takes (TServiciosFacturador::
// RecargoCobroMixto): the credit-card text and the sum of the surcharges.
// Nothing without a work id.
std::optional<TRecargoCobroMixto> RecargoCobroMixtoDelEditor(const TEditorFacturador& ed);

// Editor services whose surcharge comes from the editor's mixed collection;
// an editor window's services may derive from it.
class TServiciosFacturadorCobroMixto : public TServiciosFacturador {
public:
    explicit TServiciosFacturadorCobroMixto(const TEditorFacturador& ed) : m_ed(ed) {}
    std::optional<TRecargoCobroMixto> RecargoCobroMixto() override { return RecargoCobroMixtoDelEditor(m_ed); }

private:
    const TEditorFacturador& m_ed;
};

// Whether the active branch works with the mixed collection.
bool UsaCobroMixtoAlFacturar();

// The voucher's final total and the cash items, each to the cent, are equal.
bool EsPagoTotalEnEfectivo(qint64 IdCompTmp, double TotalFinal);

// With the mixed collection in use, every row of the work id goes (the point
// of sale changed); nothing otherwise.
void ClearTablaTMPCompCobroMixto(qint64 IdCompTmp);

// One item for the whole amount, of the kind and bank of the payment form a
// voucher built from parameters carries, for the work header's entity;
// nothing without a work id or without a kind.
void InsertCobroMixtoXParam(qint64 IdCompTmp, const TRFormaPago& FormaPago, double Importe);

// Whether a voucher of the type takes that line: a sales order or a sales
// invoice, with the mixed collection in use and surcharges to charge.
bool LlevaArtRecargoCobroMixto(const TEditorFacturador& ed, quint8 Tipo);
// Appends the line of the branch's card-surcharge article to the voucher of
// the grid (a sales order or a sales invoice, with the mixed collection in
// use and surcharges to charge): the article's id and code on a new line,
// completed by the code column's rules (its price and description from the
// editor's services), the voucher recalculated and stored, and the work VAT
// rows rebuilt. True when the line was added.
bool AddArtRecargoCobroMixto(TGrdFact& g);

// What the window asks the user and the windows it opens. Unset members
// answer "nothing" (cancelled).
struct TPreguntasCobroMixto {
    TPreguntasPantalla Pantalla;
    // The number box titled `titulo` showing `propuesta`: the value typed
    // (no negatives); nothing when cancelled.
    std::function<std::optional<double>(const QString& titulo, ImporteExacto propuesta)> PedirImporte;
    // The plans window in selection mode, credit or debit: the plan chosen
    // (0 when the card has none); nothing when cancelled.
    std::function<std::optional<qint64>(bool Debito)> ElegirPlan;
    // The company search of banks: the bank chosen; nothing when cancelled.
    std::function<std::optional<qint64>()> ElegirBanco;
    // The change dialog for the amount due, with the amount received (kept
    // by the dialog): the amount to take on OK; nothing otherwise.
    std::function<std::optional<double>(qint32 IdEmp, bool ImporteSuperior, double ACobrar, double& Recibido)> Vuelto;
};

inline const QString kCMixtoYaAplicado = QStringLiteral("El Importe total de la operción ya se encuentra aplicado.");
inline const QString kCMixtoSuperiorA = QStringLiteral("El valor indicado, no puede ser superior a ");
inline const QString kCMixtoIva0 = QStringLiteral("La tasa de IVA del Articulo Recargo no puede ser con IVA 0%");
inline const QString kCMixtoSinCuentaCorriente = QStringLiteral("Sin Cuenta Corriente");

// The state of the window "Cobros con recargo" over the editor's work id.
struct TEstadoCobroMixto {
    bool Eliminar = false;
    bool Efectivo = false;
    bool CtaCte = false;
    bool Saldo = false;
    bool Aceptar = false;
    QString HintSaldo; // only while the balance button is enabled
    QString Importe;   // "#,##0.00"
    QString Restan;    // "#,##0.00"
};

class TCobroMixto {
public:
    // The amount to collect for the voucher of type TipoComprobante of the
    // editor's customer (ed.Emp); reads the customer's balance.
    TCobroMixto(const TEditorFacturador& ed, quint8 TipoComprobante, double Importe);

    qint64 IdCompTmp() const { return m_idCompTmp; }
    ImporteExacto Importe() const { return m_importe; }
    ImporteExacto SaldoCC() const { return m_saldoCC; }
    bool TieneCtaCte() const { return m_tieneCtaCte; }
    // The status bar: the customer's balance, or "Sin Cuenta Corriente".
    const QString& TextoEstado() const { return m_textoEstado; }

    QList<TRCobroMixtoItem> Items() const { return GetItemsCobroMixto(m_idCompTmp); }
    // The buttons and the amounts after every change of the list.
    TEstadoCobroMixto Estado() const;

    // The amount question: 0 when everything is applied, when cancelled or
    // when 0 was typed; a value above what remains is told and asked again.
    ImporteExacto PedirImporte(const TPreguntasCobroMixto& p) const;

    // The six add buttons; each does nothing while its button is disabled.
    // True when an item was written.
    bool AgregarTarjetaCredito(const TPreguntasCobroMixto& p);
    bool AgregarTarjetaDebito(const TPreguntasCobroMixto& p);
    bool AgregarTransferencia(const TPreguntasCobroMixto& p);
    bool AgregarCtaCte(const TPreguntasCobroMixto& p);
    bool AgregarSaldo(const TPreguntasCobroMixto& p);
    // `EfectivoRecibido`: the editor's received cash, which the change dialog
    // keeps.
    bool AgregarEfectivo(const TPreguntasCobroMixto& p, double& EfectivoRecibido);
    // Marks the item removed; nothing for id 0.
    void Eliminar(qint64 IdCompCMixto);

private:
    bool SumarOInsertar(quint8 tipo, ImporteExacto v);
    qint64 m_idCompTmp = 0;
    qint64 m_idEntidad = 0;
    qint32 m_idEmpresa = 0;
    quint8 m_tipoComprobante = 0;
    bool m_tieneCtaCte = false;
    ImporteExacto m_importe;
    ImporteExacto m_saldoCC;
    QString m_textoEstado;
};

} // namespace trv
