/*
 * One dialog class serves four gross-income lists: perceptions in purchases and sales,
 * withholdings in collections and payments. The TListaIBB value given to the constructor selects
 * the list, and Lista supplies the form's name, caption, spreadsheet title and query. The user
 * picks month, year and fortnights; Consultar passes them to Lista, and MostrarFilas then reloads
 * the grid and enables printing and Excel only if there are rows. The opening functions at the end
 * differ in the pointer they fill and in whether they define the voucher types first.
 */
#include "taxexports/ui/FrmSiapIBB.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/reports/Planillas.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "core/ui/Ventanas.h"
#include "taxexports/ExportPeriodo.h"
#include "taxexports/ui/ExportControles.h"
#include "vouchers/Comprobantes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trv {

// One pointer per list, each of its own class. PrendeLista deduces the form to create from the
// pointer's type, so a new list needs its own class and its own pointer here.
TfrmSiapIBPerEnCompras* frmSiapIBPerEnCompras = nullptr;
TfrmSiapIBPerEnVentas* frmSiapIBPerEnVentas = nullptr;
TfrmSiapIBRetEnCobros* frmSiapIBRetEnCobros = nullptr;
TfrmSiapIBRetEnPagos* frmSiapIBRetEnPagos = nullptr;

// A replaceable hook shared by all four lists, showing the report preview by default. It may be
// set to an empty function: cxBtnImprimirClick tests it before the call and then simply shows no
// preview.
std::function<void(ReporteQr&, QWidget*)> TfrmSiapIBB::Previsualizar = [](ReporteQr& qr, QWidget* parent) {
    PrevisualizarQR(qr, parent);
};

