#include "taxexports/ui/FrmPpal.h"

#include "core/DataModule.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace trv {

void PrendePpal()
{
    QDialog w;
    w.setObjectName(QStringLiteral("FrmPpal"));
    const QString company = DtMod ? DtMod->MyTEntidades.value(QStringLiteral("RazonSocial")).toString() : QString();
    w.setWindowTitle(QStringLiteral("Modulo Externo TRV - Impuestos | ") + company);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Conectado a %1.").arg(company), &w));
    w.resize(640, 400);
    w.exec();
}

} // namespace trv
