/*
 * Shows a modal list of company classes and turns the chosen rows into a set of class letters.
 * Preparar fills the grid from the query of the shared company data module and decides between
 * single and multiple choice; Elegidas later reads the letters back from that same query by row
 * number. PrendeFrmClaseEmpresa ties both together, and its argument is the offered set on entry
 * and the chosen one on acceptance.
 */
#include "entities/ui/FrmClaseEmpresa.h"

#include "core/data/DataCursor.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace trv {

namespace {

// Gives 0 for a row out of range, an empty text or a character that does not fit in one byte;
// callers take 0 as no letter.
char LetraDeFila(const DataCursor& q, int fila)
{
    if (fila < 0 || fila >= q.recordCount())
        return 0;
    const QString t = q.record(fila).value(QStringLiteral("Tipo")).toString();
    return t.isEmpty() || t.at(0).unicode() > 255 ? char(0) : char(t.at(0).unicode());
}

} // namespace

TFrmClaseEmpresa::TFrmClaseEmpresa(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmClaseEmpresa"));
    setWindowTitle(QStringLiteral("Clase de Empresa"));
    setToolTip(QStringLiteral("Seleccione Tipo de empresa"));
    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetTextoVacio(QStringLiteral("Introduzca la empresa a buscar"));
    ChkSelTodas = new QCheckBox(QStringLiteral("Seleccionar todas [F10]"), this);
    ChkSelTodas->setObjectName(QStringLiteral("ChkSelTodas"));
    ChkSelTodas->setVisible(false);
    // The signal clicked comes from the user, not from setChecked, so SeleccionarTodas can set the
    // box without being called again.
    connect(ChkSelTodas, &QCheckBox::clicked, this, [this](bool on) { SeleccionarTodas(on); });
    cuerpo()->addWidget(cxGrid, 1);
    cuerpo()->addWidget(ChkSelTodas);
    resize(320, 420);
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] { IntentaAceptar(); });
}

void TFrmClaseEmpresa::Preparar(const SetOfClasesEmpresas& SoCEmp)
{
    SetOfClasesEmpresas todas;
    todas.set(size_t(ClaseEmpTodas));
    // Only the set holding "*" alone allows several classes; "*" together with "C" still means
    // single choice.
    m_multiple = SoCEmp == todas;
    AbrirClasesEmpresa(SoCEmp);
    if (!DtModEmpresas)
        return;
    cxGrid->SetQuery(&DtModEmpresas->MyQEmpClasesSis);
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Clases de Empresas"))});
    DtModEmpresas->MyQEmpClasesSis.first();
    cxGrid->Recargar();
    ChkSelTodas->setVisible(m_multiple);
    cxGrid->setSelectionMode(m_multiple ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Several classes start unselected: the current row alone is the choice.
    if (m_multiple)
        cxGrid->clearSelection();
    cxGrid->setFocus();
}

SetOfClasesEmpresas TFrmClaseEmpresa::Elegidas() const
{
    SetOfClasesEmpresas s;
    if (!DtModEmpresas)
        return s;
    const DataCursor& q = DtModEmpresas->MyQEmpClasesSis;
    const QModelIndex actual = cxGrid->currentIndex();
    // The current row counts even when it is not selected; without one, the query's own position
    // is used. The cast to quint8 keeps letters above 127 from becoming huge bit positions where
    // char is signed.
    if (const char l = LetraDeFila(q, actual.isValid() ? actual.row() : q.recNo()))
        s.set(size_t(quint8(l)));
    // Selected rows add to the current one: current C with P and V selected gives C, P and V. A
    // row that is both counts once.
    if (m_multiple)
        for (const QModelIndex& i : cxGrid->selectionModel()->selectedRows())
            if (const char l = LetraDeFila(q, i.row()))
                s.set(size_t(quint8(l)));
    return s;
}

void TFrmClaseEmpresa::SeleccionarTodas(bool todas)
{
    if (!ChkSelTodas->isVisible() && !m_multiple)
        return;
    // A mouse click has already changed the box, but F10 has not, so the state is set here for
    // both.
    ChkSelTodas->setChecked(todas);
    if (todas)
        cxGrid->selectAll();
    else
        cxGrid->clearSelection();
    cxGrid->setFocus();
}

bool TFrmClaseEmpresa::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F10 && m_multiple) {
        SeleccionarTodas(!ChkSelTodas->isChecked());
        return true;
    }
    return false;
}

int PrendeFrmClaseEmpresa(SetOfClasesEmpresas& SoCEmp)
{
    // Enter does not move between controls here; the mode comes back after.
    const EnterModeScope enter(false);
    // Keeps the offered classes apart from SoCEmp, which is overwritten only on mrOk; after a
    // cancel the caller still has its original set.
    const SetOfClasesEmpresas ofrecidas = SoCEmp;
    return PrendeModal<TFrmClaseEmpresa>(
        nullptr, [&](TFrmClaseEmpresa& f) { return RunGuarded([&] { f.Preparar(ofrecidas); }); },
        [&](TFrmClaseEmpresa& f, int modal) {
            if (modal == mrOk)
                SoCEmp = f.Elegidas();
            return modal;
        });
}

} // namespace trv
