/*
 * Builds the SIFERE WEB dialog in code and connects its controls to a TSifere held by value. The
 * options always go in through Opciones(), read from the controls at the moment of use, and the
 * outcome comes back through MostrarFilas, which alone sets the buttons, the total and the grid's
 * reload. The grid reads the query inside Sifere, so nothing is copied between them. Any change of
 * operation, month or year drops the rows already listed, so a file or spreadsheet is made with
 * the options that produced the rows on screen.
 */
#include "taxexports/ui/FrmSifereWebIBBRetPerc_Sufridas.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

TFrmSifereWebIBBRetPerc_Sufridas* FrmSifereWebIBBRetPerc_Sufridas = nullptr;

TFrmSifereWebIBBRetPerc_Sufridas::TFrmSifereWebIBBRetPerc_Sufridas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSifereWebIBBRetPerc_Sufridas"));
    setWindowTitle(QStringLiteral("Retenciones Sufridas IBB"));

    CboBxTOper = new QComboBox(this);
    CboBxTOper->setObjectName(QStringLiteral("CboBxTOper"));
    CboBxTOper->addItems({QStringLiteral("Retenciones"), QStringLiteral("Percepciones")});
    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);

    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    JvXPBtnExportar = new QPushButton(QStringLiteral("&Generar Archivo de Exportacion"), this);
    JvXPBtnExportar->setObjectName(QStringLiteral("JvXPBtnExportar"));
    cxBtnExcel = new QPushButton(QStringLiteral("Exportar a Excel"), this);
    cxBtnExcel->setObjectName(QStringLiteral("cxBtnExcel"));
    JvXPBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    JvXPBtnSalir->setObjectName(QStringLiteral("JvXPBtnSalir"));
    // Buttons in a QDialog are auto-default, so Enter in the editable year box would press one of
    // them; with this off it presses none.
    for (QPushButton* b : {cxBtnQ, JvXPBtnExportar, cxBtnExcel, JvXPBtnSalir})
        b->setAutoDefault(false);
    // Both exports need listed rows, so they start disabled until MostrarFilas finds some.
    JvXPBtnExportar->setEnabled(false);
    cxBtnExcel->setEnabled(false);

    cxCurrEdtTotal = new QLineEdit(this);
    cxCurrEdtTotal->setObjectName(QStringLiteral("cxCurrEdtTotal"));
    cxCurrEdtTotal->setReadOnly(true);
    cxCurrEdtTotal->setAlignment(Qt::AlignRight);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    // The grid keeps a pointer to the query inside Sifere; MostrarFilas must call Recargar after
    // each change of its rows.
    cxGrid->SetQuery(&Sifere.MyQRets);
    QList<ColumnaGrilla> columnas = {
        ColumnaGrilla(QStringLiteral("Fecha")),
        ColumnaGrilla(QStringLiteral("CodEmp"), QStringLiteral("Cod.Emp.")),
        ColumnaGrilla(QStringLiteral("NomEmp"), QStringLiteral("Empresa")),
        ColumnaGrilla(QStringLiteral("Concepto")),
        ColumnaGrilla(QStringLiteral("Porc")),
        ColumnaGrilla(QStringLiteral("Importe")),
    };
    // Works on the last column, so Importe must stay at the end of the list or the footer would
    // add up another field.
    columnas.last().sumaPie = true;
    columnas.last().formatoPie = PatronImporte();
    cxGrid->SetColumnas(columnas);
    cxGrid->SetTextoVacio(QStringLiteral("Sin Asientos Disponibles"));

    auto* todo = new QVBoxLayout(this);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(new QLabel(QStringLiteral("Tipo de Operación :"), this));
    opciones->addWidget(CboBxTOper);
    opciones->addWidget(CmbxMes);
    opciones->addWidget(CmbxAno);
    opciones->addWidget(cxBtnQ);
    opciones->addStretch();
    todo->addLayout(opciones);
    todo->addWidget(cxGrid, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total :"), this));
    total->addWidget(cxCurrEdtTotal);
    todo->addLayout(total);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(JvXPBtnExportar);
    botones->addWidget(cxBtnExcel);
    botones->addWidget(JvXPBtnSalir);
    todo->addLayout(botones);
    resize(860, 520);

    // Opens on the previous month. It runs before the connections below, so filling the boxes does
    // not set off OpcionesCambiadas.
    PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));

    for (QComboBox* c : {CboBxTOper, CmbxMes, CmbxAno})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { OpcionesCambiadas(); });
    // A typed year changes the text without choosing an item, so the index signal alone would miss
    // it. Picking a year from the list can fire both signals, which merely repeats the clearing.
    connect(CmbxAno, &QComboBox::editTextChanged, this, [this] { OpcionesCambiadas(); });
    connect(cxBtnQ, &QPushButton::clicked, this, [this] { cxBtnQClick(); });
    connect(JvXPBtnExportar, &QPushButton::clicked, this, [this] { JvXPBtnExportarClick(); });
    connect(cxBtnExcel, &QPushButton::clicked, this, [this] { cxBtnExcelClick(); });
    connect(JvXPBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmSifereWebIBBRetPerc_Sufridas::PrepararPeriodo(TDateTime fecha)
{
    PrepararCajasPeriodo(CmbxMes, CmbxAno, fecha);
}

TOpcionesSifere TFrmSifereWebIBBRetPerc_Sufridas::Opciones() const
{
    TOpcionesSifere o;
    // Index 1 is the second item added in the constructor, "Percepciones"; any other index, even
    // -1 for no choice, gives Retenciones. Reordering the items would swap the two operations.
    o.Operacion = CboBxTOper->currentIndex() == 1 ? TOperacionSifere::Percepciones : TOperacionSifere::Retenciones;
    o.IndiceMes = CmbxMes->currentIndex();
    // The year goes on as typed, with no check here; the logic receives the text and not a number.
    o.TextoAnio = CmbxAno->currentText();
    return o;
}

void TFrmSifereWebIBBRetPerc_Sufridas::MostrarFilas()
{
    cxGrid->Recargar();
    // Also runs after the rows are cleared: without rows both exports go off and the total becomes
    // blank, not a zero amount.
    JvXPBtnExportar->setEnabled(Sifere.HayFilas());
    cxBtnExcel->setEnabled(Sifere.HayFilas());
    cxCurrEdtTotal->setText(Sifere.HayFilas() ? TotalStr(Sifere.Total) : QString());
}

void TFrmSifereWebIBBRetPerc_Sufridas::OpcionesCambiadas()
{
    // Before the first query there is nothing to drop, so changes made while choosing the options
    // cost nothing.
    if (!Sifere.MyQRets.active())
        return;
    Sifere.Limpiar();
    MostrarFilas();
}

void TFrmSifereWebIBBRetPerc_Sufridas::cxBtnQClick()
{
    RunGuarded([this] {
        // MostrarFilas is handed over together with the query so that the controls are brought
        // into line with its outcome before the messages are shown.
        const TResultadoPantalla r =
            PasoYRefresco([&] { return Sifere.Consultar(Opciones()); }, [this] { MostrarFilas(); });
        MostrarResultadoArchivos(this, r);
    });
}

void TFrmSifereWebIBBRetPerc_Sufridas::JvXPBtnExportarClick()
{
    RunGuarded([this] { MostrarResultadoArchivos(this, Sifere.GenerarArchivo(Opciones(), PreguntasAlUsuario())); });
}

void TFrmSifereWebIBBRetPerc_Sufridas::cxBtnExcelClick()
{
    RunGuarded([this] {
        // The name takes the month's item and the year text with nothing between them. value()
        // yields an empty name for an index outside the list, where at() would not tolerate it.
        const TOpcionesSifere o = Opciones();
        cxGridToExcel(cxGrid, false, QStringLiteral("Sifere - ") + ItemsMeses().value(o.IndiceMes) + o.TextoAnio);
    });
}

void PrendeFrmSifereWebIBBRetPerc_Sufridas()
{
    // The voucher-type sets are prepared in the setup step, ahead of any query by the user. The
    // screen itself needs no setup here because its constructor already sets the period.
    PrendeModal(
        &FrmSifereWebIBBRetPerc_Sufridas, [](TFrmSifereWebIBBRetPerc_Sufridas&) { DefinirComprobantesAUtilizar(0); },
        SinResultado);
}

} // namespace trv
