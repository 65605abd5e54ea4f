#pragma once
// The chart of accounts of the active company as its window shows it: the
// accounts read (all, or the postable ones), the tree built from them, the
// search by code or name and the maintenance of accounts (new account at a
// node's level, new sub-account, save, delete).
#include "accounting/TContab.h"
#include "core/reports/ResultadoPantalla.h"

#include <QString>

#include <vector>

namespace trv {

inline const QString MsjSoloImputables = QStringLiteral("Debe seleccionar solo cuentas imputables.");
inline const QString MsjFaltaDescripcionCuenta = QStringLiteral("Debe completar descripción de la Cuenta");
inline const QString MsjCuentaYaAbierta = QStringLiteral("La Cuenta, ya se encuentra abierta");

// The deepest level the tree shows: an account with six ancestors has no node.
inline constexpr int kNivelesArbolPlan = 6;

class TPlanDeCuentas {
public:
    // One node of the tree, in the order built: a parent always before its
    // children.
    struct TNodo {
        qint32 IdCuenta = 0;
        QString Codigo;      // digits only
        QString Texto;       // the formatted code, a blank and the name
        int Padre = -1;      // index of the parent node; -1 at the top
        int Profundidad = 0; // 0 at the top
        bool Imputable = false;
    };

    explicit TPlanDeCuentas(bool SoloImputables = false) : m_soloImputables(SoloImputables) {}

    bool SoloImputables() const { return m_soloImputables; }
    void SetSoloImputables(bool si) { m_soloImputables = si; }

    // The accounts shown, by code, and the one the window stands on (-1 none).
    std::vector<TRCuentaContable> Filas;
    int Actual = -1;
    std::vector<TNodo> Nodos;

    // Reads the active company's not-deleted accounts (the postable ones when
    // SoloImputables), then builds the tree; stays on IdCuenta when listed.
    void Abrir(qint32 IdCuenta = 0);
    // The tree from the rows as they are now.
    void ArmarArbol();
    // Puts the window on the account; false when it is not listed.
    bool Posicionar(qint32 IdCuenta);
    const TRCuentaContable* CuentaActual() const;
    qint32 IdCuentaActual() const;

    // Lists the accounts whose code (PorCodigo) or name contains the text as
    // typed (quotes, "%", "_" and backslashes have no special meaning), the
    // postable ones only when asked; the tree stays as built. Returns the
    // number of accounts found.
    int Buscar(const QString& Texto, bool PorCodigo, bool SoloPostables);
    // The node of a code (digits compared, cut to the code length); -1 none.
    int NodoDeCodigo(const QString& Codigo) const;
    // The node of an account; -1 none.
    int NodoDeCuenta(qint32 IdCuenta) const;

    // Whether the window may accept the current account; false, with
    // MsjSoloImputables told, for a non-postable one when only postable ones
    // are accepted; false for none.
    bool Aceptable(const TPreguntasPantalla* Avisos) const;

    // A new account at the level of the node (-1: none, level 1) after the
    // current one's code, postable, with the current account's ancestors up
    // to that level; read again, the tree rebuilt and the window on it.
    // False when the level has no free code (told through Avisos).
    bool Agregar(int Nodo, const TPreguntasPantalla* Avisos);
    // A new postable account under the current one (nothing for none), one
    // level below the node; the parent keeps its own postable mark.
    bool AgregarSubCuenta(int Nodo, const TPreguntasPantalla* Avisos);
    // Stores the current account as edited: an empty name is refused
    // (ErrorAlUsuario MsjFaltaDescripcionCuenta); the code keeps its digits.
    void Grabar(const TRCuentaContable& Editada);
    // Marks the current account deleted after "Seguro de eliminar la Cuenta :
    // <name>"; its sub-accounts and entry lines stay as they are. False when
    // not confirmed or with no current account.
    bool Elimina(const TPreguntasPantalla& Preguntas);

private:
    bool Nueva(TRCuentaContable Cta, int Nivel, const TPreguntasPantalla* Avisos);
    bool m_soloImputables = false;
};

} // namespace trv
