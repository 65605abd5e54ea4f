#pragma once
// Panels painted as a gradient between two colours, and the routine that
// gives every such panel of a form the product's two colours.
#include <QColor>
#include <QWidget>

namespace trv {

class TGradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradientPanel(QWidget* parent = nullptr);
    // Without colours the panel is a plain one.
    void setColores(const QColor& inicio, const QColor& fin);
    QColor colorInicio() const { return m_inicio; }
    QColor colorFin() const { return m_fin; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_inicio;
    QColor m_fin;
};

// Paints the form's gradient panels in the product's two colours.
void PreparaFrmSistema(QWidget* frm);

} // namespace trv
