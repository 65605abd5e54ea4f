/*
 * Runs the withholding sub-tabs of a collection or a payment; each shows one stored table of rows,
 * and income tax has two sub-tabs, one per operation, over the same table. Preparar comes first,
 * choosing the visible sub-tabs and loading the concept lists. Editar marks the row in m_sub and
 * m_fila and copies its table into m_antes; Guardar writes the row, Cancelar puts the copy back,
 * and both end in TerminarEdicion. Calculations go through m_conf to the stored rows and not to
 * the widgets, so Refrescar has to follow before the grid shows them. Cambio is emitted so that
 * the owner can follow each of these steps.
 */
#include "treasury/ui/PnlRetencionesConformacion.h"

#include "core/ui/EditFecha.h"
#include "treasury/ui/CamposConformacion.h"

#include "core/data/ConsultasImpositivas.h"
#include "core/data/LecturaValores.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "treasury/RetencionesConsultas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

const QColor kVerdeDinero(0xC0, 0xDC, 0xC0);

QString Dos(double v) { return TextoImporte(v); }

void LlenarGrilla(QTableWidget* g, const QList<TRRetencionPago>& filas, bool conProvincia)
{
    // Remembered before the refill so that the user stays on the same line after a save or a
    // calculation.
    const int actual = g->currentRow();
    g->clear();
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Número"),
                                  conProvincia ? QStringLiteral("Provincia") : QStringLiteral("Concepto"),
                                  QStringLiteral("Base Imponible"), QStringLiteral("%"), QStringLiteral("Importe")});
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const TRRetencionPago& f = filas[r];
        // An empty date shows as blank, not as the zero day of the date type, and a row without
        // concept text shows its CodigoRegimen instead.
        const QStringList v{FechaVacia(f.Fecha) ? QString() : ToQDate(f.Fecha).toString(QStringLiteral("dd/MM/yy")),
                            f.NroComprobante,
                            conProvincia ? f.Provincia : (f.Concepto.isEmpty() ? f.CodigoRegimen : f.Concepto),
                            Dos(f.BaseImp),
                            Dos(f.Porc),
                            Dos(f.Importe)};
        for (int c = 0; c < v.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(v[c]));
    }
    // The old position is limited to the rows that exist: with three rows left, a former row 4
    // becomes row 2, and -1 becomes row 0. An empty grid is skipped, since its upper limit would
    // be -1.
    if (g->rowCount() > 0)
        g->setCurrentCell(qBound(0, actual, g->rowCount() - 1), 0);
}

} // namespace