TfrmSiapIBB::TfrmSiapIBB(TListaIBB lista, QWidget* parent) : QDialog(parent), Lista(lista)
{
    setObjectName(Lista.Datos().NombreForm);
    setWindowTitle(Lista.Datos().Caption);

    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    // Must follow the creation of both combos, which PrepararPeriodo passes on to be filled.
    PrepararPeriodo(FechaReferencia(ReferenciaPeriodo::MesAnterior));

    cxChkBx1erQuincena = new QCheckBox(QStringLiteral("1er. Quincena"), this);
    cxChkBx1erQuincena->setObjectName(QStringLiteral("cxChkBx1erQuincena"));
    // Both fortnights start ticked, so the first query covers the two halves of the month unless
    // the user clears one.
    cxChkBx1erQuincena->setChecked(true);
    cxChkBx2daQuincena = new QCheckBox(QStringLiteral("2da. Quincena"), this);
    cxChkBx2daQuincena->setObjectName(QStringLiteral("cxChkBx2daQuincena"));
    cxChkBx2daQuincena->setChecked(true);

    cxBtnQ = new QPushButton(QStringLiteral("Consultar"), this);
    cxBtnQ->setObjectName(QStringLiteral("cxBtnQ"));
    cxBtnExcel = new QPushButton(QStringLiteral("Exportar a Excel"), this);
    cxBtnExcel->setObjectName(QStringLiteral("cxBtnExcel"));
    cxBtnImprimir = new QPushButton(QStringLiteral("&Imprimir [F7]"), this);
    cxBtnImprimir->setObjectName(QStringLiteral("cxBtnImprimir"));
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    for (QPushButton* b : {cxBtnQ, cxBtnExcel, cxBtnImprimir, cxBtnSalir})
        b->setAutoDefault(false);
    // There are no rows before the first query. MostrarFilas is what enables these two later, and
    // it disables them again when a query returns nothing.
    cxBtnExcel->setEnabled(false);
    cxBtnImprimir->setEnabled(false);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetQuery(&Lista.MyQ);
    // Changes only two captions: the purchases list says "Empresa" and "CUIT", the other three
    // "Nombre" and "Cuit". The fields are the same for all four.
    const bool compras = lista == TListaIBB::PerEnCompras;
    QList<ColumnaGrilla> columnas = {
        ColumnaGrilla(QStringLiteral("Fecha")),
        ColumnaGrilla(QStringLiteral("Comprobante")),
        ColumnaGrilla(QStringLiteral("CodigoEmpresa"), QStringLiteral("Codigo")),
        ColumnaGrilla(QStringLiteral("NombreEmpresa"), compras ? QStringLiteral("Empresa") : QStringLiteral("Nombre")),
        ColumnaGrilla(QStringLiteral("NroCuit"), compras ? QStringLiteral("CUIT") : QStringLiteral("Cuit")),
        ColumnaGrilla(QStringLiteral("CodProvAfip"), QStringLiteral("CodProv")),
        ColumnaGrilla(QStringLiteral("Importe")),
    };
    // Refers to "Importe", which must stay the last column for the footer to add up the amounts.
    columnas.last().sumaPie = true;
    columnas.last().formatoPie = PatronImporte();
    cxGrid->SetColumnasLista(columnas, QStringLiteral("NombreEmpresa"));
    cxGrid->SetTextoVacio(QStringLiteral("Sin Datos"));

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Mes"), this));
    periodo->addWidget(CmbxMes);
    periodo->addWidget(new QLabel(QStringLiteral("Año"), this));
    periodo->addWidget(CmbxAno);
    periodo->addWidget(cxChkBx1erQuincena);
    periodo->addWidget(cxChkBx2daQuincena);
    periodo->addStretch();
    periodo->addWidget(cxBtnQ);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxBtnExcel);
    botones->addWidget(cxBtnImprimir);
    botones->addWidget(cxBtnSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(periodo);
    todo->addWidget(cxGrid, 1);
    todo->addLayout(botones);
    resize(860, 520);

    connect(cxBtnQ, &QPushButton::clicked, this, [this] { cxBtnQClick(); });
    connect(cxBtnImprimir, &QPushButton::clicked, this, [this] { cxBtnImprimirClick(); });
    connect(cxBtnExcel, &QPushButton::clicked, this, [this] { cxBtnExcelClick(); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmSiapIBB::PrepararPeriodo(TDateTime fecha) { PrepararCajasPeriodo(CmbxMes, CmbxAno, fecha); }

// Copies the controls as they stand, without checking them. The month is the combo's position,
// counted from 0, so the first entry gives 0 and no selection gives -1. The year goes as text
// because its combo is editable and the user may type anything.
TOpcionesListaIBB TfrmSiapIBB::Opciones() const
{
    TOpcionesListaIBB o;
    o.IndiceMes = CmbxMes->currentIndex();
    o.TextoAnio = CmbxAno->currentText();
    o.PrimeraQuincena = cxChkBx1erQuincena->isChecked();
    o.SegundaQuincena = cxChkBx2daQuincena->isChecked();
    return o;
}

// Used as the refresh after both Consultar and Imprimir, so the grid and the two buttons always
// follow the rows Lista holds at that moment.
void TfrmSiapIBB::MostrarFilas()
{
    cxGrid->Recargar();
    cxBtnImprimir->setEnabled(Lista.HayFilas());
    cxBtnExcel->setEnabled(Lista.HayFilas());
}

void TfrmSiapIBB::cxBtnQClick()
{
    RunGuarded([this] {
        // The options are read inside the step, at the click. The rows are refreshed before the
        // result is reported, so the user sees the new list behind any message.
        const TResultadoPantalla r =
            PasoYRefresco([&] { return Lista.Consultar(Opciones()); }, [this] { MostrarFilas(); });
        MostrarResultadoArchivos(this, r);
    });
}

void TfrmSiapIBB::cxBtnImprimirClick()
{
    RunGuarded([this] {
        const TResultadoPantalla r = PasoYRefresco(
            [&] {
                // Lista builds the report and hands it to this callback, which keeps the logic
                // free of windows; this form only supplies the preview and its parent.
                return Lista.Imprimir([this](ReporteQr& qr) {
                    if (Previsualizar)
                        Previsualizar(qr, this);
                });
            },
            [this] { MostrarFilas(); });
        MostrarResultadoArchivos(this, r);
    });
}

void TfrmSiapIBB::cxBtnExcelClick()
{
    // Exports from the grid and not from the query, under the title of the current list.
    RunGuarded([this] { cxGridToExcel(cxGrid, false, Lista.Datos().TituloPlanilla); });
}

void TfrmSiapIBB::keyPressEvent(QKeyEvent* event)
{
    // F7 goes through click(), so it takes the same path as the button. While the button is
    // disabled the key falls through to QDialog and nothing is printed.
    if (event->key() == Qt::Key_F7 && cxBtnImprimir->isEnabled()) {
        cxBtnImprimir->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {

// Common opener of the four lists. The voucher types are defined in the preparation step, before
// the user can press Consultar; no query is run here, so the screen opens empty.
template <typename TFrm>
void PrendeLista(TFrm** global, bool definirTipos)
{
    PrendeModal(
        global,
        [definirTipos](TFrm&) {
            if (definirTipos)
                DefinirComprobantesAUtilizar(0);
        },
        SinResultado);
}

} // namespace

void PrendeFrmSiapIBPerEnCompras() { PrendeLista(&frmSiapIBPerEnCompras, true); }
void PrendeFrmSiapIBPerEnVentas() { PrendeLista(&frmSiapIBPerEnVentas, true); }
void PrendeFrmSiapIBRetEnCobros() { PrendeLista(&frmSiapIBRetEnCobros, true); }
// The only list opened without defining the voucher types; it works with whatever definition is
// already in force.
void PrendeFrmSiapIBRetEnPagos() { PrendeLista(&frmSiapIBRetEnPagos, false); }

} // namespace trv
