#pragma once
// "Composición de <code> - <description>": the supplies an article is made
// of, edited on a working copy saved on leaving; its cost tree and its
// composite prices; a double click on a supply with supplies of its own
// opens another editor for it.
#include "articles/ArticulosInsumosABM.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace trv {

class GrillaVista;

class TFrmArticulosInsumosABM : public QDialog {
    Q_OBJECT
public:
    TFrmArticulosInsumosABM(qint32 IdArticulo, bool ModoAlta, int Ranura, QWidget* parent = nullptr);
    ~TFrmArticulosInsumosABM() override;

    GrillaVista* GrdInsumos = nullptr;
    GrillaVista* GrdArbol = nullptr;
    QStackedWidget* Vistas = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnVerArbol = nullptr;
    QPushButton* BtnVerPrecios = nullptr;
    QPushButton* BtnSalir = nullptr;
    QLabel* LblEstado = nullptr;

    TEditorInsumos& Editor() { return *m_editor; }
    bool ModoAlta() const { return m_modoAlta; }
    void Abrir();
    // "&Nuevo Insumo": the finder of the allowed kinds, again on a supply
    // already there; then its quantity.
    void NuevoInsumo();
    void EditarCantidad();
    void EliminarInsumo();
    void VerArbol();
    void VerPrecios();
    // The nested editor of the current supply, when it has supplies.
    void AbrirAnidado();
    // "&Salir": asks about pending changes; false when the editor stays.
    bool Salir();
    // The current row's supply (0 for none).
    qint32 InsumoActual() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refrescar();
    std::unique_ptr<TEditorInsumos> m_editor;
    bool m_modoAlta = false;
    bool m_arbolArmado = false;
    bool m_saliendo = false;
};

// The editor of the article, titled Titulo or "Composición de <code> -
// <description>": 0 without showing anything for article 0 or when
// kMaxEditoresInsumos are open (told), else the modal result.
int PrendeFrmArticulosInsumosABM(const QString& Titulo, bool ModoAlta, qint32 IdArticulo);

} // namespace trv
