#include "treasury/ui/FrmDlgNroCompLegalPtsVtas.h"

#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/text/SqlTexto.h"
#include "core/ui/PrendeModal.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace trv {

TFrmDlgNroCompLegalPtsVtas::TFrmDlgNroCompLegalPtsVtas(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgNroCompLegalPtsVtas"));
    CmbxPtoVta = new QComboBox(this);
    CmbxPtoVta->setObjectName(QStringLiteral("CmbxPtoVta"));
    EdtNroComp = new QLineEdit(this);
    EdtNroComp->setObjectName(QStringLiteral("EdtNroComp"));
    EdtNroComp->setMaxLength(20);
    EdtNroComp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), EdtNroComp));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Punto de Venta"), CmbxPtoVta);
    form->addRow(QStringLiteral("Número"), EdtNroComp);
    cuerpo()->addLayout(form);
}

void TFrmDlgNroCompLegalPtsVtas::PreparaFrm(const QString& Titulo, bool PtoVtaEditable, qint32 IdPtoVta)
{
    PoneTitulo(Titulo, QStringLiteral("Número de Comprobante"));
    CmbxPtoVta->clear();
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_PtoVta, NroPtoVta, Descripcion FROM PuntosDeVentas "
                                                  "WHERE Id_Entidad = %1 AND Estado NOT IN (3, 22) ORDER BY NroPtoVta")
                                       .arg(IntMySqlStr(GetIdEntidadActiva())));
    while (q.next())
        CmbxPtoVta->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString(), q.value(0).toInt());
    const int i = CmbxPtoVta->findData(IdPtoVta);
    if (i >= 0)
        CmbxPtoVta->setCurrentIndex(i);
    CmbxPtoVta->setEnabled(PtoVtaEditable);
    EdtNroComp->clear();
    EdtNroComp->setFocus();
}

qint32 TFrmDlgNroCompLegalPtsVtas::IdPtoVtaElegido() const { return CmbxPtoVta->currentData().toInt(); }

bool TFrmDlgNroCompLegalPtsVtas::Aceptable()
{
    if (EdtNroComp->text().trimmed().isEmpty() || IdPtoVtaElegido() == 0) {
        MsjError(QStringLiteral("Debe ingresar el Punto de Venta y el Número del Comprobante."));
        return false;
    }
    return true;
}

quint8 PrendeFrmDlgNroCompLegalPtsVtas(const QString& Titulo, bool PtoVtaEditable, quint8, qint32& IdPtoVta,
                                       QString& NroComp)
{
    return PrendeModal<TFrmDlgNroCompLegalPtsVtas>(
        nullptr, [&](TFrmDlgNroCompLegalPtsVtas& f) { f.PreparaFrm(Titulo, PtoVtaEditable, IdPtoVta); },
        [&](TFrmDlgNroCompLegalPtsVtas& f, int r) {
            if (r == mrOk) {
                IdPtoVta = f.IdPtoVtaElegido();
                NroComp = f.EdtNroComp->text().trimmed();
                return quint8(1);
            }
            return quint8(2);
        });
}

void InstalarGuardarCobrosPagos()
{
    SetGrabarCobroPago(CobrarPagar);
    SetPedirNroCompLegal(PrendeFrmDlgNroCompLegalPtsVtas);
    SetHabilitarConformacion([](bool habilitada) {
        if (FrmCobrosPagosConformacion != nullptr)
            FrmCobrosPagosConformacion->setEnabled(habilitada);
    });
}

} // namespace trv