TPnlRetencionesConformacion::TPnlRetencionesConformacion(TConformacionCobrosPagos& conf, QWidget* parent)
    : QWidget(parent), m_conf(conf)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PgCtrlRet = new QTabWidget(this);
    l->addWidget(PgCtrlRet);

    // The order of these calls is the order of the tabs, and Preparar activates the first visible
    // one. RetGanCobro and RetGanPago stand for the same table, and Preparar shows at most one of
    // them.
    RetIVA = NuevaSubTab(TTablaRetencion::IVA, QStringLiteral("Ret. I.V.A."), true);
    RetGanCobro = NuevaSubTab(TTablaRetencion::Ganancias, QStringLiteral("Ret.Ganancias"), true);

    // The payments' income tax: the concept and its figures, the month.
    QFormLayout* f = nullptr;
    RetGanPago = NuevaSubTab(TTablaRetencion::Ganancias, QStringLiteral("Ret.Ganancias"), false, &f);
    {
        QWidget* t = RetGanPago.Tab;
        CmbConceptosRG830 = new QComboBox(t);
        ChkEsInscripto = new QCheckBox(QStringLiteral("Es Inscripto en Ganancias RG830"), t);
        ChkExencion = new QCheckBox(QStringLiteral("Presenta certificado de exención"), t);
        LblNoSujeto = new QLabel(t);
        LblTasa = new QLabel(t);
        LblPagoActual = new QLabel(QStringLiteral("Pago actual sin impuestos :"), t);
        EdtPagoActual = new QLineEdit(t);
        EdtPagoActual->setReadOnly(true);
        // The form already has the date and amount rows, so positions 0 to 4 go above them. The
        // certificate box inserted later at 0 moves all of these one row down.
        f->insertRow(0, QStringLiteral("Conceptos de Retención"), CmbConceptosRG830);
        f->insertRow(1, ChkEsInscripto);
        f->insertRow(2, QStringLiteral("Importe no sujeto a retención :"), LblNoSujeto);
        f->insertRow(3, QStringLiteral("Tasa :"), LblTasa);
        f->insertRow(4, LblPagoActual, EdtPagoActual);
        f->addRow(ChkExencion);
        // The certificate number is the save's business.
        PnlNroCertificado = new QGroupBox(t);
        auto* nro = new QHBoxLayout(PnlNroCertificado);
        nro->addWidget(new QLabel(QStringLiteral("Nro.Certificado :"), PnlNroCertificado));
        // Without base and percentage the number field was created but placed in no layout. It now
        // becomes a child of the group box, which matters to ActivarCampos: it accepts children of
        // the tab or of a group box.
        RetGanPago.EdtNro->setParent(PnlNroCertificado);
        nro->addWidget(RetGanPago.EdtNro);
        f->insertRow(0, PnlNroCertificado);
        PnlTotalesMes = new QGroupBox(t);
        auto* tm = new QFormLayout(PnlTotalesMes);
        LblBaseMesTitulo = new QLabel(PnlTotalesMes);
        LblBaseMes = new QLabel(PnlTotalesMes);
        LblRetenidoMesTitulo = new QLabel(PnlTotalesMes);
        LblRetenidoMes = new QLabel(PnlTotalesMes);
        tm->addRow(LblBaseMesTitulo, LblBaseMes);
        tm->addRow(LblRetenidoMesTitulo, LblRetenidoMes);
        f->addRow(PnlTotalesMes);
    }

    RetIB = NuevaSubTab(TTablaRetencion::IIBB, QStringLiteral("Ret.Ing.Brutos"), true, &f);
    {
        CmbProvincia = new QComboBox(RetIB.Tab);
        // Row 0 is the date and row 1 the certificate number, so position 2 puts the province just
        // above the base; the concept of the next sub-tab goes to the same place.
        f->insertRow(2, QStringLiteral("Provincia :"), CmbProvincia);
    }
    RetSUSS = NuevaSubTab(TTablaRetencion::SUSS, QStringLiteral("Ret.S.U.S.S."), true, &f);
    {
        CmbConceptoSUSS = new QComboBox(RetSUSS.Tab);
        f->insertRow(2, QStringLiteral("Concepto :"), CmbConceptoSUSS);
    }
    RetOtra = NuevaSubTab(TTablaRetencion::Otra, QStringLiteral("Otra Retención"), true);

    // Leaving a sub-tab abandons its edit. The current page has already changed when the signal
    // arrives, and Cancelar still restores the right table because it works on m_sub and not on
    // Actual().
    connect(PgCtrlRet, &QTabWidget::currentChanged, this, [this] {
        if (Editando())
            Cancelar();
        Refrescar();
        emit Cambio();
    });
    // activated and clicked come only from the user, so MostrarFila can set these widgets from the
    // stored row without starting the handlers.
    connect(CmbConceptosRG830, &QComboBox::activated, this, [this] { RunGuarded([this] { CambioConceptoRG830(); }); });
    connect(ChkEsInscripto, &QCheckBox::clicked, this, [this] { RunGuarded([this] { ClickEsInscripto(); }); });
    connect(ChkExencion, &QCheckBox::clicked, this, [this] { RunGuarded([this] { ClickExencion(); }); });
    connect(CmbConceptoSUSS, &QComboBox::activated, this, [this] { RunGuarded([this] { CambioConceptoSUSS(); }); });
    connect(CmbProvincia, &QComboBox::activated, this, [this] { RunGuarded([this] { SalirProvincia(); }); });
    // The lambdas keep these addresses, and m_sub is compared with them too, so the six sub-tabs
    // must stay members of the panel and not be moved or copied for use.
    for (TSubTabRetencion* s : {&RetIVA, &RetGanCobro, &RetGanPago, &RetIB, &RetSUSS, &RetOtra}) {
        connect(s->BtnCalcular, &QPushButton::clicked, this, [this] { RunGuarded([this] { Calcular(); }); });
        connect(s->Grd, &QTableWidget::itemActivated, this, [this] { RunGuarded([this] { Editar(); }); });
        // Follows the selection only outside an edit, so that a click on another row does not
        // overwrite what is being typed, and not while a grid is being filled or moved by code.
        connect(s->Grd, &QTableWidget::currentCellChanged, this, [this, s] {
            if (!Editando() && !m_cargando)
                MostrarFila(*s, FilaActual(*s));
        });
        // The payment's income-tax sub-tab is built without a percentage field, so there is
        // nothing to connect there.
        if (s->EdtPorc)
            connect(s->EdtPorc, &QLineEdit::editingFinished, this,
                    [this, s] { RunGuarded([this, s] { SalirPorc(*s); }); });
        connect(s->EdtImporte, &QLineEdit::editingFinished, this,
                [this, s] { RunGuarded([this, s] { SalirImporte(*s); }); });
    }
}

