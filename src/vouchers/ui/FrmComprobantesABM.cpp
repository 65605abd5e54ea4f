/*
 * Inspects one voucher: its header, lines, applications, payments, taxes and attached documents,
 * with a button for each command on it. AbrirComprobante reads everything into m_c, fills the
 * fields and grids, derives m_reglas from m_c and m_entorno, and lets those rules show, hide or
 * enable the controls. Commands run through Ejecutar, which then closes the window or reads the
 * voucher again. Related vouchers open nested inspectors through PrendeFrmComprobantesABMxId,
 * which also checks the permission and keeps a register of the open ones.
 */
#include "vouchers/ui/FrmComprobantesABM.h"

#include "core/text/Formatos.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/data/ArchivosServidor.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Decimal.h"
#include "core/ui/InputDlgs.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/Ventanas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobanteDetalle.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"
#include "vouchers/ui/FrmDlgNroCompLegal.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

namespace trv {

namespace {

// The captions double as keys: IndiceTab compares them with the tab texts, so the trailing space
// of "Imputaciones " is part of its key.
const QString kTabTotales = QStringLiteral("Totales e Impuestos");
const QString kTabDetalle = QStringLiteral("Detalle");
const QString kTabImputaciones = QStringLiteral("Imputaciones ");
const QString kTabAfectados = QStringLiteral("Comprob.Afectados");
const QString kTabConformacion = QStringLiteral("Conformación");
const QString kTabDocumentos = QStringLiteral("Documentos");

// The commands, in the order of the bottom bar.
const QStringList kComandos = {QStringLiteral("Anular"),
                               QStringLiteral("&Eliminar"),
                               QStringLiteral("Cambiar &Estado"),
                               QStringLiteral("Cambiar &Saldo"),
                               QStringLiteral("Cambiar &Vendedor"),
                               QStringLiteral("&Imprimir [F7]"),
                               QStringLiteral("Imprimir Resumen"),
                               QStringLiteral("&Enviar por EMail"),
                               QStringLiteral("Editar"),
                               QStringLiteral("Editar "),
                               QStringLiteral("Expedición"),
                               QStringLiteral("Generar Asiento Contable"),
                               QStringLiteral("Parámetros Financiación"),
                               QStringLiteral("Pagar Comision para Yelmo"),
                               QStringLiteral("Exportar al PAMI"),
                               QStringLiteral("Imprimir Etiquetas"),
                               QStringLiteral("Ver detalle"),
                               QStringLiteral("Informe - Comprobantes Afectados")};

QColor Color(TColorCampo c)
{
    switch (c) {
    case TColorCampo::Crema: return QColor(255, 251, 240);
    case TColorCampo::Lima: return QColor(0, 255, 0);
    case TColorCampo::RojoClaro: return QColor(255, 128, 128);
    case TColorCampo::Amarillo: return QColor(255, 255, 0);
    case TColorCampo::Blanco:
    default: return QColor(255, 255, 255);
    }
}

// Only the Base role changes, which is the background of a text field; the text colour stays. The
// enum value is also kept in the property colorCampo, where it can be read back without comparing
// colours.
void Pintar(QLineEdit* e, TColorCampo c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Color(c));
    e->setPalette(p);
    e->setAutoFillBackground(true);
    e->setProperty("colorCampo", int(c));
}

QLineEdit* Campo(QWidget* parent, const char* nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    return e;
}

// A day count of 0 stands for no date and gives an empty field instead of the calendar's day zero.
QString Fecha(TDateTime f) { return f == 0 ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yy")); }
QString Importe(double v) { return TextoImporte(v); }

// The number of columns comes from the titles, so both stay in step. The grid starts with no rows;
// LlenarGrillas sets the count on each load.
QTableWidget* Grilla(QWidget* parent, const char* nombre, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), parent);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The table owns the item from setItem on and deletes the one that was in the cell, so a grid can
// be filled again without clearing it first.
void Celda(QTableWidget* g, int fila, int col, const QString& t, bool derecha = false, const QColor& color = QColor())
{
    auto* it = new QTableWidgetItem(t);
    if (derecha)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (color.isValid())
        it->setForeground(color);
    g->setItem(fila, col, it);
}

} // namespace

