/*
 * Shows the suppliers of one article and, beside them, the codes the chosen supplier uses for it,
 * and returns the code picked. Abrir has to run once before the dialog is used: it opens the
 * supplier query and ties row changes to ProveedorElegido, which reopens the code query for the
 * new supplier. CodigoActual reads the current row of the code grid and serves both Aceptable and
 * the result given to the caller.
 */
#include "articles/ui/FrmArticulosCodigoProveedorMuestra.h"

#include "articles/Articulos.h"
#include "articles/ArticulosCodigos.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>

namespace trv {

TFrmArticulosCodigoProveedorMuestra::TFrmArticulosCodigoProveedorMuestra(qint32 IdArt, QWidget* parent)
    : TFrmDlgBase(parent), m_idArt(IdArt)
{
    setObjectName(QStringLiteral("FrmArticulosCodigoProveedorMuestra"));
    setWindowTitle(QStringLiteral("Códigos de Proveedores"));
    LblArticulo = new QLabel(this);
    LblArticulo->setObjectName(QStringLiteral("LblArticulo"));
    LblArticulo->setTextFormat(Qt::PlainText);
    cuerpo()->addWidget(LblArticulo);
    auto* grillas = new QHBoxLayout;
    GrdProveedores = new GrillaVista(this);
    GrdProveedores->setObjectName(QStringLiteral("GrdProveedores"));
    GrdCodigos = new GrillaVista(this);
    GrdCodigos->setObjectName(QStringLiteral("GrdCodigos"));
    for (GrillaVista* g : {GrdProveedores, GrdCodigos}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->SetTextoVacio(QStringLiteral("Sin datos"));
        grillas->addWidget(g);
    }
    GrdProveedores->SetQuery(&MyQProveedores);
    GrdCodigos->SetQuery(&MyQCodigos);
    cuerpo()->addLayout(grillas, 1);
    resize(560, 320);
}

void TFrmArticulosCodigoProveedorMuestra::Abrir()
{
    LblArticulo->setText(GetCodYDescripcionArticulo(m_idArt));
    MyQProveedores.close();
    MyQProveedores.setSql(ConsultaProveedoresArticulo(m_idArt));
    MyQProveedores.open(Conexion().MyConnection);
    GrdProveedores->SetColumnasLista({ColumnaGrilla(QStringLiteral("CodProveedor"), QStringLiteral("Proveedores")),
                                      ColumnaGrilla(QStringLiteral("Nombre"), QStringLiteral("Nombre"))},
                                     QStringLiteral("Nombre"));
    GrdProveedores->Recargar();
    // Connected before the first row is selected, so that selection already passes through here.
    // Later row changes come from Qt's event loop, which exceptions must not cross, hence the
    // guard; the direct call below is covered by the guard around Abrir.
    connect(GrdProveedores->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { RunGuarded([&] { ProveedorElegido(i.row()); }); });
    if (!MyQProveedores.isEmpty())
        GrdProveedores->setCurrentIndex(GrdProveedores->model()->index(0, 0));
    // Also runs when the article has no supplier rows, so the code grid gets its column and its
    // query in that case too.
    ProveedorElegido(0);
}

void TFrmArticulosCodigoProveedorMuestra::ProveedorElegido(int fila)
{
    // Without a usable row the id stays 0 and the codes are queried for that id, which replaces
    // those of the supplier shown before.
    qint64 idProv = 0;
    if (fila >= 0 && MyQProveedores.setRecNo(fila))
        idProv = VariantAEntero(MyQProveedores.current()->value(QStringLiteral("Id_Proveedor")));
    MyQCodigos.close();
    MyQCodigos.setSql(ConsultaCodigosDeProveedorArticulo(m_idArt, qint32(idProv)));
    MyQCodigos.open(Conexion().MyConnection);
    GrdCodigos->SetColumnasLista({ColumnaGrilla(QStringLiteral("CodigoProv"), QStringLiteral("Código Proveedor"))},
                                 QStringLiteral("CodigoProv"));
    GrdCodigos->Recargar();
    // Selecting the first code lets the user accept at once when it is the one wanted.
    if (!MyQCodigos.isEmpty())
        GrdCodigos->setCurrentIndex(GrdCodigos->model()->index(0, 0));
}

QString TFrmArticulosCodigoProveedorMuestra::CodigoActual() const
{
    // An empty grid has no current index and gives row -1. With three codes, rows 0 to 2 are read
    // and anything else yields an empty string, which Aceptable refuses.
    const int fila = GrdCodigos->currentIndex().row();
    if (fila < 0 || fila >= MyQCodigos.recordCount())
        return {};
    return MyQCodigos.record(fila).value(QStringLiteral("CodigoProv")).toString();
}

bool TFrmArticulosCodigoProveedorMuestra::Aceptable() { return !CodigoActual().isEmpty(); }

int PrendeFrmArticulosCodigoProveedorMuestra(qint32 IdArt, QString& CodArtProv)
{
    // Emptied first, so results 0 and 2 leave no code behind.
    CodArtProv.clear();
    bool hay = false;
    // A failed check and an article without suppliers both return 0, and the dialog is not opened.
    if (!RunGuarded([&] { hay = ArticuloTieneProveedores(IdArt); }) || !hay)
        return 0;
    const EnterModeScope enter(true);
    return PrendeModal<TFrmArticulosCodigoProveedorMuestra>(
        nullptr, [&](TFrmArticulosCodigoProveedorMuestra& f) { return RunGuarded([&] { f.Abrir(); }); },
        [&](TFrmArticulosCodigoProveedorMuestra& f, int modal) {
            if (modal == mrOk)
                CodArtProv = f.CodigoActual();
            return modal == mrOk ? 1 : 2;
        },
        IdArt);
}

} // namespace trv
