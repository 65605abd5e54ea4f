#pragma once
// Small pieces the composition window and its withholdings panel share.
class QLineEdit;
class QTableWidget;
class QWidget;

namespace trv {

// The amount typed in a field, in the regional format or plain; 0 when the
// text is not a number (or there is no field).
double LeerMonto(const QLineEdit* e);

// A read-only grid that selects one whole row at a time, without row titles.
QTableWidget* NuevaGrilla(QWidget* parent);

} // namespace trv
