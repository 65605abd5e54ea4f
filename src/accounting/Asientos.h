#pragma once
// Journal entries as the entry editor works them: the save of a new entry
// (number, header, lines and the vouchers it records in one transaction),
// the change of an existing one, and the editor's own state over an entry
// (its lines, the column rules, the totals, finishing, copying, deleting).
//
// The editor keeps the entry in memory until it is finished; nothing reaches
// the accounting tables before that. What asks the user goes through the
// caller's TPreguntasPantalla.
#include "accounting/TContab.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace trv {

inline const QString MsjEditorAsientosAbierto = QStringLiteral("Editor de Asientos, ya se encuentra abierto");
inline const QString MsjCuentasExistentes = QStringLiteral("Debe ingresar Cuentas existentes.");
inline const QString MsjAsientoSinComprobantes = QStringLiteral("El Asiento no tiene relacion con ningun comprobante.");
inline const QString MsjCancelarOperacion = QStringLiteral("Desea cancelar la Operación?");
inline const QString MsjNuevoAsiento = QStringLiteral("Seguro de generar un nuevo Asiento ?.");

// "La cuenta <code> - <name>, no es imputable."
QString MsjCuentaNoImputable(const QString& Codigo, const QString& Descripcion);

// Stores a new entry of the active company and fiscal year: the next number
// of the settings, the header, its lines (each with the header's date), the
// links to the vouchers of IdsComp (ids separated by commas; may be empty)
// and the settings' next number, all in one transaction under write locks of
// the settings and the entry tables, so two workstations never take one
// number and a failure leaves no part of the entry. Returns the new id and
// sets Nro to its number. Raises DbError (nothing written then) or
// SqlTextoRechazado for a list of anything but ids.
qint32 InsertAsiento(const TRAsiento& Cabecera, const std::vector<TRAsientoDet>& Lineas, const QString& IdsComp,
                     qint32& Nro);
// Changes an existing entry in one transaction: the header takes date,
// concept, currency and rate; its lines are marked deleted (22) and the
// lines given are inserted. Number and id stay. An entry of a fiscal year
// that is not active raises ErrorAlUsuario (MsjFechaFueraDelEjercicio of its
// date); a refusal of the server DbError. Nothing changed then.
void UpdateAsiento(const TRAsiento& Cabecera, const std::vector<TRAsientoDet>& Lineas);

// Reads an entry's header; false when there is none.
bool GetRAsiento(qint32 IdAsiento, TRAsiento& A);

// One line as the editor shows it.
struct TLineaAsiento {
    qint32 IdCuentaContab = 0;
    QString CodigoCta;
    QString DescripcionCta;
    double ValorDebe = 0;
    double ValorHaber = 0;
    bool Inicializo = false; // prepared with its account
};

enum class TLadoAsiento { Debe, Haber };

// The entry editor's state. One per window.
class TEditorAsiento {
public:
    bool EsMuestra = false;           // opened on an existing entry
    bool XParam = false;              // opened with an automatic entry
    bool Editando = false;            // editing is on
    bool ConfirmaNuevoAsiento = true; // ask before saving a new entry
    qint32 IdUltAsientoGenerado = 0;  // id of the entry saved last
    qint32 IdUltCtaConsultada = 0;    // account chosen last with the picker
    QString IdsCompProc;              // vouchers the entry records
    TRAsiento Cabecera;
    std::vector<TLineaAsiento> Lineas;
    TLadoAsiento Lado = TLadoAsiento::Debe;

    // An automatic entry: the header from the record (with one voucher the
    // concept gets " de " and the voucher's company name, that part at most
    // 44 characters), every line in use prepared. Returns whether there are
    // lines (the window is not shown without).
    bool AbrirXParam(const TAsientoConDetalle& A, const QString& IdsComp);
    // An existing entry with its not-deleted lines; false without lines.
    bool AbrirMuestra(qint32 IdAsiento);
    // An empty new entry: the active company and fiscal year, the server's
    // date; editing on.
    void Nuevo();
    // "Modificar Asiento".
    void Modificar() { Editando = true; }

    QString Titulo() const;

    // The account column left with the code typed: an empty or unknown code
    // (MsjCuentasExistentes) or a non-postable account (MsjCuentaNoImputable)
    // is told as an error and the line's changes are cancelled (a line not
    // prepared yet goes away); false then. A postable account prepares the
    // line with amounts 0 when it is new or changes its account, and selects
    // the side of its usual balance.
    bool SalirColumnaCuenta(int Fila, const QString& Codigo, const TPreguntasPantalla& P);
    // An empty line at the end, for the grid to type into.
    int AgregarLineaVacia();
    // A debit other than 0 clears the credit, and the other way round.
    void SetDebe(int Fila, double Valor);
    void SetHaber(int Fila, double Valor);
    // "&Agregar Cuenta [F8]": the account chosen with the picker appended as a
    // prepared line; a non-postable one is told (false).
    bool AgregarCuenta(qint32 IdCuenta, const TPreguntasPantalla& P);
    // "&Eliminar Item" after "Elimina el Ítem asignado con la cuenta <code> ?.".
    bool EliminarLinea(int Fila, const TPreguntasPantalla& P);
    // The side selectors (F5, F6): only on a prepared line.
    bool ElegirLado(int Fila, TLadoAsiento L);

    // Totals over the lines, exact to the cent.
    double TotalDebe() const;
    double TotalHaber() const;
    double TotalSaldo() const { return TotalDebe() - TotalHaber(); }
    // "#,##0.00" with "," for decimals and "." for thousands.
    static QString FormatoTotal(double Valor);
    bool HayLineas() const;

    // "Terminar [F9]": an existing entry must belong to the active fiscal
    // year and the date must lie in it (told, false); an existing entry is updated after its confirmation, a new one
    // inserted (after MsjNuevoAsiento when ConfirmaNuevoAsiento) and
    // announced "Asiento Nro. N, generado con exíto.". A failed save is told
    // and changes nothing (false). Returns whether the entry was saved.
    bool Terminar(const TPreguntasPantalla& P);
    // "Eliminar Asiento" after its confirmation; true when deleted. An entry
    // of a fiscal year that is not active is refused (told) before asking.
    bool Eliminar(const TPreguntasPantalla& P);
    // "Copiar Asiento": date, concept, currency and not-deleted lines of
    // another entry; this entry keeps its own id and number. False for id 0
    // or an unknown entry.
    bool CopiarDe(qint32 IdAsiento);
    // "&Salir": while editing, MsjCancelarOperacion; true to close.
    bool Salir(const TPreguntasPantalla& P);
    // The vouchers of the entry (read from its links when still unknown);
    // empty tells MsjAsientoSinComprobantes.
    QString ComprobantesProcesados(const TPreguntasPantalla& P);
    // Those that do not balance; empty list told as above, none unbalanced
    // gives an empty text silently.
    QString ComprobantesSinBalancear(const TPreguntasPantalla& P);

    // The lines as stored.
    std::vector<TRAsientoDet> LineasParaGrabar() const;

private:
    bool LineaValida(int Fila) const { return Fila >= 0 && Fila < int(Lineas.size()); }
};

} // namespace trv