TFrmComprobantesABM::TFrmComprobantesABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmComprobantesABM"));
    setWindowTitle(QStringLiteral("Estado de Comprobantes"));
    cxBtnCancelar->setVisible(false);

    LblTitulo = new QLabel(windowTitle(), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = LblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LblTitulo->setFont(f);
    cuerpo()->addWidget(LblTitulo);

    // Header.
    auto* cab = new QWidget(this);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(0, 0, 0, 0);
    // Puts a label at col and its field at col + 1, so callers pass even columns: col 6 uses
    // columns 6 and 7, the last two of the eight.
    auto par = [&](int fila, int col, const QString& etiqueta, QWidget* w) {
        g->addWidget(new QLabel(etiqueta, cab), fila, col);
        g->addWidget(w, fila, col + 1);
    };
    EdtTipo = Campo(cab, "EdtTipo");
    EdtNumero = Campo(cab, "EdtNumero");
    EdtFecha = Campo(cab, "EdtFecha");
    EdtHora = Campo(cab, "EdtHora");
    EdtVence = Campo(cab, "EdtVence");
    EdtEstado = Campo(cab, "EdtEstado");
    par(0, 0, QStringLiteral("Tipo"), EdtTipo);
    par(0, 2, QStringLiteral("Numero"), EdtNumero);
    par(0, 4, QStringLiteral("Fecha"), EdtFecha);
    par(0, 6, QStringLiteral("Hora"), EdtHora);
    par(1, 0, QStringLiteral("Vence"), EdtVence);
    // Label, field and button share one panel so that AplicarReglas can hide the group with a
    // single call.
    PnlFechaLIva = new QWidget(cab);
    PnlFechaLIva->setObjectName(QStringLiteral("PnlFechaLIva"));
    {
        auto* l = new QHBoxLayout(PnlFechaLIva);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Fecha L.IVA"), PnlFechaLIva));
        EdtFechaLIva = Campo(PnlFechaLIva, "EdtFechaLIva");
        l->addWidget(EdtFechaLIva);
        BtnFechaLIva = new QPushButton(QStringLiteral("..."), PnlFechaLIva);
        BtnFechaLIva->setObjectName(QStringLiteral("BtnFechaLIva"));
        BtnFechaLIva->setToolTip(QStringLiteral("Cambiar fecha Libro de IVA"));
        l->addWidget(BtnFechaLIva);
        // The questions live on the stack and the lambda holds them by reference. That works
        // because Ejecutar runs the command before it returns; a deferred command would need its
        // own copy.
        connect(BtnFechaLIva, &QPushButton::clicked, this, [this] {
            const TPreguntasInspector p = PreguntasInspectorAlUsuario();
            Ejecutar([&p](const TComprobanteComando& c) { return ComandoFechaLibroIva(c, p); });
        });
    }
    g->addWidget(PnlFechaLIva, 1, 2, 1, 2);
    par(1, 4, QStringLiteral("Estado"), EdtEstado);
    PnlFechaPago = new QWidget(cab);
    PnlFechaPago->setObjectName(QStringLiteral("PnlFechaPago"));
    {
        auto* l = new QHBoxLayout(PnlFechaPago);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Fecha Pago"), PnlFechaPago));
        EdtFechaPago = Campo(PnlFechaPago, "EdtFechaPago");
        l->addWidget(EdtFechaPago);
    }
    g->addWidget(PnlFechaPago, 1, 6, 1, 2);
    EdtEmpresa = Campo(cab, "EdtEmpresa");
    EdtCuit = Campo(cab, "EdtCuit");
    EdtCondIva = Campo(cab, "EdtCondIva");
    par(2, 0, QStringLiteral("Empresa"), EdtEmpresa);
    par(2, 2, QStringLiteral("CUIT/Doc."), EdtCuit);
    g->addWidget(EdtCondIva, 2, 4, 1, 2);
    PnlVendedor = new QWidget(cab);
    PnlVendedor->setObjectName(QStringLiteral("PnlVendedor"));
    {
        auto* l = new QHBoxLayout(PnlVendedor);
        l->setContentsMargins(0, 0, 0, 0);
        LblVendedor = new QLabel(QStringLiteral("Vendedor"), PnlVendedor);
        l->addWidget(LblVendedor);
        EdtVendedor = Campo(PnlVendedor, "EdtVendedor");
        l->addWidget(EdtVendedor, 1);
        l->addWidget(new QLabel(QStringLiteral("Comisión :"), PnlVendedor));
        EdtComision = Campo(PnlVendedor, "EdtComision");
        l->addWidget(EdtComision);
    }
    g->addWidget(PnlVendedor, 3, 0, 1, 4);
    PnlConcepto = new QWidget(cab);
    PnlConcepto->setObjectName(QStringLiteral("PnlConcepto"));
    {
        auto* l = new QHBoxLayout(PnlConcepto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Concepto"), PnlConcepto));
        EdtConcepto = Campo(PnlConcepto, "EdtConcepto");
        l->addWidget(EdtConcepto, 1);
    }
    g->addWidget(PnlConcepto, 3, 4, 1, 4);
    EdtTotal = Campo(cab, "EdtTotal");
    EdtSaldo = Campo(cab, "EdtSaldo");
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtSaldo->setAlignment(Qt::AlignRight);
    par(4, 0, QStringLiteral("Total"), EdtTotal);
    par(4, 2, QStringLiteral("Saldo"), EdtSaldo);
    PnlId = new QWidget(cab);
    PnlId->setObjectName(QStringLiteral("PnlId"));
    {
        auto* l = new QHBoxLayout(PnlId);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Id.:"), PnlId));
        EdtId = Campo(PnlId, "EdtId");
        l->addWidget(EdtId);
    }
    g->addWidget(PnlId, 4, 4, 1, 2);
    EdtResponsable = Campo(cab, "EdtResponsable");
    par(4, 6, QStringLiteral("Responsable :"), EdtResponsable);
    cuerpo()->addWidget(cab);

    PnlDivisa = new QWidget(this);
    PnlDivisa->setObjectName(QStringLiteral("PnlDivisa"));
    {
        auto* l = new QHBoxLayout(PnlDivisa);
        l->setContentsMargins(0, 0, 0, 0);
        LblDivisaComp = new QLabel(PnlDivisa);
        LblDivisaCotizacion = new QLabel(PnlDivisa);
        LblDivisaTotal = new QLabel(PnlDivisa);
        l->addWidget(LblDivisaComp);
        l->addWidget(LblDivisaCotizacion);
        l->addWidget(LblDivisaTotal);
        l->addStretch();
    }
    cuerpo()->addWidget(PnlDivisa);
    PnlDescuento = new QWidget(this);
    PnlDescuento->setObjectName(QStringLiteral("PnlDescuento"));
    {
        auto* l = new QHBoxLayout(PnlDescuento);
        l->setContentsMargins(0, 0, 0, 0);
        LblDescuento = new QLabel(PnlDescuento);
        l->addWidget(LblDescuento);
        l->addStretch();
    }
    cuerpo()->addWidget(PnlDescuento);

    // Tabs.
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    auto* totales = new QWidget(Tabs);
    {
        auto* l = new QHBoxLayout(totales);
        auto* fl = new QFormLayout();
        EdtNetoNoGravado = Campo(totales, "EdtNetoNoGravado");
        EdtNetoGravado = Campo(totales, "EdtNetoGravado");
        EdtSubTotal = Campo(totales, "EdtSubTotal");
        EdtTotalIva = Campo(totales, "EdtTotalIva");
        EdtOtrosTributos = Campo(totales, "EdtOtrosTributos");
        fl->addRow(QStringLiteral("Neto No Gravado"), EdtNetoNoGravado);
        fl->addRow(QStringLiteral("Neto Gravado"), EdtNetoGravado);
        fl->addRow(QStringLiteral("SubTotal"), EdtSubTotal);
        fl->addRow(QStringLiteral("Total IVA"), EdtTotalIva);
        fl->addRow(QStringLiteral("Otros Tributos"), EdtOtrosTributos);
        l->addLayout(fl);
        GrpTasasIva = new QGroupBox(QStringLiteral("Tasas de IVA"), totales);
        GrpTasasIva->setObjectName(QStringLiteral("GrpTasasIva"));
        auto* lt = new QVBoxLayout(GrpTasasIva);
        GrdTasasIva = Grilla(GrpTasasIva, "GrdTasasIva",
                             {QStringLiteral("Tasa"), QStringLiteral("No Gravado"), QStringLiteral("Gravado"),
                              QStringLiteral("Importe")});
        lt->addWidget(GrdTasasIva);
        l->addWidget(GrpTasasIva, 1);
        GrpOtrosTributos = new QGroupBox(QStringLiteral("Otros Tributos"), totales);
        GrpOtrosTributos->setObjectName(QStringLiteral("GrpOtrosTributos"));
        auto* lo = new QVBoxLayout(GrpOtrosTributos);
        GrdOtrosTributos = Grilla(GrpOtrosTributos, "GrdOtrosTributos",
                                  {QStringLiteral("Concepto"), QStringLiteral("Porc.%"), QStringLiteral("BaseImp"),
                                   QStringLiteral("Importe")});
        lo->addWidget(GrdOtrosTributos);
        l->addWidget(GrpOtrosTributos, 1);
    }
    Tabs->addTab(totales, kTabTotales);
    GrdLineas = Grilla(Tabs, "GrdLineas",
                       {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Cant."),
                        QStringLiteral("unit."), QStringLiteral("Total"), QStringLiteral("Divisa"),
                        QStringLiteral("Entreg."), QStringLiteral("Pend.")});
    Tabs->addTab(GrdLineas, kTabDetalle);
    GrdImputaciones =
        Grilla(Tabs, "GrdImputaciones",
               {QStringLiteral("Fecha"), QStringLiteral("Comprobante"), QStringLiteral("Saldo Ant."),
                QStringLiteral("Imp. Aplicado"), QStringLiteral("Saldo Pos."), QStringLiteral("Estado Pos.")});
    Tabs->addTab(GrdImputaciones, kTabImputaciones);
    GrdAfectados = Grilla(Tabs, "GrdAfectados",
                          {QStringLiteral("Fecha"), QStringLiteral("Comprobante"), QStringLiteral("Saldo Ant."),
                           QStringLiteral("Imp.Aplicado"), QStringLiteral("Saldo Pos."), QStringLiteral("Estado")});
    Tabs->addTab(GrdAfectados, kTabAfectados);
    GrdFormaPago = Grilla(
        Tabs, "GrdFormaPago",
        {QStringLiteral("Modo"), QStringLiteral("Divisa"), QStringLiteral("Cotización"), QStringLiteral("Importe")});
    Tabs->addTab(GrdFormaPago, kTabConformacion);
    TabDocumentos = new QWidget(Tabs);
    TabDocumentos->setObjectName(QStringLiteral("TabDocumentos"));
    {
        auto* l = new QHBoxLayout(TabDocumentos);
        LstDocumentos = new QListWidget(TabDocumentos);
        LstDocumentos->setObjectName(QStringLiteral("LstDocumentos"));
        LstDocumentos->setToolTip(QStringLiteral("Documentos"));
        l->addWidget(LstDocumentos, 1);
        auto* botones = new QVBoxLayout();
        // Each caption is tied to the method its button runs. The caption with its "&" is the key
        // in BotonesDocs, while the object name drops it: "&Scanear" is the key and BtnDocScanear
        // the name.
        const std::pair<QString, void (TFrmComprobantesABM::*)()> docs[] = {
            {QStringLiteral("Subir"), &TFrmComprobantesABM::DocSubir},
            {QStringLiteral("&Scanear"), &TFrmComprobantesABM::DocEscanear},
            {QStringLiteral("Abrir"), &TFrmComprobantesABM::DocAbrir},
            {QStringLiteral("Descargar"), &TFrmComprobantesABM::DocDescargar},
            {QStringLiteral("&Eliminar"), &TFrmComprobantesABM::DocEliminar}};
        for (const auto& [caption, paso] : docs) {
            auto* b = new QPushButton(caption, TabDocumentos);
            b->setObjectName(QStringLiteral("BtnDoc") + QString(caption).remove(QLatin1Char('&')));
            BotonesDocs.insert(caption, b);
            botones->addWidget(b);
            connect(b, &QPushButton::clicked, this, paso);
        }
        botones->addStretch();
        l->addLayout(botones);
    }
    Tabs->addTab(TabDocumentos, kTabDocumentos);
    cuerpo()->addWidget(Tabs, 1);

    // Commands: each says, for now, that it is not available yet.
    auto* barra = new QWidget(this);
    auto* lb = new QGridLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const QString& c : kComandos) {
        // NuevoBoton creates the button as a child of the form, connects it and registers it under
        // its caption; here it only moves to the bar.
        QPushButton* b = NuevoBoton(c);
        b->setParent(barra);
        // Six buttons to a row: the eighth command has i = 7 and lands in row 1, column 1. The 18
        // commands fill three rows.
        lb->addWidget(b, i / 6, i % 6);
        ++i;
    }
    cuerpo()->addWidget(barra);

    BarraEstado = new QStatusBar(this);
    BarraEstado->setObjectName(QStringLiteral("BarraEstado"));
    BarraEstado->setSizeGripEnabled(false);
    auto* hint = new QLabel(BarraEstado);
    hint->setObjectName(QStringLiteral("PnlHint"));
    auto* registros = new QLabel(BarraEstado);
    registros->setObjectName(QStringLiteral("PnlRegistros"));
    BarraEstado->addWidget(hint, 1);
    BarraEstado->addPermanentWidget(registros);
    cuerpo()->addWidget(BarraEstado);

    // These actions have no handler here and act as switches. They start disabled and hidden, and
    // AbrirComprobante copies their state into m_entorno for the rules.
    auto accion = [this](const char* nombre) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nombre));
        a->setEnabled(false);
        a->setVisible(false);
        addAction(a);
        return a;
    };
    ActCobradores = accion("ActCobradores");
    ActCompABMLIva = accion("ActCompABMLIva");
    ActUsaContabilidad = accion("ActUsaContabilidad");
    ActCompGuardanDocumentos = accion("ActCompGuardanDocumentos");
    ActImprimirEtiquetas = accion("ActImprimirEtiquetas");

    // Related vouchers open further inspectors.
    connect(GrdAfectados, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila < 0 || fila >= m_c.Afectados.size())
            return;
        AbrirAnidado(m_c.Afectados[fila].IdComprobante);
        // A command that does nothing but report Hecho: it makes Ejecutar read the voucher again
        // and return to the tab in use.
        Ejecutar([](const TComprobanteComando&) {
            TResultadoComando r;
            r.Hecho = true;
            return r;
        });
    });
    connect(GrdImputaciones, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        // The grid row is the index into the list it was filled from, so it is checked against
        // that list before use.
        if (fila < 0 || fila >= m_c.Imputaciones.size())
            return;
        // 1 is also the result with which Ejecutar closes an inspector after a command that ends
        // it, so the applications listed here may have changed.
        if (AbrirAnidado(m_c.Imputaciones[fila].IdComprobante) == 1)
            Ejecutar([](const TComprobanteComando&) {
                TResultadoComando r;
                r.Hecho = true;
                return r;
            });
    });
    connect(GrdFormaPago, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila < 0 || fila >= m_c.FormaPago.size())
            return;
        // Held by value, so it does not depend on m_c, which Ejecutar replaces when it reads the
        // voucher again.
        const TFormaPagoInspector p = m_c.FormaPago[fila];
        // The kind of cash movement and the superuser flag decide what a double click does: show
        // the cheque, give one of two messages, open an inspector on the payment's voucher, or
        // nothing.
        switch (AccionFormaPago(p.TipoMovCaja, m_entorno.EsSuperusuario)) {
        case TAccionFormaPago::Cheque:
            Ejecutar([&p](const TComprobanteComando&) { return ComandoVerCheque(p.IdComprobanteModoPago); });
            break;
        case TAccionFormaPago::MensajeCupon: Sm(kMsjCuponTarjeta); break;
        case TAccionFormaPago::MensajeSinDetalle: Sm(kMsjSinDetalleAdicional); break;
        case TAccionFormaPago::Inspector:
            if (AbrirAnidado(p.IdComprobanteModoPago) == 1)
                Ejecutar([](const TComprobanteComando&) {
                    TResultadoComando r;
                    r.Hecho = true;
                    return r;
                });
            break;
        case TAccionFormaPago::Nada: break;
        }
    });
    connect(GrdLineas, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila < 0 || fila >= m_c.Lineas.size())
            return;
        // Only the article id is needed, and the lambda takes it by value.
        const qint64 idArt = m_c.Lineas[fila].IdArticulo;
        Ejecutar([idArt](const TComprobanteComando&) { return ComandoVerArticulo(idArt); });
    });
    connect(LstDocumentos, &QListWidget::currentRowChanged, this, [this] {
        const bool hay = !m_docs.isEmpty();
        for (const QString& c : {QStringLiteral("Abrir"), QStringLiteral("Descargar"), QStringLiteral("&Eliminar")})
            BotonDocs(c)->setEnabled(hay);
    });
}

