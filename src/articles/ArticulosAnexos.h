#pragma once
// The small facts around an article that the invoice editor, voucher
// printing and the article windows ask for: the stored last purchase cost,
// its images in the server's file store, the vehicles sold with it, whether
// it has messages or replacements, single columns (base article, units per
// package, offer flag, physical location, VAT rate), the category sets and
// the number of articles in a set of categories.
//
// A reader given id 0 gives its empty value without a statement. Database
// errors reach the caller.
#include <QList>
#include <QString>

namespace trv {

double GetCostoUltCompraArticuloDeTabla(qint32 IdArt);

// ---- Images ---------------------------------------------------------------------

// The largest image file an article keeps (16 MiB).
inline constexpr qint64 kMaxBytesImagenArticulo = 16 * 1024 * 1024;
inline const QString kErrImagenArticuloGrande =
    QStringLiteral("La imagen supera el tamaño máximo de 16 MB y no se guardó : ");

// Stores the image file Fn of the article: the bytes go to the server's file
// store under "_DBsFiles/<company>A<article, 10 digits>@<random>_<name>"
// (the name without folder, made plain) and a row of Articulos_Imagenes
// names it. Nothing for id 0, an empty name or a missing file. A file above
// kMaxBytesImagenArticulo raises ErrorAlUsuario; one that cannot be read
// raises ErrorArchivo; a refused store raises DbError (no row is added).
void AddImgArticulos(qint32 IdArt, const QString& Fn);

// Fetches the active image (state 20) with that id into the user's private
// folder and gives the local file's path in FileImgTmp (emptied first; empty
// for id 0 or no such image). A file the server cannot read raises
// ErrorAlUsuario (kErrArchivoServidorIlegible) and nothing is written.
void GetImgArticuloByIdImg(qint32 IdArtImg, QString& FileImgTmp);
// The ids of the article's images that are not deleted, in the table's
// order; empty for id 0.
QList<qint32> GetIdsImagenesArticulo(qint32 IdArt);

// ---- Vehicles ---------------------------------------------------------------------

// Rows of Vehiculos whose id is in the comma list (any state); 0 for an
// empty list. A list of anything but digits, commas and blanks raises
// SqlTextoRechazado.
qint32 GetCantVehiculosWhereIdsIN(const QString& Ids);
// Empties the six outputs, then fills them from the vehicle's row; false for
// id 0 or no row.
bool GetDatosVehiculo(qint32 IdVehiculo, QString& NroMotor, QString& DespachoMotor, QString& NroChasis,
                      QString& Patente, QString& Modelo, QString& Color);
// A vehicle not deleted with exactly that chassis (engine) number exists;
// false for an empty text.
bool ChkVehiculoExistsByChasis(const QString& NroChasis);
bool ChkVehiculoExistsByMotor(const QString& NroMotor);

// ---- Single columns of the article ----------------------------------------------

qint32 GetIdArticuloBase(qint32 IdArt);
double GetCantidadXPaqueteArticulo(qint32 IdArt);
bool EsArticuloEnOferta(qint32 IdArt);
// The article has messages neither annulled nor deleted.
bool ArticuloTieneMesaje(qint32 IdArt);
// Articulos_Relaciones has rows not deleted whose master is the article.
bool ArticuloTieneReemplazo(qint32 IdArtMaestro);
QString GetUbicacionFisica(qint32 IdArt);
qint32 GetIdTasaIVAArt(qint32 IdArt);

// ---- Category sets ---------------------------------------------------------------

// The set of the company whose code is 0 (neither annulled nor deleted; the
// first one); 0 when none.
qint32 GetIdConjuntoArtCodCero(qint64 IdEnt);
// The code of the set (0 when none or not a number).
quint16 GetCodConjuntoArt(qint64 IdConj);

inline const QString kErrConjuntoRubros = QStringLiteral("El conjunto de rubros no es válido : ");
// Articles neither annulled nor deleted, of every company, whose category is
// in the set text (members and ranges: "0-2", "1-3,7"); 0 for an empty
// text. Any other text raises ErrorAlUsuario kErrConjuntoRubros + the text.
qint32 GetCantidadArticulosXRubros(const QString& RubrosSet2048Str);

} // namespace trv
