#pragma once
// The article image viewer: pages through the stored images of one
// article; a window of its own, waited on by its entry routine.
#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace trv {

class TFrmArticulosImagenesMuestra : public QWidget {
    Q_OBJECT
public:
    explicit TFrmArticulosImagenesMuestra(QWidget* parent = nullptr);

    // Captions the window with the article and reads its images; false
    // without images.
    bool Preparar(qint32 IdArt);
    // Shows the image at a position of the list (0-based), bounded.
    void Mostrar(int Posicion);
    int Posicion() const { return m_pos; }
    int Cantidad() const { return int(m_ids.size()); }

    QGroupBox* GrpImagen = nullptr;
    QLabel* Imagen = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;

signals:
    void Oculta();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QList<qint32> m_ids;
    int m_pos = -1;
};

// Does nothing for id 0 or while a viewer is open. Without images tells
// "Artículo sin Images"; otherwise shows the viewer and returns when it is
// closed.
void PrendeFrmArticulosImagenesMuestra(qint32 IdArt);

} // namespace trv
