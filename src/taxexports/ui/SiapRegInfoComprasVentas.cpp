#include "taxexports/ui/SiapRegInfoComprasVentas.h"

#include "core/AppMessage.h"
#include "core/DataModule.h"
#include "core/trvFecha.h"
#include "core/ui/trvQrPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace trv {

TFrmSiapRegInfoComprasVentas* FrmSiapRegInfoComprasVentas = nullptr;

std::function<void(ReporteQr&, QWidget*)> TFrmSiapRegInfoComprasVentas::Previsualizar =
    [](ReporteQr& qr, QWidget* parent) { PrevisualizarQR(qr, parent); };

TFrmSiapRegInfoComprasVentas::TFrmSiapRegInfoComprasVentas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSiapRegInfoComprasVentas"));
    auto* form = new QFormLayout;
    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(CmbxMes);
    periodo->addWidget(CmbxAno);
    form->addRow(QStringLiteral("Período"), periodo);

    CboBoxTReg = new QComboBox(this);
    CboBoxTReg->setObjectName(QStringLiteral("CboBoxTReg"));
    CboBoxTReg->addItems({QStringLiteral("Compras"), QStringLiteral("Ventas")});
    form->addRow(QStringLiteral("Registros"), CboBoxTReg);

    CboBxSecuencia = new QComboBox(this);
    CboBxSecuencia->setObjectName(QStringLiteral("CboBxSecuencia"));
    CboBxSecuencia->addItem(QStringLiteral("Original"));
    for (int i = 1; i <= 9; ++i)
        CboBxSecuencia->addItem(QStringLiteral("Rectificativa%1").arg(i));
    form->addRow(QStringLiteral("Secuencia"), CboBxSecuencia);

    cxChkBxCUITFromEmpresas = new QCheckBox(QStringLiteral("Tomar CUIT / DNI desde el Maestro de Empresas"), this);
    cxChkBxCUITFromEmpresas->setObjectName(QStringLiteral("cxChkBxCUITFromEmpresas"));
    form->addRow(cxChkBxCUITFromEmpresas);

    ChkBxAllPtsVts = new QCheckBox(QStringLiteral("Todos los Puntos de Ventas"), this);
    ChkBxAllPtsVts->setObjectName(QStringLiteral("ChkBxAllPtsVts"));
    ChkBxAllPtsVts->setChecked(true);
    cxChkCboBxPtoVta = new QListWidget(this);
    cxChkCboBxPtoVta->setObjectName(QStringLiteral("cxChkCboBxPtoVta"));
    cxChkCboBxPtoVta->setToolTip(QStringLiteral("Seleccione Puntos de Ventas"));
    cxChkCboBxPtoVta->setEnabled(false);
    cxChkCboBxPtoVta->setMaximumHeight(90);
    form->addRow(ChkBxAllPtsVts);
    form->addRow(cxChkCboBxPtoVta);

    ChkDebug = new QCheckBox(QStringLiteral("Debug"), this);
    ChkDebug->setObjectName(QStringLiteral("ChkDebug"));
    form->addRow(ChkDebug);

    cxBtnExportar = new QPushButton(QStringLiteral("&Exportar "), this);
    cxBtnExportar->setObjectName(QStringLiteral("cxBtnExportar"));
    cxBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cxBtnSalir->setObjectName(QStringLiteral("cxBtnSalir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxBtnExportar);
    botones->addWidget(cxBtnSalir);

    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(botones);

    connect(CmbxMes, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { CmbxMesChange(); }); });
    connect(CmbxAno, &QComboBox::currentTextChanged, this, [this] { RunGuarded([this] { CmbxMesChange(); }); });
    connect(ChkBxAllPtsVts, &QCheckBox::clicked, this, [this] { ChkBxAllPtsVtsClick(); });
    connect(cxBtnExportar, &QPushButton::clicked, this, [this] { RunGuarded([this] { cxBtnExportarClick(); }); });
    connect(cxBtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSiapRegInfoComprasVentas::PreparaFrm()
{
    Exportacion.IdEntidad = IdEntidad;
    Exportacion.VTCompsRes.clear();
    Exportacion.IdsINComprasOK.clear();
    Exportacion.IdsINComprasError.clear();
    Exportacion.IdsINVentasOK.clear();
    Exportacion.IdsINVentasError.clear();
    ChkDebug->setVisible(EsSuperuser());
    const QSignalBlocker b1(CmbxMes), b2(CmbxAno);
    CmbxMes->clear();
    for (int m = 1; m <= 12; ++m)
        CmbxMes->addItem(NombreDelMes[m]);
    CmbxAno->clear();
    for (int a = 1980; a <= 2020; ++a)
        CmbxAno->addItem(QString::number(a));
    const QDate ref = ToQDate(RestaMes(ToTDateTime(GetServerDateTime())));
    CmbxMes->setCurrentIndex(ref.month() - 1);
    CmbxAno->setEditText(QString::number(ref.year()));
    CmbxMesChange();
}

void TFrmSiapRegInfoComprasVentas::CmbxMesChange()
{
    bool ok = false;
    const int anio = CmbxAno->currentText().trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(CmbxAno->currentText()).toStdString());
    if (CmbxMes->currentIndex() < 0)
        throw ConvertError("'' is not a valid integer value");
    Exportacion.Mes = CmbxMes->currentIndex() + 1;
    Exportacion.Anio = anio;
    Exportacion.CmbxMesChange();
}

