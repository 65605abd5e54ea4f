/*
 * Runs the window that shows one stored voucher and lets the user edit, save or delete it.
 * Controls never write to storage: LeerControles copies what the user changed into the model's
 * header, MostrarCabecera copies the header back to the screen, and the model does the
 * calculations, the saving and the deleting. Each change to amounts or lines goes through
 * Importes, which reads the controls, runs one step of the model and then redraws header and
 * grids. The window is either in query mode or in edit mode, and SetModoEdicion enables the
 * controls to match. PrendeFrmComprobantesABMLIvaxID is the way in: it checks permission, reserves
 * a slot per open voucher and shows the window modally.
 */
#include "taxexports/ui/FrmComprobantesABMLIva.h"

#include "core/text/Formatos.h"
#include "core/data/DataModule.h"
#include "core/data/Permisos.h"
#include "core/data/ServiciosDataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Disponibilidad.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Textos.h"
#include "core/text/Validaciones.h"
#include "core/ui/FiltroTeclas.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "entities/Proveedores.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "printing/ui/PreguntasImpresion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/ConEnterMueveFoco.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"
#include "vouchers/ui/FrmDlgNroCompLegal.h"
#include "core/text/ImporteExacto.h"
#include "core/ui/InputDlgs.h"
#include "invoicing/ui/DlgPercepciones.h"
#include "invoicing/ui/DlgTasaIVA.h"
#include "taxexports/ui/FrmDlgComprobanteDetalle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

QLineEdit* Campo(QWidget* padre, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    return e;
}

// Each item carries two values: Codigo in the default data role, which Elegir and LeerControles
// use, and Extra in the role after it. For points of sale LeerControles takes Extra as the number
// of the point of sale.
QComboBox* Lista(QWidget* padre, const char* nombre, const QList<TItemListaABMLIva>& items, const QString& vacio)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setPlaceholderText(vacio);
    for (const TItemListaABMLIva& i : items) {
        c->addItem(i.Texto, i.Codigo);
        c->setItemData(c->count() - 1, i.Extra, Qt::UserRole + 1);
    }
    return c;
}

// A code that is not in the list makes findData return -1, which leaves the combo with nothing
// selected. LeerControles skips such a combo, so the stored code survives even though it cannot be
// shown.
void Elegir(QComboBox* c, qint64 codigo) { c->setCurrentIndex(c->findData(codigo)); }

// Accepts from zero to largo digits, so an empty field is valid too: with 4, both "" and "0012"
// pass and "12a" does not. The validator belongs to padre and is freed with it.
QValidator* SoloDigitos(QObject* padre, int largo)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(largo)), padre);
}

// Returns 0 for empty text and -1 for text that is no date, so callers must test for a negative
// value and not for zero. A two-digit year is read by Qt as 19yy and moved a century on:
// "15/03/24" is first 1924 and ends as 15/03/2024. The four-digit format is tried first, so
// "15/03/1998" keeps its year.
TDateTime FechaDeTexto(const QString& s)
{
    if (s.trimmed().isEmpty())
        return 0;
    QDate d = QDate::fromString(s.trimmed(), kFormatoFecha);
    if (!d.isValid())
        d = QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yy")).addYears(100);
    return d.isValid() ? ToTDateTime(d) : -1;
}

