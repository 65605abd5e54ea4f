#pragma once
// How long the module's connection waits for the server before it gives up
// on a statement, and the longer wait of the exports' long reads.
#include <QString>

namespace trv {

// How long a statement of the module's connection waits for the server, in
// seconds: to read its answer, to write the statement, and to read the
// answer of an export's long read (EsperaLecturaLarga below). From the
// settings "EsperaLecturaBD" (60), "EsperaEscrituraBD" (60) and
// "EsperaLecturaLargaBD" (600), read when the data module is made, unless a
// test set them. A wait that runs out (a server or a network that stopped
// answering) ends the statement as a lost connection (2013): the statement
// fails, and the next Conexion() connects again and tells the user once.
int EsperaLecturaSegundos();
int EsperaEscrituraSegundos();
int EsperaLecturaLargaSegundos();
// Tests shorten the waits; 0 takes each one back to its setting. The
// connection made next takes them; the read waits hold at once for the open
// connection too.
void SetEsperasServidorSegundos(int lectura, int escritura, int lecturaLarga);
// While one lives, the module's connection waits EsperaLecturaLargaSegundos
// for an answer instead of EsperaLecturaSegundos: the exports' queries and
// forward-only readers, whose answers the server may take minutes to build.
class EsperaLecturaLarga {
public:
    EsperaLecturaLarga();
    ~EsperaLecturaLarga();
    EsperaLecturaLarga(const EsperaLecturaLarga&) = delete;
    EsperaLecturaLarga& operator=(const EsperaLecturaLarga&) = delete;
};
// Marks the module's connection lost when `conexion` names it and the error
// is a lost connection (the readers that run on the connection themselves).
void MarcarConexionPerdida(const QString& conexion, int errorServidor);

} // namespace trv
