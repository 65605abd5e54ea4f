/*
 * Searches for an article through the code a supplier uses for it. The supplier in m_emp comes
 * from a typed code, the company list or the caller, and its id goes into the query that
 * BuscarCodigos opens on MyQCodigos. The grid shows that cursor, and CargarFila turns its current
 * row into the article kept in m_art. The methods record whether the dialog may be accepted in the
 * enabled state of cxBtnAceptar, and PrendeFrmArticulosCodigoProveedor copies m_emp and m_art out
 * after mrOk.
 */
#include "articles/ui/FrmArticulosCodigoProveedor.h"

#include "articles/Articulos.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasMuestra.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

TFrmArticulosCodigoProveedor::TFrmArticulosCodigoProveedor(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosCodigoProveedor"));
    setWindowTitle(QStringLiteral("Ingrese Código de Empresa"));
    auto* form = new QFormLayout;
    auto* filaEmp = new QHBoxLayout;
    EdtCodEmpresa = new QLineEdit(this);
    EdtCodEmpresa->setObjectName(QStringLiteral("EdtCodEmpresa"));
    EdtCodEmpresa->setMaxLength(10);
    LblNombreEmpresa = new QLabel(this);
    LblNombreEmpresa->setObjectName(QStringLiteral("LblNombreEmpresa"));
    // Names come from stored data, so they are shown literally and not parsed as rich text.
    LblNombreEmpresa->setTextFormat(Qt::PlainText);
    filaEmp->addWidget(EdtCodEmpresa);
    filaEmp->addWidget(LblNombreEmpresa, 1);
    form->addRow(QStringLiteral("   Código Proveedor:"), filaEmp);
    auto* filaCod = new QHBoxLayout;
    EdtCodArtProv = new QLineEdit(this);
    EdtCodArtProv->setObjectName(QStringLiteral("EdtCodArtProv"));
    EdtCodArtProv->setMaxLength(20);
    ChkSimilares = new QCheckBox(QStringLiteral("Buscar Similares"), this);
    ChkSimilares->setObjectName(QStringLiteral("ChkSimilares"));
    filaCod->addWidget(EdtCodArtProv);
    filaCod->addWidget(ChkSimilares);
    form->addRow(QStringLiteral("   Código Atrículo Proveedor:"), filaCod);
    auto* filaArt = new QHBoxLayout;
    EdtCodArtSistema = new QLineEdit(this);
    EdtCodArtSistema->setObjectName(QStringLiteral("EdtCodArtSistema"));
    EdtCodArtSistema->setReadOnly(true);
    EdtCodArtSistema->setFocusPolicy(Qt::NoFocus);
    LblDescripcion = new QLabel(this);
    LblDescripcion->setObjectName(QStringLiteral("LblDescripcion"));
    LblDescripcion->setTextFormat(Qt::PlainText);
    filaArt->addWidget(EdtCodArtSistema);
    filaArt->addWidget(LblDescripcion, 1);
    form->addRow(QStringLiteral("Código Atrículo Sistema:"), filaArt);
    cuerpo()->addLayout(form);
    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->SetTextoVacio(QStringLiteral("Sin datos"));
    // The grid is tied to this one cursor, so BuscarCodigos reopens it in place instead of
    // creating another.
    cxGrid->SetQuery(&MyQCodigos);
    cuerpo()->addWidget(cxGrid, 1);
    BtnBuscar = new QPushButton(QStringLiteral("&Buscar [F3]"), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    BtnBuscar->setAutoDefault(false);
    botones()->insertWidget(0, BtnBuscar);
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    LblEstado->setTextFormat(Qt::PlainText);
    cuerpo()->addWidget(LblEstado);
    cxBtnAceptar->setEnabled(false);
    resize(720, 420);

    connect(EdtCodEmpresa, &QLineEdit::editingFinished, this, [this] { BuscarEmpresa(); });
    connect(EdtCodArtProv, &QLineEdit::editingFinished, this, [this] { BuscarCodigos(); });
    // clicked reports the user's action only; toggled would also fire if code changed the box.
    connect(ChkSimilares, &QCheckBox::clicked, this, [this] { BuscarCodigos(); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { ElegirEmpresa(); });
}

// Sets m_emp together with the code and name on screen, so the id used by the next search matches
// the supplier shown.
void TFrmArticulosCodigoProveedor::MostrarEmpresa(const TREmpresa& E)
{
    m_emp = E;
    const QSignalBlocker b(EdtCodEmpresa);
    EdtCodEmpresa->setText(E.Codigo.str());
    LblNombreEmpresa->setText(E.Nombre.str());
}

void TFrmArticulosCodigoProveedor::BuscarEmpresa()
{
    const QString codigo = EdtCodEmpresa->text();
    if (codigo.isEmpty())
        return;
    LblEstado->clear();
    TREmpresa e;
    bool hay = false;
    RunGuarded([&] { hay = GetREmpresa(EmpOrdXCodigo, codigo, e); });
    if (hay) {
        MostrarEmpresa(e);
        EdtCodArtProv->setFocus();
        return;
    }
    // The earlier supplier is dropped as well; otherwise the next search would still use the id of
    // a company that is no longer on screen.
    m_emp = TREmpresa();
    cxBtnAceptar->setEnabled(false);
    LblNombreEmpresa->clear();
    LblEstado->setText(TextoEmpresaNoExisteArt(codigo));
}

void TFrmArticulosCodigoProveedor::ElegirEmpresa()
{
    // The list works on a copy, so cancelling it leaves m_emp untouched.
    TREmpresa e = m_emp;
    TSetOfChar clases;
    // Only the supplier class is put in the set. The cast keeps the index within 0 to 255, where a
    // plain char may be negative.
    clases.set(static_cast<unsigned char>(ClaseEmpProveedor));
    if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXCodigo, false, clases, e) != 1 || e.IdEmpresa == 0)
        return;
    MostrarEmpresa(e);
    cxBtnAceptar->setEnabled(true);
    cxBtnAceptar->setFocus();
}