// LeerControles compares a control's text with this same format to tell whether the user changed
// it, so display and comparison must go on using one function.
QString Monto(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

double MontoDeTexto(const QString& s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Cells are read-only and whole rows are selected, since the buttons under a grid act on its
// current row and changes go through the model, not through the cells.
QTableWidget* Grilla(QWidget* padre, const char* nombre, const QStringList& columnas)
{
    auto* g = new QTableWidget(0, int(columnas.size()), padre);
    g->setObjectName(QLatin1String(nombre));
    g->setHorizontalHeaderLabels(columnas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    return g;
}

// The table takes ownership of the new item and deletes the one that was in the cell, so refilling
// a grid does not leak.
void Celda(QTableWidget* g, int fila, int col, const QString& texto)
{
    g->setItem(fila, col, new QTableWidgetItem(texto));
}

} // namespace

// Builds the controls and connects them, but loads no voucher: AbrirComprobante has to run before
// the window is of use. The slot is handed to the model.
TFrmComprobantesABMLIva::TFrmComprobantesABMLIva(int Slot, QWidget* parent)
    : TFrmDlgBase(parent), m_m(std::make_unique<TComprobanteABMLIva>(Slot))
{
    setObjectName(QStringLiteral("FrmComprobantesABMLIva"));
    setWindowTitle(kCaptionABMLIva);
    // The base dialog's own two buttons are hidden because this window has separate commands for
    // editing, saving, cancelling and leaving.
    cxBtnAceptar->setVisible(false);
    cxBtnCancelar->setVisible(false);

    LblTitulo = new QLabel(windowTitle(), this);
    LblTitulo->setObjectName(QStringLiteral("JvLblTitulo"));
    QFont f = LblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LblTitulo->setFont(f);
    cuerpo()->addWidget(LblTitulo);

    // Header.
    PnlCabecera = new QWidget(this);
    auto* g = new QGridLayout(PnlCabecera);
    g->setContentsMargins(0, 0, 0, 0);
    // Puts the label in column col and the control in the next one, which is why the calls step
    // through columns 0, 2, 4 and 6. It returns the label so that a caller can hide it along with
    // its control, as is done with LblHasta.
    auto par = [&](QGridLayout* l, QWidget* padre, int fila, int col, const QString& etiqueta, QWidget* w) {
        auto* lbl = new QLabel(etiqueta, padre);
        l->addWidget(lbl, fila, col);
        l->addWidget(w, fila, col + 1);
        return lbl;
    };
    CbxTipo = Lista(PnlCabecera, "cxDBLkupCboBxTipoCompro", TComprobanteABMLIva::TiposComprobante(),
                    QStringLiteral("Seleccione Tipo"));
    CbxPtoVta = Lista(PnlCabecera, "DBLkCmbBxPtoVtas", TComprobanteABMLIva::PuntosDeVenta(), QString());
    EdtNroPtoVta = Campo(PnlCabecera, "cxDBCurrEditNroPtoVta");
    EdtNroPtoVta->setValidator(SoloDigitos(EdtNroPtoVta, 4));
    EdtNroPtoVta->setPlaceholderText(QStringLiteral("0000"));
    EdtNumero = Campo(PnlCabecera, "cxDBCurrEditNroCompro");
    EdtNumero->setValidator(SoloDigitos(EdtNumero, 8));
    EdtNumero->setPlaceholderText(QStringLiteral("00000000"));
    EdtHasta = Campo(PnlCabecera, "cxDBCurrEditNroComproHasta");
    EdtHasta->setValidator(SoloDigitos(EdtHasta, 8));
    EdtFecha = Campo(PnlCabecera, "cxDBDateFecha");
    EdtFechaLIva = Campo(PnlCabecera, "cxDBDateFLIVA");
    EdtVence = Campo(PnlCabecera, "cxDBDateVence");
    EdtFechaPago = Campo(PnlCabecera, "cxDBDatePago");
    // Created empty because the states depend on the voucher type; LlenarEstados fills it when a
    // header is shown or the type changes.
    CbxEstado = Lista(PnlCabecera, "cxDBLkupCboBxEstado", {}, QStringLiteral("Seleccione Estado"));
    EdtCAIE = Campo(PnlCabecera, "cxDBEditCAIE");
    EdtCAIE->setValidator(SoloDigitos(EdtCAIE, 20));
    BtnChkCAE = new QPushButton(QStringLiteral("Comprobar CAE"), PnlCabecera);
    BtnChkCAE->setObjectName(QStringLiteral("cxBnChkCAE"));

    // The list and the typed number share one grid cell. ReglasDeTipo shows one of them according
    // to the voucher type, so the layout does not move.
    auto* pto = new QWidget(PnlCabecera);
    auto* ptoL = new QHBoxLayout(pto);
    ptoL->setContentsMargins(0, 0, 0, 0);
    ptoL->addWidget(CbxPtoVta);
    ptoL->addWidget(EdtNroPtoVta);
    par(g, PnlCabecera, 0, 0, QStringLiteral("Tipo"), CbxTipo);
    par(g, PnlCabecera, 0, 2, QStringLiteral("Pto. Vta."), pto);
    par(g, PnlCabecera, 0, 4, QStringLiteral("Número"), EdtNumero);
    LblHasta = par(g, PnlCabecera, 0, 6, QStringLiteral("Hasta :"), EdtHasta);
    par(g, PnlCabecera, 1, 0, QStringLiteral("Fecha"), EdtFecha);
    par(g, PnlCabecera, 1, 2, QStringLiteral("Fecha L.IVA"), EdtFechaLIva);
    par(g, PnlCabecera, 1, 4, QStringLiteral("Vence"), EdtVence);
    par(g, PnlCabecera, 1, 6, QStringLiteral("F. Pago :"), EdtFechaPago);
    par(g, PnlCabecera, 2, 0, QStringLiteral("Estado"), CbxEstado);
    par(g, PnlCabecera, 2, 2, QStringLiteral("CAI/CAE :"), EdtCAIE);
    g->addWidget(BtnChkCAE, 2, 4);
    cuerpo()->addWidget(PnlCabecera);

    // Company.
    PnlEmpresa = new QWidget(this);
    auto* ge = new QGridLayout(PnlEmpresa);
    ge->setContentsMargins(0, 0, 0, 0);
    EdtCodEmp = Campo(PnlEmpresa, "cxDBEditCodEmp");
    EdtNomEmp = Campo(PnlEmpresa, "cxDBEditNomEmp");
    EdtCuit = Campo(PnlEmpresa, "cxDBEditCuitEmp");
    EdtCuit->setValidator(SoloDigitos(EdtCuit, 20));
    BtnBuscaEmp = new QPushButton(QStringLiteral("..."), PnlEmpresa);
    BtnBuscaEmp->setObjectName(QStringLiteral("BtnBuscaEmp"));
    EdtDireccion = Campo(PnlEmpresa, "cxDBTxtDir");
    EdtLocalidad = Campo(PnlEmpresa, "cxDBTxtLoc");
    CbxProvincia = Lista(PnlEmpresa, "cxDBLkpCboBoxProv", TComprobanteABMLIva::Provincias(), QString());
    CbxCondIva = Lista(PnlEmpresa, "cxDBLkpCboBoxCondIva", TComprobanteABMLIva::CondicionesIVA(), QString());
    CbxTipoDoc = Lista(PnlEmpresa, "cxDBLkpCboBoxTDoc", TComprobanteABMLIva::TiposDocumento(),
                       QStringLiteral("Tipos de Documentos"));
    par(ge, PnlEmpresa, 0, 0, QStringLiteral("Empresa"), EdtCodEmp);
    ge->addWidget(EdtNomEmp, 0, 2, 1, 3);
    ge->addWidget(BtnBuscaEmp, 0, 5);
    par(ge, PnlEmpresa, 1, 0, QStringLiteral("CUIT"), EdtCuit);
    par(ge, PnlEmpresa, 1, 2, QStringLiteral("Tipo Doc."), CbxTipoDoc);
    par(ge, PnlEmpresa, 1, 4, QStringLiteral("Cond. I.V.A.:"), CbxCondIva);
    par(ge, PnlEmpresa, 2, 0, QStringLiteral("Dirección"), EdtDireccion);
    par(ge, PnlEmpresa, 2, 2, QStringLiteral("Localidad"), EdtLocalidad);
    par(ge, PnlEmpresa, 2, 4, QStringLiteral("Provincia"), CbxProvincia);
    cuerpo()->addWidget(PnlEmpresa);

    // Amounts and lines.
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    auto* totales = new QWidget(Tabs);
    auto* tl = new QVBoxLayout(totales);
    PnlTotal = new QWidget(totales);
    auto* pl = new QGridLayout(PnlTotal);
    pl->setContentsMargins(0, 0, 0, 0);
    EdtSubTotal = Campo(PnlTotal, "JvDBCalcEditSubTotal");
    EdtNoGravado = Campo(PnlTotal, "JvDBCalcEditNoGravado");
    EdtGravado = Campo(PnlTotal, "JvDBCalcEditGravado");
    EdtIVA = Campo(PnlTotal, "cxDBCurrEditIVA");
    EdtTotal = Campo(PnlTotal, "JvDBCalcEditTotal");
    // Amounts accept an optional minus sign, up to 12 whole digits and up to two decimals after a
    // comma or a point, so "-1500,5" passes and "1.500,50" does not. MontoDeTexto relies on this,
    // as it cannot read thousands separators.
    for (QLineEdit* e : {EdtSubTotal, EdtNoGravado, EdtGravado, EdtIVA, EdtTotal})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}([.,][0-9]{0,2})?")), e));
    par(pl, PnlTotal, 0, 0, QStringLiteral("SubTotal :"), EdtSubTotal);
    par(pl, PnlTotal, 1, 0, QStringLiteral("Neto No Gravado :"), EdtNoGravado);
    par(pl, PnlTotal, 2, 0, QStringLiteral("Neto Gravado :"), EdtGravado);
    par(pl, PnlTotal, 3, 0, QStringLiteral("IVA :"), EdtIVA);
    par(pl, PnlTotal, 4, 0, QStringLiteral("TOTAL [F5] :"), EdtTotal);
    ChkAsistente = new QCheckBox(QStringLiteral("Activa Asistente"), PnlTotal);
    ChkAsistente->setObjectName(QStringLiteral("cxChkBxAsistente"));
    ChkAsistente->setChecked(true);
    pl->addWidget(ChkAsistente, 0, 2);
    tl->addWidget(PnlTotal);
    auto* sub = new QTabWidget(totales);
    sub->setObjectName(QStringLiteral("TabsImportes"));
    // One grid with its footer, empty text and buttons.
    auto hoja = [&](QTableWidget*& grilla, const char* nombre, const QStringList& columnas, QLabel*& pie,
                    QLabel*& vacio, const QString& textoVacio, QPushButton*& nuevo, QPushButton*& eliminar,
                    const char* nombreNuevo, const char* nombreEliminar, const QString& titulo) {
        auto* w = new QWidget(sub);
        auto* l = new QVBoxLayout(w);
        grilla = Grilla(w, nombre, columnas);
        l->addWidget(grilla);
        vacio = new QLabel(textoVacio, w);
        l->addWidget(vacio);
        pie = new QLabel(w);
        pie->setAlignment(Qt::AlignRight);
        l->addWidget(pie);
        auto* bl = new QHBoxLayout();
        nuevo = new QPushButton(QStringLiteral("&Nuevo"), w);
        nuevo->setObjectName(QLatin1String(nombreNuevo));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        nuevo->setAutoDefault(false);
        eliminar = new QPushButton(QStringLiteral("&Eliminar"), w);
        eliminar->setObjectName(QLatin1String(nombreEliminar));
        eliminar->setAutoDefault(false);
        bl->addWidget(nuevo);
        bl->addWidget(eliminar);
        bl->addStretch();
        l->addLayout(bl);
        sub->addTab(w, titulo);
    };
    hoja(GrdTasasIva, "GrdTasasIVA",
         {QStringLiteral("Tasa"), QStringLiteral("NoGrabado"), QStringLiteral("Gravado"), QStringLiteral("Importe")},
         PieTasasIva, VacioTasasIva, QStringLiteral("Sin tasas de IVA"), BtnNuevaTasa, BtnEliminarTasa, "BtnNuevaTasa",
         "BtnEliminarTasa", QStringLiteral("Tasas IVA"));
    hoja(GrdPercepciones, "GrdPercs",
         {QStringLiteral("Concepto"), QStringLiteral("BaseImp"), QStringLiteral("Porc"), QStringLiteral("Importe")},
         PiePercepciones, VacioPercepciones, QStringLiteral("Sin detalle"), BtnNuevaPerc, BtnEliminarPerc,
         "BtnNuevaPerc", "BtnEliminarPerc", QStringLiteral("Percepciones"));
    hoja(GrdConceptos, "GrdCptosNoGrav",
         {QStringLiteral("Concepto"), QStringLiteral("Porc"), QStringLiteral("Importe")}, PieConceptos, VacioConceptos,
         QStringLiteral("Sin Conceptos No Gravados"), BtnNuevoCpto, BtnEliminarCpto, "BtnNuevoCpto", "BtnEliminarCpto",
         QStringLiteral("Conceptos No Gravados"));
    tl->addWidget(sub);
    LblBalancea = new QLabel(totales);
    LblBalancea->setObjectName(QStringLiteral("cxLblBalancea"));
    tl->addWidget(LblBalancea);
    Tabs->addTab(totales, QStringLiteral("Totales"));

    auto* detalle = new QWidget(Tabs);
    auto* dl = new QVBoxLayout(detalle);
    auto* grupo = new QGroupBox(QStringLiteral("Detalles de Comprobante"), detalle);
    auto* gl = new QVBoxLayout(grupo);
    GrdDetalle = Grilla(grupo, "GrdDetalle",
                        {QStringLiteral("Cod.Art."), QStringLiteral("Descripcion"), QStringLiteral("Cantidad"),
                         QStringLiteral("P.Unit."), QStringLiteral("Total")});
    gl->addWidget(GrdDetalle);
    VacioDetalle = new QLabel(QStringLiteral("Sin detalle"), grupo);
    gl->addWidget(VacioDetalle);
    PieDetalle = new QLabel(grupo);
    PieDetalle->setObjectName(QStringLiteral("PieDetalle"));
    PieDetalle->setAlignment(Qt::AlignRight);
    gl->addWidget(PieDetalle);
    dl->addWidget(grupo);
    auto* dbl = new QHBoxLayout();
    auto botonDetalle = [&](const QString& caption, const char* nombre) {
        auto* b = new QPushButton(caption, detalle);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        return b;
    };
    BtnAgregarDet = botonDetalle(QStringLiteral("&Agregar"), "BtnAgregarDet");
    BtnEliminarDet = botonDetalle(QStringLiteral("&Eliminar"), "BtnEliminarDet");
    BtnEditaDet = botonDetalle(QStringLiteral("&Edita"), "BtnEditaDet");
    BtnAsignarCodigo = botonDetalle(QStringLiteral("Asignar Codigo"), "BtnAsignarCodigo");
    dbl->addWidget(BtnAgregarDet);
    dbl->addWidget(BtnEliminarDet);
    dbl->addWidget(BtnEditaDet);
    dbl->addStretch();
    dbl->addWidget(BtnAsignarCodigo);
    dl->addLayout(dbl);
    Tabs->addTab(detalle, QStringLiteral("Detalle"));
    cuerpo()->addWidget(Tabs);

    // Commands.
    auto boton = [&](const QString& caption, const char* nombre) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        botones()->addWidget(b);
        return b;
    };
    BtnEdita = boton(QStringLiteral("&Edita"), "BtnEdita");
    BtnEliminar = boton(QStringLiteral("&Eliminar"), "BtnEliminar");
    BtnGrabar = boton(QStringLiteral("&Grabar [F2]"), "BtnGrabar");
    BtnCancelar = boton(QStringLiteral("&Cancelar"), "BtnCancelar");
    BtnSalir = boton(QStringLiteral("&Salir"), "BtnSalir");

    BarraEstado = new QStatusBar(this);
    PnlEstado1 = new QLabel(BarraEstado);
    PnlEstado2 = new QLabel(BarraEstado);
    PnlEstado3 = new QLabel(BarraEstado);
    PnlEstado1->setObjectName(QStringLiteral("PnlEstado1"));
    PnlEstado2->setObjectName(QStringLiteral("PnlEstado2"));
    PnlEstado3->setObjectName(QStringLiteral("PnlEstado3"));
    BarraEstado->addWidget(PnlEstado1);
    BarraEstado->addWidget(PnlEstado2, 1);
    BarraEstado->addWidget(PnlEstado3);
    cuerpo()->addWidget(BarraEstado);

    connect(BtnEdita, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::Edita);
    connect(BtnEliminar, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::Eliminar);
    connect(BtnGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::Cancelar);
    connect(BtnSalir, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::Salir);
    connect(BtnBuscaEmp, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::BuscarEmpresa);
    connect(BtnChkCAE, &QPushButton::clicked, this, &TFrmComprobantesABMLIva::ComprobarCAE);
    // The subtotal has its own handler because leaving it also runs the model's assistant; the
    // other four amounts are only read into the header.
    connect(EdtSubTotal, &QLineEdit::editingFinished, this, &TFrmComprobantesABMLIva::SalirSubTotal);
    for (QLineEdit* e : {EdtNoGravado, EdtGravado, EdtIVA, EdtTotal})
        connect(e, &QLineEdit::editingFinished, this, [this] { LeerControles(); });
    // The clicked signal comes from the user's action and not from setChecked, so the initial tick
    // set above does not call CambioAsistente.
    connect(ChkAsistente, &QCheckBox::clicked, this, [this] { CambioAsistente(); });
    connect(BtnNuevaTasa, &QPushButton::clicked, this,
            [this] { Importes([this](const TPreguntasABMLIva& p) { m_m->NuevaTasaIVA(p); }); });
    // Row i of the grid is element i of m_tasas, because LlenarGrillas fills both in the same
    // order; do not sort the grid without changing this. The row is captured by copy, so the step
    // does not depend on the list that Importes refills afterwards. With no current row the index
    // is -1 and nothing happens.
    connect(BtnEliminarTasa, &QPushButton::clicked, this, [this] {
        const int i = GrdTasasIva->currentRow();
        if (i >= 0 && i < m_tasas.size())
            Importes([this, f = m_tasas[i]](const TPreguntasABMLIva& p) { m_m->EliminarTasaIVA(f, p); });
    });
    connect(BtnNuevaPerc, &QPushButton::clicked, this,
            [this] { Importes([this](const TPreguntasABMLIva& p) { m_m->NuevaPercepcion(p); }); });
    connect(BtnEliminarPerc, &QPushButton::clicked, this, [this] {
        const int i = GrdPercepciones->currentRow();
        if (i >= 0 && i < m_percs.size())
            Importes([this, f = m_percs[i]](const TPreguntasABMLIva& p) { m_m->EliminarPercepcion(f, p); });
    });
    connect(BtnNuevoCpto, &QPushButton::clicked, this,
            [this] { Importes([this](const TPreguntasABMLIva& p) { m_m->NuevoConceptoNoGravado(p); }); });
    connect(BtnEliminarCpto, &QPushButton::clicked, this, [this] {
        const int i = GrdConceptos->currentRow();
        if (i >= 0 && i < m_cptos.size())
            Importes([this, f = m_cptos[i]](const TPreguntasABMLIva& p) { m_m->EliminarConceptoNoGravado(f, p); });
    });
    connect(BtnAgregarDet, &QPushButton::clicked, this,
            [this] { Importes([this](const TPreguntasABMLIva& p) { m_m->AgregarLinea(p); }); });
    // Editing a line and assigning a code pass only the line's IdVenta, while deleting passes the
    // whole row.
    connect(BtnEditaDet, &QPushButton::clicked, this, [this] {
        const int i = GrdDetalle->currentRow();
        if (i >= 0 && i < m_det.size())
            Importes([this, id = m_det[i].IdVenta](const TPreguntasABMLIva& p) { m_m->EditarLinea(id, p); });
    });
    connect(BtnEliminarDet, &QPushButton::clicked, this, [this] {
        const int i = GrdDetalle->currentRow();
        if (i >= 0 && i < m_det.size())
            Importes([this, f = m_det[i]](const TPreguntasABMLIva& p) { m_m->EliminarLinea(f, p); });
    });
    connect(BtnAsignarCodigo, &QPushButton::clicked, this, [this] {
        const int i = GrdDetalle->currentRow();
        if (i >= 0 && i < m_det.size())
            Importes([this, id = m_det[i].IdVenta](const TPreguntasABMLIva& p) { m_m->AsignarCodigo(id, p); });
    });
    connect(GrdDetalle, &QTableWidget::currentCellChanged, this, [this] { EstadoBotonesDetalle(); });
    connect(EdtCodEmp, &QLineEdit::editingFinished, this, &TFrmComprobantesABMLIva::SalirCodigoEmpresa);
    connect(EdtNumero, &QLineEdit::editingFinished, this, &TFrmComprobantesABMLIva::SalirNumero);
    connect(EdtCuit, &QLineEdit::editingFinished, this, &TFrmComprobantesABMLIva::SalirCuit);
    connect(EdtNomEmp, &QLineEdit::editingFinished, this, &TFrmComprobantesABMLIva::SalirNombre);
    // The activated signal is sent when the user picks an item, not when code calls
    // setCurrentIndex, so showing a header or refilling the states does not run these handlers.
    connect(CbxTipo, &QComboBox::activated, this, [this] { SalirTipo(); });
    connect(CbxEstado, &QComboBox::activated, this, [this] { SalirEstado(); });
    for (QLineEdit* e : {EdtFecha, EdtFechaLIva, EdtVence, EdtFechaPago})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { SalirFecha(e); });
    // The company name is left out on purpose of this list: SalirNombre applies its own
    // capitalisation to it.
    for (QLineEdit* e : {EdtCodEmp, EdtCuit, EdtDireccion, EdtLocalidad})
        EnMayusculas(e);
}