// Builds the widgets common to the sub-tabs and returns them as a set of pointers. With
// conBasePorc false there are no base and percentage fields, and users of the set test for them;
// campos, when given, returns the form so that the caller can insert more rows.
TSubTabRetencion TPnlRetencionesConformacion::NuevaSubTab(TTablaRetencion t, const QString& titulo, bool conBasePorc,
                                                          QFormLayout** campos)
{
    TSubTabRetencion s;
    s.Tabla = t;
    // Created without a parent; addTab at the end hands the page to PgCtrlRet, which then owns it.
    s.Tab = new QWidget;
    auto* l = new QVBoxLayout(s.Tab);
    s.Grd = NuevaGrilla(s.Tab);
    l->addWidget(s.Grd);
    auto* f = new QFormLayout;
    if (campos)
        *campos = f;
    s.DtFecha = new TEditFecha(s.Tab);
    s.EdtNro = new QLineEdit(s.Tab);
    f->addRow(QStringLiteral("Fecha :"), s.DtFecha);
    if (conBasePorc) {
        f->addRow(QStringLiteral("Nro.Comprobante :"), s.EdtNro);
        s.EdtBase = new QLineEdit(s.Tab);
        s.EdtPorc = new QLineEdit(s.Tab);
        f->addRow(QStringLiteral("Base Imponible :"), s.EdtBase);
        f->addRow(QStringLiteral("Porcentaje :"), s.EdtPorc);
    }
    s.LblImporte = new QLabel(QStringLiteral("Importe :"), s.Tab);
    s.EdtImporte = new QLineEdit(s.Tab);
    f->addRow(s.LblImporte, s.EdtImporte);
    l->addLayout(f);
    auto* calc = new QHBoxLayout;
    s.BtnCalcular = new QPushButton(QStringLiteral("&Calcular Retención [F2]"), s.Tab);
    s.BtnCalcular->setAutoDefault(false);
    s.LblMsj = new QLabel(s.Tab);
    calc->addWidget(s.BtnCalcular);
    calc->addWidget(s.LblMsj, 1);
    l->addLayout(calc);
    PgCtrlRet->addTab(s.Tab, titulo);
    return s;
}

bool TPnlRetencionesConformacion::Pago() const { return m_conf.TOper == TOperCobranza::TOCPago; }

void TPnlRetencionesConformacion::Preparar()
{
    // The edit state is dropped before any tab is hidden or selected. Those steps can emit
    // currentChanged, whose handler would otherwise call Cancelar and write the rows of an earlier
    // operation back.
    m_fila = -1;
    m_sub = nullptr;
    const bool pago = Pago();
    const auto ver = [this](const TSubTabRetencion& s, bool on) {
        PgCtrlRet->setTabVisible(PgCtrlRet->indexOf(s.Tab), on);
    };
    ver(RetGanCobro, !pago);
    ver(RetGanPago, pago);
    ver(RetOtra, !pago);
    // A collection shows these sub-tabs without further question, a payment only when
    // SoyAgentePercRet confirms the tax. Refrescar can still open one later if its table has rows.
    ver(RetIVA, !pago || SoyAgentePercRet(false, quint8(TributoIVA), 0));
    ver(RetIB, !pago || SoyAgentePercRet(false, quint8(TributoIIBB), 0));
    ver(RetSUSS, !pago || SoyAgentePercRet(false, quint8(TributoSUSS), 0));
    if (pago && !SoyAgentePercRet(false, quint8(TributoGanancias), 0))
        ver(RetGanPago, false);
    // Only a payment computes what it withholds.
    for (TSubTabRetencion* s : {&RetIVA, &RetGanCobro, &RetOtra})
        s->BtnCalcular->setVisible(false);
    for (TSubTabRetencion* s : {&RetIB, &RetSUSS, &RetGanPago}) {
        s->BtnCalcular->setVisible(pago);
        s->LblMsj->setVisible(pago);
    }

    TConsultasRetencionesDb q;
    CmbConceptosRG830->clear();
    CmbConceptoSUSS->clear();
    if (pago) {
        // The list and the combo are filled together and in the same order, because other methods
        // use the combo's index directly as an index into the list. Sorting or filtering only one
        // of them would pick the wrong concept.
        m_conceptosRG830 = q.ConceptosRG830();
        for (const TRConceptoRG830& c : m_conceptosRG830)
            CmbConceptosRG830->addItem(c.CodDesc(), c.Codigo);
        // The same rule holds here: an entry's position in the combo is its position in
        // m_conceptosSUSS.
        m_conceptosSUSS = q.ConceptosSUSS();
        for (const TRConceptoSUSS& c : m_conceptosSUSS)
            CmbConceptoSUSS->addItem(c.RG + QStringLiteral(" - ") + c.Conceptos);
    }
    CmbConceptoSUSS->setVisible(pago);
    CmbProvincia->clear();
    for (const auto& [id, nombre] : TConformacionCobrosPagos::Provincias())
        CmbProvincia->addItem(nombre, id);
    for (TSubTabRetencion* s : {&RetIVA, &RetGanCobro, &RetGanPago, &RetIB, &RetSUSS, &RetOtra}) {
        ActivarCampos(*s, false);
        s->LblMsj->clear();
    }
    // The first sub-tab shown is the active one.
    for (int i = 0; i < PgCtrlRet->count(); ++i)
        if (PgCtrlRet->isTabVisible(i)) {
            PgCtrlRet->setCurrentIndex(i);
            break;
        }
    // Needed even after setCurrentIndex, which emits nothing when that tab was already the current
    // one.
    Refrescar();
}

// Finds the sub-tab by comparing its page with the current one. RetOtra is also the answer when no
// page matches, so callers receive a usable reference in every case.
TSubTabRetencion& TPnlRetencionesConformacion::Actual()
{
    QWidget* w = PgCtrlRet->currentWidget();
    for (TSubTabRetencion* s : {&RetIVA, &RetGanCobro, &RetGanPago, &RetIB, &RetSUSS})
        if (s->Tab == w)
            return *s;
    return RetOtra;
}

