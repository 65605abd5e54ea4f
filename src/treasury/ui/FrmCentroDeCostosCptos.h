#pragma once
// Cost centres: the concepts window ("Centro de Costos - Conceptos"), with
// the sub-concepts of the concept it stands on, its maintenance buttons and
// its picker mode, and the concept dialog that edits one concept or
// sub-concept.
#include "core/ui/FrmDlgBase.h"

#include <QSqlQueryModel>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace trv {

class TFrmDlgCentroDeCostosCpto : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgCentroDeCostosCpto(QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QDoubleSpinBox* EdtLimite = nullptr;
    QCheckBox* ChkLimite = nullptr;

protected:
    // A code and a description are required.
    bool Aceptable() override;
};

// The concept dialog, captioned Titulo ("Concepto de Centro de Costos" when
// empty). On 1 (accepted) the four values are written back; otherwise they
// are left as they were. Returns the modal result.
quint8 PrendeDlgCentroDeCostosCpto(const QString& Titulo, QString& Codigo, QString& Descripcion, double& Limite,
                                   bool& ChkLimite);

class TFrmCentroDeCostosCptosABM : public TFrmDlgBase {
    Q_OBJECT
public:
    // Muestra: the picker, without the maintenance buttons.
    explicit TFrmCentroDeCostosCptosABM(bool Muestra, QWidget* parent = nullptr);

    QTableView* GrdConceptos = nullptr;
    QSqlQueryModel* MyQConceptos = nullptr;
    QLabel* LblSinConceptos = nullptr;
    QGroupBox* GbxSubConceptos = nullptr;
    QTableView* GrdSubConceptos = nullptr;
    QSqlQueryModel* MyQSubConceptos = nullptr;
    QLabel* LblSinSubConceptos = nullptr;
    QWidget* PnlConceptos = nullptr;
    QWidget* PnlSubConceptos = nullptr;
    QPushButton* cxBtnNuevoCpto = nullptr;
    QPushButton* cxBtnEditaCpto = nullptr;
    QPushButton* cxBtnEliminaCpto = nullptr;
    QPushButton* cxBtnNuevoSubCpto = nullptr;
    QPushButton* cxBtnEditaSubCpto = nullptr;
    QPushButton* cxBtnEliminaSubCpto = nullptr;
    QPushButton* cxBtnSalir = nullptr;

    // Ids of the rows the lists stand on; 0 when none.
    qint32 IdCCCptoActual() const;
    qint32 IdSubCCCptoActual() const;
    // Puts the lists on the concept and the sub-concept (0: stays).
    void Posicionar(qint32 IdCCCpto, qint32 IdSubCCCpto);

    void RefrescarConceptos();
    void RefrescarSubConceptos();

    void NuevoConcepto();
    void EditaConcepto();
    void EliminaConcepto();
    void NuevoSubConcepto();
    void EditaSubConcepto();
    void EliminaSubConcepto();

private:
    QVariant Valor(QSqlQueryModel* m, QTableView* g, const char* columna) const;
    void Habilitar();
};

// The concepts window as a picker, on the given concept and sub-concept
// when they are not 0. Both ids are set to 0 when it closes and, on 1
// (accepted), to the current concept and sub-concept (0 when the concept
// has none). Returns the modal result.
quint8 PrendeFrmCentroDeCostosCptosMuestra(qint32& IdCCCpto, qint32& IdCCSubCpto);

} // namespace trv
