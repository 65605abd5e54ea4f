#pragma once
// "Datos de Empresas": what the company master window reads and writes
// besides the company row itself (entities/ui/FrmEmpresasABM.h holds the
// controls): its look-up lists, the defaults of a new row, the field checks,
// the taxpayer certificates, the registry rates, the tax exemptions with
// their certificate files and the taxpayer register's answer.
#include "core/reports/ResultadoPantalla.h"
#include "entities/EmpresasAltaRapida.h"
#include "entities/TEmpresas.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace trv {

// Texts of the window.
inline const QString kTituloEmpresasABM = QStringLiteral("Datos de Empresas");
inline const QString kEmpresaConComprobantes = QStringLiteral("La empresa posee comprobantes, imposible de eliminar.");
inline const QString kRecuerdeVendedor = QStringLiteral("Recuerde asignar un vendedor.");
inline const QString kCuitInvalidoEtiqueta = QStringLiteral("Número de CUIT inválido");
inline const QString kCuitNoValidoConstancia = QStringLiteral("El Nro. de C.U.I.T. No es Válido.");
inline const QString kCbuValido = QStringLiteral("CBU válido.");
inline const QString kCbuInvalido = QStringLiteral("CBU inválido.");
inline const QString kPreguntaQuitarConstancia = QStringLiteral("Desea quitar la constancia de CUIT guardada?");
inline const QString kPreguntaExencionVence = QStringLiteral("La exención, tiene vencimiento ?");
inline const QString kSinPreciosEspeciales = QStringLiteral("Sin precios especiales");
// "La Empresa "<code>" no existe."
QString TextoEmpresaNoExiste(const QString& Codigo);
// "Desea eliminar la exención "<concept>" ?"
QString TextoPreguntaEliminarExencion(const QString& Concepto);
// "El archivo <path> es demasiado grande."
QString TextoArchivoDemasiadoGrande(const QString& Ruta);

// The index of the window: the one company of that id (id and code).
QString SqlIndiceEmpresa(qint32 IdEmp);

// Look-up lists: states offered (20, 45, 47), countries by name, active
// payment conditions, active gross-income situations, and the special price
// lists not deleted after the first choice "Sin precios especiales" (key 0).
QList<TOpcionLista> ListaEstadosEmpresa();
QList<TOpcionLista> ListaPaisesEmpresa();
QList<TOpcionLista> ListaCondicionesPagoEmpresa();
QList<TOpcionLista> ListaTiposIBB();
QList<TOpcionLista> ListaListasEspeciales();
// The classes of the class combo: the connection's class list rebuilt for
// every class but '*' (Tipo as a one-letter text, Nombre).
QList<TOpcionLista> ListaClasesEmpresaABM();
// The name of a VAT condition (empty when unknown).
QString NombreCondicionIVA(quint8 Cod);

// The values a row inserted by the window starts with.
void DefaultsEmpresaNueva(TREmpresa& E, qint64 IdEntidad, quint8 IdSucursal);
// The document types whose number is a CUIT (80) or a CUIL (86).
bool DocumentoEsCUIT(quint8 TipoDocumento);
// What the number edits accept (digits and '-') and the discount edit
// (digits, '+' and the decimal separator given).
bool AceptaCaracterNumeroDoc(QChar c);
bool AceptaCaracterDescuento(QChar c, QChar SeparadorDecimal);
// Whether the active branch asks for a seller on every new customer.
bool VendedorObligatorio();

// ---- Taxpayer register -------------------------------------------------------

// The question shown before the register's data are taken.
QString TextoConfirmacionAFIP(const TREmpresa& Afip, const QString& EstadoClave);
// The register's data written into the edited row: the name; the address,
// locality, province and postal code only when the address found is not
// empty; then the CUIT, document type and VAT condition.
void AplicarDatosAFIP(TREmpresa& Fila, const TREmpresa& Afip);

// ---- Taxpayer certificates ---------------------------------------------------

