#pragma once
// "Notas Artículo": the dated notes of one article, read, written, edited
// and deleted one at a time.
#include "articles/ArticulosNotas.h"
#include "core/ui/FrmDlgBase.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace trv {

class TFrmArticuloMensajes : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticuloMensajes(qint32 IdArticulo, QWidget* parent = nullptr);

    QLabel* LblFecha = nullptr;
    QLabel* LblCantidad = nullptr;
    QGroupBox* GrpMensaje = nullptr;
    QPlainTextEdit* MemMensaje = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;

    TNotasArticulo& Notas() { return m_notas; }
    void Abrir();
    void Nuevo();
    void Editar();
    void Eliminar();
    void Mover(int Posicion);
    // F2 closes accepting without taking the author.
    bool CerradoConF2() const { return m_conF2; }

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Mostrar();
    TNotasArticulo m_notas;
    bool m_conF2 = false;
};

// The notes of the article; a change pending when the dialog is accepted is
// posted.
void PrendeFrmArticuloMensajes(qint32 IdArticulo);

} // namespace trv
