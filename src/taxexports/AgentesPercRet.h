#pragma once
// The active company's roles as perception or withholding agent: one agent
// concept per row of Entidades_AgentePercRet (the tax, the province for
// gross income, the organism, the default rates, the minimum, the VAT
// condition it applies to and the points of sale where it does not apply).
// The agents' window keeps them through these routines and other parts read
// them.
//
// The agent kind is the column's enumeration: "Percepción" (1) and
// "Retención" (2); SQL may compare it with either the text or the number.
#include "core/text/FixedText.h"

#include <QList>
#include <QString>

class QSqlRecord;

namespace trv {

class DataCursor;

inline const QString kTipoAgentePercepcion = QStringLiteral("Percepción");
inline const QString kTipoAgenteRetencion = QStringLiteral("Retención");
// The longest list of points of sale a concept keeps.
inline constexpr int kLargoIdsPtosVtsNOT = 100;

// One agent concept: a row of table Entidades_AgentePercRet.
struct TRAgentePercRet {
    qint32 IdAgentePercRet = 0;
    qint64 IdEntidad = 0;
    double FechaAlta = 0;
    quint16 IdTipoTributo = 0; // 2 gross income
    quint8 IdOrganismo = 0;
    quint8 IdTipoTributoAFIP = 0; // read, not written here
    quint8 IdGrupoAFIP = 0;       // 2 gross income, 1 taxes 1, 3 and 4
    quint16 IdProvincia = 0;      // meaningful for gross income
    QString TipoAgente;           // kTipoAgentePercepcion, kTipoAgenteRetencion or empty
    FixedText<50> Concepto;
    quint8 CodCondIVA = 0;
    bool UsaPadron = false;
    double PorcDefault = 0;
    double PorcRetDefPorConvenio = 0;
    double ImporteMinimo = 0;
    QString Nota;
    FixedText<20> Usuario;
    quint8 Estado = 0;
    QString IdsPtosVtsNOT; // ids of points of sale, "3,7,12"

    friend bool operator==(const TRAgentePercRet&, const TRAgentePercRet&) = default;
};

// 1 for "Percepción", 2 for "Retención", 0 for anything else; and back.
quint8 NumeroTipoAgente(const QString& TipoAgente);
QString TextoTipoAgente(quint8 Numero);

// Opens the active company's concepts that are not deleted, ordered by
// agent kind and concept, on a window's query.
void AbrirAgentesPercRet(DataCursor& q);
TRAgentePercRet AgentePercRetDeFila(const QSqlRecord& r);
TRAgentePercRet GetRAgentePercRet(qint32 IdAgentePercRet);

// The look-up lists of the window: id and name (and, for the taxes, the
// agency's group).
struct TItemAgente {
    qint32 Id = 0;
    QString Nombre;
    quint8 Grupo = 0;
    friend bool operator==(const TItemAgente&, const TItemAgente&) = default;
};
QList<TItemAgente> TributosActivos();      // TiposTributos with Activo, by id
QList<TItemAgente> ProvinciasAgente();     // vxtables.Provincias, by name
QList<TItemAgente> OrganismosActivos();    // vxtables.Organismos with Activo, by name
QList<TItemAgente> CondicionesIVAAgente(); // vxtables.CondicionesIVAGes, by type

// The concept's name from its parts: "Perc." for a perception, "Ret."
// otherwise, the tax's description, and for gross income (tax 2) " de " and
// the province. IdGrupoAFIP becomes 1 for taxes 1, 3 and 4, 2 for tax 2, and
// stays as it was for any other.
QString ConceptoAgente(const QString& TipoAgente, quint16 IdTipoTributo, const QString& DescTributo,
                       const QString& Provincia, quint8& IdGrupoAFIP);

// The ids of a points-of-sale list ("3,7,3" or a leading comma; ranges
// "3-5" as the withholdings read them), in order, repeats kept.
QList<quint16> IdsPtosVta(const QString& IdsPtosVtsNOT);
// The list with one more id: the id alone when empty, else "," and the id
// (an id already listed is added again). A list that would pass 100
// characters is refused (ErrorAlUsuario).
QString AgregarIdPtoVta(const QString& IdsPtosVtsNOT, quint16 IdPtoVta);
// The numbers of the listed points of sale, each followed by ";"
// ("0001;0003;"), in the list's order; empty for an empty list.
QString TextoPtosVtaNoAfectados(const QString& IdsPtosVtsNOT);

// The refusals of a save, in the order they are checked: a new concept whose
// tax, province and kind the company already has (not deleted nor annulled),
// an empty kind, no tax. Empty when it may be saved.
inline const QString kTributoYaAsignado = QStringLiteral("El Tributo ya se encuentra asignado.");
inline const QString kFaltaTipoAgente = QStringLiteral("Debe especificar el tipo de Agente.");
inline const QString kFaltaTributo = QStringLiteral("Debe asignar un Tributo.");
bool TributoYaAsignado(const TRAgentePercRet& A);
QString RechazoAgentePercRet(const TRAgentePercRet& A, bool Nuevo);

// Stores a concept: owned by the active company, dated today by the
// server, signed by the active user, active (20). A new one (id 0) gets its
// id back; its check against the company's concepts and its insert are one
// for every workstation. A refusal raises ErrorAlUsuario with its text.
void GrabarAgentePercRet(TRAgentePercRet& A);
// Marks a concept of the active company deleted (22).
void EliminarAgentePercRet(qint32 IdAgentePercRet);
// "Seguro de eliminar Tributo : <concept> ?"
QString PreguntaEliminarAgente(const TRAgentePercRet& A);

} // namespace trv
