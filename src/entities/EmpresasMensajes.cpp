/*
 * Keeps the text and recorded messages of a company in two parallel tables with the same key and
 * state columns. The Abrir functions fill a caller's cursor with the messages not deleted, and the
 * DeFila functions turn its rows into structs. A text message is saved in one statement, while a
 * recording needs two, the row first and then its sound, joined by a transaction. The sound stays
 * out of the lists and is fetched for one message at a time by GetMensajeAudio.
 */
#include "entities/EmpresasMensajes.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "entities/MensajesAudio.h"

#include <QSqlRecord>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Both tables name their key Id_Empresa_Mensaje, which lets one statement serve them. It changes
// the state and nothing else, and the Abrir queries then pass over the row.
QString Eliminar(const QString& tabla, qint32 IdMensaje)
{
    return Lineas({QStringLiteral("UPDATE ") + tabla, QStringLiteral("  SET Estado:= ") + N(EstadoEliminado),
                   QStringLiteral("WHERE (Id_Empresa_Mensaje = ") + N(IdMensaje) + QStringLiteral(");")},
                  kCRLF);
}

} // namespace

const ColumnMap<TREmpresaMensaje>& ColumnasEmpresaMensaje()
{
    using M = TREmpresaMensaje;
    // FechaAlta is read but not written, so the value in the struct has no effect on an insert.
    static const ColumnMap<M> m(QStringLiteral("Empresas_Mensajes"),
                                {
                                    Col("Id_Empresa_Mensaje", &M::IdEmpresaMensaje).clave(),
                                    Col("Id_Empresa", &M::IdEmpresa),
                                    Col("CodEmpresa", &M::CodEmpresa).maximo(10),
                                    ColFechaHora("FechaAlta", &M::FechaAlta).soloLectura(),
                                    Col("Mensaje", &M::Mensaje),
                                    Col("Activo", &M::Activo),
                                    Col("Estado", &M::Estado),
                                    Col("Usuario", &M::Usuario).maximo(10),
                                });
    return m;
}

const ColumnMap<TREmpresaMensajeAudio>& ColumnasEmpresaMensajeAudio()
{
    using M = TREmpresaMensajeAudio;
    // MsjeAudio is named apart from the mapped columns and has no field in the struct, so neither
    // reading a row nor inserting one carries the sound.
    static const ColumnMap<M> m(QStringLiteral("Empresas_MensajesAudio"),
                                {
                                    Col("Id_Empresa_Mensaje", &M::IdEmpresaMensaje).clave(),
                                    Col("Id_Empresa", &M::IdEmpresa),
                                    Col("CodEmpresa", &M::CodEmpresa).maximo(10),
                                    ColFechaHora("FechaAlta", &M::FechaAlta).soloLectura(),
                                    Col("Descripcion", &M::Descripcion).maximo(40),
                                    Col("Activo", &M::Activo),
                                    Col("Estado", &M::Estado),
                                    Col("Usuario", &M::Usuario).maximo(10),
                                },
                                {QStringLiteral("MsjeAudio")});
    return m;
}

void AbrirMensajesEmpresa(DataCursor& q, qint32 IdEmp, qint32 IdMensaje)
{
    QStringList sql{QStringLiteral("SELECT * "), QStringLiteral("FROM Empresas_Mensajes AS EM"),
                    QStringLiteral("WHERE EM.Id_Empresa= ") + N(IdEmp),
                    QStringLiteral("      AND NOT(Estado = ") + N(EstadoEliminado) + QStringLiteral(")")};
    // An IdMensaje of 0 adds no condition and gives the company's whole list. A given id is still
    // tested against the company, so a message of another one is not returned.
    if (IdMensaje != 0)
        sql << QStringLiteral("      AND(Id_Empresa_Mensaje = ") + N(IdMensaje) + QStringLiteral(")");
    sql << QStringLiteral("ORDER BY EM.Id_Empresa_Mensaje");
    q.close();
    q.setSql(Lineas(sql, kCRLF));
    q.open(Conexion().MyConnection);
}

void AbrirMensajesAudioEmpresa(DataCursor& q, qint32 IdEmp)
{
    q.close();
    // The column list of the map replaces the asterisk used for text messages, so that opening the
    // list does not bring over every recording.
    q.setSql(Lineas({QStringLiteral("SELECT ") + ColumnasEmpresaMensajeAudio().listaLectura(),
                     QStringLiteral("FROM Empresas_MensajesAudio AS EMA"),
                     QStringLiteral("WHERE EMA.Id_Empresa=") + N(IdEmp),
                     QStringLiteral("      AND NOT(Estado = ") + N(EstadoEliminado) + QStringLiteral(")"),
                     QStringLiteral("ORDER BY EMA.Id_Empresa_Mensaje")},
                    kCRLF));
    q.open(Conexion().MyConnection);
}

