#pragma once
// Mail accounts of the active company and branch: the records, their column
// maps, and the model of the accounts window (editor and picker). The form
// (printing/ui/FrmMailCuentasABM.h) shows it; every step here reads and
// writes through the connection and asks nothing.
#include "core/data/ColumnMap.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace trv {

// One row of CuentasMail. The password stays in its stored, scrambled form.
struct TRCuentaMail {
    int IdCuentaMail = 0;
    qint64 IdEntidad = 0;
    int IdSucursal = 0;
    int TipoCuenta = 0;
    QString CuentaMail, CuentaCC, CuentaCCO, Organizacion;
    QString POP3;
    int POP3Port = 0;
    QString SMTP;
    int SMTPPort = 0;
    bool ConAutenticacion = false;
    QString Usr;
    QString PassW; // scrambled
    QString AsuntoDef, MensajeDef, PieMensajeDef, UrlLogo;
    bool SystemOwnerSign = false;
    bool CuentaDefault = false;
    int Estado = 20;

    bool operator==(const TRCuentaMail&) const = default;
};
const ColumnMap<TRCuentaMail>& ColumnasCuentaMail();

// The ten voucher groups of an account's voucher settings.
inline constexpr int kGruposComprobantesMail = 10;
// Groups from here on have no copy-to-seller column.
inline constexpr int kGruposConCopiaVendedor = 7;
struct GrupoComprobantesMail {
    QString titulo;                                             // the radio's caption
    QString enviar;                                             // the send box's caption
    QString colEnvia, colAuto, colVendedor, colPDF, colMensaje; // colVendedor empty: none
};
const std::array<GrupoComprobantesMail, kGruposComprobantesMail>& GruposComprobantesMail();

// One row of CuentasMailComprobantes.
struct TRCuentaMailComps {
    int IdCuentaMailComps = 0;
    int IdCuentaMail = 0;
    std::array<bool, kGruposComprobantesMail> Envia{}, Auto{}, AVendedor{}, AdjuntaPDF{};
    std::array<QString, kGruposComprobantesMail> Mensaje;

    bool operator==(const TRCuentaMailComps&) const = default;
};
const ColumnMap<TRCuentaMailComps>& ColumnasCuentaMailComps();

// The message the ten groups start with.
QString MensajeComprobantesDefault();

struct TipoCuentaMail {
    int TipoCuenta = 0;
    QString Descripcion, Asunto, Mensaje;
};

struct PtoVtaCuentaMail {
    qint64 IdCuentaMailCompsPtVta = 0;
    qint64 IdPtoVta = 0;
    QString NroPtoVta;
};

// What a save refused: the message and the field to focus ("CuentaMail", "SMTP").
struct RechazoCuentaMail {
    QString mensaje;
    QString campo;
};

class TMailCuentasABM {
public:
    // modoABM: the editor; otherwise the picker of the kinds in soCuentas
    // (kind 0 always offered; empty: every kind).
    TMailCuentasABM(bool modoABM, QSet<quint8> soCuentas);

    bool ModoABM() const { return m_modoABM; }
    // The accounts query's lines.
    QStringList SqlCuentas() const;
    // Reads the kinds and the accounts and makes the first one current.
    // False in picker mode when there is no account to offer.
    bool Abrir();
    static QString MensajeSinCuentas();

    const QList<TipoCuentaMail>& Tipos() const { return m_tipos; }
    const QList<TRCuentaMail>& Cuentas() const { return m_cuentas; }
    int Actual() const { return m_actual; }
    // The current account, with what is being edited.
    const TRCuentaMail* Cuenta() const;
    // Makes a row current: its voucher settings and points of sale are read,
    // and made when the account has none yet.
    void SetActual(int fila);
    void Refrescar();

    // ---- editing the current account ------------------------------------
    bool Editando() const { return m_editando; }
    void Editar();
    TRCuentaMail& Edicion() { return m_edicion; }
    // A new account with the defaults, saved at once, current and in edit.
    void Nuevo();
    // The kind chosen while editing: its subject and message become the defaults.
    void ElegirTipo(int tipoCuenta);
    // Saves the edit. The defaults are checked; a refusal saves nothing.
    // Marked default, every other account of the company is unmarked.
    std::optional<RechazoCuentaMail> Grabar();
    void Cancelar();
    // Marks the current account deleted.
    void Eliminar();
    // The typed user and password: the password, scrambled, must fit the
    // column; an empty password keeps the stored one. The refusal's text, or
    // empty when taken (into the edit).
    QString SetUsuarioYClave(const QString& usuario, const QString& clave);
    static int LargoMaximoClave();

    // Whether the current account's kind carries voucher settings (0 and 1).
    bool ConComprobantes() const;

    // ---- voucher settings and points of sale -----------------------------
    const TRCuentaMailComps& Comprobantes() const { return m_comps; }
    TRCuentaMailComps& ComprobantesEdicion() { return m_comps; }
    void GrabarComprobantes();
    const QList<PtoVtaCuentaMail>& PtosVta() const { return m_ptos; }
    // "0001; 0002; ".
    QString TextoPtosVta() const;
    // "3 ,7" of the attached points of sale.
    QString IdsPtosVta() const;
    // False when it is attached already (nothing changes).
    bool AgregarPtoVta(qint64 idPtoVta);
    void QuitarPtoVta(qint64 idPtoVta);

private:
    void LeerCuentas(int idActual);
    void LeerComprobantes();
    void ComprobantesDefault(int idCuenta);

    bool m_modoABM;
    QSet<quint8> m_soCuentas;
    QList<TipoCuentaMail> m_tipos;
    QList<TRCuentaMail> m_cuentas;
    int m_actual = -1;
    bool m_editando = false;
    TRCuentaMail m_edicion;
    TRCuentaMailComps m_comps;
    QList<PtoVtaCuentaMail> m_ptos;
};

} // namespace trv
