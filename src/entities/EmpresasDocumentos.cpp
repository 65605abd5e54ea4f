/*
 * Stores, lists, renames and retires the documents attached to a company. Saving cleans the name,
 * finds a free path in the server's file store, writes the bytes there and then inserts the row
 * that points to them. Reading goes the other way, from the path in the row to the bytes. The
 * shown name and the store path are separate after that: a rename or a removal changes the row
 * alone, and the state in the row (20 listed, 22 removed) decides what DocumentosEmpresa returns.
 */
#include "entities/EmpresasDocumentos.h"

#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// How often a new random part is tried when the server already has the path.
constexpr int kIntentosRutaDocumento = 4;

} // namespace

const ColumnMap<TREmpresaDocumento>& ColumnasEmpresaDocumento()
{
    using D = TREmpresaDocumento;
    // The limits of 80 and 180 go with the texts built below: NombreDocumentoLimpio cuts the shown
    // name to 80, while the store path also carries the ids and the random number.
    static const ColumnMap<D> m(QStringLiteral("Empresas_Documentos"),
                                {
                                    Col("Id_EmpDocs", &D::IdEmpDocs).clave(),
                                    Col("Id_Empresa", &D::IdEmpresa),
                                    ColFechaHora("Fecha", &D::Fecha),
                                    Col("FileName", &D::FileName).maximo(80),
                                    Col("FileNameServer", &D::FileNameServer).maximo(180),
                                    Col("Id_Usuario", &D::IdUsuario),
                                    Col("Estado", &D::Estado),
                                });
    return m;
}

QString TextoPreguntaEliminarDocumento(const QString& Nombre)
{
    return QStringLiteral("Desea eliminar el documento \"") + Nombre + QStringLiteral("\" ?");
}

QList<TREmpresaDocumento> DocumentosEmpresa(qint32 IdEmp)
{
    QList<TREmpresaDocumento> l;
    // State 20 keeps removed documents out of the list, and the id settles the order of rows that
    // share a date.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + ColumnasEmpresaDocumento().listaLectura(),
                QStringLiteral("FROM Empresas_Documentos"),
                QStringLiteral("WHERE (Id_Empresa = ") + N(IdEmp) + QStringLiteral(")AND(Estado = 20)"),
                QStringLiteral("ORDER BY Fecha, Id_EmpDocs;")}));
    while (q.next()) {
        TREmpresaDocumento d;
        ColumnasEmpresaDocumento().leer(q.record(), d);
        l.append(d);
    }
    return l;
}

QString NombreDocumentoLimpio(const QString& Nombre)
{
    QString n = Nombre;
    // Both kinds of separator are looked for and the later one counts, so "C:\docs/alta.pdf" gives
    // "alta.pdf". A name without either yields -1 and is kept whole.
    const qsizetype corte = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    if (corte >= 0)
        n = n.mid(corte + 1);
    QString limpio;
    for (const QChar c : n)
        if (c.unicode() >= 32 && c.unicode() != 127 && !QStringLiteral("\"*/:?\\|<>;").contains(c))
            limpio += c;
    // One pass is not enough, since replace does not look again at what it has just written:
    // "a....b" becomes "a..b" in the first round and "a.b" in the second.
    while (limpio.contains(QStringLiteral("..")))
        limpio.replace(QStringLiteral(".."), QStringLiteral("."));
    limpio = limpio.trimmed().left(80);
    if (limpio.isEmpty() || limpio == QStringLiteral("."))
        throw ErrorAlUsuario(kDocumentoSinNombre);
    return limpio;
}

QString RutaServidorDocumento(qint64 IdEntidad, qint32 IdEmp, int Aleatorio, const QString& Nombre)
{
    const QString limpio = NombreDocumentoLimpio(Nombre);
    const QFileInfo fi(limpio);
    const QString base = QString::number(IdEntidad) + QLatin1Char('E') +
                         QString::number(IdEmp).rightJustified(10, QLatin1Char('0')) + QLatin1Char('@') +
                         QString::number(Aleatorio) + QLatin1Char('_') + fi.completeBaseName();
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return NombreArchivoServidor(base, ext);
}

