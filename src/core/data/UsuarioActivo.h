#pragma once
// The active user: the host's user the module was started for, as a
// process-wide record, and the action texts of the user log.
#include <QDate>
#include <QString>

namespace trv {

struct TRUsuario {
    int IdUsuario = 0;
    QDate FechaAlta;
    QString Usuario; // log-in name, at most 60 characters
    QString Nombre;  // at most 60
    QString EMail;   // not read from the database
    // Only a log-in typed by the user travels here (the confirmation form);
    // the readers never copy the stored password into a record.
    QString PassW;
    quint8 IdPerfil = 0;
    int IdEmpVendedor = 0; // the company record of the seller this user is
    bool FiltraSisXVendedor = false;
    bool FiltraSisXEntActiva = false;
    bool FiltraSisXSucActiva = false;
    bool EsSoloDisplayArticulos = false;
    bool UpdateSystemFilesAuto = false;
    quint8 Estado = 0;
};

// The active user; empty (id 0) for the superuser connection and for user 0.
extern TRUsuario UsuarioActivo;

void VaciarRUsuarios(TRUsuario& RUsuario);

// Action texts of the user log (at most 80 characters).
using TAccionLogUsuario = QString;
inline const TAccionLogUsuario ALogUsrLogOUT = QStringLiteral("Fin de sesion");
inline const TAccionLogUsuario ALogUsrAltaComp = QStringLiteral("Alta Comprobante");
inline const TAccionLogUsuario ALogUsrChgEstadoComp = QStringLiteral("Cambió Estado Comprobante");
inline const TAccionLogUsuario ALogUsrChgSaldoComp = QStringLiteral("Cambió Saldo Comprobante");
inline const TAccionLogUsuario ALogUsrDelComp = QStringLiteral("Eliminó Comprobante");
inline const TAccionLogUsuario ALogUsrAltaArticulo = QStringLiteral("Alta Articulo");
inline const TAccionLogUsuario ALogUsrDelArticulo = QStringLiteral("Eliminó Articulo");
inline const TAccionLogUsuario ALogUsrChgStcok = QStringLiteral("Cambió Manualmente Stock");
inline const TAccionLogUsuario ALogUsrAltaEmpresa = QStringLiteral("Alta Empresa");
inline const TAccionLogUsuario ALogUsrDelEmpresa = QStringLiteral("Eliminó Empresa");
inline const TAccionLogUsuario ALogUsrAltaCheque = QStringLiteral("Alta Cheque");
inline const TAccionLogUsuario ALogUsrDelCheque = QStringLiteral("Eliminó Cheque");

// Profile of the sellers.
inline constexpr quint8 kPerfilVendedor = 50;

} // namespace trv
