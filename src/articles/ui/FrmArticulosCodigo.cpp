/*
 * Builds a prompt with two modes, chosen by the constructor's argument: one finds an article, the
 * other collects a code and a quantity. In article mode Buscar leaves its result in m_art, and
 * Mostrar turns that into texts, button state and focus, so that cxBtnAceptar follows whether an
 * article is held. In code-only mode leaving a filled code edit accepts the dialog by itself, and
 * the look-up affects just what is shown. The Prende functions copy the results out after mrOk.
 */
#include "articles/ui/FrmArticulosCodigo.h"

#include "articles/Articulos.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/PrendeModal.h"
#include "entities/EmpresasAltaRapida.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace trv {

TFrmArticulosCodigo::TFrmArticulosCodigo(bool SoloCodigo, QWidget* parent)
    : TFrmDlgBase(parent), m_soloCodigo(SoloCodigo)
{
    setObjectName(QStringLiteral("FrmArticulosCodigo"));
    setWindowTitle(kTituloCodigoArticulo);
    auto* form = new QFormLayout;
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(20);
    form->addRow(QStringLiteral("Código / Código de Barras"), EdtCodigo);
    EdtDescripcion = new QLineEdit(this);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setReadOnly(true);
    // Without focus the description is skipped by Tab; it is there for display only.
    EdtDescripcion->setFocusPolicy(Qt::NoFocus);
    EdtDescripcion->setMinimumWidth(360);
    form->addRow(QString(), EdtDescripcion);
    SpnCantidad = new QSpinBox(this);
    SpnCantidad->setObjectName(QStringLiteral("SpnCantidad"));
    SpnCantidad->setRange(1, 999999);
    SpnCantidad->setValue(1);
    LblCantidad = new QLabel(QStringLiteral("Cantidad"), this);
    form->addRow(LblCantidad, SpnCantidad);
    // Both quantity widgets exist in either mode, so code that reads SpnCantidad needs no null
    // check; article mode merely hides them.
    LblCantidad->setVisible(SoloCodigo);
    SpnCantidad->setVisible(SoloCodigo);
    cuerpo()->addLayout(form);
    BtnBuscar = new QPushButton(QStringLiteral("&Buscar [F3]"), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    BtnBuscar->setAutoDefault(false);
    botones()->insertWidget(0, BtnBuscar);
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    LblEstado->setTextFormat(Qt::PlainText);
    cuerpo()->addWidget(LblEstado);
    // Mostrar enables it in article mode, CodigoDejado in code-only mode.
    cxBtnAceptar->setEnabled(false);
    // In code-only mode Tab goes from the code to the quantity and back.
    if (SoloCodigo)
        for (QPushButton* b : {BtnBuscar, cxBtnAceptar, cxBtnCancelar})
            b->setFocusPolicy(Qt::ClickFocus);
    if (TodosLosCamposEnMayuscula())
        EnMayusculas(EdtCodigo);
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] { CodigoDejado(); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { BuscarConMuestra(); });
}

// Runs when the code edit loses the focus or Enter is pressed in it. Article mode just looks the
// code up; code-only mode closes the dialog with mrOk whatever the look-up finds.
void TFrmArticulosCodigo::CodigoDejado()
{
    if (!m_soloCodigo) {
        Buscar();
        return;
    }
    if (EdtCodigo->text().isEmpty() || result() == mrOk)
        return;
    cxBtnAceptar->setEnabled(true);
    // Set before Buscar because the look-up can move the focus, and closing the dialog takes it
    // away, either of which may emit editingFinished again. The nested call then sees mrOk in the
    // test above and returns.
    setResult(mrOk);
    Buscar();
    done(mrOk);
}

// Brings the description, the Accept button and the focus in line with m_art, where IdArticulo 0
// means that no article is held. With conFoco false the focus stays where the user put it, so an
// empty code edit can be left.
void TFrmArticulosCodigo::Mostrar(bool conFoco)
{
    const bool hay = m_art.IdArticulo != 0;
    if (hay) {
        // The article's own code replaces the typed text, which may have been a bar code, without
        // running connected slots.
        const QSignalBlocker b(EdtCodigo);
        EdtCodigo->setText(m_art.Codigo.str());
    }
    EdtDescripcion->setText(hay ? m_art.Descripcion.str() : QString());
    if (!m_soloCodigo)
        cxBtnAceptar->setEnabled(hay);
    if (!conFoco)
        return;
    // In article mode a hit moves on to Accept, ready to be confirmed, and a miss goes back to the
    // code edit. A hit in code-only mode moves nothing.
    if (hay && !m_soloCodigo)
        cxBtnAceptar->setFocus();
    else if (!hay)
        EdtCodigo->setFocus();
}

