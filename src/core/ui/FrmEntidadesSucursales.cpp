/*
 * Lets the user pick a company and one of its branches from two linked grids. Abrir loads the
 * companies and selects the starting row; each change of company row runs EntidadElegida, which
 * reloads the heading, the logo and the branches with the query from SqlSucursalesEntidad. Grid
 * rows and cursor records share the same index, and the Id...Actual methods depend on that to turn
 * the selected row back into an id. The caller's ids are written only when the dialog is accepted.
 */
#include "core/ui/FrmEntidadesSucursales.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

// The aliases Nombre and LocProv are the field names EntidadElegida passes to Llenar, so both
// places change together. A branch with code 003 and name Centro reads "003 - Centro"; with an
// empty code it reads just "Centro".
QString SqlSucursalesEntidad(qint64 IdEnt)
{
    QStringList l{
        QStringLiteral("SELECT Id_Sucursal,"),
        QStringLiteral("       Id_Entidad,"),
        QStringLiteral("       vxtables.StrIf((CodSucursal = ''),Nombre, CONCAT(CodSucursal, ' - ',Nombre))AS Nombre,"),
        QStringLiteral("       CONCAT(Localidad, ', ', Direccion)AS LocProv"),
        QStringLiteral("FROM Sucursales"),
        QStringLiteral("WHERE NOT(Estado = 22)"),
        QStringLiteral("      AND (Id_Entidad = ") + N(IdEnt) + QLatin1Char(')'),
    };
    if (!EsSuperuser()) {
        QString ids;
        GetIdsInSucursalesAsignadasFromUsuario(UsuarioActivo.IdUsuario, ids);
        // An empty list adds no condition, which means no restriction; it also keeps an invalid
        // "IN ()" out of the statement.
        if (!ids.isEmpty())
            l << QStringLiteral("     AND(Id_Sucursal IN (") + ids + QStringLiteral("))");
    }
    return l.join(QLatin1Char('\n'));
}

namespace {

// Record i goes to row i and the grids are not sortable; sorting one would make the selected row
// point at another record. Signals are blocked so that refilling the company grid cannot set off
// EntidadElegida halfway.
void Llenar(QTableWidget* g, const DataCursor& c, const QStringList& campos)
{
    const QSignalBlocker bloqueo(g);
    g->setRowCount(c.recordCount());
    for (int i = 0; i < c.recordCount(); ++i)
        for (int j = 0; j < campos.size(); ++j)
            g->setItem(i, j, new QTableWidgetItem(c.record(i).value(campos[j]).toString()));
}

QTableWidget* Grilla(QWidget* padre, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), padre);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFrmEntidadesSucursales::TFrmEntidadesSucursales(QWidget* parent) : TFrmDlgBase(parent)
{
    setWindowTitle(QStringLiteral("Seleccione la Entidad y Sucursal a operar"));
    auto* titulo = new QHBoxLayout();
    ImgLogo = new QLabel(this);
    ImgLogo->setFixedSize(64, 64);
    ImgLogo->setScaledContents(true);
    LblRazonSocial = new QLabel(this);
    titulo->addWidget(ImgLogo);
    titulo->addWidget(LblRazonSocial, 1);
    cuerpo()->addLayout(titulo);
    GrdEntidades = Grilla(this, {QStringLiteral("Entidades"), QStringLiteral("CUIT")});
    GrdSucursales = Grilla(this, {QStringLiteral("Sucursal"), QStringLiteral("Domicilio")});
    cuerpo()->addWidget(GrdEntidades, 1);
    cuerpo()->addWidget(GrdSucursales, 1);
    cxBtnAceptar->setText(QStringLiteral("&Comenzar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Salir"));
    // Id_Entidad and Logo are not shown in the grid, but EntidadElegida and IdEntidadActual read
    // them from the cursor.
    MyQEntidades.setSql(QStringLiteral("SELECT Id_Entidad,\n       RazonSocial,\n       NroCUIT,\n       Logo\n"
                                       "FROM Entidades\nWHERE NOT(Estado = 22)"));
    // The signal also fires when only the column changes; comparing rows avoids querying the
    // branches again for the same company.
    connect(GrdEntidades, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        if (fila != anterior)
            EntidadElegida(fila);
    });
    connect(GrdSucursales, &QTableWidget::cellDoubleClicked, this, [this] { IntentaAceptar(); });
}

