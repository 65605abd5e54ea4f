/*
 * Edits the list of supplies an article is made of. Changes go to a TEditorInsumos working object;
 * the dialog asks the questions, calls that object and refills the grid through Refrescar. The
 * same object feeds a cost tree, which takes the place of the list and is built on demand. The
 * exit button, F2, Escape and the window's close box all lead to Salir, which offers to save
 * pending changes before the dialog ends. The entry routine takes a numbered slot before it builds
 * the dialog, and a double click calls that routine again for a nested editor.
 */
#include "articles/ui/FrmArticulosInsumosABM.h"

#include "articles/Articulos.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* BotonInsumos(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// Level-1 rows of the tree in bold white on light blue.
class DelegadoArbolInsumos : public QStyledItemDelegate {
public:
    explicit DelegadoArbolInsumos(GrillaVista* g) : QStyledItemDelegate(g), m_g(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, so the colours and the bold font must be
        // set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        const int c = m_g->Modelo()->IndiceColumna(QStringLiteral("Nivel"));
        // The column is looked up by name and is -1 until VerArbol has set the tree's columns;
        // such cells keep the plain style.
        if (c < 0 || VariantAEntero(m_g->Modelo()->ValorCelda(index.row(), c)) != 1)
            return;
        option->font.setBold(true);
        option->backgroundBrush = QColor(0x71, 0xB8, 0xFF);
        option->palette.setColor(QPalette::Text, Qt::white);
    }

private:
    GrillaVista* m_g;
};

} // namespace

