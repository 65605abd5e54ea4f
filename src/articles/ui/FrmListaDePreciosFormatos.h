#pragma once
// "Formatos Listas De Precios": the saved price-list formats, maintained
// (new, edit, delete) or chosen, and printed as a list or as labels.
#include "articles/ListasPrecios.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QPushButton;

namespace trv {

class GrillaVista;

class TFrmListaDePreciosFormatos : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmListaDePreciosFormatos(bool ModoABM, TArticulosOrdenadosX OrdX, quint8 TipoLista, qint32 IdComprobanteEtiquetas,
                               QWidget* parent = nullptr);
    ~TFrmListaDePreciosFormatos() override;

    // Rereads the formats, keeping the cursor on the id when it is there.
    void Leer(qint32 Ir = 0);
    // The id under the cursor, 0 when the grid is empty.
    qint32 IdActual() const;
    bool IrA(qint32 Id);

    void Nuevo();
    void Edita();
    void Elimina();
    void Imprimir();

    GrillaVista* Grilla = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnSalir = nullptr;

protected:
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    bool m_modoABM;
    TArticulosOrdenadosX m_ordX;
    quint8 m_tipoLista;
    qint32 m_idComprobante;
    bool m_imprimiendo = false;
    DataCursor m_formatos;
};

// Shows the browser and returns its modal result; IdListaPrecio always
// receives the id under the cursor (0 when the grid is empty).
quint8 PrendeFrmListaDePreciosFormatos(bool ModoABM, TArticulosOrdenadosX OrdX, quint8 TipoLista, qint32& IdListaPrecio,
                                       qint32 IdComprobanteEtiquetas);

} // namespace trv
