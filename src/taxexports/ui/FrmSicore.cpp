/*
 * Lets the user choose regime, operation, method and period, query the matching operations and
 * write them to a Sicore file. The query button fills Sicore.MyQSicore, which the grid displays,
 * and the file button is enabled only while there are rows. The screen's central rule is that the
 * rows on display match the selected options: a change in the selection while a query is open
 * clears them through OpcionesCambiadas. This lets the file handler read the options again at
 * click time and still agree with what was queried.
 */
#include "taxexports/ui/FrmSicore.h"

#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace trv {

TfrmSicore* FrmSicore = nullptr;

namespace {

// These captions are both the items of the boxes and the values Opciones and the change handlers
// compare against. Using the constants in both places keeps a reworded caption from breaking the
// comparisons.
const QString kRegGanancias = QStringLiteral("Ganancias");
const QString kRegIVA = QStringLiteral("IVA");
const QString kOpPercepciones = QStringLiteral("Percepciones");
const QString kOpRetenciones = QStringLiteral("Retenciones");
const QString kMetSufridas = QStringLiteral("Sufridas");
const QString kMetPracticadas = QStringLiteral("Practicadas");
const QString kPerQuincenal = QStringLiteral("Quincenal");
const QString kPerMensual = QStringLiteral("Mensual");

// The box is not editable, so setCurrentText selects the item with that exact text and changes
// nothing when there is none. With {Ganancias, IVA} and "IVA" it ends on index 1. Month and year
// start with an empty list and are filled afterwards by PrepararPeriodo.
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, const QString& actual)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setCurrentText(actual);
    return c;
}

} // namespace

