#pragma once
// The shape the small maintenance lists of the company windows share (zones,
// categories, code series): a read-only list over a query, an edit panel
// locked while the list is browsed, the buttons "&Nuevo", "&Edita",
// "&Elimina" and "&Grabar" beside it, and "&Aceptar [F2]" / "&Cancelar"
// below. In selection mode the panel and the buttons are hidden and a
// double click on the list accepts. The windows above say what a row is,
// how it is stored and deleted; everything they store goes through the
// entities logic.
#include "core/data/DataCursor.h"
#include "core/reports/GrillaModelo.h"
#include "core/ui/FrmDlgBase.h"

class QFormLayout;
class QPushButton;
class QSqlRecord;

namespace trv {

class GrillaVista;

class TFrmListaABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmListaABM(QWidget* parent = nullptr);

    enum class Modo { Navegando, Agregando, Editando };

    DataCursor MyQ;
    GrillaVista* cxGrid = nullptr;
    QWidget* PnlEdicion = nullptr;
    QPushButton* cxBtnNuevo = nullptr;
    QPushButton* cxBtnEdita = nullptr;
    QPushButton* cxBtnElimina = nullptr;
    QPushButton* cxBtnGrabar = nullptr;

    Modo modo() const { return m_modo; }
    bool ModoABM() const { return m_modoABM; }
    // The row the list stands on; nullptr when the list is empty.
    const QSqlRecord* FilaActual() const;
    // The id of that row (the window's key column); 0 when none.
    qint64 IdActual() const;
    // Puts the list on a row by id; false (the list stays) when not listed.
    bool Posicionar(qint64 id);

    void Nuevo();
    void Edita();
    void Elimina();
    // Stores the row being added or edited and reads the list again; a new
    // row the window refuses is told and discarded. True when stored.
    bool Grabar();
    // Leaves adding or editing without storing.
    void Cancela();

protected:
    // Called by the window's constructor once its panel and columns are set.
    void Armar(bool ModoABM, const QList<ColumnaGrilla>& columnas, const QString& campoId);
    QFormLayout* formPanel() const { return m_form; }

    // Opens MyQ.
    virtual void Abrir() = 0;
    // Shows a row in the panel (nullptr: an empty new row).
    virtual void MostrarFila(const QSqlRecord* r) = 0;
    // Why a new row cannot be stored (empty when it can), told as it stands.
    virtual QString RechazoNueva() { return QString(); }
    // Stores the panel's row (0: a new one) and returns its id.
    virtual qint64 GuardarFila(qint64 id) = 0;
    // The question before deleting, and the delete.
    virtual QString PreguntaEliminar(const QSqlRecord& r) = 0;
    virtual void EliminarFila(qint64 id) = 0;
    // The control that gets the focus when adding or editing starts.
    virtual QWidget* PrimerControl() = 0;
    // After every move to another row.
    virtual void AlMoverse() {}
    // Pending changes are stored before the window closes with OK; a new row
    // the window refuses keeps it open with the focus on the first control.
    bool Aceptable() override;

    void Refrescar(qint64 posicionar);
    void SetEditando(Modo modo);

private:
    void FilaMovida();
    Modo m_modo = Modo::Navegando;
    bool m_modoABM = true;
    QString m_campoId;
    QFormLayout* m_form = nullptr;
};

} // namespace trv
