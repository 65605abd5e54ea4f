/*
 * Answers single questions about articles, their images, their sets and vehicles, mostly with one
 * short SELECT per call. Most functions return 0, false or an empty value for an id of 0 without
 * querying, and the same neutral value when no row is found, so callers cannot tell the two apart.
 * Single values go through ColumnaArticulo or EnteroComoTexto, which hide NULL and column type
 * differences. Images live in two places, the file store and a row of Articulos_Imagenes:
 * AddImgArticulos writes both and GetImgArticuloByIdImg follows the row back to the file. Lists
 * that arrive as text are checked before they enter a statement.
 */
#include "articles/ArticulosAnexos.h"

#include "articles/ArticulosAnexosColumnas.h"
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/ByteSets.h"
#include "core/text/Conjuntos.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"
#include "core/text/Textos.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// One column of the article's row.
QVariant ColumnaArticulo(const char* columna, qint32 IdArt)
{
    // The column name goes into the statement as it is, so callers pass literals from the code,
    // not input.
    return Valor<QVariant>(QStringLiteral("SELECT %1 AS Result FROM Articulos WHERE (Id_Articulo = %2) LIMIT 1;")
                               .arg(QLatin1String(columna), N(IdArt)));
}

// A 64-bit or nullable integer read as text of at most 20 characters; 0
// for no row, NULL or a text that is no number.
qint64 EnteroComoTexto(const QString& sql) { return Valor<QString>(sql).trimmed().toLongLong(); }

// The longest plain base an image keeps in its store name, so the whole
// name fits its column.
constexpr int kMaxBaseImagen = 60;

// Vehicles in state 22 do not count, and an empty value matches none, so vehicles stored with a
// blank number are not reported as duplicates.
bool ExisteVehiculo(const char* columna, const QString& valor)
{
    if (valor.isEmpty())
        return false;
    // Both placeholders are filled in one call, so a "%1" or "%2" inside the value is not replaced
    // in turn.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result FROM Vehiculos WHERE (%1 = %2)AND NOT(Estado = 22);")
                             .arg(QLatin1String(columna), StrMySqlStrExacto(valor))) > 0;
}

} // namespace

double GetCostoUltCompraArticuloDeTabla(qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return VariantAReal(ColumnaArticulo("CostoUltimaCompra", IdArt));
}

// A missing article, name or file is passed over silently, whereas a file that is too large or
// cannot be opened raises.
void AddImgArticulos(qint32 IdArt, const QString& Fn)
{
    if (IdArt == 0 || Fn.isEmpty())
        return;
    const QFileInfo info(Fn);
    if (!info.exists() || !info.isFile())
        return;
    // Refuses a large file by its size before opening it.
    if (info.size() > kMaxBytesImagenArticulo)
        throw ErrorAlUsuario(kErrImagenArticuloGrande + info.fileName());
    QFile f(Fn);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorArchivo(Fn, f.errorString());
    // Reads one byte beyond the limit, so a file that grew after the size check is still noticed
    // while memory use stays bounded.
    const QByteArray bytes = f.read(kMaxBytesImagenArticulo + 1);
    if (bytes.size() > kMaxBytesImagenArticulo)
        throw ErrorAlUsuario(kErrImagenArticuloGrande + info.fileName());

    // Only ids, generated digits and the plain part of the file's own name
    // make the store name: no folder or ".." of the local name reaches it.
    const QString propio = NombreLocalSeguro(info.fileName());
    // completeBaseName drops just the last extension: "foto.frente.jpg" keeps "foto.frente". The
    // extension is added again separately through ExtensionArchivoServidor.
    const QString base = QFileInfo(propio).completeBaseName().left(kMaxBaseImagen);
    const QString nombre = NombreArchivoServidor(
        N(GetIdEntidadActiva()) + QLatin1Char('A') + CompletarIzq(N(IdArt), 10, QLatin1Char('0')) + QLatin1Char('@') +
            N(QRandomGenerator::global()->bounded(99999)) + QLatin1Char('_') + base,
        ExtensionArchivoServidor(propio));
    // The file is stored before its row is inserted, so an exception here leaves no row pointing
    // to a file that was not stored.
    GuardarArchivoServidor(nombre, bytes);

    TRArticuloImagen img;
    img.IdArticulo = IdArt;
    // The row keeps both names: this one, cut to 80 characters, names the local copy later, and
    // FileNameServer finds the stored file.
    img.FileName = propio.left(80);
    img.FileNameServer = nombre;
    img.IdUsuario = UsuarioActivo.IdUsuario;
    Conexion().exec(ColumnasArticuloImagen().insert(img));
}

