#pragma once
// The current-account statement "Cuenta Corriente": an entity's movements in
// one currency between two dates with their running balance, the balances
// before, during and after the period and in total, and, on request, what is
// still owed on each voucher. The window (treasury/ui/FrmCtaCteEmpresa.h)
// shows this model; the printed statement is built here on report pages.
//
// The running balance is added up here, in the rows' order, as exact
// decimals: it starts from the balance, before the period, of the same
// companies and points of sale whose movements are listed.
#include "core/data/DataCursor.h"
#include "core/text/Fechas.h"
#include "core/text/ImporteExacto.h"
#include "entities/TEmpresas.h"
#include "treasury/TCuentas.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace trv {

class ReporteQr;

inline const QString kTituloPedirEmpresaCtaCte = QStringLiteral("Muestra Cuenta Corriente de Empresa");
inline const QString kSinMovimientosCtaCte = QStringLiteral("La empresa no tiene movimiento de cuenta corriente");
inline const QString kInformeSinResultado = QStringLiteral("Informe sin resultado");
inline const QString kSinEMailPara = QStringLiteral("No ha establecido EMail para ");
inline const QString kEmpresasCombinadas = QStringLiteral("Empresas Combinadas");
inline const QString kTodosLosPuntosDeVentas = QStringLiteral("Todos los Puntos de Ventas");
inline const QString kTituloFiltroCtaCte = QStringLiteral("Filtrar Cuentas Corrientes por...");
// The windows the statement opens through its hooks, named in the notice
// that one is not part of the program yet (TextoComandoNoDisponible).
inline const QString kVentanaDetalleCheque = QStringLiteral("Detalle de Cheque");
inline const QString kVentanaEstadoComprobante = QStringLiteral("Estado de Comprobantes");
inline const QString kComandoEnviarCtaCte = QStringLiteral("Enviar Informe por EMail");

// The profiles that may open a statement, and the permissions it needs.
inline constexpr int kPermisoCtaCte = 30;
inline constexpr int kPermisoVerComprobante = 6;
inline constexpr quint8 kTipoCheque = 96;
inline constexpr quint8 kEstadoEmpresaSupervisada = 47;

// A point of sale of the filter combo.
struct TPtoVtaFiltroCtaCte {
    qint32 IdPtoVta = 0;
    QString NroPtoVta;
    QString Descripcion;
    bool Marcado = true;
};

// The ids of a filter list, digits and commas only; anything else raises
// SqlTextoRechazado.
QString ListaIdsCtaCte(const QString& ids);

// "Deudor" for a positive balance, "Acreedor" for a negative one, empty for
// zero (the label then stays as it was).
QString SignoSaldoCtaCte(double saldo);

// A title made fit to be a file name: no folder separators, no "..", none
// of the characters file systems refuse.
QString NombreArchivoDeTitulo(const QString& titulo);

// What a double click on a line opens.
struct TDestinoLineaCtaCte {
    enum Tipo { Nada, Comprobante, Cheque } tipo = Nada;
    qint32 Id = 0;
};
// A cheque line (type 96) opens its cheque (Id_SubComprobante), any other its
// voucher (Id_Comprobante); nothing without an id or a row.
TDestinoLineaCtaCte DestinoLineaCtaCte(const DataCursor& q, int fila);

class TCuentaCorrienteMuestra {
public:
    TREmpresa E;
    char CodDivisa = 0;
    TDateTime FDesde = 0;
    TDateTime FHasta = 0;
    QString IdsEntidadesIN; // companies listed; the active one to start
    QString IdsPtosVtsIN;   // points of sale chosen; empty: all
    QString NomEntidad;     // company named in the title
    QString Divisa;         // abbreviation of the currency
    QString DivisaNombre;
    double SAnt = 0, SPer = 0, SPos = 0, STtl = 0;
    ImporteExacto SaldoInicial; // where the running balance starts
    bool MuestraSaldoComprobanteEnCtaCte = false;
    bool EsFerbis = false;
    bool EsBrisel = false;
    bool FiltraPorPuntosDeVentas = false;