TFrmComprobantesABM::~TFrmComprobantesABM() = default;

// The exact caption is the key in Botones and what Comando receives. The object name drops "&" and
// spaces, so "Cambiar &Estado" becomes BtnCambiarEstado, while "Editar" and "Editar " both become
// BtnEditar and can be told apart only by caption.
QPushButton* TFrmComprobantesABM::NuevoBoton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("Btn") + QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(' ')));
    Botones.insert(caption, b);
    connect(b, &QPushButton::clicked, this, [this, caption] { Comando(caption); });
    return b;
}

// Looks for an exact caption first. The documents tab is then found by its widget, because
// CargarDocumentos rewrites its text; -1 means there is no such tab.
int TFrmComprobantesABM::IndiceTab(const QString& caption) const
{
    for (int i = 0; i < Tabs->count(); ++i)
        if (Tabs->tabText(i) == caption)
            return i;
    // "Documentos" carries its count.
    if (caption == kTabDocumentos)
        return Tabs->indexOf(TabDocumentos);
    return -1;
}

// A caption without a tab counts as not visible.
bool TFrmComprobantesABM::TabVisible(const QString& caption) const
{
    const int i = IndiceTab(caption);
    return i >= 0 && Tabs->isTabVisible(i);
}

// Reads into a local value first, so a failed read or an unknown id returns false with the voucher
// shown so far still in m_c. Also used by Ejecutar to refresh the same voucher.
bool TFrmComprobantesABM::AbrirComprobante(qint32 IdComp)
{
    std::optional<TComprobanteInspector> c;
    if (!RunGuarded([&] {
            c = LeerComprobanteInspector(IdComp);
            m_entorno = EntornoInspectorActual();
        }))
        return false;
    if (!c)
        return false;
    m_c = std::move(*c);
    // EntornoInspectorActual has just replaced the whole environment, so the action switches are
    // set again after it and before AplicarReglas reads them.
    m_entorno.ActCobradores = EsActionsListActiva(ActCobradores);
    m_entorno.ActCompABMLIva = EsActionsListActiva(ActCompABMLIva);
    m_entorno.ActUsaContabilidad = EsActionsListActiva(ActUsaContabilidad);
    m_entorno.ActCompGuardanDocumentos = EsActionsListActiva(ActCompGuardanDocumentos);
    m_entorno.ActImprimirEtiquetas = EsActionsListActiva(ActImprimirEtiquetas);
    // The order matters: AplicarReglas sets m_reglas, and CargarDocumentos reads
    // m_reglas.TabDocumentos to decide whether to query at all.
    Llenar();
    AplicarReglas();
    CargarDocumentos();
    // A voucher opens on the totals; Ejecutar puts the previous tab back after a refresh.
    Tabs->setCurrentIndex(IndiceTab(kTabTotales));
    if (auto* r = BarraEstado->findChild<QLabel*>(QStringLiteral("PnlRegistros")))
        r->setText(QStringLiteral("Registros Mostrados : 1"));
    return true;
}