TFrmComprobantesABMLIva::~TFrmComprobantesABMLIva() = default;

// Returns false, leaving the controls untouched, when the model cannot open the voucher. On
// success the window starts in query mode through ReglasDeFila.
bool TFrmComprobantesABMLIva::AbrirComprobante(qint32 IdComp)
{
    if (!m_m->Abrir(IdComp))
        return false;
    PnlEstado2->setText(QStringLiteral("Comprobantes Mostrados : 1"));
    LblTitulo->setText(m_m->Titulo());
    ReglasDeFila();
    return true;
}

// Brings the whole window back in line with the model and into query mode; it runs after opening,
// saving, cancelling and deleting. The grids are filled inside SetModoEdicion, and the type rules
// are applied without moving the focus.
void TFrmComprobantesABMLIva::ReglasDeFila()
{
    MostrarCabecera();
    SetModoEdicion(false);
    ReglasDeTipo(false);
    // Stays empty if the model's call fails, so the label is blanked instead of keeping the text
    // of an earlier state.
    QString balanceo;
    RunGuarded([&] { balanceo = m_m->TextoBalanceo(); });
    LblBalancea->setText(balanceo);
}

// Clearing the combo loses its selection, so the state is taken from the header and chosen again
// afterwards. If the new type's list lacks that state, nothing is selected and LeerControles
// leaves the stored one as it is.
void TFrmComprobantesABMLIva::LlenarEstados()
{
    const qint64 actual = m_m->Cab().Estado;
    CbxEstado->clear();
    for (const TItemListaABMLIva& i : TComprobanteABMLIva::Estados(m_m->Cab().TipoComprobante))
        CbxEstado->addItem(i.Texto, i.Codigo);
    Elegir(CbxEstado, actual);
}