// Reuses the search of the other overload, which changes nothing; the result is const again for
// the caller.
const TSubTabRetencion& TPnlRetencionesConformacion::Actual() const
{
    return const_cast<TPnlRetencionesConformacion*>(this)->Actual();
}

// Only income tax needs the pago argument, since the other tables have a single sub-tab.
TSubTabRetencion& TPnlRetencionesConformacion::SubTab(TTablaRetencion t, bool pago)
{
    switch (t) {
    case TTablaRetencion::IVA: return RetIVA;
    case TTablaRetencion::Ganancias: return pago ? RetGanPago : RetGanCobro;
    case TTablaRetencion::IIBB: return RetIB;
    case TTablaRetencion::SUSS: return RetSUSS;
    case TTablaRetencion::Otra: break;
    }
    return RetOtra;
}

bool TPnlRetencionesConformacion::HayFilas() const { return Actual().Grd->rowCount() > 0; }

// During an edit the row in m_fila counts and not the grid's selection, which the user may have
// moved meanwhile. For any other sub-tab the selection is used, and it is -1 when there is none.
int TPnlRetencionesConformacion::FilaActual(const TSubTabRetencion& s) const
{
    if (m_fila >= 0 && m_sub == &s)
        return m_fila;
    return s.Grd->currentRow();
}

void TPnlRetencionesConformacion::Refrescar()
{
    // Filling a grid moves its current cell and would call MostrarFila for each one through
    // currentCellChanged; the flag holds that back until all grids are ready.
    m_cargando = true;
    const bool pago = Pago();
    for (TSubTabRetencion* s : {&RetIVA, &RetGanCobro, &RetGanPago, &RetIB, &RetSUSS, &RetOtra}) {
        // The income-tax table is shown on the sub-tab of the operation.
        if (s->Tabla == TTablaRetencion::Ganancias && (s == &RetGanPago) != pago)
            continue;
        const QList<TRRetencionPago> filas = LeerRetenciones(s->Tabla);
        LlenarGrilla(s->Grd, filas, s->Tabla == TTablaRetencion::IIBB);
        // A table with rows shows its sub-tab (the letter-M rule adds VAT and
        // income tax even where the company is no agent of them).
        if (!filas.isEmpty())
            PgCtrlRet->setTabVisible(PgCtrlRet->indexOf(s->Tab), true);
    }
    m_cargando = false;
    // The exemption is presented for an existing income-tax row, so without rows the box cannot be
    // clicked.
    ChkExencion->setEnabled(RetGanPago.Grd->rowCount() > 0);
    // During an edit the fields keep what was typed. A caller that changed the row meanwhile has
    // to update the fields itself, as Calcular does with its result.
    if (!Editando())
        MostrarFila(Actual(), Actual().Grd->currentRow());
}

void TPnlRetencionesConformacion::ColorImporte(bool retenido)
{
    QLineEdit* e = RetGanPago.EdtImporte;
    QPalette p = e->palette();
    p.setColor(QPalette::Base, retenido ? kVerdeDinero : palette().color(QPalette::Window));
    e->setPalette(p);
    e->setAutoFillBackground(true);
    // The property is what the code reads back; the colour is for the user. ActivarCampos opens
    // the amount field only when it is true, so it has to be set before the fields are enabled.
    e->setProperty("retenido", retenido);
    RetGanPago.LblImporte->setText(QStringLiteral("Importe a Retener :"));
}

// Copies a stored row into the fields of its sub-tab. When there is no such row, for example with
// index -1, it shows an empty record with the imputation date.
void TPnlRetencionesConformacion::MostrarFila(TSubTabRetencion& s, int fila)
{
    TRRetencionPago f;
    const bool hay = TConformacionCobrosPagos::LeerRetencion(s.Tabla, fila, f);
    if (!hay)
        f = TRRetencionPago{};
    s.DtFecha->setDate(hay && !FechaVacia(f.Fecha) ? ToQDate(f.Fecha) : ToQDate(m_conf.FechaImputacion));
    s.EdtNro->setText(f.NroComprobante);
    if (s.EdtBase)
        s.EdtBase->setText(Dos(f.BaseImp));
    if (s.EdtPorc)
        s.EdtPorc->setText(Dos(f.Porc));
    // An amount in ImporteDiv has priority: with ImporteDiv 10 and Importe 1000 the field shows
    // 10, and with ImporteDiv 0 it shows 1000. Guardar compares the text with this same choice, so
    // both must change together.
    s.EdtImporte->setText(Dos(f.ImporteDiv != 0 ? f.ImporteDiv : f.Importe));
    if (&s == &RetIB && hay)
        CmbProvincia->setCurrentIndex(CmbProvincia->findData(int(f.IdProvincia)));
    if (&s == &RetSUSS && hay) {
        // The row does not hold a list position, so the concept is found by regime and text
        // together. With no match the index stays -1 and the combo shows no choice.
        int i = -1;
        for (int k = 0; k < m_conceptosSUSS.size(); ++k)
            if (m_conceptosSUSS[k].RG == f.CodigoRegimen && m_conceptosSUSS[k].Conceptos == f.Concepto)
                i = k;
        CmbConceptoSUSS->setCurrentIndex(i);
    }
    if (EsPagoGanancias(s)) {
        int i = -1;
        for (int k = 0; k < m_conceptosRG830.size(); ++k)
            if (hay && MismoCodigoRegimen(m_conceptosRG830[k].Codigo, f.CodigoRegimen))
                i = k;
        CmbConceptosRG830->setCurrentIndex(i);
        ChkEsInscripto->setChecked(hay && f.EsInscripto);
        // The tick is not part of the row, so each showing starts without it; ClickExencion sets
        // it again after its own refresh.
        ChkExencion->setChecked(false);
        // Reads the concept combo and the registration box, so both have to be set from the row
        // before this call.
        TextosConcepto(false);
        // Comes after TextosConcepto, which puts the net amount of the whole payment in the field.
        // A row with its own base replaces that figure; a zero base leaves it.
        if (hay && f.BaseImp != 0) {
            m_pagoActual = f.BaseImp;
            EdtPagoActual->setText(Dos(f.BaseImp));
        }
        ColorImporte(hay && f.Importe != 0);
        // The list moved: the calculation may run again.
        s.BtnCalcular->setEnabled(hay);
    }
}

