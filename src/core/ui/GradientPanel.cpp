/*
 * Fills a widget with a vertical gradient, the first colour at the top and the second at the
 * bottom, and hands the product's two colours to the panels found at any depth inside a form.
 */
#include "core/ui/GradientPanel.h"

#include "core/settings/Sistemas.h"

#include <QLinearGradient>
#include <QPainter>

namespace trv {

TGradientPanel::TGradientPanel(QWidget* parent) : QWidget(parent) {}

void TGradientPanel::setColores(const QColor& inicio, const QColor& fin)
{
    m_inicio = inicio;
    m_fin = fin;
    update();
}

void TGradientPanel::paintEvent(QPaintEvent*)
{
    // A default-built QColor is invalid, so this holds until setColores gives two valid colours.
    if (!m_inicio.isValid() || !m_fin.isValid())
        return;
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, m_inicio);
    g.setColorAt(1, m_fin);
    p.fillRect(rect(), g);
}

void PreparaFrmSistema(QWidget* frm)
{
    if (!frm)
        return;
    for (TGradientPanel* p : frm->findChildren<TGradientPanel*>())
        p->setColores(SetColor1(), SetColor2());
}

} // namespace trv