void TFrmSiapRegInfoComprasVentas::ChkBxAllPtsVtsClick()
{
    const bool elegir = !ChkBxAllPtsVts->isChecked();
    cxChkCboBxPtoVta->setEnabled(elegir);
    cxChkCboBxPtoVta->clear();
    if (!elegir || !DtMod)
        return;
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT *,\n"
                                              "       CONCAT(NroPtoVta, ' - ', Descripcion)AS NroYDesc\n"
                                              "FROM PuntosDeVentas\n"
                                              "ORDER BY NroPtoVta"));
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(QStringLiteral("Descripcion")).toString(), cxChkCboBxPtoVta);
        item->setData(Qt::UserRole, q.value(QStringLiteral("Id_PtoVta")));
        item->setToolTip(q.value(QStringLiteral("NroPtoVta")).toString());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

QString TFrmSiapRegInfoComprasVentas::PtosVtaSeleccionados() const
{
    if (ChkBxAllPtsVts->isChecked())
        return QString();
    QStringList ids;
    for (int i = 0; i < cxChkCboBxPtoVta->count(); ++i) {
        const QListWidgetItem* it = cxChkCboBxPtoVta->item(i);
        if (it->checkState() == Qt::Checked)
            ids << QString::number(it->data(Qt::UserRole).toLongLong());
    }
    return ids.join(QLatin1Char(','));
}

void TFrmSiapRegInfoComprasVentas::cxBtnExportarClick()
{
    CmbxMesChange();
    Exportacion.TRegistro = CboBoxTReg->currentIndex() == 1 ? TRegistroLibroIVA::Ventas : TRegistroLibroIVA::Compras;
    Exportacion.Secuencia = CboBxSecuencia->currentText();
    Exportacion.CUITFromEmpresas = cxChkBxCUITFromEmpresas->isChecked();
    Exportacion.IdsPtoVta = PtosVtaSeleccionados();
    Exportacion.Debug = ChkDebug->isVisible() && ChkDebug->isChecked();
    if (!Exportacion.Exportar())
        return;
    if (Previsualizar && Exportacion.Reporte())
        Previsualizar(*Exportacion.Reporte(), this);
}

void PrendeSiapRegInfoComprasVentasLibroIVADigital(qint64 IdEntidad)
{
    TFrmSiapRegInfoComprasVentas frm;
    FrmSiapRegInfoComprasVentas = &frm;
    frm.IdEntidad = IdEntidad;
    frm.PreparaFrm();
    frm.setWindowTitle(QStringLiteral("Exportación del Libro IVA Digital"));
    frm.exec();
    FrmSiapRegInfoComprasVentas = nullptr;
}

} // namespace trv