struct TRConstanciaCuit {
    qint64 IdEmpConsCUIT = 0;
    qint64 IdEmpresa = 0;
    qint64 IdComprobante = 0;
    double FechaHoraAlta = 0;
    double FechaDesde = 0;
    double FechaHasta = 0;
    quint8 Estado = 0;
    QByteArray Imagen; // the JPEG picture; only written, lists leave it empty
    friend bool operator==(const TRConstanciaCuit&, const TRConstanciaCuit&) = default;
};
// The active certificates of a company by FechaDesde.
QList<TRConstanciaCuit> ConstanciasCuitEmpresa(qint32 IdEmp);
// State 22 on the certificate.
void QuitarConstanciaCuit(qint64 IdEmpConsCUIT);
// The image of a certificate neither annulled nor deleted; false when none.
// Stores a certificate of the company (state 20) with its validity and its
// JPEG picture; returns its id.
qint64 AgregarConstanciaCuit(qint32 IdEmp, double FechaDesde, double FechaHasta, const QByteArray& Jpeg);
bool ImagenConstanciaCuit(qint64 IdEmpConsCUIT, QByteArray& Jpeg, double& FechaHasta);
// "Constancia de CUIT de <name> válido hasta <date>"
QString TituloConstanciaCuit(const QString& Nombre, double FechaHasta);

// ---- Registry rates ------------------------------------------------------------

// The three fields of a rate panel: "0.00", "0.00" and no date unless the
// company's CUIT passes (when asked to check it) and a rate row is found.
struct TCamposPadron {
    QString Percepcion = QStringLiteral("0.00");
    QString Retencion = QStringLiteral("0.00");
    QString FechaValidez;
    friend bool operator==(const TCamposPadron&, const TCamposPadron&) = default;
};
TCamposPadron CamposPadronEmpresa(qint32 IdEmp, TPadronIB Padron, bool ChequearCuit, const QString& Cuit);

// ---- Exemptions ------------------------------------------------------------------

struct TRExencionEmpresa {
    qint64 IdEmpExImp = 0;
    qint32 IdEmpresa = 0;
    qint32 IdAgentePercRet = 0;
    double FechaAlta = 0;
    double FechaHasta = 0; // 0: without expiry (NULL)
    QString Cpto;          // the concept's text, read only
    bool TieneCrt = false; // read only
    quint8 Estado = 20;
    friend bool operator==(const TRExencionEmpresa&, const TRExencionEmpresa&) = default;
};
// The company's exemptions neither annulled nor deleted, in the order stored.
QList<TRExencionEmpresa> ExencionesEmpresa(qint32 IdEmp);
// A new exemption recorded today (the server's date); its id.
qint64 AgregarExencionEmpresa(qint32 IdEmp, qint32 IdAgentePercRet, double FechaHasta);
// State 22 and the certificate file cleared.
void EliminarExencionEmpresa(qint64 IdEmpExImp);
// The largest certificate file stored (bytes): the server's packet size
// leaves room for the statement around the file.
qint64 TamanoMaximoCertificado();
// Stores the file as the exemption's certificate (name without folder and
// its bytes). A file beyond the limit raises "El archivo <path> es demasiado
// grande."; a file that cannot be read raises its own error (ErrorArchivo);
// the exemption then keeps its previous certificate.
void GuardarCertificadoExencion(qint64 IdEmpExImp, const QString& Ruta);
// The certificate's stored name and bytes; false when it has none.
bool LeerCertificadoExencion(qint64 IdEmpExImp, QString& Nombre, QByteArray& Bytes);
// A stored certificate name made safe to write into a folder: the base name
// only, characters outside letters, digits, blank, '.', '-', '_' replaced
// by '_', never empty nor a dot name.
QString NombreArchivoCertificado(const QString& Nombre);
// Writes the certificate into a private folder of this process (created
// when missing, owner only) under its safe name; the path written.
QString EscribirCertificadoTemporal(const QString& Nombre, const QByteArray& Bytes);

} // namespace trv
