/*
 * Lets the user edit three short lines of text kept for one article. The entry function builds the
 * dialog for an article id and has Abrir fill the edits from storage, and accepting writes all
 * three lines back under that same id. The edits are the only copy of the text while the dialog is
 * open.
 */
#include "articles/ui/FrmArticulosABMDescripcionAdicional.h"

#include "articles/ArticulosNotas.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace trv {

TFrmArticulosABMDescripcionAdicional::TFrmArticulosABMDescripcionAdicional(qint32 IdArticulo, QWidget* parent)
    : TFrmDlgBase(parent), m_idArt(IdArticulo)
{
    setObjectName(QStringLiteral("FrmArticulosABMDescripcionAdicional"));
    setWindowTitle(QStringLiteral("Observaciones Descripción Adicional"));
    cxBtnAceptar->setText(QStringLiteral("&Aceptar"));
    auto* form = new QFormLayout;
    // The first line takes up to 80 characters and the other two 40 each. QLineEdit applies the
    // limit to text set from code too, so Abrir is bound by it as well as typing.
    const int largos[3] = {80, 40, 40};
    for (int i = 0; i < 3; ++i) {
        EdtRenglon[i] = new QLineEdit(this);
        EdtRenglon[i]->setObjectName(QStringLiteral("EdtRenglon%1").arg(i + 1));
        EdtRenglon[i]->setMaxLength(largos[i]);
        EdtRenglon[i]->setMinimumWidth(420);
        form->addRow(QStringLiteral("Renglón %1").arg(i + 1), EdtRenglon[i]);
    }
    cuerpo()->addLayout(form);
}

void TFrmArticulosABMDescripcionAdicional::Abrir()
{
    QString r[3];
    GetDescripcionAdicional(m_idArt, r[0], r[1], r[2]);
    for (int i = 0; i < 3; ++i)
        EdtRenglon[i]->setText(r[i]);
}

bool TFrmArticulosABMDescripcionAdicional::Aceptable()
{
    return RunGuarded([&] {
        GuardarDescripcionAdicional(m_idArt, EdtRenglon[0]->text(), EdtRenglon[1]->text(), EdtRenglon[2]->text());
    });
}

int PrendeFrmArticulosABMDescripcionAdicional(qint32 IdArticulo)
{
    if (IdArticulo == 0)
        return 0;
    // A false result from the guarded load is handed on as the preparation's answer. Afterwards
    // mrOk becomes 1 and any other modal result 2, which leaves 0 for the call without an article.
    return PrendeModal<TFrmArticulosABMDescripcionAdicional>(
        nullptr, [&](TFrmArticulosABMDescripcionAdicional& f) { return RunGuarded([&] { f.Abrir(); }); },
        [](TFrmArticulosABMDescripcionAdicional&, int modal) { return modal == mrOk ? 1 : 2; }, IdArticulo);
}

} // namespace trv
