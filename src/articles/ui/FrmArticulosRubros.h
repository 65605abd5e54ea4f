#pragma once
// The category windows: the list "Rubros Artículos" to pick categories or to
// edit them, the editor of one category, and the category-set picker
// "Rubros" that limits a search to the categories the user may see.
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace trv {

class GrillaVista;

class TFrmArticulosRubrosMuestra : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmArticulosRubrosMuestra(bool ModoEdita, bool MultiSelect, bool CalcularArticulos, QWidget* parent = nullptr);

    DataCursor MyQ;
    GrillaVista* cxGrid = nullptr;
    QLineEdit* EdtBusca = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnActivaEnUso = nullptr;
    QPushButton* BtnActivaTodos = nullptr;
    QPushButton* BtnMostrarTodos = nullptr;

    // The codes of the rows chosen, in the order chosen (the current row
    // when none is).
    QList<quint16> Elegidos() const;
    quint16 CodigoActual() const;
    void Buscar(const QString& texto);
    void MostrarTodos();
    void Edita();
    void ActivaEnUso();
    void ActivaTodos();
    void Imprimir();

protected:
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    void Abrir(bool soloActivos, bool conCantidad, const QString& busca = QString());
    bool m_edita = false;
    bool m_calcular = false;
    bool m_conCantidad = false;
    bool m_todos = false; // the flag "Mostrar Todos" alternates
    QList<int> m_orden;
};

class TFrmArticulosRubrosABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosRubrosABM(QWidget* parent = nullptr);
    bool Preparar(quint16 CodRubro);
    QLabel* LblCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QCheckBox* ChkActivo = nullptr;

protected:
    bool Aceptable() override;

private:
    quint16 m_cod = 0;
    QString m_nombre;
    bool m_activo = false;
};

class TFrmRubrosArticulos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmRubrosArticulos(QWidget* parent = nullptr);

    QLineEdit* EdtRubros = nullptr;
    QComboBox* CmbConjuntos = nullptr;
    QPushButton* BtnRubros = nullptr;

    void ElegirConjunto(int indice);
    void ElegirRubros();
    QString RubrosStr;
    QString WhereInRubros;

protected:
    bool Aceptable() override;

private:
    QString m_elegidos; // kept between clicks of "&Rubros"
    QStringList m_textosConjuntos;
};

// Pick mode: on 1 the codes chosen are appended to RubrosStr (after a comma
// when it is not empty); on 2 RubrosStr is emptied.
quint8 PrendeFrmArticulosRubrosMuestra(bool MultiSelect, bool CalcularArticulos, QString& RubrosStr);
// Edit mode: the code of the current row on acceptance, 0 otherwise.
quint16 PrendeFrmArticulosRubrosEdita();
// The editor of one category; 0 without showing anything for an empty code.
quint8 PrendeFrmArticulosRubrosABM(const QString& CodRubro);
// The set picker: both texts emptied first; on 1 RubrosStr is the set typed
// and WhereInRubros its members ascending, comma-separated.
quint8 PrendeFrmRubrosArticulos(QString& WhereInRubros, QString& RubrosStr);

} // namespace trv