void TFrmArticulosCodigo::Buscar()
{
    LblEstado->clear();
    const QString codigo = EdtCodigo->text();
    // The starting value makes a look-up that fails count as an empty code, so Mostrar does not
    // move the focus.
    TBusquedaCodigoArticulo r = TBusquedaCodigoArticulo::Vacio;
    RunGuarded([&] { r = BuscarArticuloPorCodigo(codigo, m_art); });
    LblEstado->setText(TextoBusquedaCodigo(r, codigo));
    Mostrar(r != TBusquedaCodigoArticulo::Vacio);
}

void TFrmArticulosCodigo::BuscarConMuestra()
{
    Buscar();
    if (m_art.IdArticulo != 0)
        return;
    TRArticulo a;
    if (PrendeFrmArticulosMuestra(ArtOrdXDescripcion, 2, QString(), {}, true, true, false, a) != 1 || a.IdArticulo == 0)
        return;
    // A deactivated article picked in the finder is refused here. m_art is still empty at this
    // point, so Accept stays as Buscar left it.
    if (a.Estado == EstadoArticuloDesactivo) {
        LblEstado->setText(TextoArticuloDesactivo(a.Codigo.str()));
        return;
    }
    m_art = a;
    LblEstado->clear();
    Mostrar(true);
}

// In article mode the first cancel with an article held just drops it and returns to an empty code
// edit; the next one closes the dialog. Code-only mode closes at once.
void TFrmArticulosCodigo::reject()
{
    if (m_art.IdArticulo != 0 && !m_soloCodigo) {
        VaciarRArticulo(m_art);
        cxBtnAceptar->setEnabled(false);
        const QSignalBlocker b(EdtCodigo);
        EdtCodigo->clear();
        EdtDescripcion->clear();
        EdtCodigo->setFocus();
        return;
    }
    TFrmDlgBase::reject();
}

bool TFrmArticulosCodigo::Aceptable()
{
    if (!cxBtnAceptar->isEnabled())
        return false;
    return m_soloCodigo ? !EdtCodigo->text().isEmpty() : m_art.IdArticulo != 0;
}

bool TFrmArticulosCodigo::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_F3) {
        BuscarConMuestra();
        return true;
    }
    return false;
}

int PrendeFrmArticulosCodigo(const QString& Titulo, TRArticulo& A)
{
    const EnterModeScope enter(true);
    // The trailing false reaches the constructor as SoloCodigo.
    return PrendeModal<TFrmArticulosCodigo>(
        nullptr, [&](TFrmArticulosCodigo& f) { f.PoneTitulo(Titulo, kTituloCodigoArticulo); },
        [&](TFrmArticulosCodigo& f, int modal) {
            if (modal == mrOk)
                A = f.Art();
            return modal == mrOk ? 1 : 2;
        },
        false);
}

int PrendeFrmArticulosCodigoSoloCodigo(const QString& Titulo, QString& CodArt, double& Cantidad)
{
    CodArt.clear();
    const EnterModeScope enter(true);
    return PrendeModal<TFrmArticulosCodigo>(
        nullptr,
        [&](TFrmArticulosCodigo& f) {
            f.PoneTitulo(Titulo, kTituloCodigoArticulo);
            // The size has to be settled first, since the position below is computed from
            // f.height().
            f.adjustSize();
            // Against the voucher editor's window, when one shows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("FrmFacturador") && w->isVisible()) {
                    // Lines up the left edges and puts the dialog near the window's bottom. With
                    // the window at y 100 and 700 high and a dialog 200 high, the top lands at 100
                    // + 700 - 200 + 50 = 650.
                    f.move(w->x(), w->y() + w->height() - f.height() + 50);
                    break;
                }
        },
        [&](TFrmArticulosCodigo& f, int modal) {
            // On cancel CodArt stays empty and Cantidad keeps the caller's value. When accepted,
            // the quantity is a whole number from 1 to 999999, the range of the spin box.
            if (modal == mrOk) {
                CodArt = f.EdtCodigo->text();
                Cantidad = f.SpnCantidad->value();
            }
            return modal == mrOk ? 1 : 2;
        },
        true);
}

} // namespace trv
