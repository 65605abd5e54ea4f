#pragma once
// Authorisation of one stored sales voucher with the system's own client of
// the agency's invoice service: the voucher's calculated copies are read,
// the request is built (document, amounts whose parts add up to the total
// to the cent, currency, VAT rows, other taxes, optional fields, associated
// vouchers), the agency's next number is asked and the request is sent once;
// on approval the code (CAE), its due date, the authorised flag and the legal
// number are stored in one transaction.
//
// Everything the run tells or asks goes through the caller's
// TPreguntasPantalla (Avisar for the messages, Confirmar for the yes-or-no
// questions); the progress notice goes through the seam.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QPair>
#include <functional>
#include <memory>
#include <optional>

namespace trv {

class TCertificadoFE;
struct TComprobanteConsultado;

// The voucher's calculated rows (AbrirQuerysCalc).
struct TDtModtrvARCAws {
    std::optional<QSqlRecord> CompCalc;
    QList<QSqlRecord> CompDetCalc;
    QList<QSqlRecord> CompCalcOTributos;
    QList<QSqlRecord> CompTasasIVA;
    QList<QSqlRecord> CompDatosExpImp;
    // Paths of the certificate and key written by SetCRT, and their folder.
    QString CRT;
    QString CRTKEY;
    std::shared_ptr<TCertificadoFE> Certificado;
    // The calculated rows only; the certificate stays until LiberarCRT.
    void Vaciar()
    {
        CompCalc.reset();
        CompDetCalc.clear();
        CompCalcOTributos.clear();
        CompTasasIVA.clear();
        CompDatosExpImp.clear();
    }
};
TDtModtrvARCAws& DtModtrvARCAws();

// Set at each run from the point of sale's "TestFE" value.
extern bool trvARCAwsTestMode;

// The code stored for a voucher authorised in test mode.
inline const QString kCAEModoTesting = QStringLiteral("*** Modo Testing ***");

// The certificate and key of a company's point of sale, written out for the
// current run (CRT and CRTKEY of the data module). GetCRTFromTable writes the
// newest active certificate of the active company's point of sale into a
// private folder kept by the data module and gives both paths; false when
// there is none. SetCRT also sets the test mode from the point of sale's
// "TestFE" and tells the two-line message when there is no certificate.
// LiberarCRT removes the folder and both files (every run ends with it).
bool GetCRTFromTable(int IdPtoVta, QString& CrtFile, QString& KeyFile);
bool SetCRT(int IdPtoVta, const TPreguntasPantalla& p);
void LiberarCRT();

// Reads the voucher's calculated copies into DtModtrvARCAws(); true when it
// has a ComprobantesCalc row, false for id 0.
bool AbrirQuerysCalc(qint32 IdComprobante);

// Stores the authorisation in the calculated copy and the index (one
// transaction).
void SetAutorizoComp(qint32 IdComp, bool Autorizado, const QString& CAE, TDateTime FechaVtoCAE);
// The same together with the legal number (Comprobantes, ComprobantesCalc,
// CCEmpre) in one transaction: the voucher never stands authorised with its
// old number. On failure the id, number and code are logged and the error
// goes on to the caller.
void SetAutorizoCompYNumero(qint32 IdComp, const QString& CAE, TDateTime FechaVtoCAE, const QString& Nro);

// Earlier-dated electronic sales invoices of the active company not yet
// authorised.
int GetCantComprobantesNoAutorizadasHastaFecha(TDateTime FHasta);

// The voucher picker of "Asociar Comprobantes": the ids to choose from (as
// "(1,2)"), the chosen ids as "(1,2)" or nothing when the user did not
// confirm a choice. The voucher windows set it; without one the list is
// offered whole through the caller's Confirmar.
using TSelectorComprobantes =
    std::function<std::optional<QString>(const QString& titulo, const QString& ids, const TPreguntasPantalla& p)>;
void SetSelectorComprobantesAsociar(TSelectorComprobantes selector);

// Authorises voucher IdComp. True when the voucher was authorised and its
// number stored; false on every failure after telling why (except when the
// voucher has no calculated copy). BorrarCache is not used by this flow.
bool AutorizarComprobanteFE_trvARCAws(qint32 IdComp, bool BorrarCache, const TPreguntasPantalla& p);

// ---- Pieces shared with the outside library's path ----

// The amounts of a request, each to the cent, whose parts add up to the
// total exactly.
struct TImportesFE {
    double ImpTotal = 0;
    double ImpTotConc = 0;
    double ImpNeto = 0;
    double ImpOpEx = 0;
    double ImpIVA = 0;
    double ImpTrib = 0;
    struct Iva {
        int Id = 0;
        double BaseImp = 0;
        double Importe = 0;
    };
    struct Tributo {
        int Id = 0;
        QString Desc;
        double BaseImp = 0;
        double Alic = 0;
        double Importe = 0;
    };
    QList<Iva> Ivas;
    QList<Tributo> Tributos;
};
// Works the amounts out of the open calculated rows: the total, the untaxed
// net and each VAT and other-tax row are cut to the cent; the taxed net is
// what remains of the total, so the parts add up to it. Empty, with the
// reason in `motivo`, when that remainder is further from the voucher's own
// taxed net than one cent per part (the voucher does not balance).
std::optional<TImportesFE> ImportesFE(bool letraC, QString& motivo);

// Steps 2 to 8 and 12 to 15 of a run, shared by both paths: what the request
// is made of. The certificate folder goes when the last copy goes.
struct TPreparacionFE {
    std::shared_ptr<TCertificadoFE> Certificado;
    bool Prueba = false;
    bool EsFEx = false;
    quint8 Tipo = 0;
    int TC = 0;
    int PtoVta = 0;
    qint64 CuitEmisor = 0;
    qint64 NroCliente = 0;
    int DocTipo = 80;
    QString FechaComp;
    QString FechaVtoPago;
    int Concepto = 1;
    QString ServDesde;
    QString ServHasta;
    QString IdsAsociados; // "(1,2)"
    TImportesFE Importes;
    char Divisa = 'P';
    QString MonId;
    double CotizacionPropia = 0;
    // The agency's code of the receiver's VAT condition, which both roads send.
    int CondIvaReceptor = 0;
};
// Nothing when the run stops (its reason told); an export voucher comes back
// at once, with EsFEx set, when exportacionAParte (else it is refused).
std::optional<TPreparacionFE> PrepararComprobanteFE(qint32 IdComp, bool exportacionAParte, const TPreguntasPantalla& p);

// The optional fields of an agency type, asking what they need.
QList<QPair<QString, QString>> OpcionalesFE(int TC, const TPreguntasPantalla& p);

struct TCompAsociadoFE {
    int Tipo = 0;
    int PtoVta = 0;
    double Nro = 0;
    double Cuit = 0;
    QString Fecha;
};
QList<TCompAsociadoFE> ComprobantesAsociadosFE(const QString& idsAsociados, qint64 cuitEmisor);

// The class of the named lock (core/data/Bloqueos.h, BloqueoNombrado) a
// workstation holds for an agency point of sale and type from reading the
// agency's last number to storing the code it got for the next one: two
// workstations never ask for one number, and a number the agency holds
// beyond ours is read back by one workstation only. Any work that takes a
// number of that point of sale and type from the agency takes it too.
QString ClaseBloqueoAutorizacionFE(int PtoVta, int TipoAFIP);

// A voucher as this system would send it for a number.
struct TComprobanteFE {
    int Tipo = 0; // the agency's
    int PtoVta = 0;
    qint64 Numero = 0;
    QString Fecha; // "yyyymmdd"
    int DocTipo = 0;
    qint64 DocNro = 0;
    TImportesFE Importes;
    QString MonId;
    double MonCotiz = 1;
};
// What the agency holds for a voucher (FECompConsultar) that differs from
// `propio`: type, point of sale, number, date, document, each amount to the
// cent, the VAT rows (in any order), currency and rate; one item each,
// naming the field with both values. Empty when it is this voucher.
// The highest number of the agency's type and point of sale this company
// holds authorised, the voucher itself left out; 0 when none.
qint64 UltimoAutorizadoEnSistema(qint32 IdComp, int TC, int PtoVta);

QStringList DiferenciasComprobanteFE(const TComprobanteConsultado& agencia, const TComprobanteFE& propio);

// The addresses in use: the agency's testing services in test mode, the
// production ones otherwise.
QString DireccionLoginFE(bool prueba);
QString DireccionWsfeFE(bool prueba);

} // namespace trv