// Writes texts only. Which fields and panels are seen is left to AplicarReglas, so values are set
// even for controls that end up hidden.
void TFrmComprobantesABM::Llenar()
{
    const TCabeceraInspector& c = m_c.Cab;
    const QString titulo = TituloInspector(m_c);
    LblTitulo->setText(titulo);
    setWindowTitle(titulo);
    EdtTipo->setText(m_c.NombreTipo);
    // Both parts come already padded, so "0003" and "00000042" show as "0003-00000042".
    EdtNumero->setText(c.NroPtoVtaConCeros + QLatin1Char('-') + c.NroComprobanteConCeros);
    EdtFecha->setText(Fecha(c.Fecha));
    EdtHora->setText(c.Hora);
    EdtVence->setText(Fecha(c.Vence));
    EdtFechaLIva->setText(Fecha(c.FechaLibroIva));
    EdtEstado->setText(m_c.EstadoNombre);
    EdtFechaPago->setText(Fecha(c.FechaPago));
    EdtEmpresa->setText(c.CodigoEmpresa + QStringLiteral(" - ") + c.NombreEmpresa);
    EdtCuit->setText(c.NroCuit);
    EdtCondIva->setText(m_c.CondIVANombre);
    EdtVendedor->setText(c.CodigoVendedor + QStringLiteral(" - ") + c.NombreVendedor);
    EdtComision->setText(Importe(c.PorcComisionVendedor) + QStringLiteral(" % ") + Importe(c.ImporteComisionVendedor));
    EdtConcepto->setText(c.Concepto);
    EdtTotal->setText(Importe(c.Total));
    EdtSaldo->setText(Importe(c.Saldo));
    EdtId->setText(QString::number(c.IdComprobante));
    EdtResponsable->setText(c.Usuario);
    EdtNetoNoGravado->setText(Importe(c.NetoNoGravado));
    EdtNetoGravado->setText(Importe(c.NetoGravado));
    EdtSubTotal->setText(Importe(c.SubTotal));
    EdtTotalIva->setText(Importe(c.Iva));
    EdtOtrosTributos->setText(Importe(m_c.TotalOtrosTributos));
    // Has to follow the setText calls above: each leaves the cursor at the end of its field, where
    // a long text would show its tail.
    TextosDesdeElInicio(this);
    LlenarGrillas();
}

