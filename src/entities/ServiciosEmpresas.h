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
#include <optional>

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

// The cheques of a company the "Cheques" button lists.
enum class TFiltroChequesEmpresa { EnCartera, XFechaRecibido, XFechaDeposito };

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

    // The side buttons and pickers of the master window's other tabs.
    // Treasury: the current account (no currency, not report-only), the
    // cheque list of the company by the filter and dates, the credit check
    // with its summary, the cost-centre picker (on 1 both ids chosen).
    std::function<void(const TREmpresa& E)> CuentaCorrienteEmpresa;
    std::function<void(const TREmpresa& E, TFiltroChequesEmpresa Filtro, TDateTime FDesde, TDateTime FHasta)>
        ChequesEmpresa;
    std::function<void(const TREmpresa& E)> RiesgoFinancieroEmpresa;
    std::function<int(qint32& IdCCCpto, qint32& IdSubCCCpto)> ElegirCentroDeCostos;
    // Vouchers: the type-and-state picker, the company's list by dates and
    // the inspector, repeated until the picker is cancelled.
    std::function<void(qint32 IdEmpresa)> ComprobantesEmpresa;
    // Articles: the special price lists of the company; on 1 IdLista chosen.
    std::function<int(const TREmpresa& E, qint32& IdLista)> ElegirListaPreciosEspeciales;
    // The scanner dialog under the title: the page as JPEG bytes, nothing
    // when cancelled.
    std::function<std::optional<QByteArray>(const QString& Titulo)> Escanear;
};

// The process-wide services; every member starts unset.
TServiciosEmpresas& ServiciosEmpresas();

} // namespace trv
