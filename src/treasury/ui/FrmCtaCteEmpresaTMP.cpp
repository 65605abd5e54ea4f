#include "treasury/ui/FrmCtaCteEmpresaTMP.h"

#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/reports/ReportePaginas.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "entities/Proveedores.h"
#include "treasury/CobrosPagosImputacion.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace trv {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& caption)
{
    auto* b = new QPushButton(caption, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

class DelegadoTMP : public QStyledItemDelegate {
public:
    DelegadoTMP(const TCuentaCorrienteMuestraTMP& m, QObject* parent) : QStyledItemDelegate(parent), m_m(m) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_m.LineaResaltada(index.row(), option->state & QStyle::State_Selected)) {
            option->backgroundBrush = QColor(255, 128, 128);
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }

private:
    const TCuentaCorrienteMuestraTMP& m_m;
};

} // namespace

TFrmCtaCteEmpresaTMP::TFrmCtaCteEmpresaTMP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCtaCteEmpresaTMP"));
    setWindowTitle(QStringLiteral("Cuenta Corriente"));
    auto* v = new QVBoxLayout(this);
    LblTitulo = new QLabel(this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    v->addWidget(LblTitulo);
    Grilla = new GrillaVista(this);
    Grilla->setObjectName(QStringLiteral("cxGrdCtaCte"));
    Grilla->SetTextoVacio(QStringLiteral("Sin Datos"));
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setItemDelegate(new DelegadoTMP(M, Grilla));
    v->addWidget(Grilla, 1);
    auto* b = new QHBoxLayout();
    BtnVerComprobante = Boton(this, "BtnVerComprobante", QStringLiteral("&Ver Comprobante"));
    BtnImprimir = Boton(this, "BtnImprimir", QStringLiteral("&Imprimir [F7]"));
    BtnCtaCte = Boton(this, "BtnCtaCte", QStringLiteral("&Cta.Cte (F8)"));
    BtnAceptar = Boton(this, "BtnAceptar", QStringLiteral("&Aceptar [F2]"));
    BtnCancelar = Boton(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    for (QPushButton* p : {BtnVerComprobante, BtnImprimir, BtnCtaCte})
        b->addWidget(p);
    b->addStretch();
    b->addWidget(BtnAceptar);
    b->addWidget(BtnCancelar);
    v->addLayout(b);
    connect(BtnVerComprobante, &QPushButton::clicked, this, [this] { VerComprobante(); });
    connect(Grilla, &GrillaVista::FilaDobleClick, this, [this](int) { VerComprobante(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BtnCtaCte, &QPushButton::clicked, this, [this] { CtaCte(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(820, 480);
}

bool TFrmCtaCteEmpresaTMP::PreparaFrm(const QString& Titulo, const TREmpresa& E, const TARCtaCte& A)
{
    M.E = E;
    ProcActionsList(this);
    if (!Titulo.isEmpty()) {
        setWindowTitle(Titulo);
        LblTitulo->setText(Titulo);
    }
    M.Titulo = windowTitle();
    if (!M.Llenar(A)) {
        MsjInfo(kSinMovimientosTMP);
        return false;
    }
    M.ArmaQuery();
    Refrescar();
    return true;
}

void TFrmCtaCteEmpresaTMP::Refrescar()
{
    Grilla->SetQuery(&M.Query);
    Grilla->SetColumnasLista({ColumnaGrilla(QStringLiteral("Fecha")),
                              ColumnaGrilla(QStringLiteral("TipoSTR"), QStringLiteral("Tipo")),
                              ColumnaGrilla(QStringLiteral("NumeroSTR"), QStringLiteral("Número")),
                              ColumnaGrilla(QStringLiteral("Concepto")),
                              ColumnaGrilla(QStringLiteral("Debe"), QString(), QStringLiteral("#,##0.00")),
                              ColumnaGrilla(QStringLiteral("Haber"), QString(), QStringLiteral("#,##0.00")),
                              ColumnaGrilla(QStringLiteral("Saldo"), QString(), QStringLiteral("#,##0.00"))},
                             QStringLiteral("Concepto"));
    Grilla->Recargar();
}

void TFrmCtaCteEmpresaTMP::VerComprobante()
{
    RunGuarded([this] {
        if (!ChkPermiso(kPermisoVerComprobante, true))
            return;
        const int fila = Grilla->currentIndex().isValid() ? Grilla->currentIndex().row() : M.Query.recNo();
        const TDestinoLineaCtaCte d = M.DestinoLinea(fila);
        if (d.tipo == TDestinoLineaCtaCte::Cheque) {
            SiDisponible(kVentanaDetalleCheque, [&] { ProveedorTesoreria().VerCheque(d.Id); });
        } else if (d.tipo == TDestinoLineaCtaCte::Comprobante) {
            if (!SiDisponible(kVentanaEstadoComprobante, [&] { ProveedorComprobantes().VerComprobante(d.Id); }))
                return;
            M.ArmaQuery();
            Refrescar();
        }
    });
}

void TFrmCtaCteEmpresaTMP::Imprimir()
{
    RunGuarded([this] {
        ReporteQr qr;
        M.ArmarReporte(qr);
        PreparaQR(qr);
        if (DialogosCtaCte().Previsualizar)
            DialogosCtaCte().Previsualizar(qr);
        else
            PrevisualizarQR(qr, this);
        M.Query.first();
        Grilla->Recargar();
    });
}

void TFrmCtaCteEmpresaTMP::CtaCte() { PrendeFrmCuentaCorrienteMuestra(M.E, 0, false); }

void TFrmCtaCteEmpresaTMP::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape: done(mrCancel); return;
    case Qt::Key_F2: done(mrOk); return;
    case Qt::Key_F7: Imprimir(); return;
    case Qt::Key_F8: CtaCte(); return;
    default: QDialog::keyPressEvent(event);
    }
}

int PrendeFrmCuentaCorrienteMuestraTMP(const QString& Titulo, const TREmpresa& E, const TARCtaCte& ARCtaCte)
{
    int r = 0;
    RunGuarded([&] {
        bool hay = false;
        r = PrendeModal<TFrmCtaCteEmpresaTMP>(
            nullptr, [&](TFrmCtaCteEmpresaTMP& f) { return hay = f.PreparaFrm(Titulo, E, ARCtaCte); },
            [&](TFrmCtaCteEmpresaTMP&, int modal) { return hay ? modal : 0; });
    });
    return r;
}

} // namespace trv
