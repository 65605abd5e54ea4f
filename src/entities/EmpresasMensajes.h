#pragma once
// Notes about a company for whoever deals with it next: text messages
// (Empresas_Mensajes) and recorded ones (Empresas_MensajesAudio, each a whole
// WAVE file). A deleted message keeps its row in state 22.
#include "core/data/ColumnMap.h"
#include "entities/TEmpresas.h"

#include <QByteArray>
#include <QString>

namespace trv {

class DataCursor;

struct TREmpresaMensaje {
    qint32 IdEmpresaMensaje = 0;
    qint32 IdEmpresa = 0;
    QString CodEmpresa; // 10
    double FechaAlta = 0;
    QString Mensaje;
    bool Activo = true;
    quint8 Estado = 0;
    QString Usuario; // 10
};

// A recorded message without its sound (read with GetMensajeAudio).
struct TREmpresaMensajeAudio {
    qint32 IdEmpresaMensaje = 0;
    qint32 IdEmpresa = 0;
    QString CodEmpresa; // 10
    double FechaAlta = 0;
    QString Descripcion; // 40
    bool Activo = true;
    quint8 Estado = 0;
    QString Usuario; // 10
};

// Empresas_Mensajes; FechaAlta is the server's when the row is written.
const ColumnMap<TREmpresaMensaje>& ColumnasEmpresaMensaje();
// Empresas_MensajesAudio; the sound column MsjeAudio is written alone.
const ColumnMap<TREmpresaMensajeAudio>& ColumnasEmpresaMensajeAudio();

// Opens the company's text messages that are not deleted, oldest first;
// with IdMensaje only that one.
void AbrirMensajesEmpresa(DataCursor& q, qint32 IdEmp, qint32 IdMensaje = 0);
// Opens the company's recorded messages that are not deleted, without their
// sound, oldest first.
void AbrirMensajesAudioEmpresa(DataCursor& q, qint32 IdEmp);
TREmpresaMensaje EmpresaMensajeDeFila(const QSqlRecord& r);
TREmpresaMensajeAudio EmpresaMensajeAudioDeFila(const QSqlRecord& r);

// Stores a text message in state 20 (a new one, IdEmpresaMensaje 0, gets its
// id back).
void GrabarMensajeEmpresa(TREmpresaMensaje& M);
// Marks a text message, or a recorded one, deleted (22).
void EliminarMensajeEmpresa(qint32 IdMensaje);
void EliminarMensajeAudio(qint32 IdMensaje);
// Stores a new recording of the company in state 20 with the active user's
// name, its row and its sound in one transaction; the new id.
qint32 InsertarMensajeAudio(const TREmpresa& E, const QByteArray& Wave);
// The description of a recorded message (at most 40 characters kept).
void GrabarDescripcionAudio(qint32 IdMensaje, const QString& Descripcion);
// The stored sound of a recorded message (empty when there is none). The
// server never hands over more than kMaxBytesWave + 1 bytes.
QByteArray GetMensajeAudio(qint32 IdMensaje);

// Whether the viewer opens for the company: the active branch shows
// messages, the company says it has some and at least one text message of
// it is not deleted (recorded messages do not count).
bool MuestraMensajesEmpresa(const TREmpresa& E);

} // namespace trv