// Row i of each grid is element i of its list in m_c, and the double-click handlers rely on it, so
// sorting a grid would open the wrong item. The row count is set before the cells, as setItem
// needs an existing row.
void TFrmComprobantesABM::LlenarGrillas()
{
    GrdLineas->setRowCount(int(m_c.Lineas.size()));
    for (int i = 0; i < m_c.Lineas.size(); ++i) {
        const TLineaInspector& l = m_c.Lineas[i];
        Celda(GrdLineas, i, 0, l.CodigoArticulo);
        Celda(GrdLineas, i, 1, l.DescripcionArticulo);
        Celda(GrdLineas, i, 2, Importe(l.Cantidad), true);
        Celda(GrdLineas, i, 3, Importe(l.PrecioUnitRenglon), true);
        Celda(GrdLineas, i, 4, Importe(l.PrecioTotalRenglon), true);
        Celda(GrdLineas, i, 5, l.DivisaAbreviacion);
        Celda(GrdLineas, i, 6, Importe(l.Entregado), true, QColor(Qt::darkGreen));
        Celda(GrdLineas, i, 7, Importe(l.Pendiente), true, QColor(Qt::red));
    }
    // Applications made and received have the same record type and the same six columns, so one
    // filler serves both grids.
    auto aplicaciones = [](QTableWidget* g, const QList<TAplicacionInspector>& filas) {
        g->setRowCount(int(filas.size()));
        for (int i = 0; i < filas.size(); ++i) {
            const TAplicacionInspector& a = filas[i];
            Celda(g, i, 0, Fecha(a.Fecha));
            Celda(g, i, 1, a.TipoNroLegal);
            Celda(g, i, 2, Importe(a.SaldoAnt), true);
            Celda(g, i, 3, Importe(a.ImporteAplicado), true);
            Celda(g, i, 4, Importe(a.SaldoPos), true);
            Celda(g, i, 5, a.EstadoPosSTR);
        }
    };
    aplicaciones(GrdImputaciones, m_c.Imputaciones);
    aplicaciones(GrdAfectados, m_c.Afectados);
    GrdFormaPago->setRowCount(int(m_c.FormaPago.size()));
    for (int i = 0; i < m_c.FormaPago.size(); ++i) {
        const TFormaPagoInspector& p = m_c.FormaPago[i];
        Celda(GrdFormaPago, i, 0, p.ModoPagoCompleto);
        Celda(GrdFormaPago, i, 1, p.DivisaAbreviacion);
        // The rate has its own format with four fixed decimals, so 1.5 keeps its trailing zeros;
        // the amount beside it goes through Importe.
        Celda(GrdFormaPago, i, 2, FormatFloat(QStringLiteral("#,##0.0000"), p.Cotizacion), true);
        Celda(GrdFormaPago, i, 3, Importe(p.Importe), true);
    }
    GrdTasasIva->setRowCount(int(m_c.TasasIva.size()));
    for (int i = 0; i < m_c.TasasIva.size(); ++i) {
        const TTasaIvaInspector& t = m_c.TasasIva[i];
        Celda(GrdTasasIva, i, 0, t.DescTasaIVA);
        Celda(GrdTasasIva, i, 1, Importe(t.NoGravado), true);
        Celda(GrdTasasIva, i, 2, Importe(t.Gravado), true);
        Celda(GrdTasasIva, i, 3, Importe(t.Importe), true);
    }
    GrdOtrosTributos->setRowCount(int(m_c.OtrosTributos.size()));
    for (int i = 0; i < m_c.OtrosTributos.size(); ++i) {
        const TOtroTributoInspector& o = m_c.OtrosTributos[i];
        Celda(GrdOtrosTributos, i, 0, o.Concepto);
        Celda(GrdOtrosTributos, i, 1, Importe(o.Porc), true);
        Celda(GrdOtrosTributos, i, 2, Importe(o.BaseImp), true);
        Celda(GrdOtrosTributos, i, 3, Importe(o.Importe), true);
    }
}

// The decisions are taken in ReglasInspector from the facts of the voucher and the environment;
// this method mostly carries them over to the controls. The result stays in m_reglas because
// CargarDocumentos and the print command need it later.
void TFrmComprobantesABM::AplicarReglas()
{
    m_reglas = ReglasInspector(HechosDe(m_c), m_entorno);
    const TReglasInspector& r = m_reglas;
    Pintar(EdtEstado, r.ColorEstado);
    Pintar(EdtSaldo, r.ColorSaldo);
    PnlDivisa->setVisible(r.PanelDivisa);
    if (r.PanelDivisa) {
        TPanelDivisa p;
        // A failure here leaves the labels as they were, and the remaining rules are still
        // applied.
        if (RunGuarded([&] { p = PanelDivisaInspector(m_c); })) {
            LblDivisaComp->setText(p.Comprobante);
            LblDivisaCotizacion->setText(p.Cotizacion);
            LblDivisaTotal->setText(p.Total);
        }
    }
    PnlId->setVisible(r.IdVisible);
    // Concept lines have no article: the second column is retitled, and code, quantity and unit
    // price (columns 0, 2 and 3) are hidden below.
    GrdLineas->horizontalHeaderItem(1)->setText(r.LineasDeConcepto ? QStringLiteral("Concepto")
                                                                   : QStringLiteral("Descripción"));
    for (int c : {0, 2, 3})
        GrdLineas->setColumnHidden(c, r.LineasDeConcepto);
    // Columns 6 and 7 are the delivered and pending quantities.
    for (int c : {6, 7})
        GrdLineas->setColumnHidden(c, !r.LineasConPendientes);
    // Buttons are looked up by their exact caption, "&" and spaces included. A caption changed in
    // kComandos has to change here and in Comando too.
    Boton(QStringLiteral("Cambiar &Vendedor"))->setVisible(r.CambiarVendedorVisible);
    Boton(QStringLiteral("&Eliminar"))->setEnabled(r.EliminarHabilitado);
    Boton(QStringLiteral("Anular"))->setEnabled(r.AnularHabilitado);
    Boton(QStringLiteral("Cambiar &Estado"))->setEnabled(r.CambiarEstadoHabilitado);
    Boton(QStringLiteral("Cambiar &Saldo"))->setVisible(r.CambiarSaldoVisible);
    Boton(QStringLiteral("&Imprimir [F7]"))->setEnabled(r.ImprimirHabilitado);
    Boton(QStringLiteral("Parámetros Financiación"))->setEnabled(r.FinanciacionHabilitado);
    // A hidden tab keeps its index, so IndiceTab still finds it and the next voucher can show it
    // again.
    Tabs->setTabVisible(IndiceTab(kTabConformacion), r.TabConformacion);
    Tabs->setTabVisible(IndiceTab(kTabDetalle), r.TabsDetalleImputaciones);
    Tabs->setTabVisible(IndiceTab(kTabImputaciones), r.TabsDetalleImputaciones);
    Tabs->setTabVisible(IndiceTab(kTabDocumentos), r.TabDocumentos);
    PnlVendedor->setVisible(r.PanelVendedor);
    LblVendedor->setText(r.EtiquetaVendedor);
    PnlConcepto->setVisible(r.PanelConcepto);
    PnlFechaPago->setVisible(r.FechaPagoVisible);
    PnlFechaLIva->setVisible(r.FechaLibroIvaVisible);
    BtnFechaLIva->setEnabled(r.FechaLibroIvaVisible);
    // Only the trailing space separates the two edit buttons. The first follows EditarVisible, the
    // second the same rule as the commission payment button.
    Boton(QStringLiteral("Editar"))->setVisible(r.EditarVisible);
    Boton(QStringLiteral("Editar "))->setVisible(r.PagarComisionVisible);
    Boton(QStringLiteral("Generar Asiento Contable"))->setVisible(r.AsientoVisible);
    Boton(QStringLiteral("Exportar al PAMI"))->setVisible(r.ExportarPamiVisible);
    Boton(QStringLiteral("Imprimir Etiquetas"))->setVisible(r.EtiquetasVisible);
    PnlDescuento->setVisible(r.PanelDescuento);
    if (r.PanelDescuento)
        LblDescuento->setText(TextoDescuentoInspector(m_c));
    Boton(QStringLiteral("Imprimir Resumen"))->setVisible(r.ImprimirResumenVisible);
    Boton(QStringLiteral("Pagar Comision para Yelmo"))->setVisible(r.PagarComisionVisible);
    // This group depends on the data alone: with no rates read there is nothing to list.
    GrpTasasIva->setVisible(!m_c.TasasIva.isEmpty());
}

