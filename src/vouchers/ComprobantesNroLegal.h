#pragma once
// Asking a voucher's legal number: the point-of-sale text of four digits,
// the number typed, the company's points of sale offered, the next free
// number of a point of sale, and the point-of-sale pickers' lists.
#include "vouchers/SetOfTipoComprobante.h"

#include <QList>
#include <QString>

namespace trv {

// The point-of-sale text as the dialog shows it: filled to four characters
// with leading "0" (a longer text cut to its first four), "0001" when empty.
QString CompletarNroSuc(const QString& NroSuc);
// The number without its leading zeros; at least one character is kept
// ("0000" gives "0").
QString NroCompSinCerosIzq(const QString& NroComp);
// Only the digits 0-9, and at least one.
bool EsSoloDigitos(const QString& s);
// Only digits and the capital letters A-Z (may be empty).
bool EsDigitosOMayusculas(const QString& s);
// Only what a legal number may hold: blank, "-", ".", digits, letters, "_".
bool EsTextoNroLegal(const QString& s);

// One point of sale offered.
struct TPuntoDeVentaItem {
    qint32 IdPtoVta = 0;
    QString NroPtoVta;
    QString Descripcion;
    QString Metodo;
    friend bool operator==(const TPuntoDeVentaItem&, const TPuntoDeVentaItem&) = default;
};

// The active company's points of sale neither deleted nor annulled, outside
// those denied to the active user, by number.
QList<TPuntoDeVentaItem> GetPuntosDeVentaEmpresaActiva();
// The point of sale a number dialog starts on: the one given, or the
// general point of sale when 0.
qint32 PtoVtaInicialNroComp(qint32 IdPtoVta);
// The next free number of the point of sale for the type, as the number
// dialog proposes it: by the point of sale's id, or by its number text when
// PorNroPtoVta (the installation switch EsBrisel on a change of point of
// sale). Empty for type 0.
QString ProxNroCompPtoVta(quint8 TipoComprobante, const TPuntoDeVentaItem& PtoVta, bool PorNroPtoVta);

// The points of sale of company IdEnt the active user may use, not deleted,
// of the classes of SoCPtoVta (any class when empty), by number, with their
// class's issuing method.
QList<TPuntoDeVentaItem> GetPuntosDeVentasEmpresa(qint64 IdEnt, const SetOfTipoComprobante& SoCPtoVta);
// The points of sale whose ids are in the comma list (no parentheses), by
// number. An empty list gives none; anything but ids and commas raises
// ErrorAlUsuario and nothing is read.
QList<TPuntoDeVentaItem> GetPuntosDeVentasXIds(const QString& WhereIdIN);

inline const QString kSinPuntosDeVentas = QStringLiteral("No se encuentran puntos de ventas disponibles.");

} // namespace trv