void TFrmComprobantesABMLIva::MostrarCabecera()
{
    // While this is set, LeerControles and the handlers for leaving a field return at once, so a
    // half-filled screen cannot be read back over the header. It must be cleared again at the end,
    // or no later edit would be read.
    m_mostrando = true;
    const TRComprobante& c = m_m->Cab();
    Elegir(CbxTipo, c.TipoComprobante);
    Elegir(CbxPtoVta, c.IdPtoVta);
    EdtNroPtoVta->setText(c.NroPtoVta.str());
    EdtNumero->setText(c.NroComprobante.str());
    EdtHasta->setText(c.NroCompHasta.str());
    EdtFecha->setText(TextoFecha(c.Fecha));
    EdtFechaLIva->setText(TextoFecha(c.FechaLibroIVA));
    EdtVence->setText(TextoFecha(c.Vence));
    EdtFechaPago->setText(TextoFecha(c.FechaPago));
    LlenarEstados();
    EdtCAIE->setText(c.CAIE.str());
    EdtCodEmp->setText(c.CodigoEmpresa.str());
    EdtNomEmp->setText(c.NombreEmpresa.str());
    EdtCuit->setText(c.NroCUIT.str());
    EdtDireccion->setText(c.DireccionEmpresa.str());
    EdtLocalidad->setText(c.LocalidadEmpresa.str());
    Elegir(CbxProvincia, c.CodigoProvincia);
    Elegir(CbxCondIva, c.CodCondIva);
    Elegir(CbxTipoDoc, c.TipoDoc);
    EdtSubTotal->setText(Monto(c.SubTotal));
    EdtNoGravado->setText(Monto(c.NetoNoGravado));
    EdtGravado->setText(Monto(c.NetoGravado));
    EdtIVA->setText(Monto(c.IVA));
    EdtTotal->setText(Monto(c.Total));
    m_mostrando = false;
}

