#pragma once
// Code series: the suggested codes of new companies and articles. One row of
// table Codificacion per numbered object of the active company (articles:
// per article set) keeps a prefix, a fill character, a total length and the
// next number. The functions read and write the rows directly; none needs a
// window.
//
// A series is named by (object, article set), each 0 to 255; object 0 is no
// series, and every function then returns an empty code, false or 0 and
// writes nothing. Every function works on the active company's series only.
#include "entities/TEmpresas.h"

#include <QList>
#include <QString>
#include <vector>

class QSqlRecord;

namespace trv {

class DataCursor;

// Objects numbered by the callers.
inline constexpr quint8 ObjCodArticulos = 1;
inline constexpr quint8 ObjCodClientes = 10;
inline constexpr quint8 ObjCodVendedores = 12;
inline constexpr quint8 ObjCodProveedores = 13;
inline constexpr quint8 ObjCodGarantes = 15;
inline constexpr quint8 ObjCodTitulares = 16;

// The series object of a company class: 'C' 10, 'V' 12, 'P' 13, 'G' 15,
// 'K' 16; 0 (no series) for every other class.
quint8 ObjetoCodificacionDeClase(char Clase);

// Shortest and longest total length of a fitted code; a new series proposes
// the longest.
inline constexpr quint8 kLargoTotalMinimo = 5;
inline constexpr quint8 kLargoTotalMaximo = 10;
// How many numbers the search for a code no company uses tries before it
// gives up (a series whose codes repeat can have none left).
inline constexpr int kIntentosCodigoLibre = 100000;

// The code a series gives number N: the prefix in upper case with "@CS"
// replaced by CodSucursal, then the digits of N. With fitting on the digits
// are cut to, or filled on the left up to, the room LargoTotal leaves after
// the prefix (an empty fill character fills with "0"); a prefix that leaves
// no room gives the prefix alone. With fitting off LargoTotal plays no part.
QString ArmarCodigoSerie(const TRCodificacion& C, const QString& CodSucursal, qint64 N);

// The next code of the series, built from its next number (0 included)
// without moving the series; true when the code is not empty.
bool GetNuevoCodigo(quint8 Objeto, quint8 IdConjunto, QString& NuevoCodigo);
// The series' next number; 0 when there is no series.
qint32 GetNextNro(quint8 Objeto, quint8 IdConjunto);
// The code the series gives a number; empty for 0 or without a series.
QString FormatCod(quint8 Objeto, quint8 IdConjunto, qint32 NroCodigo);
// The first code from the next number on that no company of the active
// company holds (deleted ones included: their codes stay taken); the series
// is not moved. Empty and false without a series, and when no free code
// turns up within kIntentosCodigoLibre numbers.
bool GetNuevoCodigoInexistente(quint8 Objeto, quint8 IdConjunto, QString& NuevoCodigo);
// Adds 1 to the series' next number.
void IncProxNroCodigo(quint8 Objeto, quint8 IdConjunto);
// Sets the series' next number to the first number from ProxNroCodigo on
// whose code no company holds; nothing for 0, without a series, or when no
// free code turns up within kIntentosCodigoLibre numbers.
void SetProxNroCodigo(quint8 Objeto, quint8 IdConjunto, qint32 ProxNroCodigo);
// The number that all the digits of a code make, in their order (the
// prefix's too); 0 for a code without digits or one beyond 32 bits.
qint32 ExtractNroFromCodigo(const QString& Codigo);

// ---- The series window's data --------------------------------------------------
struct TObjetoCodificable {
    qint32 IdObjeto = 0;
    QString Descripcion;
};
// Every object of the shared list, by id.
QList<TObjetoCodificable> GetObjetosCodificables();

struct TConjuntoArticulos {
    qint64 IdConjunto = 0;
    QString Texto; // CodConjunto + " - " + Nombre
};
// The article sets of the active company that are not deleted, by code.
QList<TConjuntoArticulos> GetConjuntosArticulos();

// Opens the active company's series that are not deleted, in the order they
// were made, on a window's query.
void AbrirCodificaciones(DataCursor& q);
TRCodificacion CodificacionDeFila(const QSqlRecord& r);

// A series of the active company, not deleted, already numbers the object
// (whatever its article set).
bool ExisteCodificacionObjeto(qint32 IdObjeto);
// Stores a series of the active company: a new one (IdCodificacion 0) gets
// its id back; the prefix is kept upper-cased and cut to 10. Refuses
// (ErrorAlUsuario) a total length outside 5 to 10 and a new series of an
// object that already has one ("Ya existe una codificación para " and the
// object's name).
void GrabarCodificacion(TRCodificacion& C);
// Marks a series of the active company deleted (22).
void EliminarCodificacion(qint32 IdCodificacion);

} // namespace trv
