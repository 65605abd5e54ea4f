#pragma once
// The company store: loading, inserting and asking about the rows of table
// Empresas, and the look-ups that hang from a company (registry rates,
// exemptions, delivery places, classes, categories, zones, e-mail addresses,
// the auxiliary row and the profile photo kept in the server-side file store).
//
// Everything runs on the central connection, with SQL built as text and every
// value entering it through the literal builders. A database error is not
// caught here (except where said): it reaches the caller as DbError.
#include "core/data/ArchivosServidor.h"
#include "core/data/DataCursor.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"

#include <QString>
#include <QVariant>

namespace trv {

// The entities data module: created when the program starts and never freed.
// Operations that say so return false without it.
class TDtModEmpresas {
public:
    TDtModEmpresas();
    TDtModEmpresas(const TDtModEmpresas&) = delete;
    TDtModEmpresas& operator=(const TDtModEmpresas&) = delete;

    // The classes offered on this connection (temporary table ClasesEmpTMP),
    // rebuilt by AbrirClasesEmpresa; the class picker and the master window
    // show it.
    DataCursor MyQEmpClasesSis;
    // The geo-reference of a company; carried for the windows, opened by none.
    DataCursor MyQEmpGeoRef;
};

// The process-wide entities data module; nullptr only when a test takes it away.
extern TDtModEmpresas* DtModEmpresas;

// ---- Records ------------------------------------------------------------------
// Loads one company; true when a row was found. E is cleared first (and stays
// cleared when nothing is found); without the data module E is untouched.
// By id no other condition applies; by code, name, document number or no key
// the active user's filter applies and deleted companies are left out. By
// document number the stored number is compared without hyphens and blanks,
// so the value must be the digits only.
bool GetREmpresa(TEmpresasOrdenadasX BuscarX, const QVariant& Valor, TREmpresa& E);
// Inserts E as a new company under a write lock on the table and reloads E
// from the stored row (IdEmpresa becomes the new id); true when the reload
// found it. IdPais 0 becomes 200 in E. The lock is released on every path;
// a database error reaches the caller after that.
bool InsertREmpresa(TREmpresa& E);
// "Codigo - Nombre" of the record.
QString GetCodNom(const TREmpresa& E);

// ---- Single values by id ---------------------------------------------------------
QString GetCodigoEmpresa(qint32 IdEmp);
QString GetNombreEmpresa(qint32 IdEmp);
QString GetCodigoYNombreEmpresa(qint32 IdEmp);
// First character of the company's currency; 'P' when empty or not found.
char GetDivisaDeEmpresa(qint32 IdEmp);
quint8 GetTipoDocEmpresa(qint32 IdEmp);
bool EmpresaTieneCtaCte(qint32 IdEmp);
double GetPorcComisionCobrador(qint32 IdEmp);
bool EmpresaRecibeComprobantesMiPyMEs(qint32 IdEmp);
bool EmpresaTieneMensajes(qint32 IdEmp);

// ---- Navigation by code (within the active user's filter) ---------------------
// Each sets Id to 0 first and returns true when it found a company.
bool GetFirstIdEmpresaXCod(qint32& Id);
bool GetLastIdEmpresaXCod(qint32& Id);
bool GetNextIdEmpresaXCod(const QString& CodActual, qint32& Id);
bool GetPriorIdEmpresaXCod(const QString& CodActual, qint32& Id);
bool GetIdEmpresaXCod(const QString& Cod, qint32& Id);

// ---- Counts, states and dates -------------------------------------------------
// Companies of the active company that are not deleted.
qint64 GetCantidadEmpresas();
// State 45; with EmiteMsj the information "Empresa bloqueada para realizar
// cualquier tipo de Operación" is shown when it is.
bool EsEmpresaBloqueada(qint32 IdEmp, bool EmiteMsj);
// State 47.
bool EsEmpresaSupervisada(qint32 IdEmp);
void SetEmpresaEstado(qint32 IdEmp, quint8 Estado);
void SetEmpresaFechaCambioDatos(qint32 IdEmp, TDateTime Fecha);
// Moves the date of the last operation forward only (or fills it when empty).
void ActualizarFechaUltOpEmpresa(qint32 IdEmp, TDateTime Fecha);
// A company within the user's company filter, not deleted, holds the same
// digits of document number (and, unless the set is empty, one of the
// classes). With EmiteMsj the information names that company.
bool ExisteEmpresaXCuit(const QString& Cuit, const SetOfClasesEmpresas& SoCEmp, bool EmiteMsj);

// ---- Registry rates and exemptions ----------------------------------------------
// The newest rate row (by publication) of a company for a tax type and a
// province, neither annulled nor deleted. False with PREmp untouched for id 0
// or without the data module; otherwise PREmp is cleared first.
bool GetREmpPercRet(qint32 IdEmp, qint32 IdTTributo, qint32 IdProv, TREmpPercRet& PREmp);
// The company has a not deleted exemption for the agent concept; FechaHasta
// receives the newest row's date (0 when none or when it has no date).
bool EmpresaTieneExencionDeImpuesto(qint32 IdEmp, qint32 IdAgentePercRet, TDateTime& FechaHasta);

// ---- Delivery places ---------------------------------------------------------------
// A delivery place that is not deleted; L cleared first.
bool GetRLugarEntrega(qint32 IdEmpLug, TRLugarEntrega& L);
// Creates the default delivery place "DF" "Domicilio Fiscal", a copy of the
// company's address. True without doing anything for id 0; false when the
// database refused it.
bool InicLugaresEntregaEmpresa(qint32 IdEmp);

// ---- Classes -------------------------------------------------------------------
// Rebuilds ClasesEmpTMP with the classes to offer and reopens MyQEmpClasesSis.
void AbrirClasesEmpresa(const SetOfClasesEmpresas& SoCEmp);
// The name of the smallest class of the set; "Todas" for the empty set.
QString GetNombreClaseEmpresa(const SetOfClasesEmpresas& SoCEmp);

// ---- Categories ------------------------------------------------------------------
void InicEmpresasCategorias();
qint32 GetPrimerIdCategoria();
QString GetNombreCategoriaEmpresa(quint16 IdCat);

// ---- Zones ---------------------------------------------------------------------
QString GetZonaDescripcion(qint32 IdZona);
QString GetZonaCodigo(qint32 IdZona);

// ---- E-mail addresses --------------------------------------------------------------
// Non-empty addresses among EMail, EMail2 and EMailCC; 0 when EMail is
// "preguntar" or "pregunta" in any letter case.
quint8 GetCantEmailEmpresa(qint32 IdEmp);
// Index 0 or 1 EMail, 2 EMail2, any other EMailCC.
QString GetEmailEmpresa(qint32 IdEmp, quint8 Index);

// ---- Auxiliary data and photo ---------------------------------------------------
// The text of one column of the company's EmpresasAux row. The column must be
// one of the table's own; any other name gives an empty text without a query.
QString GetValorEmpresasAux(qint32 IdEmp, const QString& Campo);
// Brings the company's photo from the server-side file store to a local
// temporary file named in ImgFileTmp; true when the file was written.
bool GetEmpresaFotoPerfil(qint32 IdEmp, QString& ImgFileTmp);
// Lets the user choose an image file and stores it as the company's photo in
// the server-side file store; true when the row keeps its name.
bool SetEmpresaFotoPerfil(qint32 IdEmp);

} // namespace trv