void GetImgArticuloByIdImg(qint32 IdArtImg, QString& FileImgTmp)
{
    // Cleared first, so every early return hands back an empty path instead of the caller's old
    // value.
    FileImgTmp.clear();
    if (IdArtImg == 0)
        return;
    // Only state 20 is accepted here, while GetIdsImagenesArticulo lists every state but 22. An id
    // from that list can therefore still give an empty path.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT ") + ColumnasArticuloImagen().listaLectura(), QStringLiteral("FROM Articulos_Imagenes"),
         QStringLiteral("WHERE (Id_ArtImagenes = ") + N(IdArtImg) + QStringLiteral(")AND(Estado = 20)"),
         QStringLiteral("ORDER BY Id_ArtImagenes DESC"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return;
    TRArticuloImagen img;
    ColumnasArticuloImagen().leer(q.record(), img);
    // Raises for a file the server cannot read back: no empty copy is left.
    const QByteArray bytes = LeerArchivoServidor(img.FileNameServer);
    // The copy is written under the file's own name, not its store name, and the caller receives
    // its path.
    FileImgTmp = EscribirCopiaPrivada(CarpetaPrivadaDocumentos(), img.FileName, bytes);
}

QList<qint32> GetIdsImagenesArticulo(qint32 IdArt)
{
    QList<qint32> ids;
    if (IdArt == 0)
        return ids;
    // Ordered by ascending id, so the lowest image id comes first.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_ArtImagenes FROM Articulos_Imagenes"),
                QStringLiteral("WHERE (Id_Articulo = ") + N(IdArt) + QStringLiteral(")AND(Estado <> 22)"),
                QStringLiteral("ORDER BY Id_ArtImagenes;")}));
    while (q.next())
        ids << qint32(q.record().value(QStringLiteral("Id_ArtImagenes")).toLongLong());
    return ids;
}

qint32 GetCantVehiculosWhereIdsIN(const QString& Ids)
{
    // An empty list returns here because "IN ()" is not valid in MySQL.
    if (Ids.trimmed().isEmpty())
        return 0;
    // The text is placed unquoted inside IN, so anything but a list of ids has to be rejected
    // before the statement is built.
    if (!EsListaIdsSQL(Ids))
        throw SqlTextoRechazado(QStringLiteral("Lista de identificadores no válida: \"%1\"").arg(Ids));
    // Counts rows, not list entries: an id repeated in the list counts once. Vehicles in any state
    // are included.
    return qint32(
        Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result FROM Vehiculos WHERE (Id_Vehiculo IN (%1));").arg(Ids)));
}

bool GetDatosVehiculo(qint32 IdVehiculo, QString& NroMotor, QString& DespachoMotor, QString& NroChasis,
                      QString& Patente, QString& Modelo, QString& Color)
{
    // All six outputs are emptied before the first return, so on false none keeps data of a
    // vehicle read earlier.
    NroMotor.clear();
    DespachoMotor.clear();
    NroChasis.clear();
    Patente.clear();
    Modelo.clear();
    Color.clear();
    if (IdVehiculo == 0)
        return false;
    // There is no state filter, so a vehicle in state 22 is also returned, unlike in the chassis
    // and motor checks.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Patente, NroChasis, NroMotor, DespachoMotor, Modelo, Color"),
         QStringLiteral("FROM Vehiculos"), QStringLiteral("WHERE (Id_Vehiculo = ") + N(IdVehiculo) + QLatin1Char(')'),
         QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    const Fila f(q.record());
    Patente = f.s("Patente");
    NroChasis = f.s("NroChasis");
    NroMotor = f.s("NroMotor");
    DespachoMotor = f.s("DespachoMotor");
    Modelo = f.s("Modelo");
    Color = f.s("Color");
    return true;
}

bool ChkVehiculoExistsByChasis(const QString& NroChasis) { return ExisteVehiculo("NroChasis", NroChasis); }

bool ChkVehiculoExistsByMotor(const QString& NroMotor) { return ExisteVehiculo("NroMotor", NroMotor); }

qint32 GetIdArticuloBase(qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return qint32(EnteroComoTexto(
        QStringLiteral("SELECT CAST(Id_ArtBase AS CHAR(20))AS Result FROM Articulos WHERE (Id_Articulo = %1) LIMIT 1;")
            .arg(N(IdArt))));
}

double GetCantidadXPaqueteArticulo(qint32 IdArt)
{
    return IdArt == 0 ? 0 : VariantAReal(ColumnaArticulo("CantidadXPaquete", IdArt));
}

// The id test comes first, so an id of 0 runs no query.
bool EsArticuloEnOferta(qint32 IdArt) { return IdArt != 0 && VariantABool(ColumnaArticulo("EsOFerta", IdArt)); }

bool ArticuloTieneMesaje(qint32 IdArt)
{
    if (IdArt == 0)
        return false;
    // Messages in states 3 and 22 are left out.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result FROM Articulos_Mensajes "
                                        "WHERE (Id_Articulo = %1)AND NOT(Estado IN (3, 22));")
                             .arg(N(IdArt))) > 0;
}