// Only what the user changed reaches the header: a control still showing
// the stored value leaves its column as it was read.
void TFrmComprobantesABMLIva::LeerControles()
{
    // Outside edit mode this does nothing, so callers may use it without checking the mode first.
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    // A copy, not a reference: the amounts below are compared with the values the header had
    // before this pass began to change it.
    const TRComprobante leida = m_m->Cab();
    TRComprobante& c = m_m->CambiarCab();
    auto texto = [](QLineEdit* e, auto& campo) {
        if (e->text() != QString(campo))
            campo = e->text();
    };
    // Compares dates as shown, so a date the user did not touch keeps its exact stored value.
    // Emptied text stores 0, and unreadable text such as "31/02/2024" stores today's date.
    auto fecha = [](QLineEdit* e, double& campo) {
        if (e->text() != TextoFecha(campo)) {
            const TDateTime f = FechaDeTexto(e->text());
            campo = f < 0 ? Date() : f;
        }
    };
    // A combo with nothing selected has index -1 and changes nothing, which protects stored codes
    // that are not in the list. The cast brings the 64-bit item value to the width of each header
    // field.
    auto lista = [](QComboBox* cb, auto& campo) {
        if (cb->currentIndex() >= 0 && cb->currentData().toLongLong() != qint64(campo))
            campo = static_cast<std::remove_reference_t<decltype(campo)>>(cb->currentData().toLongLong());
    };
    // The type has to be read before the point of sale, since the branch below depends on the type
    // just chosen.
    lista(CbxTipo, c.TipoComprobante);
    if (TComprobanteABMLIva::PtoVtaEnLista(c.TipoComprobante)) {
        if (CbxPtoVta->currentIndex() >= 0 && CbxPtoVta->currentData().toLongLong() != c.IdPtoVta) {
            // Id and number of the point of sale come from the same item and are set together, so
            // the header cannot hold the id of one with the number of another.
            c.IdPtoVta = qint32(CbxPtoVta->currentData().toLongLong());
            c.NroPtoVta = CbxPtoVta->currentData(Qt::UserRole + 1).toString();
        }
    } else {
        texto(EdtNroPtoVta, c.NroPtoVta);
    }
    texto(EdtNumero, c.NroComprobante);
    texto(EdtHasta, c.NroCompHasta);
    fecha(EdtFecha, c.Fecha);
    fecha(EdtFechaLIva, c.FechaLibroIVA);
    fecha(EdtVence, c.Vence);
    fecha(EdtFechaPago, c.FechaPago);
    lista(CbxEstado, c.Estado);
    texto(EdtCAIE, c.CAIE);
    texto(EdtCodEmp, c.CodigoEmpresa);
    texto(EdtNomEmp, c.NombreEmpresa);
    texto(EdtCuit, c.NroCUIT);
    texto(EdtDireccion, c.DireccionEmpresa);
    texto(EdtLocalidad, c.LocalidadEmpresa);
    lista(CbxProvincia, c.CodigoProvincia);
    lista(CbxCondIva, c.CodCondIva);
    lista(CbxTipoDoc, c.TipoDoc);
    // Compares with the amount as it was shown, to keep decimals the screen does not display: a
    // stored 33.333 appears with two decimals and stays 33.333 until the user changes the text.
    auto monto = [](QLineEdit* e, double leido, double& campo) {
        if (e->text() != Monto(leido))
            campo = MontoDeTexto(e->text());
    };
    monto(EdtSubTotal, leida.SubTotal, c.SubTotal);
    monto(EdtNoGravado, leida.NetoNoGravado, c.NetoNoGravado);
    monto(EdtGravado, leida.NetoGravado, c.NetoGravado);
    monto(EdtIVA, leida.IVA, c.IVA);
    monto(EdtTotal, leida.Total, c.Total);
}

// Reloads the four lists from the model and redraws their grids, footers and empty-list labels.
// The lists stay in members because the buttons look up the current row in them. It does not catch
// errors itself; both callers wrap it in RunGuarded.
void TFrmComprobantesABMLIva::LlenarGrillas()
{
    m_tasas = m_m->TasasIVA();
    m_percs = m_m->Percepciones();
    m_cptos = m_m->ConceptosNoGravados();
    m_det = m_m->Detalle();
    // The footers add the amounts as they are shown.
    auto pie = [](QLabel* l, QLabel* vacio, const QString& caption, int filas, const SumaExacta& suma) {
        l->setText(caption + TextoImporte(suma.Real()));
        vacio->setVisible(filas == 0);
    };
    SumaExacta sTasas;
    GrdTasasIva->setRowCount(int(m_tasas.size()));
    for (int i = 0; i < m_tasas.size(); ++i) {
        Celda(GrdTasasIva, i, 0, m_tasas[i].DescTasaIVA);
        Celda(GrdTasasIva, i, 1, TextoImporte(m_tasas[i].ImpNoGrabado));
        Celda(GrdTasasIva, i, 2, TextoImporte(m_tasas[i].BaseImp));
        Celda(GrdTasasIva, i, 3, TextoImporte(m_tasas[i].ImporteIVA));
        GrdTasasIva->item(i, 0)->setData(Qt::UserRole, m_tasas[i].IdCompTasasIVA);
        sTasas.Sumar(m_tasas[i].ImporteIVA);
    }
    pie(PieTasasIva, VacioTasasIva, QStringLiteral("Total "), int(m_tasas.size()), sTasas);
    SumaExacta sPercs;
    GrdPercepciones->setRowCount(int(m_percs.size()));
    for (int i = 0; i < m_percs.size(); ++i) {
        Celda(GrdPercepciones, i, 0, m_percs[i].Concepto);
        Celda(GrdPercepciones, i, 1, TextoImporte(m_percs[i].BaseImp));
        Celda(GrdPercepciones, i, 2, TextoImporte(m_percs[i].Porc));
        Celda(GrdPercepciones, i, 3, TextoImporte(m_percs[i].Importe));
        sPercs.Sumar(m_percs[i].Importe);
    }
    pie(PiePercepciones, VacioPercepciones, QString(), int(m_percs.size()), sPercs);
    SumaExacta sCptos;
    GrdConceptos->setRowCount(int(m_cptos.size()));
    for (int i = 0; i < m_cptos.size(); ++i) {
        Celda(GrdConceptos, i, 0, m_cptos[i].Concepto);
        Celda(GrdConceptos, i, 1, TextoImporte(m_cptos[i].Porc));
        Celda(GrdConceptos, i, 2, TextoImporte(m_cptos[i].Importe));
        sCptos.Sumar(m_cptos[i].Importe);
    }
    pie(PieConceptos, VacioConceptos, QStringLiteral("Total "), int(m_cptos.size()), sCptos);
    SumaExacta sDet;
    GrdDetalle->setRowCount(int(m_det.size()));
    for (int i = 0; i < m_det.size(); ++i) {
        Celda(GrdDetalle, i, 0, m_det[i].CodigoArticulo);
        Celda(GrdDetalle, i, 1, m_det[i].DescripcionArticulo);
        Celda(GrdDetalle, i, 2, TextoImporte(m_det[i].Cantidad));
        Celda(GrdDetalle, i, 3, TextoImporte(m_det[i].Precio));
        Celda(GrdDetalle, i, 4, TextoImporte(m_det[i].Total));
        sDet.Sumar(m_det[i].Total);
    }
    pie(PieDetalle, VacioDetalle, QString(), int(m_det.size()), sDet);
    // Selects the first line when none is current, so the detail buttons have a row to act on; a
    // selection that still exists is kept.
    if (!m_det.isEmpty() && GrdDetalle->currentRow() < 0)
        GrdDetalle->setCurrentCell(0, 0);
    // Needed even though a change of cell also calls it: the number of rows or the mode can change
    // while the current cell stays the same.
    EstadoBotonesDetalle();
}

