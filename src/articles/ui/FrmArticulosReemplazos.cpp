/*
 * Offers the articles that can replace a master article and gives the chosen one back as a filled
 * record. PrendeFrmArticulosReemplazos runs the dialog, Abrir queries the master, and
 * MaestroElegido then queries its replacements and fills the grid. The accept button, the double
 * click and the id returned at the end all depend on what that grid holds.
 */
#include "articles/ui/FrmArticulosReemplazos.h"

#include "articles/Articulos.h"
#include "articles/ArticulosNotas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

namespace {

TFrmArticulosReemplazos* FrmArticulosReemplazos = nullptr;

} // namespace

TFrmArticulosReemplazos::TFrmArticulosReemplazos(qint32 IdArtMaster, QWidget* parent)
    : TFrmDlgBase(parent), m_idMaster(IdArtMaster)
{
    setObjectName(QStringLiteral("FrmArticulosReemplazos"));
    setWindowTitle(QStringLiteral("Reemplazos de Articulos"));
    GrpReemplazos = new QGroupBox(this);
    GrpReemplazos->setObjectName(QStringLiteral("GrpReemplazos"));
    auto* gl = new QVBoxLayout(GrpReemplazos);
    GrdReemplazos = new GrillaVista(GrpReemplazos);
    GrdReemplazos->setObjectName(QStringLiteral("GrdReemplazos"));
    GrdReemplazos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdReemplazos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdReemplazos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdReemplazos->SetTextoVacio(QStringLiteral("Sin datos"));
    GrdReemplazos->SetQuery(&MyQReemplazos);
    gl->addWidget(GrdReemplazos);
    cuerpo()->addWidget(GrpReemplazos, 1);
    cxBtnAceptar->setEnabled(false);
    resize(760, 360);
    connect(GrdReemplazos, &QAbstractItemView::doubleClicked, this, [this] {
        if (IdReemplazoActual() != 0)
            done(mrOk);
    });
}

// Loads the first master row. With no master, -1 still goes through MaestroElegido, so the grid,
// title and button are set for that case too.
void TFrmArticulosReemplazos::Abrir()
{
    MyQMaestros.close();
    MyQMaestros.setSql(ConsultaMaestrosReemplazo(m_idMaster));
    MyQMaestros.open(Conexion().MyConnection);
    MaestroElegido(MyQMaestros.isEmpty() ? -1 : 0);
}

// A row that cannot be read, -1 included, leaves id 0 and empty texts, and the replacement query
// still runs with that 0. The cursor is closed before its SQL changes.
void TFrmArticulosReemplazos::MaestroElegido(int fila)
{
    qint64 id = 0;
    QString cod, desc;
    if (fila >= 0 && MyQMaestros.setRecNo(fila)) {
        const Fila f(*MyQMaestros.current());
        id = f.i64("Id_Articulo");
        cod = f.s("Codigo");
        desc = f.s("Descripcion");
    }
    MyQReemplazos.close();
    MyQReemplazos.setSql(ConsultaReemplazos(qint32(id)));
    MyQReemplazos.open(Conexion().MyConnection);
    // The setting picks the field, PrecioFinal or Precio, while the heading reads "Precio" in both
    // cases.
    const bool conImps = VariantABool(Conexion().MyTSucursales.value(QStringLiteral("MuestraPreciosConImps")));
    GrdReemplazos->SetColumnasLista({ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Código")),
                                     ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripción")),
                                     ColumnaGrilla(conImps ? QStringLiteral("PrecioFinal") : QStringLiteral("Precio"),
                                                   QStringLiteral("Precio"), GetCDPStr()),
                                     ColumnaGrilla(QStringLiteral("Stock"), QStringLiteral("Stock"), GetCDUStr())},
                                    QStringLiteral("Descripcion"));
    // The grid shows MyQReemplazos through a pointer, so it is reloaded after the cursor reopens
    // and before a row is made current.
    GrdReemplazos->Recargar();
    if (!MyQReemplazos.isEmpty())
        GrdReemplazos->setCurrentIndex(GrdReemplazos->model()->index(0, 0));
    GrpReemplazos->setTitle(TituloReemplazos(cod, desc));
    cxBtnAceptar->setEnabled(!MyQReemplazos.isEmpty());
}

// The grid row serves as the record number in MyQReemplazos, so both must keep the same order. No
// current row gives -1 and so 0.
qint32 TFrmArticulosReemplazos::IdReemplazoActual() const
{
    const int fila = GrdReemplazos->currentIndex().row();
    if (fila < 0 || fila >= MyQReemplazos.recordCount())
        return 0;
    return qint32(VariantAEntero(MyQReemplazos.record(fila).value(QStringLiteral("Id_Articulo"))));
}

bool TFrmArticulosReemplazos::Aceptable() { return cxBtnAceptar->isEnabled() && IdReemplazoActual() != 0; }

void TFrmArticulosReemplazos::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    // A disabled button cannot take the focus, so without replacements the focus stays where the
    // base left it.
    if (cxBtnAceptar->isEnabled())
        cxBtnAceptar->setFocus();
}

// If a window is already open, A keeps its contents, since it is cleared only after the dialog
// ends. The id is copied out in the closing callback and the article is loaded by that id; any
// result but acceptance leaves A empty.
int PrendeFrmArticulosReemplazos(qint32 IdArtMaster, TRArticulo& A)
{
    if (FrmArticulosReemplazos) {
        MsjError(kReemplazosAbierto);
        return 0;
    }
    const EnterModeScope enter(false);
    qint32 elegido = 0;
    const int r = PrendeModal<TFrmArticulosReemplazos>(
        &FrmArticulosReemplazos, [&](TFrmArticulosReemplazos& f) { return RunGuarded([&] { f.Abrir(); }); },
        [&](TFrmArticulosReemplazos& f, int modal) {
            if (modal == mrOk)
                elegido = f.IdReemplazoActual();
            return modal == mrOk ? 1 : 2;
        },
        IdArtMaster);
    VaciarRArticulo(A);
    if (r == 1)
        RunGuarded([&] { GetRArticulo(ArtOrdXId, elegido, A); });
    return r;
}

} // namespace trv