// Runs the query, reloads the grid and selects the first row, which loads its article. Empty text
// returns early and leaves the previous rows and article alone.
void TFrmArticulosCodigoProveedor::BuscarCodigos()
{
    const QString texto = EdtCodArtProv->text();
    if (texto.isEmpty())
        return;
    LblEstado->clear();
    const bool ok = RunGuarded([&] {
        // The old result is closed before the cursor receives the new statement.
        MyQCodigos.close();
        MyQCodigos.setSql(ConsultaCodigosProveedor(texto, ChkSimilares->isChecked(), m_emp.IdEmpresa));
        MyQCodigos.open(Conexion().MyConnection);
    });
    // Columns and rows are refreshed even after a failed query, so the grid does not go on showing
    // a result that has been closed.
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("CodProveedor"), QStringLiteral("Proveedor")),
                              ColumnaGrilla(QStringLiteral("CodigoProv"), QStringLiteral("Código Prov")),
                              ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripción")),
                              ColumnaGrilla(QStringLiteral("CodigoPropio"), QStringLiteral("Código"))},
                             QStringLiteral("Descripcion"));
    cxGrid->Recargar();
    // Each selection model is connected once. Connecting on every search would run CargarFila
    // several times for one row change: three searches, three loads.
    if (cxGrid->selectionModel() && cxGrid->selectionModel() != m_seleccion) {
        m_seleccion = cxGrid->selectionModel();
        connect(m_seleccion, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { CargarFila(i.row()); });
    }
    // A failed query and one without rows end alike. m_art is emptied and Accept disabled, so the
    // article of an earlier search cannot be accepted under the new code.
    if (!ok || MyQCodigos.isEmpty()) {
        VaciarRArticulo(m_art);
        LblEstado->setText(TextoCodigoProveedorNoEncontrado(texto));
        cxBtnAceptar->setEnabled(false);
        EdtCodArtSistema->clear();
        LblDescripcion->clear();
        return;
    }
    cxGrid->setCurrentIndex(cxGrid->model()->index(0, 0));
    // Called directly because setCurrentIndex emits currentRowChanged only if the current row
    // really changes. When the signal has already loaded the row, this loads the same article
    // again.
    CargarFila(0);
    cxBtnAceptar->setFocus();
}

// Moves the cursor to the row, takes its Id_Articulo and reads the whole article into m_art. An
// invalid index gives row -1, as when the selection is reset; it is ignored and m_art stays as it
// was.
void TFrmArticulosCodigoProveedor::CargarFila(int fila)
{
    if (fila < 0 || !MyQCodigos.setRecNo(fila))
        return;
    const qint64 id = VariantAEntero(MyQCodigos.current()->value(QStringLiteral("Id_Articulo")));
    RunGuarded([&] { GetRArticulo(ArtOrdXId, id, m_art); });
    EdtCodArtSistema->setText(m_art.Codigo.str());
    LblDescripcion->setText(m_art.Descripcion.str());
    // Accept follows the article just loaded: an id of 0 disables it.
    cxBtnAceptar->setEnabled(m_art.IdArticulo != 0);
}

// The button is the whole condition, so code that changes m_art or m_emp also has to decide the
// button's state.
bool TFrmArticulosCodigoProveedor::Aceptable() { return cxBtnAceptar->isEnabled(); }

bool TFrmArticulosCodigoProveedor::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F3) {
        ElegirEmpresa();
        return true;
    }
    return false;
}

int PrendeFrmArticulosCodigoProveedor(const QString& Titulo, TREmpresa& E, TRArticulo& A, QString& CodArtProv)
{
    CodArtProv.clear();
    const EnterModeScope enter(true);
    return PrendeModal<TFrmArticulosCodigoProveedor>(
        nullptr,
        [&](TFrmArticulosCodigoProveedor& f) {
            f.PoneTitulo(Titulo, QStringLiteral("Ingrese Código de Empresa"));
            // An id of 0 means the caller brings no supplier, and the dialog starts with empty
            // edits.
            if (E.IdEmpresa != 0)
                f.MostrarEmpresa(E);
        },
        [&](TFrmArticulosCodigoProveedor& f, int modal) {
            // On cancel E and A keep what the caller passed in.
            if (modal == mrOk) {
                E = f.Emp();
                A = f.Art();
            }
            return modal == mrOk ? 1 : 2;
        });
}

} // namespace trv
