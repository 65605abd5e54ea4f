#pragma once
// The fonts of printed pages. Reports, forms and certificates ask for one
// family by name, a sans the program installs with itself
// (scripts/packages.txt) and metric-compatible with Arial, so a page lays
// out alike on every machine whatever other fonts it has. A name such as
// "Arial" left to the system's substitution could give any face: a desktop
// with the URW PostScript fonts gets one of PostScript outlines, which the
// report's own PDF writer cannot embed.
#include <QFont>
#include <QString>

namespace trv {

// The family of printed pages.
inline const QString kFamiliaImpresion = QStringLiteral("Liberation Sans");

// A font of the printed family of `puntos` points, bold when asked.
QFont FuenteImpresion(double puntos, bool negrita = false);

// The same in pixels of the device it is drawn on.
QFont FuenteImpresionPixeles(int pixeles, bool negrita = false);

// Whether a font name only means "the usual sans": no name, a generic sans
// name ("Sans Serif"), or Arial and the faces it stands in for (Helvetica,
// MS Sans Serif). Any other name is a choice of its own.
bool EsSansGenerica(const QString& nombre);

// A font named by a form or a setting. A name of no face (none, "Sans")
// is the printed family; Arial and its kin keep their name (family() gives
// it back) and are drawn with that face where the machine has it, else with
// the printed family rather than whatever the system puts in their place;
// any other name is left to the system as it stands.
QFont FuenteNombrada(const QString& nombre);

} // namespace trv