TfrmSicore::TfrmSicore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSicore"));
    setWindowTitle(QStringLiteral("Modulo de exportacion a Sicore"));

    CboBxRegimen = Combo(this, "CboBxRegimen", {kRegGanancias, kRegIVA}, kRegIVA);
    CboBxTipoOper = Combo(this, "CboBxTipoOper", {kOpPercepciones, kOpRetenciones}, kOpPercepciones);
    CboBxTipoOper->setEnabled(false);
    CboBxMetodo = Combo(this, "CboBxMetodo", {kMetSufridas, kMetPracticadas}, kMetPracticadas);
    CboBxPeriodo = Combo(this, "CboBxPeriodo", {kPerQuincenal, kPerMensual}, kPerMensual);

    CmbxMes = Combo(this, "CmbxMes", {}, QString());
    CmbxAno = Combo(this, "CmbxAno", {}, QString());
    // Runs before any signal is connected, so filling the boxes cannot reach handlers that use the
    // grid and buttons, which are still null at this point.
    PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));

    cxRdBtn1er = new QRadioButton(QStringLiteral("1er. Quincena"), this);
    cxRdBtn1er->setObjectName(QStringLiteral("cxRdBtn1er"));
    cxRdBtn2da = new QRadioButton(QStringLiteral("2da. Quincena"), this);
    cxRdBtn2da->setObjectName(QStringLiteral("cxRdBtn2da"));
    // The group is exclusive by default: checking one fortnight unchecks the other, and a click
    // cannot leave both unchecked again. At the start neither is checked.
    m_quincenas = new QButtonGroup(this);
    m_quincenas->addButton(cxRdBtn1er);
    m_quincenas->addButton(cxRdBtn2da);
    cxRdBtn1er->setEnabled(false);
    cxRdBtn2da->setEnabled(false);

    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    cxBtnTXT = new QPushButton(QStringLiteral("&Generar Archivo para Sicore"), this);
    cxBtnTXT->setObjectName(QStringLiteral("cxBtnTXT"));
    // There is nothing to write before the first query; MostrarFilas is what enables this button
    // later.
    cxBtnTXT->setEnabled(false);
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    for (QPushButton* b : {cxBtnQ, cxBtnTXT, cxBtnSalir})
        b->setAutoDefault(false);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Sicore.MyQSicore);
    // The voucher whole, amounts in the display format of their decimals.
    const QString importe = GetCDDefStr();
    QList<ColumnaGrilla> columnas = {
        ColumnaGrilla(QStringLiteral("Fecha"), QStringLiteral("Fecha")),
        ColumnaGrilla(QStringLiteral("Comprobante"), QStringLiteral("Comprobante")),
        ColumnaGrilla(QStringLiteral("CodigoRegimen"), QStringLiteral("Régimen")),
        ColumnaGrilla(QStringLiteral("Concepto"), QStringLiteral("Concepto")),
        ColumnaGrilla(QStringLiteral("Porc"), QStringLiteral("Alícuota %"), QStringLiteral("0.00")),
        ColumnaGrilla(QStringLiteral("BaseImp"), QStringLiteral("Base Imponible"), importe),
        ColumnaGrilla(QStringLiteral("Importe"), QStringLiteral("Importe"), importe),
        // Base and amount are in pesos, as the file holds them; a voucher in
        // another currency shows its own amount apart.
        ColumnaGrilla(QStringLiteral("Divisa"), QStringLiteral("Moneda Comp.")),
        ColumnaGrilla(QStringLiteral("ImporteDivisa"), QStringLiteral("Importe en Moneda Comp."), importe),
    };
    // Pairs a column index with its width, so reordering the list above means renumbering here as
    // well. Only the first element spells out std::pair; it fixes the element type that the
    // remaining braces convert to. The widths add up to 1070, more than the 820 given to the
    // dialog.
    for (const auto& [i, ancho] :
         {std::pair{0, 80}, {1, 170}, {2, 70}, {3, 200}, {4, 80}, {5, 120}, {6, 110}, {7, 90}, {8, 150}})
        columnas[i].ancho = ancho;
    // The withheld or perceived amount in pesos, summed under the rows.
    columnas[6].sumaPie = true;
    columnas[6].formatoPie = importe;
    cxGrid->SetColumnasLista(columnas, QStringLiteral("Concepto"));
    cxGrid->SetTextoVacio(QStringLiteral("Sin Operaciones"));

    // Layout.
    auto* opciones = new QGridLayout;
    auto etiqueta = [this](const QString& t) { return new QLabel(t, this); };
    opciones->addWidget(etiqueta(QStringLiteral("Régimen")), 0, 0);
    opciones->addWidget(CboBxRegimen, 0, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Operación")), 0, 2);
    opciones->addWidget(CboBxTipoOper, 0, 3);
    opciones->addWidget(etiqueta(QStringLiteral("Método")), 0, 4);
    opciones->addWidget(CboBxMetodo, 0, 5);
    opciones->addWidget(etiqueta(QStringLiteral("Período")), 1, 0);
    opciones->addWidget(CboBxPeriodo, 1, 1);
    opciones->addWidget(etiqueta(QStringLiteral("Mes")), 1, 2);
    opciones->addWidget(CmbxMes, 1, 3);
    opciones->addWidget(etiqueta(QStringLiteral("Año")), 1, 4);
    opciones->addWidget(CmbxAno, 1, 5);
    auto* quincenas = new QHBoxLayout;
    quincenas->addWidget(cxRdBtn1er);
    quincenas->addWidget(cxRdBtn2da);
    quincenas->addStretch();
    quincenas->addWidget(cxBtnQ);
    opciones->addLayout(quincenas, 2, 0, 1, 6);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxBtnTXT);
    botones->addWidget(cxBtnSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(opciones);
    todo->addWidget(cxGrid, 1);
    todo->addLayout(botones);
    resize(820, 520);

    // The rules run on changes only, so at start the operation box shows
    // "Percepciones" disabled under "IVA".
    connect(CboBxRegimen, &QComboBox::currentIndexChanged, this, [this] { CboBxRegimenChange(); });
    connect(CboBxPeriodo, &QComboBox::currentIndexChanged, this, [this] { CboBxPeriodoChange(); });
    // Rows queried with other options must never reach the file: any change
    // of regime, operation, method, period, fortnight, month or year clears
    // them and disables the file button until the next query.
    for (QComboBox* c : {CboBxRegimen, CboBxTipoOper, CboBxMetodo, CboBxPeriodo, CmbxMes, CmbxAno})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { OpcionesCambiadas(); });
    // Typing a year need not change the box's index, yet Opciones reads its text. Without this
    // connection, rows queried for one year could remain on screen under another typed one.
    connect(CmbxAno, &QComboBox::editTextChanged, this, [this] { OpcionesCambiadas(); });
    // Moving from one fortnight to the other toggles both buttons, so the handler is called twice
    // for a single click.
    for (QRadioButton* b : {cxRdBtn1er, cxRdBtn2da})
        connect(b, &QRadioButton::toggled, this, [this] { OpcionesCambiadas(); });
    connect(cxBtnQ, &QPushButton::clicked, this, [this] { cxBtnQClick(); });
    connect(cxBtnTXT, &QPushButton::clicked, this, [this] { cxBtnTXTClick(); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Clears the global pointer when the screen is destroyed by whatever route, so it cannot dangle.
// The comparison leaves the pointer alone if it refers to a different instance.
TfrmSicore::~TfrmSicore()
{
    if (FrmSicore == this)
        FrmSicore = nullptr;
}

// Used by the constructor before the signals are connected and by PrendeFrmSicore after. In the
// second case the boxes may report changes, which OpcionesCambiadas ignores because no query is
// open yet.
void TfrmSicore::PrepararPeriodo(TDateTime fecha) { PrepararCajasPeriodo(CmbxMes, CmbxAno, fecha); }

// Each two-way box is tested against one caption and the other value is the fallback, so a third
// item would silently be taken as the fallback. The fortnight flags are copied even for a monthly
// period: choosing the first fortnight and then going back to "Mensual" gives Mensual and
// PrimeraQuincena both true.
TOpcionesSicore TfrmSicore::Opciones() const
{
    TOpcionesSicore o;
    o.Regimen = CboBxRegimen->currentText() == kRegGanancias ? TRegimenSicore::Ganancias : TRegimenSicore::IVA;
    o.Operacion = CboBxTipoOper->currentText() == kOpPercepciones ? TOperacionSicore::Percepciones
                                                                  : TOperacionSicore::Retenciones;
    o.Metodo = CboBxMetodo->currentText() == kMetPracticadas ? TMetodoSicore::Practicadas : TMetodoSicore::Sufridas;
    o.Mensual = CboBxPeriodo->currentText() == kPerMensual;
    o.PrimeraQuincena = cxRdBtn1er->isChecked();
    o.SegundaQuincena = cxRdBtn2da->isChecked();
    o.IndiceMes = CmbxMes->currentIndex();
    o.TextoAnio = CmbxAno->currentText();
    return o;
}

// Only IVA offers a choice of operation; under "Ganancias" the box is locked on "Retenciones".
// That forced change emits the box's own signal and so also reaches OpcionesCambiadas. Going back
// to "IVA" unlocks the box but leaves "Retenciones" selected.
void TfrmSicore::CboBxRegimenChange()
{
    const bool iva = CboBxRegimen->currentText() == kRegIVA;
    CboBxTipoOper->setEnabled(iva);
    if (!iva)
        CboBxTipoOper->setCurrentText(kOpRetenciones);
}

// Disabling the fortnight buttons does not uncheck them, so an earlier choice is still there when
// "Quincenal" is selected again.
void TfrmSicore::CboBxPeriodoChange()
{
    const bool quincenal = CboBxPeriodo->currentText() == kPerQuincenal;
    cxRdBtn1er->setEnabled(quincenal);
    cxRdBtn2da->setEnabled(quincenal);
}

// Both the query and the clearing end here, which keeps the grid and the file button in step with
// the same set of rows.
void TfrmSicore::MostrarFilas()
{
    cxGrid->Recargar();
    cxBtnTXT->setEnabled(Sicore.HayFilas());
}

// Leaves at once when no query is open, which covers the changes made while the screen is being
// set up. Otherwise the rows are cleared before the refresh, because MostrarFilas takes the
// button's state from what Sicore holds.
void TfrmSicore::OpcionesCambiadas()
{
    if (!Sicore.MyQSicore.active())
        return;
    Sicore.Limpiar();
    MostrarFilas();
}

// The options are read once into a constant, so the year check and the query see the same values.
void TfrmSicore::cxBtnQClick()
{
    RunGuarded([this] {
        const TOpcionesSicore opciones = Opciones();
        // A year that is not a number is told at once, before any work.
        AnioDeTexto(opciones.TextoAnio);
        // Declared outside the block so that the work object is destroyed before the outcome is
        // shown, while the result survives it.
        TResultadoPantalla r;
        {
            TrabajoLargo trabajo(QStringLiteral("Consultando las operaciones del período..."));
            r = PasoYRefresco([&] { return Sicore.Consultar(opciones); }, [this] { MostrarFilas(); });
        }
        MostrarResultadoArchivos(this, r);
    });
}

// Reads the options again and does not keep those of the query. That is sound because the button
// is enabled only for rows that no later option change has cleared.
void TfrmSicore::cxBtnTXTClick()
{
    RunGuarded([this] {
        TResultadoSicore r;
        {
            TrabajoLargo trabajo(QStringLiteral("Generando el archivo para Sicore..."));
            r = Sicore.GenerarArchivo(Opciones(), trabajo.Preguntas());
        }
        MostrarResultadoArchivos(this, r);
    });
}

void PrendeFrmSicore()
{
    // The setup function runs on the new screen before it is used and needs no captures, since
    // everything it touches is the form or a free function.
    PrendeModal(
        &FrmSicore,
        [](TfrmSicore& frm) {
            DefinirComprobantesAUtilizar(0);
            frm.PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));
        },
        SinResultado);
}

} // namespace trv