// Updates the texts and month totals for the chosen concept. The flag is true when the user
// changed the concept or the registration, and false when a row is merely shown, so that showing a
// row does not wipe its amount.
void TPnlRetencionesConformacion::TextosConcepto(bool reiniciarImporte)
{
    // With no concept chosen the index is -1 and the empty record is used, so the texts are still
    // set and the month totals show zero.
    const int i = CmbConceptosRG830->currentIndex();
    TRConceptoRG830 c;
    if (i >= 0 && i < m_conceptosRG830.size())
        c = m_conceptosRG830[i];
    const TTextosRG830 x = TextosRG830(c, ChkEsInscripto->isChecked(), m_conf.FechaImputacion);
    LblNoSujeto->setText(x.NoSujeto);
    LblTasa->setText(x.Tasa);
    LblPagoActual->setText(x.LabelPagoActual);
    EdtPagoActual->setReadOnly(!x.PagoActualEditable);
    // m_pagoActual keeps the exact figure while the field shows it with two decimals; Calcular
    // uses the exact one as long as the text has not been changed.
    m_pagoActual = m_conf.VTTOT.NetoGravado;
    EdtPagoActual->setText(Dos(m_pagoActual));
    LblBaseMesTitulo->setText(x.LabelBaseMes);
    LblRetenidoMesTitulo->setText(x.LabelRetenidoMes);
    double base = 0;
    double retenido = 0;
    if (!c.Codigo.isEmpty() && Pago())
        m_conf.TotalesMesRG830(c.Codigo, base, retenido);
    LblBaseMes->setText(Dos(base));
    LblRetenidoMes->setText(Dos(retenido));
    RetGanPago.LblMsj->clear();
    // The old amount no longer fits the new choice, so it goes to zero, its field is closed and
    // saving is blocked. Only a successful calculation opens both again, which is why the button
    // is enabled here.
    if (reiniciarImporte && Editando() && m_sub == &RetGanPago) {
        m_conf.CambioConceptoRG830(m_fila, c.Codigo);
        RetGanPago.EdtImporte->setText(Dos(0));
        ColorImporte(false);
        RetGanPago.EdtImporte->setEnabled(false);
        RetGanPago.BtnCalcular->setEnabled(true);
        m_guardarHabilitado = false;
        emit Cambio();
    }
}

void TPnlRetencionesConformacion::ActivarCampos(TSubTabRetencion& s, bool on)
{
    // Tables, labels and group boxes are passed over, as are the calculate button and the
    // exemption box, whose state is managed elsewhere. The test on the parent leaves out inner
    // parts of compound widgets, such as the line edit inside a date field.
    for (QWidget* w : s.Tab->findChildren<QWidget*>()) {
        if (qobject_cast<QTableWidget*>(w) != nullptr || qobject_cast<QGroupBox*>(w) != nullptr ||
            qobject_cast<QLabel*>(w) != nullptr || w == s.BtnCalcular || w == ChkExencion ||
            (w->parent() != s.Tab && qobject_cast<QGroupBox*>(w->parent()) == nullptr))
            continue;
        w->setEnabled(on);
    }
    // These exceptions must follow the loop, which has just enabled the number and the amount with
    // the rest.
    if (EsPagoGanancias(s) && on) {
        // The certificate number and the month totals are not typed; the
        // amount only when withheld.
        s.EdtNro->setEnabled(false);
        PnlTotalesMes->setEnabled(false);
        // The registration box stays closed when CodCondIVA is 7.
        ChkEsInscripto->setEnabled(m_conf.E.CodCondIVA != 7);
        s.EdtImporte->setEnabled(s.EdtImporte->property("retenido").toBool());
    }
}

