#include "core/ui/FrmDivisas.h"

#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/messages/Mensajes.h"
#include "core/data/ServiciosDataModule.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace trv {

// ---- The list ----------------------------------------------------------------

TDivisasModel::TDivisasModel(QObject* parent, const QSqlDatabase& db) : QSqlTableModel(parent, db)
{
    setTable(QStringLiteral("Divisas"));
    setEditStrategy(QSqlTableModel::OnRowChange);
    setFilter(GetFiltrosGralesSQLStr({fgEAnulado, fgEEliminado}, QString()).trimmed());
    setSort(fieldIndex(QStringLiteral("Id_Divisa")), Qt::AscendingOrder);
    ColCodigo = fieldIndex(QStringLiteral("Codigo"));
    ColNombre = fieldIndex(QStringLiteral("Nombre"));
    ColAbreviacion = fieldIndex(QStringLiteral("Abreviacion"));
    ColValor = fieldIndex(QStringLiteral("Valor"));
    setHeaderData(ColCodigo, Qt::Horizontal, QStringLiteral("Codigo"));
    setHeaderData(ColNombre, Qt::Horizontal, QStringLiteral("Nombre"));
    setHeaderData(ColAbreviacion, Qt::Horizontal, QStringLiteral("Simb"));
    setHeaderData(ColValor, Qt::Horizontal, QStringLiteral("Valor"));
}

QVariant TDivisasModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColCodigo || index.column() == ColAbreviacion)
            return int(Qt::AlignCenter);
        if (index.column() == ColValor)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::DisplayRole && index.column() == ColValor) {
        const QVariant v = QSqlTableModel::data(index, Qt::EditRole);
        return v.isNull() ? QVariant() : QVariant(FormatFloat(GetCDCotStr(), v.toDouble()));
    }
    return QSqlTableModel::data(index, role);
}

Qt::ItemFlags TDivisasModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    // The value changes only through a quote; the code is typed only for a
    // new currency, never changed afterwards.
    const bool nueva = isDirty(index) &&
                       QSqlTableModel::data(this->index(index.row(), fieldIndex(QStringLiteral("Id_Divisa")))).isNull();
    if (index.column() == ColValor || (index.column() == ColCodigo && !nueva))
        f &= ~Qt::ItemIsEditable;
    return f;
}

TFrmDivisasABM::TFrmDivisasABM(bool ModoABM, QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDivisasABM"));
    setWindowTitle(QStringLiteral("Datos de Divisas"));
    MyQDivisas = new TDivisasModel(this, Conexion().MyConnection);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(MyQDivisas);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    cxGrid->verticalHeader()->hide();
    for (int c = 0; c < MyQDivisas->columnCount(); ++c)
        cxGrid->setColumnHidden(c, c != MyQDivisas->ColCodigo && c != MyQDivisas->ColNombre &&
                                       c != MyQDivisas->ColAbreviacion && c != MyQDivisas->ColValor);
    // Columns in the order Codigo, Nombre, Simb, Valor.
    QHeaderView* h = cxGrid->horizontalHeader();
    const int orden[] = {MyQDivisas->ColCodigo, MyQDivisas->ColNombre, MyQDivisas->ColAbreviacion,
                         MyQDivisas->ColValor};
    for (int i = 0; i < 4; ++i)
        h->moveSection(h->visualIndex(orden[i]), i);
    h->setStretchLastSection(true);

    PnlABM = new QWidget(this);
    PnlABM->setObjectName(QStringLiteral("PnlABM"));
    auto* panel = new QVBoxLayout(PnlABM);
    cxBtnNuevo = new QPushButton(QStringLiteral("&Nuevo"), PnlABM);
    cxBtnEditar = new QPushButton(QStringLiteral("Editar"), PnlABM);
    cxBtnElimina = new QPushButton(QStringLiteral("&Elimina"), PnlABM);
    cxBtnCotizacion = new QPushButton(QStringLiteral("&Nueva Cotización"), PnlABM);
    for (QPushButton* b : {cxBtnNuevo, cxBtnEditar, cxBtnElimina, cxBtnCotizacion}) {
        b->setAutoDefault(false);
        panel->addWidget(b);
    }
    panel->addStretch();
    PnlABM->setVisible(ModoABM);
    connect(cxBtnNuevo, &QPushButton::clicked, this, &TFrmDivisasABM::Nuevo);
    connect(cxBtnEditar, &QPushButton::clicked, this, &TFrmDivisasABM::Editar);
    connect(cxBtnElimina, &QPushButton::clicked, this, &TFrmDivisasABM::Elimina);
    connect(cxBtnCotizacion, &QPushButton::clicked, this, &TFrmDivisasABM::NuevaCotizacion);

    auto* fila = new QHBoxLayout;
    fila->addWidget(cxGrid, 1);
    fila->addWidget(PnlABM);
    cuerpo()->addLayout(fila);
    resize(520, 320);
    Refrescar();
}

