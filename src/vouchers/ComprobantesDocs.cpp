/*
 * Keeps a voucher's attached files in two halves: the bytes in the server's file store and a row
 * in ComprobantesDocs, tied together by FileNameServer. An upload builds that name, stores the
 * bytes and then inserts the row; a download needs just the name from a row already read. Removal
 * changes the row's state, and the listing query filters on that state.
 */
#include "vouchers/ComprobantesDocs.h"

#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

QList<TRComprobanteDoc> GetComprobanteDocs(qint64 IdComp)
{
    QList<TRComprobanteDoc> docs;
    // An id of 0 or less gives an empty list without querying the database.
    if (IdComp <= 0)
        return docs;
    // The same column map writes the SELECT list and reads each record back, so a column added to
    // the map reaches both.
    const auto& m = ColumnasComprobanteDoc();
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + m.listaLectura(), QStringLiteral("FROM ComprobantesDocs"),
                QStringLiteral("WHERE (Id_Comprobante = ") + N(IdComp) + QStringLiteral(")AND NOT(Estado IN (3, 22))"),
                QStringLiteral("ORDER BY Id_CompsDoc;")}));
    while (q.next()) {
        TRComprobanteDoc d;
        m.leer(q.record(), d);
        docs.append(d);
    }
    return docs;
}

QString NombreServidorDocComprobante(qint64 IdComp, int Aleatorio, const QString& Extension)
{
    return NombreArchivoServidor(GetIdEntidadActivaStr() + QStringLiteral("Comp_") +
                                     CompletarIzq(N(IdComp), 10, QLatin1Char('0')) + QStringLiteral("@") + N(Aleatorio),
                                 Extension);
}

QString NombreEscaneo(const QDateTime& Momento)
{
    return QStringLiteral("Escaneo_") + Momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".jpg");
}

TRComprobanteDoc SubirDocComprobante(qint64 IdComp, const QString& FileName, const QByteArray& Bytes,
                                     std::optional<int> Aleatorio)
{
    TRComprobanteDoc d;
    d.IdComprobante = IdComp;
    // The name without its folder, as the list shows it.
    d.FileName = NombreLocalSeguro(FileName);
    // bounded(99999) draws from 0 to 99998. The extension comes from d.FileName, so that field
    // must be filled before this call.
    d.FileNameServer =
        NombreServidorDocComprobante(IdComp, Aleatorio.value_or(int(QRandomGenerator::global()->bounded(99999))),
                                     ExtensionArchivoServidor(d.FileName));
    d.IdUsuario = UsuarioActivo.IdUsuario;
    // The file first: a server that refuses it leaves no row behind.
    GuardarArchivoServidor(d.FileNameServer, Bytes);
    Conexion().exec(ColumnasComprobanteDoc().insert(d));
    // MySQL keeps LAST_INSERT_ID() per connection and overwrites it on the next generated id, so
    // no other insert may come between.
    d.IdCompsDoc = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID();"));
    // Set on the returned copy after the INSERT text was built; 20 is not one of the states
    // GetComprobanteDocs leaves out.
    d.Estado = 20;
    return d;
}

QByteArray BajarDocComprobante(const TRComprobanteDoc& Doc) { return LeerArchivoServidor(Doc.FileNameServer); }

void EliminarDocComprobante(qint64 IdCompsDoc)
{
    if (IdCompsDoc <= 0)
        return;
    // The row is kept and merely marked: state 22 is one of the two that GetComprobanteDocs
    // excludes.
    Conexion().exec(Lineas({QStringLiteral("UPDATE ComprobantesDocs"), QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_CompsDoc = ") + N(IdCompsDoc) + QStringLiteral(");")}));
}

QString TituloTabDocumentos(int Cantidad)
{
    return QStringLiteral("Documentos (") + QString::number(Cantidad) + QStringLiteral(")");
}

QString FiltroDescargaDoc(const QString& FileName)
{
    const QString ext = ExtensionArchivoServidor(FileName);
    if (ext.isEmpty())
        return QStringLiteral("Archivos|*");
    return QStringLiteral("Archivos ") + ext + QStringLiteral("|*") + ext;
}

} // namespace trv
