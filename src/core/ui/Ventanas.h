#pragma once
// What every window shows the same way: the files a step wrote in its status
// line, read-only texts from their start, and a caption read whole.
#include "core/reports/ResultadoPantalla.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace trv {

// The status line of a file written: its name, its folder and its lines
// ("Archivo "x.txt" en /home/u/Documentos: 12 líneas"); files separated by
// " | ".
QString TextoArchivosEscritos(const QStringList& archivos);
// A step that writes files: their status line in the window's status bar
// (made at the window's foot the first time), then the step's messages.
// The status bar is named "StBarArchivos".
void MostrarResultadoArchivos(QWidget* ventana, const TResultadoPantalla& resultado);

// The read-only edits of a window show their text from its start, the
// whole text as their tooltip (a long name is never seen by its end).
void TextosDesdeElInicio(QWidget* ventana);

// The width a window needs to show its whole caption: the caption in the
// title bar's font and room for the frame's icon and buttons.
inline constexpr int kMargenTitulo = 140;
int AnchoParaTitulo(const QWidget& ventana);

} // namespace trv