void TFrmDivisasABM::Refrescar()
{
    const char actual = CodigoActual();
    if (!MyQDivisas->select())
        throw DbError(MyQDivisas->lastError(), QStringLiteral("SELECT * FROM Divisas"));
    if (MyQDivisas->rowCount() > 0)
        cxGrid->selectRow(0);
    if (actual != 0)
        Posicionar(actual);
}

char TFrmDivisasABM::CodigoActual() const
{
    const QModelIndex i = cxGrid->currentIndex();
    if (!i.isValid())
        return 0;
    const QString c = MyQDivisas->data(MyQDivisas->index(i.row(), MyQDivisas->ColCodigo), Qt::EditRole).toString();
    return c.isEmpty() ? char(0) : c.at(0).toLatin1();
}

void TFrmDivisasABM::Posicionar(char Codigo)
{
    for (int r = 0; r < MyQDivisas->rowCount(); ++r)
        if (MyQDivisas->data(MyQDivisas->index(r, MyQDivisas->ColCodigo), Qt::EditRole).toString() ==
            QString(QChar::fromLatin1(Codigo))) {
            cxGrid->setCurrentIndex(MyQDivisas->index(r, MyQDivisas->ColNombre));
            cxGrid->selectRow(r);
            return;
        }
}

bool TFrmDivisasABM::Guardar()
{
    if (!MyQDivisas->isDirty())
        return true;
    if (MyQDivisas->submitAll())
        return true;
    MsjError(QStringLiteral("No se pudo guardar la divisa: ") + MyQDivisas->lastError().text());
    return false;
}

void TFrmDivisasABM::Nuevo()
{
    if (!Guardar())
        return;
    const int r = MyQDivisas->rowCount();
    MyQDivisas->insertRow(r);
    MyQDivisas->setData(MyQDivisas->index(r, MyQDivisas->fieldIndex(QStringLiteral("Estado"))), 20);
    MyQDivisas->setData(MyQDivisas->index(r, MyQDivisas->ColValor), 0.0);
    const QModelIndex i = MyQDivisas->index(r, MyQDivisas->ColCodigo);
    cxGrid->setCurrentIndex(i);
    cxGrid->edit(i);
}

void TFrmDivisasABM::Editar()
{
    const QModelIndex i = cxGrid->currentIndex();
    if (!i.isValid())
        return;
    const QModelIndex nombre = MyQDivisas->index(i.row(), MyQDivisas->ColNombre);
    cxGrid->setCurrentIndex(nombre);
    cxGrid->edit(nombre);
}

void TFrmDivisasABM::Elimina()
{
    const QModelIndex i = cxGrid->currentIndex();
    if (!i.isValid())
        return;
    const char codigo = CodigoActual();
    if (codigo == 'P' || codigo == 'D') {
        MsjInfo(QStringLiteral("No Se puede Eliminar las Divisas de Sistema"));
        return;
    }
    const QString nombre = MyQDivisas->data(MyQDivisas->index(i.row(), MyQDivisas->ColNombre), Qt::EditRole).toString();
    if (!MsgConfirma(QStringLiteral("Desea Eliminar Divisa : ") + nombre))
        return;
    if (DivisaTieneMovimientos(codigo)) {
        MsjInfo(QStringLiteral("No se Puede Borrar la Divisa porque posee Movimientos"));
        return;
    }
    MyQDivisas->setData(MyQDivisas->index(i.row(), MyQDivisas->fieldIndex(QStringLiteral("Estado"))), 22);
    if (Guardar())
        Refrescar();
}