bool ArticuloTieneReemplazo(qint32 IdArtMaestro)
{
    if (IdArtMaestro == 0)
        return false;
    // Only state 22 is left out here, so a relation in state 3 still counts, unlike a message in
    // that state.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*)AS Result FROM Articulos_Relaciones "
                                        "WHERE (Id_ArtMaestro = %1)AND NOT(Estado = 22);")
                             .arg(N(IdArtMaestro))) > 0;
}

QString GetUbicacionFisica(qint32 IdArt)
{
    return IdArt == 0 ? QString() : VariantATexto(ColumnaArticulo("UbicacionFisica", IdArt));
}

qint32 GetIdTasaIVAArt(qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return qint32(EnteroComoTexto(
        QStringLiteral("SELECT CAST(Id_TasaIVA AS CHAR(20))AS Result FROM Articulos WHERE (Id_Articulo = %1) LIMIT 1;")
            .arg(N(IdArt))));
}

// The code is compared as trimmed text, so " 0 " matches but "00" does not. If several sets
// qualify, the lowest id wins. An entity of 0 is not filtered out beforehand; the query runs with
// it.
qint32 GetIdConjuntoArtCodCero(qint64 IdEnt)
{
    return qint32(EnteroComoTexto(Lineas({QStringLiteral("SELECT CAST(Id_Conjunto AS CHAR(20))AS Result"),
                                          QStringLiteral("FROM Articulos_Conjuntos"),
                                          QStringLiteral("WHERE (Id_Entidad = ") + N(IdEnt) +
                                              QStringLiteral(")AND(TRIM(CodConjunto) = '0')AND NOT(Estado IN (3, 22))"),
                                          QStringLiteral("ORDER BY Id_Conjunto"), QStringLiteral("LIMIT 1;")})));
}

quint16 GetCodConjuntoArt(qint64 IdConj)
{
    if (IdConj == 0)
        return 0;
    const qint64 c =
        EnteroComoTexto(QStringLiteral("SELECT CAST(CodConjunto AS CHAR(20))AS Result FROM Articulos_Conjuntos "
                                       "WHERE (Id_Conjunto = %1) LIMIT 1;")
                            .arg(N(IdConj)));
    // Checked before narrowing, because quint16 would wrap: 65537 would come back as code 1. Since
    // out-of-range values give 0 as well, a result of 0 does not prove that the set exists.
    return c < 0 || c > 65535 ? 0 : quint16(c);
}

qint32 GetCantidadArticulosXRubros(const QString& RubrosSet2048Str)
{
    if (RubrosSet2048Str.trimmed().isEmpty())
        return 0;
    TipoSet2048 s;
    // The parse serves only to validate the text; the ids for the statement come from
    // DescomponerSet2048Str below.
    if (!StrToSet2048(RubrosSet2048Str, s))
        throw ErrorAlUsuario(kErrConjuntoRubros + RubrosSet2048Str);
    const QString lista = DescomponerSet2048Str(RubrosSet2048Str);
    // A text that parses but holds no rubro raises too, as it would leave IN empty. Only blank
    // text counts as 0.
    if (lista.isEmpty() || !EsListaIdsSQL(lista))
        throw ErrorAlUsuario(kErrConjuntoRubros + RubrosSet2048Str);
    // Articles in states 3 and 22 are not counted.
    return qint32(Valor<qint64>(QStringLiteral("SELECT COUNT(Id_Articulo)AS Result FROM Articulos "
                                               "WHERE NOT(Estado IN (3, 22))AND(Rubro IN (%1));")
                                    .arg(lista)));
}

} // namespace trv
