#pragma once
// "Puntos de ventas disponibles": one point of sale of a company, or one
// among an id list.
#include "vouchers/ComprobantesNroLegal.h"

#include <QDialog>

class QKeyEvent;
class QTableWidget;

namespace trv {

class TFrmPuntosDeVentasMuestra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPuntosDeVentasMuestra(QWidget* parent = nullptr);
    void PreparaFrm(const QList<TPuntoDeVentaItem>& Ptos);
    quint16 IdPtoVtaElegido() const;

    QTableWidget* GrdPtosVta = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<TPuntoDeVentaItem> m_ptos;
};

// Id_PtoVta is 0 on entry and the chosen point of sale on acceptance. A
// company without points of sale available: the information and 0.
quint8 PrendeFrmPuntosDeVentasMuestra(qint64 IdEnt, const SetOfTipoComprobante& SoCPtoVta, quint16& Id_PtoVta);
// The same among the points of sale of the id list; an empty list gives 0
// without a window.
quint8 PrendeFrmPuntosDeVentasWIdsIN(const QString& WhereIdIN, quint16& Id_PtoVta);

} // namespace trv