void TFrmComprobantesABMLIva::EstadoBotonesDetalle()
{
    // The add button serves as the sign of edit mode here, so SetModoEdicion must set it before
    // the grids are filled.
    const bool filas = BtnAgregarDet->isEnabled() && GrdDetalle->rowCount() > 0;
    BtnEditaDet->setEnabled(filas);
    BtnEliminarDet->setEnabled(filas);
    BtnAsignarCodigo->setEnabled(filas);
}

// Gives the model its dialogs as functions, so that it can ask and inform without knowing any
// window. The functions that ask return true only when the user accepted, which for several of
// these dialogs means a result of 1.
TPreguntasABMLIva TFrmComprobantesABMLIva::PreguntasABMLIva()
{
    TPreguntasABMLIva p;
    p.Informar = [](const QString& t) { MsjInfo(t); };
    p.Error = [](const QString& t) { MsjError(t); };
    p.Confirmar = [](const QString& t) { return MsgConfirma(t); };
    p.PedirImporte = [](const QString& titulo, double& v) { return PrendeFrmFloatDlg(titulo, true, 2, v) == 1; };
    p.ElegirTasaIVA = [](const QString& titulo, quint8& id) { return PrendeDlgTasaIVA(titulo, id); };
    p.PedirPercepcion = [](TROtrosTributos& ot) { return PrendeDlgPercepciones(QString(), ot) == 1; };
    p.PedirConcepto = [](TROtrosTributos& ot) { return PrendeDlgConceptosNoGravados(QString(), ot) == 1; };
    p.PedirLinea = [](const QString& titulo, quint8 tipoPrecio, TRCompDetalle& cd) {
        return PrendeFrmDlgComprobanteDetalle(titulo, tipoPrecio, cd);
    };
    p.ElegirArticulo = [](qint32& idArt) {
        // Stays without a value when the articles service is not available or the user chooses no
        // rubros. In those cases the function returns false and idArt is not touched.
        std::optional<qint32> elegido;
        SiDisponible(QStringLiteral("Asignar Codigo"), [&] {
            TProveedorArticulos& s = ProveedorArticulos();
            QString rubros;
            if (s.ElegirRubros(rubros))
                elegido = s.BuscarArticulo(TPrecioPreguntar, rubros, true);
        });
        if (!elegido)
            return false;
        idArt = *elegido;
        return true;
    };
    return p;
}

// The common path for each command that changes amounts or lines; outside edit mode it does
// nothing. Paso receives the dialogs to use and its errors are caught here.
void TFrmComprobantesABMLIva::Importes(const std::function<void(const TPreguntasABMLIva&)>& Paso)
{
    if (!m_m->EnEdicion())
        return;
    // Must come before the step: the model works on the header, and MostrarCabecera below would
    // overwrite typed values that had not been read yet.
    LeerControles();
    const TPreguntasABMLIva p = PreguntasABMLIva();
    RunGuarded([&] { Paso(p); });
    // Header and grids are redrawn even when the step failed, so the screen shows what the model
    // holds at that point.
    MostrarCabecera();
    RunGuarded([this] { LlenarGrillas(); });
    // The model may ask for the focus after a step; only the total and the subtotal are served,
    // and any other answer leaves the focus where it is.
    switch (m_m->TomarFoco()) {
    case TCampoABMLIva::Total: EdtTotal->setFocus(); break;
    case TCampoABMLIva::SubTotal: EdtSubTotal->setFocus(); break;
    default: break;
    }
}

void TFrmComprobantesABMLIva::SalirSubTotal()
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    Importes([this](const TPreguntasABMLIva& p) { m_m->ChkAsistente(p); });
}

// With the assistant on, the non-taxed net, the taxed net and the IVA are locked; the subtotal and
// the total stay open for typing.
void TFrmComprobantesABMLIva::CambioAsistente()
{
    const bool activo = ChkAsistente->isChecked();
    m_m->SetAsistente(activo);
    for (QLineEdit* e : {EdtNoGravado, EdtGravado, EdtIVA})
        e->setEnabled(!activo);
}

// Sets each control for query or edit mode, from the mode itself and from what the model allows
// for this voucher. It changes only the screen: the model must have entered or left edit mode
// beforehand.
void TFrmComprobantesABMLIva::SetModoEdicion(bool Edicion)
{
    BtnGrabar->setEnabled(Edicion);
    BtnCancelar->setEnabled(Edicion);
    BtnEdita->setEnabled(!Edicion);
    BtnEliminar->setEnabled(!Edicion && m_m->Modificable());
    // Disabling a panel disables what is inside it. Enabling it again does not bring back children
    // disabled on their own, so the separate settings below for single fields still hold in edit
    // mode.
    PnlCabecera->setEnabled(Edicion);
    PnlEmpresa->setEnabled(Edicion);
    PnlTotal->setEnabled(Edicion);
    ChkAsistente->setVisible(Edicion);
    for (QLineEdit* e : {EdtNoGravado, EdtGravado, EdtIVA})
        e->setEnabled(!ChkAsistente->isChecked());
    for (QPushButton* b :
         {BtnNuevaTasa, BtnEliminarTasa, BtnNuevaPerc, BtnEliminarPerc, BtnNuevoCpto, BtnEliminarCpto, BtnAgregarDet})
        b->setEnabled(Edicion);
    CbxPtoVta->setEnabled(m_m->Modificable());
    EdtNroPtoVta->setEnabled(m_m->Modificable());
    EdtNumero->setEnabled(m_m->Modificable());
    EdtFechaPago->setEnabled(m_m->FechaPagoHabilitada());
    PnlEstado3->setText(Edicion ? kModoEdicion : kModoConsulta);
    // Comes last because filling the grids also updates the detail buttons, which look at whether
    // BtnAgregarDet is enabled.
    RunGuarded([this] { LlenarGrillas(); });
}

// Shows the point of sale as a list or as a typed number, and the "Hasta" field only for types
// that have it. The focus moves only when the user has just changed the type: to the list for
// sales and to the typed number for purchases.
void TFrmComprobantesABMLIva::ReglasDeTipo(bool MueveFoco)
{
    const quint8 tipo = m_m->Cab().TipoComprobante;
    const bool lista = TComprobanteABMLIva::PtoVtaEnLista(tipo);
    CbxPtoVta->setVisible(lista);
    EdtNroPtoVta->setVisible(!lista);
    const bool hasta = TComprobanteABMLIva::HastaVisible(tipo);
    LblHasta->setVisible(hasta);
    EdtHasta->setVisible(hasta);
    if (MueveFoco) {
        if (ComprobantesDeVenta.contains(tipo))
            CbxPtoVta->setFocus();
        else if (ComprobantesDeCompra.contains(tipo))
            EdtNroPtoVta->setFocus();
    }
}