void TPnlRetencionesConformacion::Editar()
{
    if (Editando())
        return;
    TSubTabRetencion& s = Actual();
    const int fila = s.Grd->currentRow();
    if (fila < 0)
        return;
    // The row is loaded before the fields are opened, because ActivarCampos depends on the
    // retenido property that MostrarFila sets for income tax.
    MostrarFila(s, fila);
    m_sub = &s;
    m_fila = fila;
    // The whole table is copied, not only the row, since calculations and percentage changes write
    // to the stored rows before the user decides between Guardar and Cancelar.
    m_antes = LeerRetenciones(s.Tabla);
    TRRetencionPago f;
    TConformacionCobrosPagos::LeerRetencion(s.Tabla, fila, f);
    // An income-tax row with a zero amount cannot be saved until a calculation succeeds; the other
    // taxes can be saved at once.
    m_guardarHabilitado = !EsPagoGanancias(s) || f.Importe != 0;
    ActivarCampos(s, true);
    if (EsPagoGanancias(s))
        ChkEsInscripto->setFocus();
    else
        s.EdtImporte->setFocus();
    emit Cambio();
}

// Only closes the edit; it neither saves nor restores. It clears m_fila, m_sub and m_antes, so a
// caller that still needs them has to copy them first, as Guardar and Cancelar do.
void TPnlRetencionesConformacion::TerminarEdicion()
{
    if (m_sub)
        ActivarCampos(*m_sub, false);
    m_fila = -1;
    m_sub = nullptr;
    m_antes.clear();
    m_guardarHabilitado = true;
}

void TPnlRetencionesConformacion::Nuevo()
{
    if (Editando())
        return;
    TSubTabRetencion& s = Actual();
    // Taken before m_conf adds the row, so that cancelling can return to the table without it.
    const QList<TRRetencionPago> antes = LeerRetenciones(s.Tabla);
    if (EsPagoGanancias(s) && antes.size() == 1) {
        // One income-tax certificate per payment: that row is edited.
        m_cargando = true;
        // Moves the selection with the flag set, because Editar shows the row itself and the
        // signal would show it twice.
        s.Grd->setCurrentCell(0, 0);
        m_cargando = false;
        Editar();
        return;
    }
    QString mensaje;
    const int fila = m_conf.NuevaRetencion(s.Tabla, &mensaje);
    // The grid needs the new row before it can be selected below; after a refusal this just shows
    // the unchanged table.
    Refrescar();
    if (fila < 0) {
        // Refused (a monotributo supplier, a gross-income row below its
        // minimum): nothing added.
        ActivarCampos(s, false);
        if (!mensaje.isEmpty())
            s.LblMsj->setText(mensaje);
        emit Cambio();
        return;
    }
    m_cargando = true;
    s.Grd->setCurrentCell(fila, 0);
    m_cargando = false;
    Editar();
    // What New computed and saved stays when the edit is cancelled; a row
    // only added goes.
    const bool guardada = Pago() && (s.Tabla == TTablaRetencion::Ganancias || s.Tabla == TTablaRetencion::IIBB);
    // Editar made its copy with the new row already in the table. If there were two rows, that
    // copy has three and cancelling would keep the new one; the earlier copy of two makes Cancelar
    // remove it.
    if (!guardada)
        m_antes = antes;
    if (EsPagoGanancias(s)) {
        // Computed as by its button: the labels and the month.
        Calcular();
        if (!Editando()) // the calculation saved it; edited again
            Editar();
    } else if (Pago() && s.Tabla == TTablaRetencion::IIBB) {
        MostrarFila(s, fila);
    }
    // Placed last because Editar has given the focus to the amount or to the registration box.
    s.DtFecha->setFocus();
    emit Cambio();
}

void TPnlRetencionesConformacion::Guardar()
{
    if (!Editando() || !m_sub)
        return;
    TSubTabRetencion& s = *m_sub;
    TRRetencionPago f;
    // Starts from the stored row and lays the fields over it, so values without a field on the
    // screen are kept. If the row is no longer there, the edit ends with nothing saved.
    if (!TConformacionCobrosPagos::LeerRetencion(s.Tabla, m_fila, f)) {
        TerminarEdicion();
        emit Cambio();
        return;
    }
    f.Fecha = ToTDateTime(s.DtFecha->date());
    if (!EsPagoGanancias(s))
        f.NroComprobante = s.EdtNro->text();
    // The fields show two decimals: a field left as shown keeps the row's
    // own value (a base in another currency has many).
    if (s.EdtBase && s.EdtBase->text() != Dos(f.BaseImp))
        f.BaseImp = LeerMonto(s.EdtBase);
    // A stored 3.333 is shown with two decimals; while the text still equals that form 3.333 is
    // kept, and only a retyped field replaces it.
    if (s.EdtPorc && s.EdtPorc->text() != Dos(f.Porc))
        f.Porc = LeerMonto(s.EdtPorc);
    // 0 keeps the row's amounts.
    const double importe =
        s.EdtImporte->text() != Dos(f.ImporteDiv != 0 ? f.ImporteDiv : f.Importe) ? LeerMonto(s.EdtImporte) : 0.0;
    // Id and name are written together so that they describe the same province; with no choice the
    // row keeps both.
    if (&s == &RetIB && CmbProvincia->currentIndex() >= 0) {
        f.IdProvincia = quint16(CmbProvincia->currentData().toInt());
        f.Provincia = CmbProvincia->currentText();
    }
    if (EsPagoGanancias(s))
        f.EsInscripto = ChkEsInscripto->isChecked();
    // TerminarEdicion sets m_fila to -1, so the index is saved first. Ending the edit before the
    // save also lets Refrescar show the row as it was finally stored.
    const int fila = m_fila;
    TerminarEdicion();
    m_conf.GuardarRetencion(s.Tabla, fila, f, importe);
    Refrescar();
    emit Cambio();
}

