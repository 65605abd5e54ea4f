/*
 * Runs the dialog that takes a deposit, previews its stock in a grid, turns that preview into an
 * inventory and prints it. The order is enforced through the buttons: generating is enabled by a
 * preview that yielded rows, and printing by a successful generation. The deposit id feeds the
 * preview, while the id returned by the generation feeds the report. Picking a deposit goes
 * through a replaceable function, so the form does not depend directly on the deposits window.
 */
#include "articles/ui/FrmInventariosABM.h"

#include "articles/Articulos.h"
#include "articles/Inventarios.h"
#include "articles/ui/FrmDepositosABM.h"
#include "core/data/DataModule.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/reports/ReportePaginas.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"
#include "vouchers/ComandosInspector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

namespace {

// The deposits window as a picker.
bool ElegirDepositoEnVentana(const QString& titulo, qint32& IdDep)
{
    // Only a modal result of 1 counts as a pick; with any other result the caller ignores the id.
    return PrendeFrmDepositosABM(titulo, false, IdDep) == 1;
}

TElegirDepositoInventario& ElegirDepositoInventario()
{
    // The static is built on first use and returned by reference, so an assignment through the
    // setter changes what later calls of the form use.
    static TElegirDepositoInventario f = &ElegirDepositoEnVentana;
    return f;
}

const QString kTituloElegirDeposito = QStringLiteral("Seleccione el deposito");

} // namespace

void SetElegirDepositoInventario(TElegirDepositoInventario f)
{
    // An empty function restores the deposits window, so the form can call the picker without
    // testing it.
    ElegirDepositoInventario() = f ? std::move(f) : TElegirDepositoInventario(&ElegirDepositoEnVentana);
}

// The cursor starts with no SQL; Previsualizar gives it its text before opening it.
TFrmInventariosABM::TFrmInventariosABM(QWidget* parent) : TFrmDlgBase(parent), MyQ(QString())
{
    setObjectName(QStringLiteral("FrmInventariosABM"));
    setWindowTitle(QStringLiteral("Generar Inventarios"));

    auto* dep = new QHBoxLayout;
    dep->addWidget(new QLabel(QStringLiteral("Deposito :"), this));
    EdtDeposito = new QLineEdit(kSinDepositoAsignado, this);
    EdtDeposito->setObjectName(QStringLiteral("EdtDeposito"));
    EdtDeposito->setReadOnly(true);
    dep->addWidget(EdtDeposito, 1);
    BtnDeposito = new QPushButton(QStringLiteral("..."), this);
    BtnDeposito->setObjectName(QStringLiteral("BtnDeposito"));
    // Keeps Enter in a dialog from pressing this button by default.
    BtnDeposito->setAutoDefault(false);
    dep->addWidget(BtnDeposito);
    cuerpo()->addLayout(dep);

    auto* acciones = new QHBoxLayout;
    BtnPrevisualizar = new QPushButton(QStringLiteral("Previsualizar Actualización"), this);
    BtnGenerar = new QPushButton(QStringLiteral("Generar Inventario"), this);
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    for (QPushButton* b : {BtnPrevisualizar, BtnGenerar, BtnImprimir}) {
        b->setAutoDefault(false);
        acciones->addWidget(b);
    }
    acciones->addStretch();
    cuerpo()->addLayout(acciones);

    cxGrid = new GrillaVista(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setToolTip(QStringLiteral("Inventario previsualizo"));
    cxGrid->SetTextoVacio(QStringLiteral("Sin Artículos"));
    cxGrid->SetQuery(&MyQ);
    cuerpo()->addWidget(cxGrid, 1);

    cxBtnAceptar->setText(QStringLiteral("Salir"));
    cxBtnCancelar->setVisible(false);
    BtnGenerar->setEnabled(false);
    BtnImprimir->setEnabled(false);
    resize(720, 520);

    connect(BtnDeposito, &QPushButton::clicked, this, [this] { RunGuarded([this] { ElegirDeposito(); }); });
    connect(BtnPrevisualizar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Previsualizar(); }); });
    // No guard here, unlike the other buttons, because Generar guards its own steps and needs
    // their outcome.
    connect(BtnGenerar, &QPushButton::clicked, this, [this] { Generar(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { RunGuarded([this] { Imprimir(); }); });
}

void TFrmInventariosABM::ElegirDeposito()
{
    qint32 id = m_idDep;
    // Cancelling the picker, or accepting with id 0, does not keep the previous deposit: it goes
    // back to 0 and the unassigned text.
    if (ElegirDepositoInventario()(kTituloElegirDeposito, id) && id != 0) {
        m_idDep = id;
        QString cod;
        QString nom;
        GetCodNomDeposito(id, cod, nom);
        EdtDeposito->setText(cod + QStringLiteral(" - ") + nom);
    } else {
        m_idDep = 0;
        EdtDeposito->setText(kSinDepositoAsignado);
    }
}

void TFrmInventariosABM::Previsualizar()
{
    // Disabled before the work starts, so an exception in any step below leaves generation off.
    BtnGenerar->setEnabled(false);
    const qint64 filas = ArmarInventarioPrevio(m_idDep);
    MyQ.close();
    MyQ.setSql(SqlInventarioPrevio());
    MyQ.open(Conexion().MyConnection);
    cxGrid->SetColumnasLista({ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Codigo")),
                              ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripcion")),
                              ColumnaGrilla(QStringLiteral("Rubro"), QStringLiteral("Rubro")),
                              ColumnaGrilla(QStringLiteral("Stock"), QStringLiteral("Stock"))},
                             QStringLiteral("Descripcion"));
    cxGrid->Recargar();
    // Zero rows leave nothing to generate; one row is enough to enable it.
    BtnGenerar->setEnabled(filas > 0);
}

bool TFrmInventariosABM::Generar()
{
    qint32 id = 0;
    const bool ok = RunGuarded([&] { id = GenerarInventario(); });
    // Success turns this off until another preview, so the same one is not generated twice;
    // failure leaves it on for a retry.
    BtnGenerar->setEnabled(!ok);
    BtnImprimir->setEnabled(ok);
    if (!ok)
        return false;
    m_idComp = id;
    // Guarded apart from the generation: the inventory already exists, so a failed report still
    // returns true, and printing can be repeated from its button.
    RunGuarded([this] { Imprimir(); });
    return true;
}

void TFrmInventariosABM::Imprimir() { ImprimirInventario(m_idComp); }

int PrendeFrmInventariosABM() { return PrendeModal<TFrmInventariosABM>(nullptr, SinPreparar, ResultadoModal); }

void ImprimirInventario(qint32 IdCompInv)
{
    // Id 0 means no inventory, so no query is opened and no report shown.
    if (IdCompInv == 0)
        return;
    DataCursor datos(SqlDetalleInventario(IdCompInv));
    datos.open(Conexion().MyConnection);
    ReporteQr QR;
    ArmarReporteInventario(QR, IdCompInv, datos);
    PrevisualizarQR(QR, QApplication::activeWindow());
}

} // namespace trv