void TFrmComprobantesABMLIva::Edita()
{
    if (!BtnEdita->isEnabled() || !BtnEdita->isVisible() || m_m->EnEdicion())
        return;
    // The model enters edit mode first; if that fails, the controls stay in query mode.
    if (!RunGuarded([this] { m_m->Editar(); }))
        return;
    SetModoEdicion(true);
}

// Returns true when no edit is left open, which closeEvent uses to decide whether it may close. A
// save that fails or is refused returns false and keeps the window in edit mode.
bool TFrmComprobantesABMLIva::Grabar()
{
    // Called with no edit in progress, it has nothing to save and answers true; with an edit open
    // but the button disabled it answers false.
    if (!BtnGrabar->isEnabled() || !m_m->EnEdicion())
        return !m_m->EnEdicion();
    // Saving by key can happen while a field still has the focus and its editingFinished has not
    // fired, so the controls are read here as well.
    LeerControles();
    TResultadoGrabarABMLIva r;
    const bool ok = RunGuarded([&] { r = m_m->Grabar(PreguntasAlUsuario()); });
    if (!ok)
        return false; // the error was shown; the window stays in edit mode
    // The model refused the voucher without raising an error. Its message is shown and the focus
    // goes to the field it names; an empty message means a silent refusal.
    if (!r.Grabado) {
        if (!r.Mensaje.isEmpty()) {
            MsjInfo(r.Mensaje);
            switch (r.Foco) {
            case TCampoABMLIva::Cuit: EdtCuit->setFocus(); break;
            case TCampoABMLIva::Nombre: EdtNomEmp->setFocus(); break;
            case TCampoABMLIva::Direccion: EdtDireccion->setFocus(); break;
            case TCampoABMLIva::Total:
                // A disabled widget cannot take the focus, so the panel is enabled before the
                // total receives it.
                PnlTotal->setEnabled(true);
                EdtTotal->setFocus();
                break;
            case TCampoABMLIva::Numero: EdtNumero->setFocus(); break;
            case TCampoABMLIva::SubTotal: EdtSubTotal->setFocus(); break;
            case TCampoABMLIva::Ninguno: break;
            }
        }
        return false;
    }
    LblTitulo->setText(m_m->Titulo());
    ReglasDeFila();
    return true;
}

void TFrmComprobantesABMLIva::Cancelar()
{
    if (!m_m->EnEdicion())
        return;
    m_m->Cancelar();
    ReglasDeFila();
}

void TFrmComprobantesABMLIva::Eliminar()
{
    // The Delete key calls this method directly, so the state of the button is checked here too;
    // that is what stops a deletion during an edit or on a voucher that cannot be modified.
    if (!BtnEliminar->isEnabled() || !BtnEliminar->isVisible())
        return;
    TResultadoAnulacion r;
    RunGuarded([&] { r = m_m->Eliminar(PreguntasAlUsuario()); });
    for (const TMensajePantalla& m : r.Mensajes) {
        if (m.Tipo == MsgKind::Error)
            MsjError(m.Texto);
        else
            MsjInfo(m.Texto);
    }
    // Runs whether or not the deletion succeeded, so that the header and the buttons follow the
    // model's state.
    ReglasDeFila();
}

// The cancel button is enabled only in edit mode, so the first use leaves the edit and the next
// one closes the window. This path does not ask about changes; that question belongs to
// closeEvent.
void TFrmComprobantesABMLIva::Salir()
{
    if (BtnCancelar->isEnabled())
        Cancelar();
    else
        done(1);
}

void TFrmComprobantesABMLIva::reject()
{
    // Esc: leaves edit mode, or closes the window.
    if (m_m->EnEdicion())
        Cancelar();
    else
        done(1);
}

// Asks about pending changes only if an edit is open and something was modified. "Si" closes after
// a successful save, "No" closes after cancelling the edit, and "Cancelar" or Esc keeps the window
// open.
void TFrmComprobantesABMLIva::closeEvent(QCloseEvent* event)
{
    if (m_m->EnEdicion()) {
        // The field with the focus may hold text not yet read, and without this the model would
        // report no changes and that text would be lost without a question.
        LeerControles();
        if (m_m->Modificado()) {
            MessageRequest pedido;
            pedido.kind = MsgKind::Confirmation;
            pedido.caption = windowTitle();
            pedido.text = kDeseaGuardarCambios;
            pedido.buttons = {
                {mrYes, QStringLiteral("&Si")}, {mrNo, QStringLiteral("&No")}, {mrCancel, QStringLiteral("&Cancelar")}};
            pedido.defaultResult = mrYes;
            pedido.escapeResult = mrCancel;
            const int r = UserSeam().message(pedido);
            // A save that did not go through counts as a cancelled close, so the user can correct
            // the voucher.
            if (r == mrCancel || (r == mrYes && !Grabar())) {
                event->ignore();
                return;
            }
        }
        // Reached in edit mode after "No" or when nothing was modified; after a successful save
        // the edit is already over.
        if (m_m->EnEdicion())
            m_m->Cancelar();
    }
    TFrmDlgBase::closeEvent(event);
}

bool TFrmComprobantesABMLIva::Aceptable()
{
    // F2 saves; the window never closes by it.
    Grabar();
    return false;
}

void TFrmComprobantesABMLIva::BuscarEmpresa()
{
    if (!m_m->EnEdicion())
        return;
    VaciarREmpresa(E);
    if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXCodigo, true, SetOfClasesEmpresas(), E) == 1)
        AsignarEmpresa();
}

// The controls are read first so that other fields typed so far survive the redraw; the company is
// assigned after that, so its data wins over what the controls held.
void TFrmComprobantesABMLIva::AsignarEmpresa()
{
    LeerControles();
    m_m->AsignarEmpresa(E);
    MostrarCabecera();
}

// Looks the company up when the typed code differs from the header's. If one is found its data
// fills the header; if the search itself fails, the method stops there.
void TFrmComprobantesABMLIva::SalirCodigoEmpresa()
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    const QString codigo = EdtCodEmp->text().trimmed();
    if (codigo == m_m->Cab().CodigoEmpresa.str() && !codigo.isEmpty())
        return;
    if (codigo.isEmpty()) {
        AsignarEmpresa();
        return;
    }
    bool hallada = false;
    if (!RunGuarded([&] { hallada = TComprobanteABMLIva::BuscarEmpresaXCodigo(codigo, E); }))
        return;
    if (hallada) {
        AsignarEmpresa();
        return;
    }
    MsjInfo(kEmpresaNoEncontrada);
    // A code that names no company is not kept in the header.
    m_mostrando = true;
    EdtCodEmp->setText(m_m->Cab().CodigoEmpresa.str());
    m_mostrando = false;
}

// The number is read into the header before the model checks it. A duplicate is reported here as
// an error but the number stays in the field.
void TFrmComprobantesABMLIva::SalirNumero()
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    LeerControles();
    QString duplicado;
    RunGuarded([&] { duplicado = m_m->ControlNumero(); });
    if (!duplicado.isEmpty())
        MsjError(duplicado);
}

