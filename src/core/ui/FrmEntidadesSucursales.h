#pragma once
// "Seleccione la Entidad y Sucursal a operar": a company of the database and
// one of its branches, picked to work for other than the active ones. It
// only reads.
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QLabel;
class QTableWidget;

namespace trv {

// The branches of a company the connection may see: every one for the
// superuser and for a user without assigned branches, otherwise those
// assigned to the active user.
QString SqlSucursalesEntidad(qint64 IdEnt);

class TFrmEntidadesSucursales : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmEntidadesSucursales(QWidget* parent = nullptr);

    QLabel* ImgLogo = nullptr;
    QLabel* LblRazonSocial = nullptr;
    QTableWidget* GrdEntidades = nullptr;
    QTableWidget* GrdSucursales = nullptr;
    DataCursor MyQEntidades;
    DataCursor MyQSucursales;

    // Opens the companies and puts the grids on the given ids (the first row
    // when one is not listed).
    void Abrir(qint64 IdEnt, quint16 IdSuc);
    qint64 IdEntidadActual() const;
    // 0 when the company lists no branch.
    quint16 IdSucursalActual() const;

private:
    void EntidadElegida(int fila);
};

// On 1 (accepted) the ids receive the company and branch chosen; otherwise
// they stay as they were. Returns 1 or 2.
quint8 PrendeFrmEntidadesSucursalesMuestra(qint64& IdEnt, quint16& IdSuc);

} // namespace trv