// The focus is set here and not in the constructor because isVisible is true only once the window
// is being shown. A print button hidden or disabled by the rules leaves the focus where it was.
void TFrmComprobantesABM::showEvent(QShowEvent* event)
{
    TFrmDlgBase::showEvent(event);
    QPushButton* imprimir = Boton(QStringLiteral("&Imprimir [F7]"));
    if (imprimir && imprimir->isVisible() && imprimir->isEnabled())
        imprimir->setFocus();
}

// Returning true consumes the key. Keys not handled here go on to the base dialog.
bool TFrmComprobantesABM::TeclaDialogo(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The index holds this one voucher: there is no other row to move to.
        return true;
    case Qt::Key_F3: BuscarXNumero(); return true;
    // Goes through the button, so the key obeys the same rule as a click. The key is consumed even
    // when printing is disabled.
    case Qt::Key_F7: {
        QPushButton* b = Boton(QStringLiteral("&Imprimir [F7]"));
        if (b->isEnabled())
            b->click();
        return true;
    }
    default: return TFrmDlgBase::TeclaDialogo(key);
    }
}

// Gives 2 for an id that cannot name a voucher, the same result PrendeFrmComprobantesABMxId gives
// when it opens nothing; callers that refresh on 1 then do nothing.
quint8 TFrmComprobantesABM::AbrirAnidado(qint32 IdComp)
{
    if (IdComp <= 0)
        return 2;
    return PrendeFrmComprobantesABMxId(IdComp);
}

// Asks for a voucher type, then for the supplier if it is a purchase type, then for numbers to
// look up. Each hit opens in its own nested inspector, and the voucher in this window stays as it
// is.
void TFrmComprobantesABM::BuscarXNumero()
{
    SetOfTipoComprobante tipos;
    SetOfEstadoComprobante estados;
    if (PrendeFrmComprobantesTiposEstados(tipos, estados, true, false, false) != 1 || tipos.isEmpty())
        return;
    // The search works on one type, so only the first member of the chosen set counts.
    const quint16 tipo = quint16(tipos.members().first());
    qint32 idProveedor = 0;
    QString nombreProveedor;
    // A purchase voucher is looked up by its supplier as well as its number; for other types
    // idProveedor stays 0.
    const bool compra = ComprobantesDeCompra.contains(tipo);
    if (compra) {
        TREmpresa e;
        bool elegida = false;
        // Three cases end the search here: the supplier picker is not available, the user chose
        // nobody, or the chosen company has id 0.
        if (!SiDisponible(QStringLiteral("Buscar Proveedor"),
                          [&] { elegida = ProveedorEntidades().ElegirEmpresaDeClase(ClaseEmpProveedor, e); }) ||
            !elegida || e.IdEmpresa == 0)
            return;
        idProveedor = e.IdEmpresa;
        nombreProveedor = e.Nombre.str();
    }
    quint16 idPtoVta = 0;
    QString nroPtoVta;
    QString nro;
    // The dialog comes back after each search with the values last typed, which it receives by
    // reference, until it returns something other than 1. A failed query also returns to it, so
    // the number can be corrected.
    while (PrendeFrmComprobantesSucursalYNumero(!compra, idPtoVta, nroPtoVta, nro) == 1) {
        qint32 id = 0;
        if (!RunGuarded([&] { id = BuscarComprobanteXNro(tipo, idPtoVta, nroPtoVta, nro, idProveedor); }))
            continue;
        if (id == 0)
            MsjError(TextoNoSeEncuentra(tipo, nroPtoVta, nro, compra ? nombreProveedor : QString()));
        else
            PrendeFrmComprobantesABMxId(id);
    }
}

// ---- Commands -------------------------------------------------------------------------

TComprobanteComando TFrmComprobantesABM::Actual() const
{
    // The command gets the data of the loaded voucher, marked as a request for this single voucher
    // and not for a list.
    TComprobanteComando c = ComprobanteComando(m_c);
    c.SoloUnComprobante = true;
    return c;
}

// Single path for everything that acts on the voucher: it runs the command guarded, shows its
// messages, then closes the window or refreshes it. The command has finished when this returns,
// which is what lets callers capture locals by reference.
void TFrmComprobantesABM::Ejecutar(const std::function<TResultadoComando(const TComprobanteComando&)>& comando)
{
    // Id 0 means that no voucher has been loaded.
    if (m_c.Cab.IdComprobante == 0)
        return;
    const TComprobanteComando c = Actual();
    TResultadoComando r;
    const bool bien = RunGuarded([&] { r = comando(c); });
    MostrarMensajes(r);
    // Closing wins over refreshing: with Cerrar set, nothing is read again and the modal result is
    // 1, which the double clicks on GrdImputaciones and GrdFormaPago take as a reason to refresh
    // their own voucher.
    if (bien && r.Cerrar) {
        done(1);
        return;
    }
    // A command that failed halfway still shows what is stored now.
    if (r.Hecho || !bien) {
        // AbrirComprobante goes back to the totals tab, so the current one is remembered and
        // restored. If the read fails, the window keeps the old data and tab.
        const int tab = Tabs->currentIndex();
        if (AbrirComprobante(c.IdComprobante))
            Tabs->setCurrentIndex(tab);
    }
}