    // The statement's rows: Id_Comprobante, Id_SubComprobante, Fecha,
    // TipoComprobante, NroComprobante, TipoSTR, NumeroSTR, Concepto,
    // SaldoComprobante, SaldoComprobanteAcum, Debe, Haber, Saldo, Usuario.
    DataCursor Query;
    // The points of sale of the filter.
    QList<TPtoVtaFiltroCtaCte> PtosVtas;
    bool TodosLosPtosVtas = true;

    // Entity and currency, the active company as the one listed and named,
    // its points of sale, the INI switches.
    void Iniciar(const TREmpresa& Empresa, char Divisa);
    // Before each period: the active company's trade name as the one named,
    // the INI switches.
    void LeerAjustes();
    // The currency whose statement is shown: its name and abbreviation.
    void SetDivisa(char Divisa);

    // The ids of the checked points of sale (none when all are taken or
    // none is checked).
    void ActualizarPtosVtas();
    // Builds the statement: the work table, the rows with their running
    // balance, the four balances, the title.
    void ArmaQuery();

    // After the company filter: the period and the company chosen (empty:
    // every company), the name it shows; then the statement again.
    void AplicarFiltroEntidades(const QString& IdEntidad, TDateTime Desde, TDateTime Hasta);

    QString Titulo() const;
    // Labels and values of the four balances, in order: before, period,
    // after, total.
    QStringList EtiquetasSaldos() const;
    QStringList TextosSaldos() const;
    QString TextoImporte(double v) const;

    // The line's voucher or cheque.
    TDestinoLineaCtaCte DestinoLinea(int fila) const;
    // The line is drawn white on light red.
    bool LineaResaltada(int fila, bool seleccionada) const;

    // "Enviar Informe por EMail": refuses (ErrorAlUsuario) a statement
    // without rows and an entity without an address; otherwise the report,
    // the entity and the period go to the mail (ProveedorImpresion).
    void EnviarPorEMail(ReporteQr& QR) const;

    // The printed statement: page header with the carried balance under
    // "Saldo", a line per row, the summary.
    void ArmarReporte(ReporteQr& QR);

    // The sums of the last print.
    double SaldoReng = 0, SaldoAlDebe = 0, SaldoAlHaber = 0;

private:
    QString CondicionLineas(const QString& alias) const;
    void CalcularSaldos();
    QSet<qint32> m_comprobantesConSaldo;
};

// One row of the chooser "Saldos por Moneda".
struct TFilaSaldoDivisa {
    char Cod = 0;
    QString Nombre;
    QString Signo;
    QString Saldo;
};
// The balances that are not zero, in order, each with its currency (code 0
// is named as 'P') and the balance written after the abbreviation.
QList<TFilaSaldoDivisa> FilasSaldosDivisas(const TARCtaCteSaldos& A);

// The currencies an entity has balances in: 0 when none, the one when one,
// otherwise the chooser decides (ElegirDivisa: character 0 when none).
char DivisaCtaCte(qint32 IdEmp, const std::function<char(const TARCtaCteSaldos&)>& ElegirDivisa, bool& SinMovimientos);

// An item of the filter dialog's lists.
struct TItemFiltro {
    qint64 Id = 0;
    QString Nombre;
    friend bool operator==(const TItemFiltro&, const TItemFiltro&) = default;
};
// "Todas" (0), then the active companies by trade name, only those of the
// list when it is not empty.
QList<TItemFiltro> EntidadesFiltro(const QString& IdsEntsIn);
// "Todas" (0), then the company's active branches, only those of the list
// when it is not empty (the superuser sees them all).
QList<TItemFiltro> SucursalesFiltro(qint64 IdEnt, const QString& IdsSucsIn);

} // namespace trv
