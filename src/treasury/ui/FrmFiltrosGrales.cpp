/*
 * Asks for a company, a branch and a period. PreparaFrm settles the dates and fills the companies,
 * then CambioEntidad loads the branches, as it does again at later changes of company. Ids travel
 * as item data, and 0 stands for "Todas", which IdEntidad and IdSucursal turn into an empty
 * string. The dates live in FDesde and FHasta; the two line edits merely display them.
 */
#include "treasury/ui/FrmFiltrosGrales.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TFrmFiltrosGrales::TFrmFiltrosGrales(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFiltrosGrales"));
    setWindowTitle(QStringLiteral("Filtros Entidades - Sucursales"));
    auto* g = new QGridLayout();
    CmbEntidades = new QComboBox(this);
    CmbEntidades->setObjectName(QStringLiteral("CmbEntidades"));
    CmbSucursales = new QComboBox(this);
    CmbSucursales->setObjectName(QStringLiteral("CmbSucursales"));
    EdtDesde = new QLineEdit(this);
    EdtDesde->setObjectName(QStringLiteral("EdtDesde"));
    // Not typed by hand: the period is changed through the button, which keeps the text and the
    // stored dates in step.
    EdtDesde->setReadOnly(true);
    EdtHasta = new QLineEdit(this);
    EdtHasta->setObjectName(QStringLiteral("EdtHasta"));
    EdtHasta->setReadOnly(true);
    BtnPeriodo = new QPushButton(QStringLiteral("..."), this);
    BtnPeriodo->setObjectName(QStringLiteral("BtnPeriodo"));
    BtnPeriodo->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("Entidad"), this), 0, 0);
    g->addWidget(CmbEntidades, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Sucursal"), this), 1, 0);
    g->addWidget(CmbSucursales, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Periodo"), this), 2, 0);
    g->addWidget(EdtDesde, 2, 1);
    g->addWidget(EdtHasta, 2, 2);
    g->addWidget(BtnPeriodo, 2, 3);
    cuerpo()->addLayout(g);
    connect(CmbEntidades, &QComboBox::currentIndexChanged, this, [this] { CambioEntidad(); });
    connect(BtnPeriodo, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (PrendeFrmFechasDesdeHasta(QStringLiteral("Indique Periodo"), FDesde, FHasta) == 1)
                MostrarFechas();
        });
    });
}

void TFrmFiltrosGrales::PreparaFrm(const QString& Titulo, const QString& IdsEntsIn, const QString& IdsSucsIn,
                                   TDateTime Desde, TDateTime Hasta)
{
    setWindowTitle(Titulo);
    // Must be stored before CambioEntidad runs, since that reads it to limit the branches.
    m_idsSucs = IdsSucsIn;
    // Today comes from the server's clock, without its time part. The end falls back on the start
    // already settled here: both empty give today to today, and a start of 5 March with no end
    // gives that single day.
    FDesde = FechaVacia(Desde) ? DateOf(ToTDateTime(GetServerDateTime())) : Desde;
    FHasta = FechaVacia(Hasta) ? FDesde : Hasta;
    MostrarFechas();
    // Adding the first item makes it current and would fire CambioEntidad with a half-filled list.
    // With the signals blocked, the branches are loaded once, by the call at the end.
    const QSignalBlocker b(CmbEntidades);
    CmbEntidades->clear();
    for (const TItemFiltro& i : EntidadesFiltro(IdsEntsIn))
        CmbEntidades->addItem(i.Nombre, i.Id);
    CmbEntidades->setCurrentIndex(0);
    CambioEntidad();
}

void TFrmFiltrosGrales::MostrarFechas()
{
    EdtDesde->setText(ToQDate(FDesde).toString(QStringLiteral("dd/MM/yyyy")));
    EdtHasta->setText(ToQDate(FHasta).toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmFiltrosGrales::CambioEntidad()
{
    RunGuarded([this] {
        // With "Todas" in row 0 and company 7 in row 1, choosing "Todas" gives id 0 and lists the
        // branches of 7. If there is no second row, the branches are asked for with 0.
        const qint64 id = CmbEntidades->currentData().toLongLong();
        CmbSucursales->clear();
        // The branches of the company shown first while "Todas" is chosen.
        const qint64 deQuien = id != 0 ? id : (CmbEntidades->count() > 1 ? CmbEntidades->itemData(1).toLongLong() : 0);
        for (const TItemFiltro& i : SucursalesFiltro(deQuien, m_idsSucs))
            CmbSucursales->addItem(i.Nombre, i.Id);
        CmbSucursales->setCurrentIndex(0);
        // The branch can be chosen only under a definite company. IdSucursal relies on this state.
        CmbSucursales->setEnabled(id != 0);
    });
}

QString TFrmFiltrosGrales::IdEntidad() const
{
    const qint64 id = CmbEntidades->currentData().toLongLong();
    return id == 0 ? QString() : QString::number(id);
}

QString TFrmFiltrosGrales::IdSucursal() const
{
    // A disabled combo still has a current item, so its state is checked first; otherwise a branch
    // could be returned along with "Todas" as company.
    const qint64 id = CmbSucursales->isEnabled() ? CmbSucursales->currentData().toLongLong() : 0;
    return id == 0 ? QString() : QString::number(id);
}

int PrendeFrmFiltrosGrales(const QString& Titulo, QString& IdsEntsIn, QString& IdsSucsIn, TDateTime& FDesde,
                           TDateTime& FHasta)
{
    return PrendeModal<TFrmFiltrosGrales>(
        nullptr, [&](TFrmFiltrosGrales& f) { f.PreparaFrm(Titulo, IdsEntsIn, IdsSucsIn, FDesde, FHasta); },
        [&](TFrmFiltrosGrales& f, int r) {
            // The id strings go in as lists of what is allowed and come out as the choice, so a
            // caller that needs the lists again must keep a copy. A cancel leaves all four
            // references alone.
            if (r == mrOk) {
                IdsEntsIn = f.IdEntidad();
                IdsSucsIn = f.IdSucursal();
                FDesde = f.FDesde;
                FHasta = f.FHasta;
            }
            return r;
        });
}

} // namespace trv