void TFrmEntidadesSucursales::Abrir(qint64 IdEnt, quint16 IdSuc)
{
    MyQEntidades.open(Conexion().MyConnection);
    Llenar(GrdEntidades, MyQEntidades, {QStringLiteral("RazonSocial"), QStringLiteral("NroCUIT")});
    // Row 0 serves when IdEnt is not listed; with no companies at all, -1 is used below instead.
    int fila = 0;
    if (MyQEntidades.locate(QStringLiteral("Id_Entidad"), IdEnt))
        fila = MyQEntidades.recNo();
    {
        // Signals are held back because EntidadElegida is called explicitly just after. Otherwise
        // a row change would load the branches twice, while a row that was already current would
        // send no signal at all.
        const QSignalBlocker bloqueo(GrdEntidades);
        GrdEntidades->setCurrentCell(MyQEntidades.isEmpty() ? -1 : fila, 0);
    }
    EntidadElegida(MyQEntidades.isEmpty() ? -1 : fila);
    // This has to follow EntidadElegida, which fills the branch cursor and selects its first row;
    // that row remains selected when IdSuc is not among them.
    if (MyQSucursales.locate(QStringLiteral("Id_Sucursal"), IdSuc))
        GrdSucursales->setCurrentCell(MyQSucursales.recNo(), 0);
}

void TFrmEntidadesSucursales::EntidadElegida(int fila)
{
    MyQSucursales.close();
    // Besides checking the row, setRecNo moves the company cursor onto it, and the value calls
    // below read from that position. With no usable row, everything belonging to the former
    // company is cleared.
    if (fila < 0 || !MyQEntidades.setRecNo(fila)) {
        LblRazonSocial->clear();
        ImgLogo->clear();
        GrdSucursales->setRowCount(0);
        return;
    }
    LblRazonSocial->setText(MyQEntidades.value(QStringLiteral("RazonSocial")).toString());
    QPixmap logo;
    const QByteArray bytes = MyQEntidades.value(QStringLiteral("Logo")).toByteArray();
    // A missing or unreadable logo clears the label, so the previous company's picture does not
    // stay beside the new name.
    if (!bytes.isEmpty() && logo.loadFromData(bytes))
        ImgLogo->setPixmap(logo);
    else
        ImgLogo->clear();
    MyQSucursales.setSql(SqlSucursalesEntidad(MyQEntidades.value(QStringLiteral("Id_Entidad")).toLongLong()));
    MyQSucursales.open(Conexion().MyConnection);
    Llenar(GrdSucursales, MyQSucursales, {QStringLiteral("Nombre"), QStringLiteral("LocProv")});
    if (!MyQSucursales.isEmpty())
        GrdSucursales->setCurrentCell(0, 0);
}

qint64 TFrmEntidadesSucursales::IdEntidadActual() const
{
    // The row is checked against the record count because currentRow is -1 when nothing is
    // selected; the result is then 0.
    const int fila = GrdEntidades->currentRow();
    return fila >= 0 && fila < MyQEntidades.recordCount()
               ? MyQEntidades.record(fila).value(QStringLiteral("Id_Entidad")).toLongLong()
               : 0;
}

quint16 TFrmEntidadesSucursales::IdSucursalActual() const
{
    const int fila = GrdSucursales->currentRow();
    return fila >= 0 && fila < MyQSucursales.recordCount()
               ? quint16(MyQSucursales.record(fila).value(QStringLiteral("Id_Sucursal")).toUInt())
               : 0;
}

quint8 PrendeFrmEntidadesSucursalesMuestra(qint64& IdEnt, quint16& IdSuc)
{
    const EnterModeScope enter(true);
    return PrendeModal<TFrmEntidadesSucursales>(
        nullptr, [&](TFrmEntidadesSucursales& f) { f.Abrir(IdEnt, IdSuc); },
        [&](TFrmEntidadesSucursales& f, int r) {
            // The ids are captured by reference and serve both as the starting selection and as
            // the result, so they must not be touched on any other answer.
            if (r == mrOk) {
                IdEnt = f.IdEntidadActual();
                IdSuc = f.IdSucursalActual();
            }
            return quint8(r);
        });
}

} // namespace trv