// Picks the command by the exact caption, "&" and trailing space included; nombre is the cleaned
// form for the message about a command that is not available. Commands that need answers receive a
// set of question callbacks, so the dialogs are opened from within the command.
void TFrmComprobantesABM::Comando(const QString& caption)
{
    const QString nombre = QString(caption).remove(QLatin1Char('&')).trimmed();
    if (caption == QStringLiteral("Anular") || caption == QStringLiteral("&Eliminar")) {
        // Both buttons share one command and differ in the target state: 3 for Anular and 22 for
        // Eliminar. A voucher in state 22 is the one PrendeFrmComprobantesABMxId refuses to show
        // as deleted.
        const quint8 estado = caption == QStringLiteral("Anular") ? 3 : 22;
        const TPreguntasInspector p = PreguntasInspectorAlUsuario();
        Ejecutar([&](const TComprobanteComando& c) { return ComandoAnularEliminar(c, estado, p); });
    } else if (caption == QStringLiteral("Cambiar &Estado")) {
        const TPreguntasInspector p = PreguntasInspectorAlUsuario();
        Ejecutar([&](const TComprobanteComando& c) { return ComandoCambiarEstado(c, p); });
    } else if (caption == QStringLiteral("Cambiar &Saldo")) {
        const TPreguntasInspector p = PreguntasInspectorAlUsuario();
        Ejecutar([&](const TComprobanteComando& c) { return ComandoCambiarSaldo(c, p); });
    } else if (caption == QStringLiteral("Cambiar &Vendedor")) {
        const TPreguntasInspector p = PreguntasInspectorAlUsuario();
        Ejecutar([&](const TComprobanteComando& c) { return ComandoCambiarVendedor(c, p); });
    } else if (caption == QStringLiteral("&Imprimir [F7]")) {
        QPushButton* b = Boton(caption);
        if (!b->isEnabled())
            return;
        // Disabled while it prints.
        b->setEnabled(false);
        Ejecutar(&ComandoReimprimir);
        // Restored from the rules and not simply to true: Ejecutar may have read the voucher
        // again, and AplicarReglas may have decided that it can no longer be printed.
        b->setEnabled(m_reglas.ImprimirHabilitado);
    } else if (caption == QStringLiteral("Imprimir Resumen")) {
        // The summary has no enabling rule of its own and follows the state of the print button.
        if (Boton(QStringLiteral("&Imprimir [F7]"))->isEnabled())
            Ejecutar(&ComandoImprimirResumen);
    } else if (caption == QStringLiteral("&Enviar por EMail")) {
        QPushButton* b = Boton(caption);
        b->setEnabled(false);
        Ejecutar(&ComandoEnviarPorEMail);
        // AplicarReglas never touches this button, so it can go straight back to enabled.
        b->setEnabled(true);
    } else if (caption == QStringLiteral("Editar") || caption == QStringLiteral("Editar ")) {
        Ejecutar(&ComandoEditar);
    } else if (caption == QStringLiteral("Expedición")) {
        Ejecutar(&ComandoExpedicion);
    } else if (caption == QStringLiteral("Generar Asiento Contable")) {
        Ejecutar(&ComandoGenerarAsiento);
    } else if (caption == QStringLiteral("Parámetros Financiación")) {
        Ejecutar(&ComandoFinanciacion);
    } else if (caption == QStringLiteral("Pagar Comision para Yelmo")) {
        Ejecutar(&ComandoPagarComision);
    } else if (caption == QStringLiteral("Exportar al PAMI")) {
        const TPreguntasPantalla p = PreguntasAlUsuario();
        Ejecutar([&p](const TComprobanteComando& c) { return ComandoExportarPami(c, p); });
    } else if (caption == QStringLiteral("Imprimir Etiquetas")) {
        Ejecutar(&ComandoImprimirEtiquetas);
    } else if (caption == QStringLiteral("Ver detalle")) {
        // The detail dialog takes the full header record, which is read afresh here; an id still
        // at 0 afterwards means the voucher was not found.
        TRComprobante c;
        if (!RunGuarded([&] { GetRComprobante(m_c.Cab.IdComprobante, c); }) || c.IdComprobante == 0)
            return;
        PrendeFrmComprobanteDetalle(c);
        // For these types the voucher is read again when the dialog closes, since pending
        // quantities may have been corrected there and the lines grid shows them.
        if (c.TipoComprobante == 10 || Presupuestos.contains(c.TipoComprobante))
            Ejecutar([](const TComprobanteComando&) {
                TResultadoComando r;
                r.Hecho = true;
                return r;
            });
    } else if (caption == QStringLiteral("Informe - Comprobantes Afectados")) {
        const QList<TAplicacionInspector> afectados = m_c.Afectados;
        Ejecutar([&afectados](const TComprobanteComando& c) { return ComandoInformeAfectados(c, afectados); });
    } else {
        ComandoNoDisponible(nombre);
    }
}

// ---- Documents -------------------------------------------------------------------------

void TFrmComprobantesABM::CargarDocumentos()
{
    QList<TRComprobanteDoc> docs;
    if (m_reglas.TabDocumentos)
        RunGuarded([&] { docs = GetComprobanteDocs(m_c.Cab.IdComprobante); });
    // Assigned before the list widget is touched, because clear and setCurrentRow emit
    // currentRowChanged, whose handler reads m_docs.
    m_docs = docs;
    LstDocumentos->clear();
    for (const TRComprobanteDoc& d : m_docs)
        LstDocumentos->addItem(d.FileName);
    if (!m_docs.isEmpty())
        LstDocumentos->setCurrentRow(0);
    // Set here as well, since a list that was empty and stays empty emits no currentRowChanged.
    const bool hay = !m_docs.isEmpty();
    for (const QString& c : {QStringLiteral("Abrir"), QStringLiteral("Descargar"), QStringLiteral("&Eliminar")})
        BotonDocs(c)->setEnabled(hay);
    Tabs->setTabText(Tabs->indexOf(TabDocumentos), TituloTabDocumentos(int(m_docs.size())));
}

// The pointer goes into m_docs and is valid only until CargarDocumentos replaces the list, so
// callers copy what they need before opening a dialog or reloading. Null means that no row is
// current.
const TRComprobanteDoc* TFrmComprobantesABM::DocActual() const
{
    const int i = LstDocumentos->currentRow();
    if (i < 0 || i >= m_docs.size())
        return nullptr;
    return &m_docs[i];
}

void TFrmComprobantesABM::DocSubir()
{
    // Both no value and an empty name mean that the user cancelled.
    const std::optional<QString> archivo =
        UserSeam().openFileName(FileDialogRequest{QStringLiteral("Subir"), QString(), QString()});
    if (!archivo || archivo->isEmpty())
        return;
    const qint32 id = m_c.Cab.IdComprobante;
    RunGuarded([&] {
        QFile f(*archivo);
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo : ") + *archivo);
        // The size is checked before reading, so a huge file is refused without loading it into
        // memory.
        if (f.size() > kMaxBytesDocumento)
            throw ErrorAlUsuario(QStringLiteral("El archivo es demasiado grande para guardarlo : ") + *archivo);
        // Asks for one byte more than the limit to notice a file that grew after the size check:
        // limit + 1 bytes back means it is too large now, and it is refused.
        const QByteArray bytes = f.read(kMaxBytesDocumento + 1);
        if (f.error() != QFileDevice::NoError || bytes.size() > kMaxBytesDocumento)
            throw ErrorAlUsuario(QStringLiteral("No se puede leer el archivo : ") + *archivo);
        // Only the file name goes along, without the local folder.
        SubirDocComprobante(id, QFileInfo(*archivo).fileName(), bytes);
    });
    // The list is read again after a failure too, so it shows what is really stored.
    CargarDocumentos();
}

