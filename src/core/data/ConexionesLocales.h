#pragma once
// The local connections file: the saved connections of this workstation and
// the users that logged in with each, shared with the host's log-in forms. A
// SQLite file "Conexiones.sqlite" in the program folder with two tables,
// made when missing:
//   Conexiones(Id_Conexion INTEGER PRIMARY KEY AUTOINCREMENT, Conexion
//     VARCHAR(80), PrefijoDB VARCHAR(50), DB VARCHAR(50), Server VARCHAR(50),
//     Port VARCHAR(20), FechaUltConexion DATETIME)
//   ConexionesUsuarios(Id_ConexionUsr INTEGER PRIMARY KEY AUTOINCREMENT,
//     Id_Conexion INTEGER, Usuario VARCHAR(50), FechaUltConexion DATETIME)
// PrefijoDB, Server and Port are kept scrambled (VxEncriptaStr); equal texts
// scramble alike, so rows are found by comparing scrambled texts. A
// connection belongs to this product when its PrefijoDB is the scrambled
// product prefix (ArmaPrefijoDB). No password is ever kept here.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace trv {

inline const QString kArchivoConexiones = QStringLiteral("Conexiones.sqlite");

// The file in the program folder.
QString RutaArchivoConexiones();

// A saved connection, its server and port in plain form.
struct TRConexionLocal {
    qint64 IdConexion = 0;
    QString Conexion;
    QString DB;
    QString Server;
    QString Port;
    QDateTime FechaUltConexion;
};

class ArchivoConexiones {
public:
    explicit ArchivoConexiones(QString ruta = RutaArchivoConexiones());
    ~ArchivoConexiones();
    ArchivoConexiones(const ArchivoConexiones&) = delete;
    ArchivoConexiones& operator=(const ArchivoConexiones&) = delete;

    // Opens the file, making it with its two tables when missing. False
    // when it cannot be made or opened; razon() then names the path and the
    // system's reason. Never waits.
    bool abrir();
    bool abierto() const { return m_abierto; }
    const QString& razon() const { return m_razon; }
    const QString& ruta() const { return m_ruta; }

    // This product's connections ordered by name.
    QList<TRConexionLocal> Conexiones() const;
    // Writes a connection (a new one when its id is 0, which then receives
    // the id), with this product's prefix.
    void Guardar(TRConexionLocal& c);
    void Eliminar(qint64 idConexion);
    // The saved connection of this product for the database (without the
    // product prefix), server and port; 0 when none.
    qint64 Buscar(const QString& db, const QString& server, const QString& port) const;

    // The users saved for a connection, in the order they were saved.
    QStringList Usuarios(qint64 idConexion) const;
    void AgregarUsuario(qint64 idConexion, const QString& usuario);
    void EliminarUsuario(qint64 idConexion, const QString& usuario);

private:
    QString m_ruta;
    QString m_nombreConexion;
    QString m_razon;
    bool m_abierto = false;
};

} // namespace trv
