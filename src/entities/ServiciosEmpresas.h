#pragma once
// What the company windows use of the units above them: the registry rate
// updates and the agent concepts (tax exports), the taxpayer register
// (electronic invoicing), the map window (printing), the account assignment
// of a new company (treasury and accounting) and the company windows that
// come later (master window, prompt by code). Each unit sets its members
// when the program starts; a member left unset answers with the notice that
// the option is not available yet (ComandoNoDisponible) and the window
// goes on as if the user had cancelled.
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace trv {

// One marker of the map window: a company or the start point.
struct TRGoogleMapsMark {
    QString Titulo;    // 120
    QString Direccion; // 120
    QString Localidad; // 60
    QString Provincia; // 60
    QString Pais;      // 40
    QString Telefono;  // 60
    QString Vendedor;  // 40
    QString MarkURL;   // 120
    QString MarkIconPath;
    bool MarkAnimado = false;
    QString MarkImagePath;

    friend bool operator==(const TRGoogleMapsMark&, const TRGoogleMapsMark&) = default;
};

// The most company markers one map shows.
inline constexpr int kMaxMarcasMapa = 512;

struct TServiciosEmpresas {
    // Registry rates of a company (City of Buenos Aires, Province of Buenos
    // Aires): true when the company's rows were updated.
    std::function<bool(qint32 IdEmp, TDateTime Periodo)> PadronAgipGetPorcDeEmp;
    std::function<bool(qint32 IdEmp, TDateTime Periodo)> PadronArbaGetPorcDeEmp;
    // The active company's agent concepts; on 1 the chosen id.
    std::function<int(const QString& Titulo, qint32& IdAgPercRet)> PrendeFrmAgentePercsRetsABM;

    // The taxpayer register: on true E is cleared and filled and EstadoClave
    // holds the key state the register gives.
    std::function<bool(const QString& NroCUIT, TREmpresa& E, QString& EstadoClave)> GetDatosFromAFIP;

    // The map window titled "GoogleMaps - " + TituloFrm with the start
    // marker and at most kMaxMarcasMapa company markers; it removes the
    // marker pictures named in the markers when it closes.
    std::function<int(const QString& TituloFrm, const TRGoogleMapsMark& Inicio, const QList<TRGoogleMapsMark>& Marcas)>
        PrendeGoogleMaps;

    // Accounting: whether the settings ask for an account for new objects,
    // how many account assignments a company has (of the assignment type of
    // its class), and the assignment dialog of a company (true when an
    // account was assigned).
    std::function<bool()> PreguntaImputacionCtaNuevoObjeto;
    std::function<int(qint32 IdEmpresa)> GetCantidadImputacionesEmpresa;
    std::function<bool(qint32 IdEmpresa)> ImputarCuentaContableAEmpresa;

    // The company master window on a company (0: the first by code).
    std::function<int(qint32 IdEmp)> PrendeEmpresasABM;
    // The prompt of a company by code; on 1 E holds the chosen company.
    std::function<int(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClase, const SetOfClasesEmpresas& SoCEmp)>
        PrendeFrmEmpresasCodigo;

    // The master window's services: the company's vouchers that are not
    // deleted (any type and state), the agency's certificate page of a
    // company (it may store a certificate row), and the print preview of an
    // image (title, JPEG bytes) on the user's printer slot 1.
    std::function<qint32(qint32 IdEmpresa)> GetCantComprobantesEmpresa;
    std::function<int(const TREmpresa& E)> PrendeFrmWebVerificaCUIT;
    std::function<void(const QString& Titulo, const QByteArray& Jpeg)> VerImagenImpresion;
};

// The process-wide services; every member starts unset.
TServiciosEmpresas& ServiciosEmpresas();

} // namespace trv
