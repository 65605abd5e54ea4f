#pragma once
// The format check of the window tests: every text a window shows (edits,
// labels, the cells and footers of its grids and tables) is read, and the
// amounts written without their thousands separators are listed.
#include <QStringList>

class QWidget;

namespace trv::test {

// "objectName: text" of each amount shown without its separators, in the
// window and its children.
QStringList ImportesSinSeparadores(QWidget* ventana);

} // namespace trv::test
