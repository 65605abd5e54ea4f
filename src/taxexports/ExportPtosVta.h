#pragma once
// The point-of-sale chooser of the export screens: every point of sale, or
// the ones checked in a list. This is its content; the widget is
// SelectorPtosVta in taxexports/ui/ExportControles.h.
#include <QList>
#include <QString>

namespace trv {

class DataCursor;

inline const QString kCaptionTodosPtosVta = QStringLiteral("Todos los Puntos de Ventas");
inline const QString kTextoVacioPtosVta = QStringLiteral("Seleccione Puntos de Ventas");
// Design text of the chooser's query.
inline const QString kSQLPtosVta = QStringLiteral("SELECT *,\r\n"
                                                  "       CONCAT(NroPtoVta, ' - ', Descripcion)AS NroYDesc\r\n"
                                                  "FROM PuntosDeVentas\r\n"
                                                  "ORDER BY NroPtoVta");

// The chooser's query with the active user's filters: the active company's
// points of sale when the user is kept to it, none deleted, none the user is
// denied.
QString SQLPtosVtaUsuarioActivo();

struct ItemPtoVta {
    QString descripcion; // `Descripcion`
    QString nroPtoVta;   // `NroPtoVta`, the item's short text
    qint64 idPtoVta = 0; // `Id_PtoVta`
    bool marcado = true;
    // What the chooser shows: the number beside the name ("0002 - Mostrador"),
    // so points of sale of the same name are told apart; the name alone
    // when the number is empty.
    QString Texto() const;
};

// One item per row of the chooser's query, all checked.
QList<ItemPtoVta> ItemsPtosVta(DataCursor& query);

// The ids of the checked items separated by ",", in list order; empty when
// every point of sale is asked for or the list is empty.
QString IdsPtosVtaSeleccionados(bool todos, const QList<ItemPtoVta>& items);

} // namespace trv
