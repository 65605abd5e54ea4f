#pragma once
// "Configurar Codificación": the active company's code series, one per
// numbered object (articles: per article set), kept in the panel under the
// list.
#include "entities/ui/FrmListaABM.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace trv {

class TFrmCodificacionABM : public TFrmListaABM {
    Q_OBJECT
public:
    explicit TFrmCodificacionABM(QWidget* parent = nullptr);

    QComboBox* CmbObjeto = nullptr;
    QLabel* LblConjunto = nullptr;
    QComboBox* CmbConjunto = nullptr;
    QLineEdit* EdtPrefijo = nullptr;
    QCheckBox* ChkCompletar = nullptr;
    QLineEdit* EdtRelleno = nullptr;
    QSpinBox* SpnLargoTotal = nullptr;
    QLineEdit* EdtProxNro = nullptr;

    // Chooses an object or an article set by id in its box.
    void ElegirObjeto(qint32 IdObjeto);
    void ElegirConjunto(qint64 IdConjunto);

protected:
    void Abrir() override;
    void MostrarFila(const QSqlRecord* r) override;
    QString RechazoNueva() override;
    qint64 GuardarFila(qint64 id) override;
    QString PreguntaEliminar(const QSqlRecord& r) override;
    void EliminarFila(qint64 id) override;
    QWidget* PrimerControl() override;

private:
    // The set box is shown only for the series of articles.
    void ConjuntoVisible();
    qint32 ObjetoElegido() const;
};

// Opens the code-series window; returns its modal result (1 accepted, 2
// cancelled).
int PrendeFrmCodificacionABM();

} // namespace trv