void TPnlRetencionesConformacion::Cancelar()
{
    if (!Editando() || !m_sub)
        return;
    const TTablaRetencion t = m_sub->Tabla;
    // A copy is needed because TerminarEdicion empties m_antes.
    const QList<TRRetencionPago> antes = m_antes;
    TerminarEdicion();
    // Nothing is written when the table is still as it was. When rows do go back, the totals have
    // to be computed again, since they were made with the abandoned values.
    if (LeerRetenciones(t) != antes) {
        GuardarRetenciones(t, antes);
        m_conf.CalcularTotales();
    }
    Refrescar();
    emit Cambio();
}

void TPnlRetencionesConformacion::Elimina()
{
    // Deleting a row moves the ones below it, and the m_fila of an open edit would then point at
    // another row.
    if (Editando())
        return;
    TSubTabRetencion& s = Actual();
    const int fila = s.Grd->currentRow();
    if (fila < 0)
        return;
    if (!MsgConfirma(QStringLiteral("Seguro de Eliminar la Retención?")))
        return;
    m_conf.EliminarFila(s.Tabla, fila);
    Refrescar();
    ActivarCampos(s, false);
    emit Cambio();
}

// Tells whether F2 applies now: only on the payment's income tax, with the button shown and
// enabled. isVisibleTo asks about the button within the tab control, so the answer does not depend
// on the window itself being on the screen.
bool TPnlRetencionesConformacion::F2Calcula() const
{
    const TSubTabRetencion& s = Actual();
    return &s == &RetGanPago && s.BtnCalcular->isVisibleTo(PgCtrlRet) && s.BtnCalcular->isEnabled();
}

// Puts a calculation's result into the fields without touching the stored row. A failed one shows
// its message, a zero amount without the colour, and blocks saving; the amount can be typed over
// only after a success and during an edit.
void TPnlRetencionesConformacion::MostrarResultadoRG830(const TResultadoRG830& r)
{
    LblBaseMes->setText(Dos(r.BaseAcumuladaMes));
    LblRetenidoMes->setText(Dos(r.RetenidoMes));
    RetGanPago.LblMsj->setText(r.Ok ? QString() : r.Mensaje);
    ColorImporte(r.Ok);
    RetGanPago.EdtImporte->setText(Dos(r.Ok ? r.Importe : 0.0));
    RetGanPago.EdtImporte->setEnabled(r.Ok && Editando());
    m_guardarHabilitado = r.Ok;
}

void TPnlRetencionesConformacion::Calcular()
{
    // The sub-tab being edited goes first, and without an edit the visible one is used.
    TSubTabRetencion& s = m_sub ? *m_sub : Actual();
    if (!Pago() || !s.BtnCalcular->isVisibleTo(PgCtrlRet))
        return;
    const int fila = FilaActual(s);
    if (fila < 0)
        return;
    // Disabled so that the same calculation is not started twice. Income tax returns without
    // enabling it here: a change of concept or MostrarFila does that, while the other taxes get it
    // back at the end.
    s.BtnCalcular->setEnabled(false);
    QString mensaje;
    if (EsPagoGanancias(s)) {
        // As shown, the payment is the exact figure behind the field.
        const double pago = EdtPagoActual->text() == Dos(m_pagoActual) ? m_pagoActual : LeerMonto(EdtPagoActual);
        const TResultadoRG830 r = m_conf.CalcularRG830(fila, pago);
        MostrarResultadoRG830(r);
        // The row was saved with the result; a row being edited stays so,
        // with Save as the result allows.
        if (Editando())
            m_antes = LeerRetenciones(s.Tabla);
        Refrescar();
        // The grid shown again: the result stays in the fields.
        MostrarResultadoRG830(r);
        emit Cambio();
        return;
    }
    // Works on the stored row given by its index, not on the text of the fields, and returns its
    // message for the label.
    const bool ok = m_conf.CalcularRetencion(s.Tabla, fila, mensaje);
    s.LblMsj->setText(mensaje);
    if (s.Tabla == TTablaRetencion::IIBB && !ok)
        Cancelar(); // the gross-income row is left as it was
    else
        TerminarEdicion(); // saved with the result
    s.BtnCalcular->setEnabled(true);
    Refrescar();
    emit Cambio();
}

void TPnlRetencionesConformacion::CambioConceptoRG830()
{
    if (Actual().Tab != RetGanPago.Tab || !Pago())
        return;
    // The list is bound to the row: choosing edits it.
    if (!Editando() && RetGanPago.Grd->currentRow() >= 0) {
        // Editar loads the stored row and so puts the old concept back in the combo; the user's
        // choice is kept aside and set again. Setting it from code emits no activated, so this
        // method is not entered twice.
        const int i = CmbConceptosRG830->currentIndex();
        Editar();
        CmbConceptosRG830->setCurrentIndex(i);
    }
    TextosConcepto(true);
}

