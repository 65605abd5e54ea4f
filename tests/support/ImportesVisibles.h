#pragma once
// The format check of the window tests: every text a window shows (edits,
// labels, the cells and footers of its grids and tables) is read, and the
// amounts written without their thousands separators are listed.
#include <QStringList>

class QWidget;

namespace trv::test {

// "objectName: text" of each amount shown without its separators, in the
// window and its children. With `soloMostrados` the edits the user types
// into are left out: only what the window writes (labels, read-only edits,
// grids) is read.
QStringList ImportesSinSeparadores(QWidget* ventana, bool soloMostrados = false);

// The format check over the windows a suite opens: from this call on, each
// window of the program, when it is hidden (closed, a dialog's answer), has
// its amounts read as ImportesSinSeparadores(ventana, true) does, and one
// without its separators fails the running test. A window suite calls it in
// its set-up; the check stays for the rest of the test program.
void VigilarFormatoDeVentanas();

} // namespace trv::test
