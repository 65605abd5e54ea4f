#pragma once
// "ABM Percepciones / Retenciones": the active company's agent concepts,
// kept in the edit panel (maintenance mode) or picked from the list (choice
// mode). The rows are read and stored by taxexports/AgentesPercRet.h.
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"
#include "taxexports/AgentesPercRet.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace trv {

class GrillaVista;

class TFrmAgentePercsRetsABM : public TFrmDlgBase {
    Q_OBJECT
public:
    // ABMMode 3: maintenance; 2: choice only.
    explicit TFrmAgentePercsRetsABM(quint8 ABMMode, QWidget* parent = nullptr);

    enum class Modo { Navegando, Agregando, Editando };

    DataCursor MyQ;
    GrillaVista* cxGrid = nullptr;
    QWidget* PnlLateral = nullptr;
    QPushButton* cxBtnNuevo = nullptr;
    QPushButton* cxBtnEdita = nullptr;
    QPushButton* cxBtnElimina = nullptr;
    QWidget* PnlEdicion = nullptr;
    QTabWidget* PgCtrl = nullptr;
    QToolButton* BtnGrabar = nullptr;
    QToolButton* BtnCancelar = nullptr;
    QComboBox* CbxTipoAgente = nullptr;
    QLabel* LblProvincia = nullptr;
    QComboBox* CbxProvincia = nullptr;
    QComboBox* CbxTributo = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QDoubleSpinBox* EdtPorcDefault = nullptr;
    QComboBox* CbxOrganismo = nullptr;
    QCheckBox* ChkUsaPadron = nullptr;
    QDoubleSpinBox* EdtPorcRetConvenio = nullptr;
    QLineEdit* EdtPtosVta = nullptr;
    QToolButton* BtnPtosVta = nullptr;
    QToolButton* BtnLimpiarPtosVta = nullptr;
    QDoubleSpinBox* EdtImporteMinimo = nullptr;
    QPlainTextEdit* MemNota = nullptr;
    QComboBox* CbxCondIVA = nullptr;

    quint8 ABMMode() const { return m_abmMode; }
    Modo modo() const { return m_modo; }
    // The id of the row the list stands on; 0 when the list is empty.
    qint32 IdActual() const;
    bool Posicionar(qint32 id);
    // The row as the panel holds it now.
    TRAgentePercRet FilaEditada() const;

    void Nuevo();
    void Edita();
    // Stores the row being added or edited; a refusal is told and the row
    // stays in its editing state. True when there was nothing to store or it
    // was stored.
    bool Grabar();
    void Cancela();
    void Elimina();
    // "...": one more point of sale where the concept does not apply.
    void AgregarPtoVta();
    void LimpiarPtosVta();
    // Leaving a list of the panel: the concept's name from its parts.
    void ArmarConcepto();

    void reject() override;

protected:
    bool Aceptable() override;

private:
    void Refrescar(qint32 posicionar);
    void SetEditando(Modo modo);
    void FilaMovida();
    void MostrarFila(const TRAgentePercRet& a);
    void MostrarProvincia();
    void MostrarPtosVta();

    quint8 m_abmMode = 3;
    Modo m_modo = Modo::Navegando;
    TRAgentePercRet m_fila; // the row in the panel, as last shown
    QString m_idsPtosVta;   // its points of sale as edited
};

// Opens the window: IdAgPercRet 0 for maintenance, any other value to choose
// one. On 1 (accepted) IdAgPercRet is the concept the list stands on
// (unchanged when the list is empty); 2 when cancelled. Titulo, when not
// empty, is the caption.
quint8 PrendeFrmAgentePercsRetsABM(const QString& Titulo, qint32& IdAgPercRet);

} // namespace trv