TREmpresaMensaje EmpresaMensajeDeFila(const QSqlRecord& r)
{
    TREmpresaMensaje m;
    ColumnasEmpresaMensaje().leer(r, m);
    return m;
}

TREmpresaMensajeAudio EmpresaMensajeAudioDeFila(const QSqlRecord& r)
{
    TREmpresaMensajeAudio m;
    ColumnasEmpresaMensajeAudio().leer(r, m);
    return m;
}

void GrabarMensajeEmpresa(TREmpresaMensaje& M)
{
    // The state is set for new and existing messages alike and is part of the update, so saving a
    // deleted message brings it back.
    M.Estado = EstadoActivo;
    const TDtMod& db = Conexion();
    if (M.IdEmpresaMensaje != 0) {
        // Just the text and the state are written, which keeps the author, the company and Activo
        // as they were stored, whatever M holds in those fields.
        db.exec(ColumnasEmpresaMensaje().update(M, {QStringLiteral("Mensaje"), QStringLiteral("Estado")}));
        return;
    }
    db.exec(ColumnasEmpresaMensaje().insert(M));
    // The id belongs to the connection's last insert, so it has to be read right after it. With it
    // in M, a second save of the same struct updates the row instead of adding another.
    M.IdEmpresaMensaje = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

void EliminarMensajeEmpresa(qint32 IdMensaje)
{
    if (IdMensaje != 0)
        Conexion().exec(Eliminar(QStringLiteral("Empresas_Mensajes"), IdMensaje));
}

void EliminarMensajeAudio(qint32 IdMensaje)
{
    if (IdMensaje != 0)
        Conexion().exec(Eliminar(QStringLiteral("Empresas_MensajesAudio"), IdMensaje));
}

qint32 InsertarMensajeAudio(const TREmpresa& E, const QByteArray& Wave)
{
    TREmpresaMensajeAudio m;
    m.IdEmpresa = E.IdEmpresa;
    m.CodEmpresa = E.Codigo.str();
    m.Estado = EstadoActivo;
    // Cut to the 10 characters the column map allows. Descripcion starts out empty and is filled
    // later by GrabarDescripcionAudio.
    m.Usuario = UsuarioActivo.Usuario.left(10);
    // The row exists for a moment without its sound. Both statements share the transaction, so a
    // failure of the second never reaches Confirmar and no silent message is kept.
    Transaccion t;
    const TDtMod& db = Conexion();
    db.exec(ColumnasEmpresaMensajeAudio().insert(m));
    const qint32 id = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()"));
    // The sound is bound as a parameter and not written into the SQL text, since its bytes may
    // include quotes and zeros.
    db.queryBound(QStringLiteral("UPDATE Empresas_MensajesAudio SET MsjeAudio = ? WHERE (Id_Empresa_Mensaje = ") +
                      N(id) + QStringLiteral(")"),
                  {QVariant(Wave)});
    t.Confirmar();
    return id;
}

void GrabarDescripcionAudio(qint32 IdMensaje, const QString& Descripcion)
{
    // This struct holds the key and the description, and the rest are defaults. The update must
    // therefore name Descripcion alone, or it would blank the company, the user and the state of
    // the stored row.
    TREmpresaMensajeAudio m;
    m.IdEmpresaMensaje = IdMensaje;
    m.Descripcion = Descripcion.left(40);
    if (IdMensaje != 0)
        Conexion().exec(ColumnasEmpresaMensajeAudio().update(m, {QStringLiteral("Descripcion")}));
}

QByteArray GetMensajeAudio(qint32 IdMensaje)
{
    // The one byte beyond the limit lets a caller tell a recording that is too long from one of
    // exactly kMaxBytesWave bytes. The state is not tested, so the sound of a deleted message can
    // still be read.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT LEFT(MsjeAudio, ") + N(kMaxBytesWave + 1) + QStringLiteral(") AS MsjeAudio"),
                QStringLiteral("FROM Empresas_MensajesAudio"),
                QStringLiteral("WHERE (Id_Empresa_Mensaje = ") + N(IdMensaje) + QStringLiteral(");")},
               kCRLF));
    if (!q.next())
        return {};
    return Fila(q.record()).v("MsjeAudio").toByteArray();
}

bool MuestraMensajesEmpresa(const TREmpresa& E)
{
    // The tests on values already at hand come first, so the messages are looked up just when both
    // the company and the branch allow them.
    if (E.IdEmpresa == 0 || !E.TieneMensaje)
        return false;
    if (!VariantABool(Conexion().MyTSucursales.value(QStringLiteral("EmiteMensajes"))))
        return false;
    return EmpresaTieneMensajes(E.IdEmpresa);
}

} // namespace trv
