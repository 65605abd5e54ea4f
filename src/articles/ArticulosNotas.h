#pragma once
// Around one article: its dated notes (Articulos_Mensajes), its three
// additional-description lines, and the articles that may replace it
// (Articulos_Relaciones).
#include "articles/TArticulos.h"

#include <QDate>
#include <QList>
#include <QString>

namespace trv {

// ---- Notes ------------------------------------------------------------------------
inline const QString kPreguntaEliminarNota = QStringLiteral("Eliminar Mensaje?");

struct TNotaArticulo {
    qint64 Id = 0;
    QDate Fecha;
    QString Mensaje;
    qint32 IdUsuario = 0;
};

// The notes of one article not deleted, by date, standing on one of them; a
// new or edited note is held here until it is posted.
class TNotasArticulo {
public:
    enum class Estado { Navegando, Nuevo, Editando };
    explicit TNotasArticulo(qint32 IdArticulo) : m_idArt(IdArticulo) {}

    // Reads the notes and stands on the last one.
    void Abrir();
    int Cantidad() const { return int(m_notas.size()); }
    // 0-based; -1 without notes.
    int Posicion() const { return m_pos; }
    const TNotaArticulo* Actual() const;
    Estado EstadoActual() const { return m_estado; }
    void Mover(int Posicion);

    // "Posee <n> Notas" or "No Posee Notas ".
    QString TextoCantidad() const;
    // "Mensaje <i> de <n>", "Sin mensajes", "Mensajes Nuevo".
    QString TituloMensaje() const;
    bool NuevoHabilitado() const { return m_estado == Estado::Navegando; }
    bool EditaHabilitado() const { return m_estado == Estado::Navegando && !m_notas.isEmpty(); }

    // A new note of the article by the active user, or the current one, to
    // write; the text goes to Texto.
    void Nuevo();
    void Editar();
    QString Texto;
    bool HayCambios() const { return m_estado != Estado::Navegando; }
    // Writes the pending note (the author becomes the active user when
    // ConUsuarioActivo) and reads the list again standing on it.
    void Publicar(bool ConUsuarioActivo);
    void Cancelar();
    // The current note deleted (state 22) by its id; the list read again.
    void Eliminar();

private:
    qint32 m_idArt = 0;
    QList<TNotaArticulo> m_notas;
    int m_pos = -1;
    Estado m_estado = Estado::Navegando;
};

// ---- Additional description ----------------------------------------------------------
// The three lines of the article (empty for id 0).
void GetDescripcionAdicional(qint32 IdArt, QString& Renglon1, QString& Renglon2, QString& Renglon3);
// Stores the three lines in one statement (cut to 80, 40 and 40).
void GuardarDescripcionAdicional(qint32 IdArt, const QString& Renglon1, const QString& Renglon2,
                                 const QString& Renglon3);

// ---- Replacements -------------------------------------------------------------------
inline const QString kReemplazosAbierto = QStringLiteral("Editor de Reemplazos, ya se encuentra abierto");
// The master list: the article IdArtMaster alone, or with 0 the articles the
// active user sees by description. Columns Id_Articulo, Codigo,
// Descripcion, Rubro, Precio, PrecioFinal, DivisaSimbolo, Marca, Stock,
// EstadoSTR, CantRelaciones.
QString ConsultaMaestrosReemplazo(qint32 IdArtMaster);
// The replacements of a master not deleted: the same first columns with
// Id_ArtRelacion and Stock.
QString ConsultaReemplazos(qint32 IdArtMaestro);
// "Reemplazos de ( <code> - <description> )"
QString TituloReemplazos(const QString& Codigo, const QString& Descripcion);

} // namespace trv
