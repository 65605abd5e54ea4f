#include "core/ui/FrmDlgPeriodo.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/PrendeModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace trv {

TFrmDlgPeriodo::TFrmDlgPeriodo(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgPeriodo"));
    setWindowTitle(QStringLiteral("Seleccione un Periodo"));
    auto* grid = new QGridLayout();
    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    CmbxAno->setInsertPolicy(QComboBox::NoInsert);
    for (int anio = kAnioPeriodoPrimero; anio <= kAnioPeriodoUltimo; ++anio)
        CmbxAno->addItem(QString::number(anio));
    cxChkBx1erQ = new QCheckBox(QStringLiteral("Primer Quincena"), this);
    cxChkBx1erQ->setObjectName(QStringLiteral("cxChkBx1erQ"));
    cxChkBx2daQ = new QCheckBox(QStringLiteral("Segunda Quincena"), this);
    cxChkBx2daQ->setObjectName(QStringLiteral("cxChkBx2daQ"));
    grid->addWidget(new QLabel(QStringLiteral("Mes :"), this), 0, 0);
    grid->addWidget(CmbxMes, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Año :"), this), 1, 0);
    grid->addWidget(CmbxAno, 1, 1);
    grid->addWidget(cxChkBx1erQ, 2, 1);
    grid->addWidget(cxChkBx2daQ, 3, 1);
    cuerpo()->addLayout(grid);
    setMinimumWidth(300);
}

void TFrmDlgPeriodo::PreparaFrm(TDateTime fecha)
{
    CmbxMes->clear();
    for (int mes = 1; mes <= 12; ++mes)
        CmbxMes->addItem(NombreDelMes[mes]);
    CmbxMes->setCurrentIndex(GetMonthInt(fecha) - 1);
    CmbxAno->setEditText(QString::number(GetYearInt(fecha)));
    CmbxMes->setFocus();
}

bool TFrmDlgPeriodo::LeeAnio(int& anio) const { return AnioEscritoValido(CmbxAno->currentText(), anio); }

bool TFrmDlgPeriodo::Aceptable()
{
    int anio = 0;
    if (!LeeAnio(anio)) {
        MsjError(QStringLiteral("El año ingresado es Incorrecto."));
        CmbxAno->setFocus();
        if (CmbxAno->lineEdit())
            CmbxAno->lineEdit()->selectAll();
        return false;
    }
    return CmbxMes->currentIndex() >= 0;
}

quint8 PrendeFrmDlgPeriodo(const QString& Titulo, QString& PeriodoStr, TDateTime& FechaPerDesde,
                           TDateTime& FechaPerHasta)
{
    PeriodoStr.clear();
    const EnterModeScope enterOn(true);
    return PrendeModal<TFrmDlgPeriodo>(
        nullptr,
        [&](TFrmDlgPeriodo& frm) {
            frm.PreparaFrm(FechaPerDesde);
            if (!Titulo.isEmpty())
                frm.setWindowTitle(Titulo);
        },
        [&](TFrmDlgPeriodo& frm, int r) {
            if (r == mrOk) {
                int anio = 0;
                frm.LeeAnio(anio);
                const TPeriodo p = PeriodoDelMes(anio, frm.CmbxMes->currentIndex() + 1, frm.cxChkBx1erQ->isChecked(),
                                                 frm.cxChkBx2daQ->isChecked());
                PeriodoStr = p.Texto;
                FechaPerDesde = p.Desde;
                FechaPerHasta = p.Hasta;
            }
            return quint8(r);
        });
}

} // namespace trv