void TFrmDivisasABM::NuevaCotizacion()
{
    if (!Guardar())
        return;
    PrendeFrmDivisasCotizacion();
    Refrescar();
}

bool TFrmDivisasABM::Aceptable() { return Guardar(); }

int PrendeFrmDivisasABM(bool ModoABM, char& Divisa)
{
    return PrendeModal<TFrmDivisasABM>(
        nullptr, [&](TFrmDivisasABM& frm) { frm.Posicionar(Divisa); },
        [&](TFrmDivisasABM& frm, int r) {
            Divisa = frm.CodigoActual();
            return r;
        },
        ModoABM);
}

// ---- The quote dialog -------------------------------------------------------------

TFrmDivisasCotizacion::TFrmDivisasCotizacion(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDivisasCotizacion"));
    setWindowTitle(QStringLiteral("Nueva Cotización Divisa"));
    auto* form = new QFormLayout;
    CboDivisa = new QComboBox(this);
    CboDivisa->setObjectName(QStringLiteral("CboDivisa"));
    for (const auto& [codigo, nombre] : DivisasCotizables())
        CboDivisa->addItem(nombre, codigo);
    CboDivisa->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Divisa"), CboDivisa);

    m_fecha = GetServerDateTime().date();
    m_hora = QTime::currentTime();
    m_hora = QTime(m_hora.hour(), m_hora.minute(), m_hora.second());
    EdtFecha = new QLineEdit(QLocale().toString(m_fecha, QStringLiteral("dd/MM/yyyy")), this);
    EdtFecha->setReadOnly(true);
    EdtHora = new QLineEdit(this);
    EdtHora->setInputMask(QStringLiteral("##:##:##"));
    EdtHora->setText(m_hora.toString(QStringLiteral("HH:mm:ss")));
    EdtHora->setReadOnly(true);
    form->addRow(QStringLiteral("Fecha :"), EdtFecha);
    form->addRow(QStringLiteral("Hora   :"), EdtHora);

    auto* titulo = new QLabel(QStringLiteral("Cotización de Mercado"), this);
    form->addRow(titulo);
    auto precio = [this](const char* nombre) {
        auto* e = new QDoubleSpinBox(this);
        e->setObjectName(QLatin1String(nombre));
        e->setDecimals(GetCDCot());
        e->setRange(0, 1e12);
        e->setGroupSeparatorShown(true);
        return e;
    };
    EdtPrecioCompra = precio("EdtPrecioCompra");
    EdtPrecioVenta = precio("EdtPrecioVenta");
    form->addRow(QStringLiteral("Precio Compra"), EdtPrecioCompra);
    form->addRow(QStringLiteral("Precio Venta"), EdtPrecioVenta);
    cuerpo()->addLayout(form);
}

bool TFrmDivisasCotizacion::Aceptable()
{
    const bool ingresado = EdtPrecioCompra->value() != 0 || EdtPrecioVenta->value() != 0;
    if (ingresado && CboDivisa->currentIndex() < 0) {
        // The prices would otherwise be lost, or stored for no currency.
        MsjInfo(QStringLiteral("Seleccione la Divisa de la cotización."));
        CboDivisa->setFocus();
        return false;
    }
    return Grabar();
}

bool TFrmDivisasCotizacion::Grabar()
{
    const double compra = EdtPrecioCompra->value();
    const double venta = EdtPrecioVenta->value();
    if ((compra == 0 && venta == 0) || CboDivisa->currentIndex() < 0)
        return true; // nothing entered: nothing stored
    const QString codigo = CboDivisa->currentData().toString();
    TRDivisaHistorico h;
    h.Codigo = codigo.isEmpty() ? char(0) : codigo.at(0).toLatin1();
    h.Fecha = ToTDateTime(m_fecha);
    h.Hora = m_hora.msecsSinceStartOfDay() / 86400000.0;
    h.ValorCompra = compra;
    h.ValorVenta = venta;
    GrabarCotizacionDivisa(h);
    return true;
}

int PrendeFrmDivisasCotizacion() { return PrendeModal<TFrmDivisasCotizacion>(nullptr, SinPreparar, ResultadoModal); }

} // namespace trv
