#pragma once
// Per-user settings of a company's branch and point of sale, kept under the
// product key of the user's settings store, and the move of the former
// product's settings into the current product key.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace trv {

// Product key + "Ent_<company>\Suc_<branch>" and + "Ent_<company>\PtoVta_<point of sale>".
QString ClaveSucursal(qint64 IdEntidad, int IdSuc);
QString ClavePtoVta(qint64 IdEntidad, int IdPtoVta);
// Where voucher PDFs go when "PDFPath" is empty: the program folder +
// "@TIPOCOMPROBANTE/@NROCOMPROBANTE_@FECHACOMPROBANTE_@NOMBRECLIENTE.pdf".
QString PlantillaPDFPath();

// The branch key's default point of sale of each kind; 0 when the branch key
// or the value does not exist (the key is never created here).
int GetWRegDefaultIdPtoVtaGral(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionGral(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionGralServicios(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaFacturacionFEx(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaRemitos(qint64 IdEntidad, int IdSuc);
int GetWRegDefaultIdPtoVtaRecibosX(qint64 IdEntidad, int IdSuc);

// The default points of sale of the active company and branch: the value kept
// for them in the user's settings, or else the company's first point of sale.
int GetIdPtoVtaGral();
int GetIdPtoVtaFacturacionGral();
int GetIdPtoVtaFacturacionGralServicios();
int GetIdPtoVtaFacturacionFEx();
int GetIdPtoVtaRemitos();
int GetIdPtoVtaRecibosX();

// Opens or creates the point-of-sale key and writes the defaults that are
// missing: "FormsPath", "CtrFE", "TestFE", "PDFPath" and, for each voucher
// type of the database's voucher-type table, the printer index, preview and
// PDF choice. Nothing when the voucher types could not be read (nullopt).
void InicWRegPtoVta(qint64 IdEntidad, int IdPtoVta, const std::optional<QList<int>>& tiposComprobantes);

// Zoom percentage of voucher previews (written 100 when missing); 0 when the
// product key does not exist.
quint8 GetWRegZoomReportsComprobantes();

// For a voucher type at a point of sale of the active company: printer index
// (0), preview first (true), print to PDF (false); a missing value is written
// with that default first; 0 or false when the point-of-sale key does not exist.
int GetWRegPrinterIndexXTipoComp(int IdPtoVta, quint8 TipoC);
bool GetWRegPrinterPreviewXTipoComp(int IdPtoVta, quint8 TipoC);
bool GetWRegPrinterPDFXTipoComp(int IdPtoVta, quint8 TipoC);

// "FormsPath" of a point of sale of the active company: written only when the
// key exists; read as the program folder when empty, empty without the key.
void SetWRegFormsPath(int IdPtoVta, const QString& FormsPath);
QString GetWRegFormsPath(int IdPtoVta);
// "DefaultFormsPath" of the active branch: the program folder when empty,
// empty without the key.
QString GetWRegFormsPathDef();
// "TestFE" of a point of sale of the active company; false without the key
// or the value.
bool GetWRegFETest(int IdPtoVta);
// "PDFPath" of a point of sale of the active company; PlantillaPDFPath() when
// empty, empty without the key.
QString GetWRegPDFPath(int IdPtoVta);

// When the former product's key exists, it replaces the current product key
// with everything under it (and is removed); otherwise nothing happens.
void MoverClavesQuorInfo2TRV();

} // namespace trv