// Turns a missing scanner into an information message and an empty result. Other exceptions pass
// through to the RunGuarded of DocEscanear.
std::optional<QByteArray> EscanearComprobante()
{
    try {
        return ProveedorDispositivos().Escanear(QStringLiteral("Escanear Comprobante"));
    } catch (const ErrorNoDisponible&) {
        MsjInfo(kSinEscaner);
        return std::nullopt;
    }
}

void TFrmComprobantesABM::DocEscanear()
{
    std::optional<QByteArray> jpg;
    // Nothing is uploaded if the scan failed or gave no image.
    if (!RunGuarded([&] { jpg = EscanearComprobante(); }) || !jpg)
        return;
    const qint32 id = m_c.Cab.IdComprobante;
    // A scan has no file name of its own, so NombreEscaneo makes one from the current date and
    // time.
    RunGuarded([&] { SubirDocComprobante(id, NombreEscaneo(QDateTime::currentDateTime()), *jpg); });
    CargarDocumentos();
}

void TFrmComprobantesABM::DocAbrir()
{
    const TRComprobanteDoc* d = DocActual();
    if (!d)
        return;
    // A copy, so the work below does not depend on the pointer into m_docs.
    const TRComprobanteDoc doc = *d;
    QString local;
    // Download and local copy form one guarded step: if either fails, local is never opened. The
    // program that opens the document works on that copy, not on the stored one.
    if (!RunGuarded([&] {
            const QByteArray bytes = BajarDocComprobante(doc);
            local = EscribirCopiaPrivada(CarpetaPrivadaDocumentos(), doc.FileName, bytes);
        }))
        return;
    UserSeam().openDocument(local);
}

void TFrmComprobantesABM::DocDescargar()
{
    const TRComprobanteDoc* d = DocActual();
    if (!d)
        return;
    const TRComprobanteDoc doc = *d;
    QByteArray bytes;
    // The content is fetched before asking for a destination, so a failed download never gets as
    // far as the file dialog.
    if (!RunGuarded([&] { bytes = BajarDocComprobante(doc); }))
        return;
    const std::optional<QString> destino = UserSeam().saveFileName(FileDialogRequest{
        QStringLiteral("Descargar"), NombreLocalSeguro(doc.FileName), FiltroDescargaDoc(doc.FileName)});
    if (!destino || destino->isEmpty())
        return;
    RunGuarded([&] {
        // QSaveFile writes to a temporary file and replaces the destination only in commit. A
        // short write or a failed commit therefore leaves an existing file as it was and ends in
        // the error.
        QSaveFile f(*destino);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw ErrorArchivo(*destino, f.errorString());
    });
}

void TFrmComprobantesABM::DocEliminar()
{
    const TRComprobanteDoc* d = DocActual();
    if (!d)
        return;
    // The id is taken before the question, so the pointer is not needed once the dialog has run.
    const qint64 id = d->IdCompsDoc;
    if (!MsgConfirma(kConfirmaEliminarDoc))
        return;
    RunGuarded([&] { EliminarDocComprobante(id); });
    CargarDocumentos();
}

// ---- Questions -------------------------------------------------------------------------

TPreguntasInspector PreguntasInspectorAlUsuario()
{
    // Builds the answers the commands ask for out of real dialogs. In the three questions added
    // here, an empty optional means that the user cancelled.
    TPreguntasInspector p;
    // Fills only the inherited part with the general questions; the inspector's own members are
    // set below.
    static_cast<TPreguntasPantalla&>(p) = PreguntasAlUsuario();
    p.ElegirEstado = [](const SetOfTipoComprobante& tipos,
                        const SetOfEstadoComprobante& estados) -> std::optional<quint8> {
        // The dialog writes the choice into the sets it is given, so it works on copies and the
        // command's own sets stay unchanged.
        SetOfTipoComprobante t = tipos;
        SetOfEstadoComprobante e = estados;
        if (PrendeFrmComprobantesTiposEstados(t, e, false, true, false) != 1 || e.isEmpty())
            return std::nullopt;
        return quint8(e.members().first());
    };
    p.PedirImporte = [](const QString& titulo, double inicial, bool negativos) -> std::optional<double> {
        // The dialog starts from this value and writes the answer over it; the caller sees it only
        // when the dialog returns 1.
        double v = inicial;
        if (PrendeFrmFloatDlg(titulo, negativos, 2, v) != 1)
            return std::nullopt;
        return v;
    };
    p.PedirFecha = [](const QString& titulo, TDateTime inicial) -> std::optional<TDateTime> {
        TDateTime f = inicial;
        if (PrendeFrmDlgFecha(titulo, f) != 1)
            return std::nullopt;
        return f;
    };
    return p;
}

// Opens an inspector modally and returns its result. It returns 2 without opening one when the id
// is 0, the permission is missing or DecidirApertura refuses.
quint8 PrendeFrmComprobantesABMxId(qint32 IdComp)
{
    if (IdComp == 0 || !ChkPermiso(kPermisoInspector, true))
        return 2;
    TInspectoresAbiertos& abiertos = InspectoresAbiertos();
    const TAperturaInspector a = DecidirApertura(IdComp, abiertos);
    if (a != TAperturaInspector::Abrir) {
        const QString texto = TextoApertura(a);
        // An empty text means that the refusal is silent.
        if (!texto.isEmpty())
            MsjInfo(texto);
        return 2;
    }
    // Registered before the dialog runs, because a nested inspector opened from inside it consults
    // the same register in DecidirApertura.
    const int slot = abiertos.Ocupar(IdComp);
    // Releases the slot on every way out, exceptions included; otherwise the voucher would stay
    // registered as open after its window is gone.
    struct Libera {
        TInspectoresAbiertos& a;
        int slot;
        ~Libera() { a.Liberar(slot); }
    } libera{abiertos, slot};

    bool eliminado = false;
    const int r = PrendeModal<TFrmComprobantesABM>(
        nullptr,
        [&](TFrmComprobantesABM& f) {
            // Has to come before AbrirComprobante, which reads the state of the form's actions to
            // build the rules.
            ProcActionsList(&f);
            if (!f.AbrirComprobante(IdComp)) {
                MsgQuerySinResultado(0);
                return false;
            }
            // A voucher in state 22 can be read but is not shown: the user gets the message and,
            // with false returned, the dialog does not open.
            if (f.Comprobante().Cab.Estado == 22) {
                eliminado = true;
                MsjInfo(kComprobanteEliminado);
                return false;
            }
            return true;
        },
        ResultadoModal);
    Q_UNUSED(eliminado);
    return quint8(r);
}

} // namespace trv