TREmpresaDocumento GuardarDocumentoEmpresa(qint32 IdEmp, const QString& Nombre, const QByteArray& Bytes)
{
    TREmpresaDocumento d;
    d.IdEmpresa = IdEmp;
    d.FileName = NombreDocumentoLimpio(Nombre);
    // The store path begins with the business the company belongs to, so that is read from the
    // company's own row.
    const qint64 entidad = Valor<qint64>(QStringLiteral("SELECT Id_Entidad FROM Empresas WHERE (Id_Empresa = ") +
                                         N(IdEmp) + QStringLiteral(");"));
    // Two documents of one name differ in the random part; when the server
    // already holds the path, another number is tried.
    for (int intento = 1;; ++intento) {
        d.FileNameServer =
            RutaServidorDocumento(entidad, IdEmp, int(QRandomGenerator::global()->bounded(99999)), d.FileName);
        // The catch takes whatever DbError the store raises, not just a path already in use. The
        // first three failures draw a new number and the fourth reaches the caller, before any row
        // has been inserted.
        try {
            GuardarArchivoServidor(d.FileNameServer, Bytes);
            break;
        } catch (const DbError&) {
            if (intento >= kIntentosRutaDocumento)
                throw;
        }
    }
    // The row is written after the bytes are stored, so a failed store never leaves a listed
    // document without its file. The date comes from the server, which keeps the order by Fecha
    // independent of the workstations' clocks.
    d.Fecha = ToTDateTime(GetServerDateTime());
    d.IdUsuario = UsuarioActivo.IdUsuario;
    d.Estado = 20;
    QSqlQuery q = Conexion().query(ColumnasEmpresaDocumento().insert(d));
    const QVariant id = q.lastInsertId();
    // When the driver reports no id, the server is asked for it. LAST_INSERT_ID belongs to the
    // connection, so no other statement that inserts may come between.
    d.IdEmpDocs = id.isValid() ? id.toLongLong() : Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    return d;
}

TREmpresaDocumento GuardarArchivoDocumentoEmpresa(qint32 IdEmp, const QString& Ruta, const QString& Nombre)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo ") + Ruta + QStringLiteral(": ") +
                             f.errorString());
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it managed to read, even after a failure, so the error state has to
    // be checked or a truncated file would be stored as complete.
    if (f.error() != QFileDevice::NoError)
        throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo ") + Ruta + QStringLiteral(": ") +
                             f.errorString());
    return GuardarDocumentoEmpresa(IdEmp, Nombre, bytes);
}

QByteArray LeerDocumentoEmpresa(const TREmpresaDocumento& D) { return LeerArchivoServidor(D.FileNameServer); }

QString CopiaPrivadaDocumento(const TREmpresaDocumento& D)
{
    // The bytes are fetched before anything is written locally, so a failed read leaves no empty
    // copy behind.
    const QByteArray bytes = LeerDocumentoEmpresa(D);
    return EscribirCopiaPrivada(CarpetaPrivadaDocumentos(), D.FileName, bytes);
}

void RenombrarDocumentoEmpresa(qint64 IdEmpDocs, const QString& Nombre)
{
    // The name goes through the same cleaning as on saving, so an unusable one raises before the
    // UPDATE is sent.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Empresas_Documentos"),
                            QStringLiteral("  SET FileName = ") + StrMySqlStr(NombreDocumentoLimpio(Nombre)),
                            QStringLiteral("WHERE (Id_EmpDocs = ") + N(IdEmpDocs) + QStringLiteral(");")}));
}

void EliminarDocumentoEmpresa(qint64 IdEmpDocs)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE Empresas_Documentos"), QStringLiteral("  SET Estado = 22"),
                            QStringLiteral("WHERE (Id_EmpDocs = ") + N(IdEmpDocs) + QStringLiteral(");")}));
}

} // namespace trv
