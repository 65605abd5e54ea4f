// The web point of sale 5 of the end-to-end seed (punta-a-punta.sql) ready to
// authorise against the stand-in agency: the issuer's certificate stored for
// it, the agency's date and last number set, and a token granted beforehand
// and kept in the cache, so no login is made.
#pragma once

#include "core/data/DataModule.h"
#include "einvoicing/Twsaa.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"

#include <QDate>

namespace trv::test {

inline void PrepararPuntoDeVentaWeb(AgenciaSimulada& agencia, const QString& cuit)
{
    Conexion().queryBound(
        QStringLiteral("INSERT INTO CrtsWSAFIP (Id_Entidad, Id_PtoVta, FechaVto, FileCRTName, FileCRTBin, "
                       "FileKEYBin, Estado) VALUES (1, 5, '2027-12-31', 'sierras.crt', ?, ?, 20)"),
        {LeerArchivo(agencia.certificadoEmisor()), LeerArchivo(agencia.claveEmisor())});
    agencia.fe(QStringLiteral("fecha"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    agencia.ultimoAutorizado(cuit, 5, 1, 0);
    agencia.concederCredenciales(QStringLiteral("TOKEN-FE"), QStringLiteral("SIGN-FE"), cuit);
    EntradaToken e;
    e.Token = QStringLiteral("TOKEN-FE");
    e.Sign = QStringLiteral("SIGN-FE");
    e.Expiration = AhoraWsaa().addSecs(6 * 3600);
    GuardarEntradaToken(ArchivoTokens(cuit), kServicioWsfe, e);
}

} // namespace trv::test