// An invalid CUIT only brings a message: the value still goes into the header, and an empty one is
// not checked.
void TFrmComprobantesABMLIva::SalirCuit()
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    const QString cuit = EdtCuit->text().trimmed();
    if (!cuit.isEmpty() && !EsCUITValido(cuit, false))
        MsjInfo(kCuitNoValido);
    LeerControles();
}

void TFrmComprobantesABMLIva::SalirNombre()
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    const QString t = PrimerLetraMayuscula(EdtNomEmp->text());
    // The text is set only when it differs, because setText moves the cursor to the end.
    if (t != EdtNomEmp->text())
        EdtNomEmp->setText(t);
    LeerControles();
}

void TFrmComprobantesABMLIva::SalirTipo()
{
    if (!m_m->EnEdicion())
        return;
    // The type must be in the header before the next two calls, since both the list of states and
    // the type rules take it from there.
    LeerControles();
    LlenarEstados();
    ReglasDeTipo(true);
}

void TFrmComprobantesABMLIva::SalirEstado()
{
    if (!m_m->EnEdicion())
        return;
    // Read first, so that the model decides on the payment date with the state just chosen.
    LeerControles();
    EdtFechaPago->setEnabled(m_m->FechaPagoHabilitada());
}

// Unreadable text, such as "32/01/2024", is replaced on screen by today's date, the same value
// LeerControles would store for it, so the user sees what is kept. An empty date stays empty.
void TFrmComprobantesABMLIva::SalirFecha(QLineEdit* e)
{
    if (!m_m->EnEdicion() || m_mostrando)
        return;
    if (!e->text().trimmed().isEmpty() && FechaDeTexto(e->text()) < 0)
        e->setText(TextoFecha(Date()));
    LeerControles();
}

void TFrmComprobantesABMLIva::ComprobarCAE()
{
    LeerControles();
    // Cleared before the check, so that a failed one does not leave the result of the previous
    // check behind.
    UltimoPdfCAE.clear();
    RunGuarded([this] { m_m->ComprobarCAE(PreguntasImpresionAlUsuario(), UltimoPdfCAE); });
}

// Finds a voucher by type and number and opens it in a window of its own on top of this one. Only
// the first type chosen is used. For purchases a supplier has to be picked as well, and its id
// goes into the search.
void TFrmComprobantesABMLIva::BuscarXNumero()
{
    SetOfTipoComprobante tipos;
    SetOfEstadoComprobante estados;
    if (PrendeFrmComprobantesTiposEstados(tipos, estados, true, false, false) != 1 || tipos.isEmpty())
        return;
    const quint16 tipo = quint16(tipos.members().first());
    const bool compra = ComprobantesDeCompra.contains(tipo);
    TREmpresa proveedor;
    VaciarREmpresa(proveedor);
    if (compra) {
        SetOfClasesEmpresas clases;
        clases.set(uchar('P'));
        // Stays 0 if the supplier search is not available; that case and a dialog not accepted
        // both end the search.
        int r = 0;
        if (!SiDisponible(
                QStringLiteral("Buscar Proveedor"),
                [&] { r = ProveedorEntidades().PrendeFrmEmpresasCodigo(QString(), proveedor, false, clases); }) ||
            r != 1)
            return;
    }
    quint16 idPtoVta = 0;
    QString nroPtoVta;
    QString nro;
    // Asks again after a failed search, after a number not found and after the opened voucher is
    // closed, until the dialog is not accepted. The values live outside the loop, so they carry
    // over to the next round.
    while (PrendeFrmComprobantesSucursalYNumero(!compra, idPtoVta, nroPtoVta, nro) == 1) {
        qint32 id = 0;
        if (!RunGuarded([&] { id = BuscarComprobanteXNro(tipo, idPtoVta, nroPtoVta, nro, proveedor.IdEmpresa); }))
            continue;
        if (id == 0)
            MsjError(TextoNoSeEncuentra(tipo, nroPtoVta, nro, compra ? proveedor.Nombre.str() : QString()));
        else
            PrendeFrmComprobantesABMLIvaxID(id);
    }
}

// Returns true when the key has been dealt with. F3, F4 and F5 count as handled even in a mode
// where they do nothing.
bool TFrmComprobantesABMLIva::TeclaDialogo(QKeyEvent* key)
{
    const bool edicion = m_m->EnEdicion();
    switch (key->key()) {
    case Qt::Key_Delete:
        // While editing, Delete inside a text field belongs to the field. With the focus elsewhere
        // during an edit, Eliminar is called but finds its button disabled, so the key has no
        // effect.
        if (!qobject_cast<QLineEdit*>(focusWidget()) || !edicion) {
            Eliminar();
            return true;
        }
        return false;
    case Qt::Key_F3:
        if (edicion)
            BuscarEmpresa();
        return true;
    case Qt::Key_F4:
        if (!edicion)
            BuscarXNumero();
        return true;
    case Qt::Key_F5:
        if (edicion && PnlTotal->isEnabled())
            EdtTotal->setFocus();
        return true;
    default: return false;
    }
}

// Returns 2 when the window is not opened at all: id 0, no permission, voucher already open or no
// free slot. Otherwise it returns the result of the modal run.
quint8 PrendeFrmComprobantesABMLIvaxID(qint32 Id_Comprobante)
{
    ConEnterMueveFoco enter;
    if (Id_Comprobante == 0 || !ChkPermiso(kPermisoABMLIva, true))
        return 2;
    TInspectoresAbiertos& abiertos = FrmsABMLIvaAbiertos();
    // BuscarXNumero can open a voucher from inside another voucher's window, so the same one could
    // be asked for twice; a slot of 0 or more means it is already open.
    if (abiertos.SlotDe(Id_Comprobante) >= 0) {
        MsjInfo(kComprobanteYaAbierto);
        return 2;
    }
    const int slot = abiertos.Ocupar(Id_Comprobante);
    if (slot < 0) {
        MsjInfo(kDemasiadosInspectores);
        return 2;
    }
    // Frees the slot on every way out from here on, exceptions included. Without it the voucher
    // would go on counting as open and its slot would stay taken.
    struct Libera {
        TInspectoresAbiertos& a;
        int slot;
        ~Libera() { a.Liberar(slot); }
    } libera{abiertos, slot};

    return quint8(PrendeModal<TFrmComprobantesABMLIva>(
        nullptr,
        [&](TFrmComprobantesABMLIva& f) {
            ProcActionsList(&f);
            // Tells two failures apart: an error has already been shown by RunGuarded, while a
            // voucher that was not found needs its own message below.
            bool abierto = false;
            if (!RunGuarded([&] { abierto = f.AbrirComprobante(Id_Comprobante); }))
                return false;
            if (!abierto) {
                MsgQuerySinResultado(0);
                return false;
            }
            // Whether the voucher is deleted is asked of the model only once it has been opened,
            // so this check has to follow AbrirComprobante.
            if (f.Modelo().Eliminado()) {
                MsjInfo(kComprobanteEliminado);
                return false;
            }
            return true;
        },
        [](TFrmComprobantesABMLIva&, int r) { return r; }, slot));
}

} // namespace trv
