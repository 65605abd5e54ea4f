#pragma once
// The confirmation of a captured picture: "&Guardar" keeps it, "&Cancelar"
// refuses it. A window of its own, waited on by its entry routine.
#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace trv {

class TFrmtrvImagenes : public QWidget {
    Q_OBJECT
public:
    explicit TFrmtrvImagenes(QWidget* parent = nullptr);
    void Mostrar(const QString& Titulo, const QImage& Img);

    QLabel* Imagen = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    // 0 until a button is pressed, 1 "&Guardar", 2 "&Cancelar".
    quint8 mr = 0;

signals:
    void Oculta();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

// 0 at once for a null picture or while another confirmation is open;
// otherwise shows the picture under the title ("Imagen" when empty) and
// returns 1 kept, 2 refused, 0 closed otherwise.
quint8 PrendeFrmtrvImagenesConfirma(const QString& Titulo, const QImage& Img);

} // namespace trv
