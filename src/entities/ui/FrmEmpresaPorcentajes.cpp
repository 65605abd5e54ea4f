/*
 * Shows one company's percentages in a grid and lets the user change one by choosing its type and
 * leaving the percentage box. Prende turns away a company id of 0, runs Preparar under RunGuarded
 * and opens the dialog only if that succeeded. Leer loads m_q and the grid, and the box takes its
 * value from m_q, so Leer has to run after a write or a delete and before the box is filled again.
 * m_tipo is handed to the data functions, which lets one window serve both commissions and
 * discounts.
 */
#include "entities/ui/FrmEmpresaPorcentajes.h"

#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Fechas.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmEmpresaPorcentajes::TFrmEmpresaPorcentajes(TPorcentajesEmpresa Tipo, const TREmpresa& E, QWidget* parent)
    : QDialog(parent), m_tipo(Tipo), m_emp(E)
{
    const bool comisiones = Tipo == TPorcentajesEmpresa::Comisiones;
    setObjectName(comisiones ? QStringLiteral("FrmEmpresaComisiones") : QStringLiteral("FrmEmpresaDescuentos"));
    setWindowTitle((comisiones ? QStringLiteral("Comisiones Empresa") : QStringLiteral("Descuentos Empresa")) +
                   QStringLiteral(" - (") + E.Codigo.str() + QStringLiteral(") - ") + E.Nombre.str());
    auto* raiz = new QVBoxLayout(this);
    cxGrid = new QTableWidget(0, 4, this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Cod"), QStringLiteral("%"), QStringLiteral("Fecha"), QStringLiteral("Usuario")});
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(cxGrid, 1);
    auto* form = new QFormLayout;
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    form->addRow(QStringLiteral("Tipo :"), CmbTipo);
    EdtPorcentaje = new QDoubleSpinBox(this);
    EdtPorcentaje->setObjectName(QStringLiteral("EdtPorcentaje"));
    EdtPorcentaje->setDecimals(2);
    EdtPorcentaje->setRange(0, 999.99); // at most 6 characters typed
    EdtPorcentaje->setSuffix(QStringLiteral("   %"));
    EdtPorcentaje->setButtonSymbols(QAbstractSpinBox::NoButtons);
    form->addRow(QStringLiteral("Porcentaje :"), EdtPorcentaje);
    raiz->addLayout(form);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BtnGrabar = new QPushButton(QStringLiteral("&Grabar [F2]"), this);
    BtnGrabar->setObjectName(QStringLiteral("BtnGrabar"));
    BtnGrabar->setAutoDefault(false);
    BtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BtnSalir->setObjectName(QStringLiteral("BtnSalir"));
    BtnSalir->setAutoDefault(false);
    botones->addWidget(BtnGrabar);
    botones->addWidget(BtnSalir);
    raiz->addLayout(botones);
    resize(460, 360);

    // Filling the list also changes the index, so m_llenando holds ElegirTipo back until Preparar
    // has finished.
    connect(CmbTipo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_llenando)
            ElegirTipo();
    });
    // editingFinished comes with Enter as well as with loss of focus, so either one writes the
    // percentage.
    connect(EdtPorcentaje, &QDoubleSpinBox::editingFinished, this, [this] { SalirPorcentaje(); });
    // The grid's cells post at once: nothing is pending when the window closes.
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Reopens m_q and rebuilds the grid from it, row for row: grid row r is record r, which BorrarFila
// relies on.
void TFrmEmpresaPorcentajes::Leer()
{
    AbrirPorcentajesEmpresa(m_tipo, m_q, m_emp.IdEmpresa);
    m_q.first();
    cxGrid->setRowCount(m_q.recordCount());
    for (int r = 0; r < m_q.recordCount(); ++r) {
        const TREmpresaPorcentaje p = EmpresaPorcentajeDeFila(m_tipo, m_q.record(r));
        cxGrid->setItem(r, 0, new QTableWidgetItem(p.Codigo ? QString(QLatin1Char(p.Codigo)) : QString()));
        auto* pc = new QTableWidgetItem(QLocale().toString(p.Porcentaje, 'f', 2));
        pc->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cxGrid->setItem(r, 1, pc);
        cxGrid->setItem(
            r, 2,
            new QTableWidgetItem(p.Fecha == 0 ? QString()
                                              : ToQDateTime(p.Fecha).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        cxGrid->setItem(r, 3, new QTableWidgetItem(p.Usuario));
    }
    if (m_q.recordCount() > 0)
        cxGrid->selectRow(0);
}

void TFrmEmpresaPorcentajes::Preparar()
{
    Leer();
    // The types come from their own cursor, so a type without a percentage in force can still be
    // chosen and given one.
    AbrirTiposPorcentaje(m_tipo, m_tipos);
    m_llenando = true;
    CmbTipo->clear();
    for (int r = 0; r < m_tipos.recordCount(); ++r) {
        const QString t = VariantATexto(Fila(m_tipos.record(r)).v("Tipo"));
        CmbTipo->addItem(t, t);
    }
    // Adding to an empty combo box selects its first item. Clearing that leaves no type chosen
    // when the company has no rows.
    CmbTipo->setCurrentIndex(-1);
    if (m_q.recordCount() > 0)
        CmbTipo->setCurrentIndex(CmbTipo->findData(VariantATexto(Fila(m_q.record(0)).v("Codigo"))));
    m_llenando = false;
    ElegirTipo();
}

// Returns 0 when no type is chosen; ElegirTipo and SalirPorcentaje both test for it.
char TFrmEmpresaPorcentajes::TipoElegido() const
{
    const QString t = CmbTipo->currentData().toString();
    return t.isEmpty() ? char(0) : t.at(0).toLatin1();
}

// A type with no row shows 0. If two rows had the same code, the later one in m_q would win.
void TFrmEmpresaPorcentajes::ElegirTipo()
{
    double v = 0;
    const char t = TipoElegido();
    for (int r = 0; r < m_q.recordCount(); ++r) {
        const TREmpresaPorcentaje p = EmpresaPorcentajeDeFila(m_tipo, m_q.record(r));
        if (t != 0 && p.Codigo == t)
            v = p.Porcentaje;
    }
    EdtPorcentaje->setValue(v);
}

void TFrmEmpresaPorcentajes::SalirPorcentaje()
{
    const char t = TipoElegido();
    if (t == 0)
        return;
    const double v = EdtPorcentaje->value();
    // The grid is read again only when CambiarPorcentajeEmpresa reports a change.
    RunGuarded([&] {
        if (CambiarPorcentajeEmpresa(m_tipo, m_emp, t, v))
            Leer();
    });
}

void TFrmEmpresaPorcentajes::BorrarFila()
{
    const int fila = cxGrid->currentRow();
    if (fila < 0 || fila >= m_q.recordCount())
        return;
    if (!MsgConfirma(QStringLiteral("Eliminar registro?")))
        return;
    // The id is taken before the delete because Leer reopens m_q and the row numbers may then
    // differ.
    const qint64 id = EmpresaPorcentajeDeFila(m_tipo, m_q.record(fila)).Id;
    RunGuarded([&] {
        BorrarPorcentajeEmpresa(m_tipo, id);
        Leer();
    });
    // Runs outside the guard, so the box matches the rows in m_q even when the delete failed.
    ElegirTipo();
}

void TFrmEmpresaPorcentajes::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        BtnGrabar->click();
        return;
    }
    // Needs the focus on the grid, so Ctrl+Del typed in the percentage box keeps its editing
    // meaning.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && cxGrid->hasFocus()) {
        BorrarFila();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

void Prende(TPorcentajesEmpresa Tipo, const TREmpresa& E)
{
    if (E.IdEmpresa == 0)
        return;
    TFrmEmpresaPorcentajes f(Tipo, E);
    // A failed read is dealt with by RunGuarded and the window is not opened half filled.
    if (!RunGuarded([&] { f.Preparar(); }))
        return;
    f.exec();
}

} // namespace

void PrendeFrmEmpresaComisiones(const TREmpresa& E) { Prende(TPorcentajesEmpresa::Comisiones, E); }
void PrendeFrmEmpresaDescuentos(const TREmpresa& E) { Prende(TPorcentajesEmpresa::Descuentos, E); }

} // namespace trv
