#include "invoicing/ui/FrmFacturadorGrilla.h"

#include "core/text/Formatos.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "invoicing/FactLineas.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmTarjetas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace trv {

namespace {

// A voucher discount: percentages joined by "+" ("10", "10+5", "7,5+2"), or
// nothing.
bool EsDescuentoCompuesto(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,3}([.,]\\d{1,4})?(\\+\\d{1,3}([.,]\\d{1,4})?)*$"));
    return t.isEmpty() || re.match(t).hasMatch();
}

void Llamar(const std::function<void()>& accion, const QString& caption)
{
    if (accion)
        accion();
    else
        ComandoNoDisponible(caption);
}

} // namespace

TFrmFacturadorGrilla::TFrmFacturadorGrilla(TEditorFacturador& ed, TComprobanteTmp& f, QWidget* parent)
    : QWidget(parent), Grd(ed, f)
{
    setObjectName(QStringLiteral("FrmFacturador"));
    setWindowTitle(QStringLiteral("Facturador"));
    Grd.Preguntas = PreguntasGrdFactPorSeam();

    auto* v = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    LblCabecera = new QLabel(this);
    LblCabecera->setObjectName(QStringLiteral("LblCabecera"));
    LblTotal = new QLabel(this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cab->addWidget(LblCabecera, 1);
    cab->addWidget(LblTotal);
    v->addLayout(cab);

    DBGrdFact = new TDBGrdFact(Grd, this);
    DBGrdFact->Acciones = &Acciones;
    v->addWidget(DBGrdFact, 1);

    auto* pie = new QHBoxLayout;
    auto* lblDesc = new QLabel(QStringLiteral("% Desc."), this);
    DBEditPorcDesc = new QLineEdit(this);
    DBEditPorcDesc->setObjectName(QStringLiteral("DBEditPorcDesc"));
    DBEditPorcDesc->setMaxLength(20);
    lblDesc->setBuddy(DBEditPorcDesc);
    cxBtnTerminar = new QPushButton(QStringLiteral("Terminar [F9]"), this);
    cxBtnTerminar->setObjectName(QStringLiteral("cxBtnTerminar"));
    pie->addWidget(lblDesc);
    pie->addWidget(DBEditPorcDesc);
    pie->addStretch(1);
    pie->addWidget(cxBtnTerminar);
    v->addLayout(pie);

    Acciones.HabilitarTerminar = [this](bool on) { cxBtnTerminar->setEnabled(on); };
    Acciones.FocoDescuento = [this] { DBEditPorcDesc->setFocus(Qt::OtherFocusReason); };
    Acciones.DescartaTecla = [this](int col) {
        const bool movimiento = Grd.ed.EsMovIntStk;
        if (col == ColDescripcion)
            return !PerEditarDescrip || movimiento;
        if (col == ColImportePantallaunitario || col == ColImportePantalla)
            return !PerEditarPrecio || movimiento;
        return false;
    };
    Acciones.TeclaEditor = [this](int key, Qt::KeyboardModifiers) { TeclaEditor(key); };
    // Ctrl+F3: what each card plan with interest would cost on the total.
    Acciones.PrendeFrmCuotasyRecargos = [](double total, bool conIva, quint8 tasa) {
        PrendeFrmCuotasyRecargos(total, conIva, tasa);
    };
    // F11: the mixed collection of the voucher's total.
    Acciones.CobroMixto = [this] {
        double recargo = 0;
        PrendeFrmFactDlgCobroMixto(Grd.ed, Grd.f.Cab.Tipo, Grd.f.Cab.TotalFinal, recargo, EfectivoRecibido);
        Mostrar();
    };

    connect(cxBtnTerminar, &QPushButton::clicked, this, [this] {
        if (AlTerminar)
            AlTerminar();
        else
            ComandoNoDisponible(cxBtnTerminar->text());
    });
    connect(DBEditPorcDesc, &QLineEdit::editingFinished, this, &TFrmFacturadorGrilla::DescuentoEditado);
    // The "..." of a cell: the lot dialog of the line (posted first, so that
    // it has its id); the vehicle and the dispatch are the editor's.
    connect(DBGrdFact, &TDBGrdFact::BotonCelda, this, [this](int col) {
        if (col == ColTieneLote) {
            RunGuarded([this] {
                if (!Grd.HayLineas())
                    return;
                if (Grd.EnEdicion())
                    Grd.Post();
                Grd.ed.Servicios().SetLote(Grd.Linea().IdTmpCompDet);
            });
            DBGrdFact->Sincronizar();
        } else if (col == ColTieneVehiculo) {
            Llamar(AlVehiculo, TituloColumnaGrdFact(col));
        } else if (col == ColDespacho) {
            Llamar(AlDespacho, TituloColumnaGrdFact(col));
        }
    });
    // A branch that groups products groups a repeated article as soon as
    // the line after it is started.
    connect(DBGrdFact, &TDBGrdFact::LineaAgregada, this, [this] {
        if (!VariantABool(Conexion().MyTSucursales.value(QStringLiteral("AgrupaProductosAlFacturar"))))
            return;
        RunGuarded([this] {
            qint32 IdArt = 0;
            AgruparArticulo(Grd, IdArt);
        });
        Mostrar();
    });
    // The rules of a column finished what was typed: the voucher may be
    // finished again.
    connect(DBGrdFact, &TDBGrdFact::SalioDeColumna, this, [this] {
        if (!Grd.CambioDBGrid())
            cxBtnTerminar->setEnabled(true);
        Mostrar();
    });
    Mostrar();
}

// A window closed with the focus in the discount box: the box loses it while
// the base class deletes the children, when this window's own part is gone,
// and its "editing finished" must not reach DescuentoEditado then.
TFrmFacturadorGrilla::~TFrmFacturadorGrilla() { DBEditPorcDesc->disconnect(this); }

void TFrmFacturadorGrilla::Mostrar()
{
    const TRCompTmp& c = Grd.f.Cab;
    QString texto = QStringLiteral("Comprobante %1").arg(c.Tipo);
    if (c.IdEmpresa != 0 || !c.EmpresaNombre.isEmpty())
        texto += QStringLiteral(" - %1 %2").arg(c.CodEmpresa, c.EmpresaNombre);
    LblCabecera->setText(texto);
    LblTotal->setText(QStringLiteral("Total: %1").arg(TextoImporte(c.TotalFinal)));
    if (!DBEditPorcDesc->hasFocus())
        DBEditPorcDesc->setText(c.PorcDescuento);
}

void TFrmFacturadorGrilla::TeclaEditor(int key)
{
    if (key == Qt::Key_F9) {
        if (cxBtnTerminar->isEnabled())
            cxBtnTerminar->click();
        return;
    }
    ComandoNoDisponible(QKeySequence(key).toString());
}

void TFrmFacturadorGrilla::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F9) {
        TeclaEditor(e->key());
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFrmFacturadorGrilla::DescuentoEditado()
{
    const QString t = DBEditPorcDesc->text().trimmed();
    if (t == Grd.f.Cab.PorcDescuento)
        return;
    if (!EsDescuentoCompuesto(t)) {
        MsjError(QStringLiteral("El descuento \"%1\" no es válido: porcentajes unidos por \"+\", como 10+5.").arg(t));
        DBEditPorcDesc->setText(Grd.f.Cab.PorcDescuento);
        return;
    }
    RunGuarded([&] {
        Grd.f.Cab.PorcDescuento = QString(t).replace(QLatin1Char(','), QLatin1Char('.'));
        Grd.CalcularComprobante();
        Grd.Post();
    });
    Mostrar();
    DBGrdFact->Sincronizar();
}

} // namespace trv
