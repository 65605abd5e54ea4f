#pragma once
// Categories (a number from 0 to 2047 with a name and an active flag), the
// category sets written as range texts ("1-10,15") that limit searches and
// price lists to what the user may see, and the company's brands.
#include "core/data/ColumnMap.h"
#include "core/reports/ResultadoPantalla.h"
#include "core/text/ByteSets.h"
#include "core/text/FixedText.h"

#include <QList>
#include <QString>

namespace trv {

inline constexpr quint16 kUltimoRubro = 2047;

// A row of Articulos_Rubros.
struct TRRubro {
    quint16 CodRubro = 0;
    FixedText<40> Nombre;
    bool Activo = false;
};
const ColumnMap<TRRubro>& ColumnasRubro();

// The category list: code, name, active flag and "Cantidad" (the company's
// articles not deleted of each category, right-aligned in 15 characters;
// "0" padded alike without counts). SoloActivos keeps the active ones;
// Busca (when not empty) the names that contain it as typed.
QString SqlRubrosMuestra(bool SoloActivos, bool ConCantidad, const QString& Busca = QString());
// Every category active exactly when some article (any company, any state)
// is of it.
void ActivarRubrosEnUso();
void ActivarTodosLosRubros();
inline const QString kMsjActivarTodosLosRubros = QStringLiteral("Seguro de Activar los 2047 Rubros ?.");
// One category by code (cleared when it does not exist); its name and flag
// rewritten.
bool GetRRubro(quint16 CodRubro, TRRubro& R);
void UpdateRRubro(const TRRubro& R);
// The codes picked appended to the text the caller holds, each after a comma
// when the text is not empty.
QString AgregarCodigosRubros(const QString& RubrosStr, const QList<quint16>& Codigos);

// A category set typed by the user: members and ranges "a-b" of 0 to 2047
// separated by commas. False with the reason for anything else (another
// character, an empty member, a member above 2047, a range written
// backwards); the set is filled only when true.
bool LeerConjuntoRubros(const QString& Texto, TipoSet2048& S, QString& Motivo);

// A saved set as the picker offers it.
struct TConjuntoRubros {
    qint64 IdConjunto = 0;
    QString Texto;          // CodConjunto + " - " + Nombre
    QString ConjuntoRubros; // its range text
};
// The saved sets neither deleted nor inactive, by code.
QList<TConjuntoRubros> GetConjuntosRubros();
// Choosing a saved set: an empty edit or "0-2047" takes the set's text,
// anything else keeps its text with a comma and the set's text after it.
QString CombinarConjuntoRubros(const QString& Edit, const QString& Conjunto);

// Accepting the set picker.
struct TAceptarRubros {
    int Resultado = 0;     // 1 accepted, 2 closed without choice, 0 stays open
    QString RubrosStr;     // the range text accepted
    QString WhereInRubros; // its members ascending, joined by ","
    QString TextoEdit;     // what the edit shows when the picker stays open
    TMensajePantalla Mensaje;
};
inline const QString kMsjDebeAsignarRubro = QStringLiteral("Debe Asignar Rubro.");
inline const QString kMsjErrorPermisoRubros =
    QStringLiteral("Error al obtener valor de permiso PerLimiteMaxAlFacturar");
// An empty text or a text that is not a set stays open with its message; a
// user holding permission 25 with a value is refused a set reaching beyond
// it (the edit goes back to the permitted categories).
TAceptarRubros AceptarConjuntoRubros(const QString& Texto);

// A row of Articulos_Marcas.
struct TRMarca {
    qint32 IdMarca = 0;
    qint64 IdEntidad = 0;
    FixedText<60> Marca;
    quint8 Estado = 20;
};
const ColumnMap<TRMarca>& ColumnasMarca();
// The company's brands not deleted, by name; with Busca those containing it.
QString SqlMarcas(const QString& Busca = QString());
bool GetRMarca(qint32 IdMarca, TRMarca& M);
// "&Grabar": the active company, state 20 and the name's first letter in
// capitals; a new brand (id 0) is inserted and M takes its id.
void GrabarMarca(TRMarca& M);
void EliminarMarca(qint32 IdMarca);

} // namespace trv

namespace trv {
class ReporteQr;
class DataCursor;
// "Rubros / Familias de Productos": Rubro, Nombre and, with ConProductos,
// the count of articles, one line per row of `datos`.
void ArmarReporteRubros(ReporteQr& QR, DataCursor* datos, bool ConProductos);
} // namespace trv