void TPnlRetencionesConformacion::ClickEsInscripto()
{
    if (Actual().Tab != RetGanPago.Tab || RetGanPago.Grd->currentRow() < 0)
        return;
    // Kept for the same reason as the chosen concept: Editar resets the box to the stored value.
    const bool on = ChkEsInscripto->isChecked();
    if (!Editando()) {
        Editar();
        ChkEsInscripto->setChecked(on);
    }
    // m_conf learns the new condition first; TextosConcepto then shows the matching texts and
    // clears the amount computed under the old one.
    m_conf.CambioInscripto(m_fila, on);
    TextosConcepto(true);
}

void TPnlRetencionesConformacion::ClickExencion()
{
    const int fila = FilaActual(RetGanPago);
    if (RetGanPago.Grd->rowCount() == 0 || fila < 0) {
        // The click has already ticked the box, so it is undone when there is no row to apply it
        // to.
        ChkExencion->setChecked(false);
        return;
    }
    const bool borrada = m_conf.PresentaCertificadoExencion(fila);
    ChkExencion->setChecked(borrada);
    if (!borrada)
        return;
    // Cancelar would not do here: it would find the table different from m_antes and write the
    // removed row back.
    if (Editando())
        TerminarEdicion();
    Refrescar();
    // Refrescar shows the current row again and unticks the box on the way, so the tick is
    // restored afterwards.
    ChkExencion->setChecked(true);
    ActivarCampos(RetGanPago, false);
    emit Cambio();
}

void TPnlRetencionesConformacion::CambioConceptoSUSS()
{
    if (Actual().Tab != RetSUSS.Tab || !Pago())
        return;
    const int i = CmbConceptoSUSS->currentIndex();
    // Works with or without an open edit, since the choice is applied directly to the stored row.
    const int fila = FilaActual(RetSUSS);
    if (i < 0 || i >= m_conceptosSUSS.size() || fila < 0)
        return;
    QString mensaje;
    const bool ok = m_conf.ElegirConceptoSUSS(fila, m_conceptosSUSS[i], mensaje);
    RetSUSS.LblMsj->setText(mensaje);
    if (Editando())
        TerminarEdicion(); // saved with the result
    Refrescar();
    // Refrescar has placed the combo by the stored row, which need not match the choice when it
    // was refused; the user keeps seeing the concept he picked.
    CmbConceptoSUSS->setCurrentIndex(i);
    emit Cambio();
    if (!ok && !mensaje.isEmpty())
        MsjInfo(mensaje);
}

// Applies a new percentage as soon as its field is left. Where no branch below covers the tax,
// such as VAT, the text simply waits in the field until Guardar reads it.
void TPnlRetencionesConformacion::SalirPorc(TSubTabRetencion& s)
{
    // editingFinished also comes when a field merely loses the focus, so a call that does not
    // belong to the sub-tab being edited is ignored.
    if (!Editando() || m_sub != &s)
        return;
    QString mensaje;
    if (&s == &RetOtra) {
        m_conf.CambioPorcRetencion(TTablaRetencion::Otra, m_fila, LeerMonto(s.EdtPorc), mensaje);
    } else if (Pago() && (&s == &RetIB || &s == &RetSUSS)) {
        const bool ok = m_conf.CambioPorcRetencion(s.Tabla, m_fila, LeerMonto(s.EdtPorc), mensaje);
        s.LblMsj->setText(mensaje);
        // Cancelar ends the edit and sets m_fila to -1, so the method has to return before the row
        // is read again below.
        if (&s == &RetIB && !ok) {
            // Not withheld: the row as it was.
            Cancelar();
            return;
        }
    } else {
        return;
    }
    // The amount was computed on the stored row, so it is read back to show the new amount and
    // base while the edit stays open.
    TRRetencionPago f;
    if (TConformacionCobrosPagos::LeerRetencion(s.Tabla, m_fila, f)) {
        s.EdtImporte->setText(Dos(f.ImporteDiv != 0 ? f.ImporteDiv : f.Importe));
        if (s.EdtBase)
            s.EdtBase->setText(Dos(f.BaseImp));
    }
    emit Cambio();
}

void TPnlRetencionesConformacion::SalirImporte(TSubTabRetencion& s)
{
    // A typed amount is applied and the row saved, when it may be.
    if (!Editando() || m_sub != &s || LeerMonto(s.EdtImporte) == 0 || !GuardarHabilitado())
        return;
    // Leaving the field with Enter or by moving the focus thus saves and ends the edit, even when
    // the amount was not changed; Guardar then passes 0 and the row keeps its amounts.
    Guardar();
}

void TPnlRetencionesConformacion::SalirProvincia()
{
    if (!Editando() || m_sub != &RetIB || CmbProvincia->currentIndex() < 0)
        return;
    // m_conf is told at once and not at the save. The value is the id that Preparar stored with
    // the item, and Guardar later writes id and name into the row.
    m_conf.CambioProvinciaIIBB(m_fila, quint16(CmbProvincia->currentData().toInt()));
}

} // namespace trv