TFrmArticulosInsumosABM::TFrmArticulosInsumosABM(qint32 IdArticulo, bool ModoAlta, int Ranura, QWidget* parent)
    : QDialog(parent), m_editor(std::make_unique<TEditorInsumos>(IdArticulo, Ranura)), m_modoAlta(ModoAlta)
{
    setObjectName(QStringLiteral("FrmArticulosInsumosABM"));
    setWindowTitle(QStringLiteral("Composición de Insumos"));
    auto* raiz = new QVBoxLayout(this);
    auto* medio = new QHBoxLayout;
    Vistas = new QStackedWidget(this);
    GrdInsumos = new GrillaVista(Vistas);
    GrdInsumos->setObjectName(QStringLiteral("GrdInsumos"));
    GrdArbol = new GrillaVista(Vistas);
    GrdArbol->setObjectName(QStringLiteral("GrdArbol"));
    GrdArbol->setItemDelegate(new DelegadoArbolInsumos(GrdArbol));
    for (GrillaVista* g : {GrdInsumos, GrdArbol}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->SetTextoVacio(QStringLiteral("Sin datos"));
        Vistas->addWidget(g);
        connect(g, &QAbstractItemView::doubleClicked, this, [this] { AbrirAnidado(); });
    }
    GrdInsumos->SetQuery(&m_editor->Lista);
    GrdArbol->SetQuery(&m_editor->Arbol);
    medio->addWidget(Vistas, 1);
    auto* lado = new QVBoxLayout;
    BtnNuevo = BotonInsumos(this, "BtnNuevo", QStringLiteral("&Nuevo Insumo"));
    BtnEdita = BotonInsumos(this, "BtnEdita", QStringLiteral("&Edita"));
    BtnElimina = BotonInsumos(this, "BtnElimina", QStringLiteral("&Elimina"));
    for (QPushButton* b : {BtnNuevo, BtnEdita, BtnElimina})
        lado->addWidget(b);
    lado->addStretch(1);
    medio->addLayout(lado);
    raiz->addLayout(medio, 1);
    auto* abajo = new QHBoxLayout;
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    abajo->addWidget(LblEstado, 1);
    BtnVerArbol = BotonInsumos(this, "BtnVerArbol", QStringLiteral("&Ver Arbol"));
    BtnVerPrecios = BotonInsumos(this, "BtnVerPrecios", QStringLiteral("&Ver Precios"));
    BtnSalir = BotonInsumos(this, "BtnSalir", QStringLiteral("&Salir"));
    for (QPushButton* b : {BtnVerArbol, BtnVerPrecios, BtnSalir})
        abajo->addWidget(b);
    raiz->addLayout(abajo);
    resize(760, 420);
    connect(BtnNuevo, &QPushButton::clicked, this, [this] { NuevoInsumo(); });
    connect(BtnEdita, &QPushButton::clicked, this, [this] { EditarCantidad(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { EliminarInsumo(); });
    connect(BtnVerArbol, &QPushButton::clicked, this, [this] { VerArbol(); });
    connect(BtnVerPrecios, &QPushButton::clicked, this, [this] { VerPrecios(); });
    connect(BtnSalir, &QPushButton::clicked, this, [this] { Salir(); });
    // Key events go first to the widget with the focus, so the filter is put on each child too.
    // This has to stay after the last widget is created, because findChildren sees only those that
    // exist by now.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFrmArticulosInsumosABM::~TFrmArticulosInsumosABM() = default;

void TFrmArticulosInsumosABM::Abrir()
{
    m_editor->Abrir();
    Refrescar();
}

// Runs after opening and after each change to the list: it reloads the grid, sets the buttons by
// the number of rows and marks the tree as out of date.
void TFrmArticulosInsumosABM::Refrescar()
{
    GrdInsumos->SetColumnasLista(
        {ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Codigo")),
         ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripcion")),
         ColumnaGrilla(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), QStringLiteral("#,##0.00")),
         ColumnaGrilla(QStringLiteral("Unidad"), QStringLiteral("Unidad")),
         ColumnaGrilla(QStringLiteral("TieneInsumos"), QStringLiteral("Tiene Insumos"))},
        QStringLiteral("Descripcion"));
    GrdInsumos->Recargar();
    const int n = m_editor->Lista.recordCount();
    // The first row becomes current again after each refill, so editing the fourth supply leaves
    // the user on the first.
    if (n > 0)
        GrdInsumos->setCurrentIndex(GrdInsumos->model()->index(0, 0));
    // While the tree is showing, this button is the way back to the list, so it stays enabled even
    // with no supplies.
    BtnVerArbol->setEnabled(n > 0 || Vistas->currentWidget() == GrdArbol);
    BtnEdita->setEnabled(n > 0);
    BtnElimina->setEnabled(n > 0);
    LblEstado->setText(QStringLiteral("Insumos : %1").arg(n));
    // A changed list makes the tree old.
    m_arbolArmado = false;
}

// Also serves as the row check for EditarCantidad and EliminarInsumo: a result other than 0 means
// the current row lies inside Lista, so they can read its record.
qint32 TFrmArticulosInsumosABM::InsumoActual() const
{
    const int fila = GrdInsumos->currentIndex().row();
    if (fila < 0 || fila >= m_editor->Lista.recordCount())
        return 0;
    return qint32(VariantAEntero(m_editor->Lista.record(fila).value(QStringLiteral("Id_ArtInsumo"))));
}

void TFrmArticulosInsumosABM::NuevoInsumo()
{
    const TSOBTiposArticulos tipos = TiposInsumoPermitidos(m_editor->Art().TipoArticulo);
    // The finder opens again only after a supply that is already in the list. A cancelled finder,
    // a failed check, a refusal or an added supply ends the loop.
    for (;;) {
        TRArticulo a;
        if (PrendeFrmArticulosMuestra(ArtOrdXDescripcion, 2, QString(), tipos, true, true, false, a) != 1 ||
            a.IdArticulo == 0)
            return;
        bool repetido = false;
        QString ciclo;
        // Both checks share one guard, so an error in either ends the method before anything is
        // added. RechazoInsumo is asked only for a supply not yet in the list, and a text from it
        // means refusal.
        if (!RunGuarded([&] {
                repetido = m_editor->YaAsignado(a.IdArticulo);
                if (!repetido)
                    ciclo = m_editor->RechazoInsumo(a.IdArticulo);
            }))
            return;
        if (repetido) {
            MsjInfo(TextoInsumoYaAsignado(a.Codigo.str(), a.Descripcion.str()));
            continue;
        }
        if (!ciclo.isEmpty()) {
            MsjError(ciclo);
            return;
        }
        double cantidad = 1;
        // Cancelling the quantity does not cancel the supply: it goes in with 1. The value is set
        // again because the dialog may have changed the variable it was given.
        if (PrendeFrmFloatDlg(kTituloCantidadInsumo, false, 2, cantidad) != mrOk)
            cantidad = 1;
        RunGuarded([&] { m_editor->Agregar(a.IdArticulo, cantidad); });
        Refrescar();
        return;
    }
}

void TFrmArticulosInsumosABM::EditarCantidad()
{
    const int fila = GrdInsumos->currentIndex().row();
    const qint32 id = InsumoActual();
    if (id == 0)
        return;
    // The dialog starts from the stored quantity, and cancelling it leaves the list untouched.
    double cantidad = m_editor->Lista.record(fila).value(QStringLiteral("Cantidad")).toDouble();
    if (PrendeFrmFloatDlg(kTituloCantidadInsumo, false, 2, cantidad) != mrOk)
        return;
    RunGuarded([&] { m_editor->CambiarCantidad(id, cantidad); });
    Refrescar();
}

void TFrmArticulosInsumosABM::EliminarInsumo()
{
    const int fila = GrdInsumos->currentIndex().row();
    const qint32 id = InsumoActual();
    if (id == 0)
        return;
    const QString desc = m_editor->Lista.record(fila).value(QStringLiteral("Descripcion")).toString();
    if (!MsgConfirma(PreguntaEliminarInsumo(desc)))
        return;
    RunGuarded([&] { m_editor->Eliminar(id); });
    Refrescar();
}

// Works as a switch: with the tree showing it goes back to the list, otherwise it shows the tree,
// building it first if needed.
void TFrmArticulosInsumosABM::VerArbol()
{
    if (Vistas->currentWidget() == GrdArbol) {
        Vistas->setCurrentWidget(GrdInsumos);
        BtnVerArbol->setText(QStringLiteral("&Ver Arbol"));
        LblEstado->setText(QStringLiteral("Insumos : %1").arg(m_editor->Lista.recordCount()));
        return;
    }
    // The tree is kept while the list does not change, so going back and forth does not build it
    // again. Refrescar resets the flag.
    if (!m_arbolArmado) {
        RunGuarded([&] { m_editor->ArmarArbol(PreguntasAlUsuario()); });
        m_arbolArmado = true;
        GrdArbol->SetColumnasLista(
            {ColumnaGrilla(QStringLiteral("ArbolInsumos"), QStringLiteral("Arbol de Insumos")),
             ColumnaGrilla(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), QStringLiteral("#,##0.00")),
             ColumnaGrilla(QStringLiteral("Unidad"), QStringLiteral("Unidad")),
             ColumnaGrilla(QStringLiteral("CostoUnit"), QStringLiteral("Costo Unit."), GetCDPStr()),
             ColumnaGrilla(QStringLiteral("CostoXCantidad"), QStringLiteral("Costo"), GetCDPStr()),
             ColumnaGrilla(QStringLiteral("TieneInsumos"), QStringLiteral("Tiene Insumos")),
             ColumnaGrilla(QStringLiteral("Nivel"), QStringLiteral("Nivel"))},
            QStringLiteral("ArbolInsumos"));
        GrdArbol->Recargar();
        // The delegate finds the level by column name, so the column has to exist in the grid even
        // though the user does not see it. It can be hidden only after the columns are set.
        GrdArbol->setColumnHidden(GrdArbol->Modelo()->IndiceColumna(QStringLiteral("Nivel")), true);
    }
    Vistas->setCurrentWidget(GrdArbol);
    BtnVerArbol->setText(QStringLiteral("Ocultar Arbol"));
    LblEstado->setText(QStringLiteral("Insumos : %1").arg(m_editor->Arbol.recordCount()));
}

void TFrmArticulosInsumosABM::VerPrecios()
{
    QString texto;
    if (!RunGuarded([&] { texto = m_editor->TextoPrecios(); }))
        return;
    // Turns carriage returns into line feeds for the memo dialog: "a\rb" becomes "a\nb".
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    PrendeFrmMemoDlg(m_editor->TituloPrecios(), true, texto);
}

void TFrmArticulosInsumosABM::AbrirAnidado()
{
    const int fila = GrdInsumos->currentIndex().row();
    if (fila < 0 || fila >= m_editor->Lista.recordCount())
        return;
    const QSqlRecord& r = m_editor->Lista.record(fila);
    if (!VariantABool(r.value(QStringLiteral("TieneInsumos"))))
        return;
    // The empty title makes the nested editor build its own from its article. It takes a slot of
    // its own, so it is refused when none is left.
    PrendeFrmArticulosInsumosABM(QString(), true, qint32(VariantAEntero(r.value(QStringLiteral("Id_ArtInsumo")))));
}

// Yes saves and leaves, No leaves without calling Guardar, and any other answer keeps the editor
// open. A failed save keeps it open too, so the pending changes are not lost.
bool TFrmArticulosInsumosABM::Salir()
{
    if (m_editor->DoChange) {
        const int r = CustomMsgDlg(QStringLiteral("Confirmación"), kPreguntaGuardarInsumos, TMsgDlgType::mtConfirmation,
                                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {});
        if (r == mrYes) {
            if (!RunGuarded([&] { m_editor->Guardar(); }))
                return false;
        } else if (r != mrNo) {
            return false;
        }
    }
    // Set before done(), so that a close event or a reject() that arrives while the dialog is
    // ending does not ask the question again.
    m_saliendo = true;
    done(mrOk);
    return true;
}

// Escape arrives here. It is sent through Salir so that it cannot skip the question about pending
// changes.
void TFrmArticulosInsumosABM::reject()
{
    if (m_saliendo)
        QDialog::reject();
    else
        Salir();
}

void TFrmArticulosInsumosABM::closeEvent(QCloseEvent* event)
{
    // When Salir returns true it has already called done(); accepting the event only lets the
    // close go on. Ignoring it keeps the window open.
    if (m_saliendo || Salir())
        event->accept();
    else
        event->ignore();
}

bool TFrmArticulosInsumosABM::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* k = static_cast<QKeyEvent*>(event);
        // The window test leaves F2 alone when the watched widget belongs to another top-level
        // window.
        if (w && w->window() == this && k->key() == Qt::Key_F2) {
            Salir();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int PrendeFrmArticulosInsumosABM(const QString& Titulo, bool ModoAlta, qint32 IdArticulo)
{
    if (IdArticulo == 0)
        return 0;
    const int ranura = TomarRanuraEditorInsumos();
    if (ranura == 0) {
        MsjError(kMaxEditoresInsumosAlcanzado);
        return 0;
    }
    // Frees the slot on return. The dialog lives inside the guarded block below, so it is
    // destroyed first and its slot number stays taken for as long as it exists.
    struct Libera {
        int r;
        ~Libera() { LiberarRanuraEditorInsumos(r); }
    } libera{ranura};
    // Stays 0 when opening the editor fails, the same result as when nothing was shown.
    int r = 0;
    RunGuarded([&] {
        TFrmArticulosInsumosABM f(IdArticulo, ModoAlta, ranura, QApplication::activeWindow());
        f.Abrir();
        f.setWindowTitle(Titulo.isEmpty() ? TituloComposicion(f.Editor().Art()) : Titulo);
        r = f.exec();
    });
    return r;
}

} // namespace trv
