#pragma once
// "Listas De Precios Datos": the editor of a price-list format.
#include "articles/ListasPrecios.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace trv {

class TFrmListasDePreciosDatos : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmListasDePreciosDatos(QWidget* parent = nullptr);

    // Reads the format (edit) or a new one (insert); false when the id names
    // no format.
    bool Preparar(bool ModoInsert, qint32 Id);
    // The record as the controls show it.
    TRListaPrecio Registro() const;
    qint32 IdGuardado() const { return m_lista.IdListaPrecio; }

    // Handlers.
    void ConjuntoElegido();
    bool SaleRubros();
    void PrecioElegido(int n);
    void Reglas();
    void ElegirFecha();
    void LimpiarFecha();
    void LimpiarMarca();

    QComboBox* CmbTipoLista = nullptr;
    QLineEdit* EdtTitulo = nullptr;
    QComboBox* CmbConjunto = nullptr;
    QLineEdit* EdtRubros = nullptr;
    QComboBox* CmbMarca = nullptr;
    QToolButton* BtnLimpiarMarca = nullptr;
    QCheckBox* ChkIncluyeTitulos = nullptr;
    QComboBox* CmbPrecio[4] = {};
    QLineEdit* EdtTituloCol[4] = {};
    QCheckBox* ChkActiva[4] = {};
    QDoubleSpinBox* SpnRecargo = nullptr;
    QCheckBox* ChkConIva = nullptr;
    QCheckBox* ChkConImpuestos = nullptr;
    QSpinBox* SpnDigitos = nullptr;
    QComboBox* CmbDivisa = nullptr;
    QLineEdit* EdtMensaje1 = nullptr;
    QLineEdit* EdtMensaje2 = nullptr;
    QComboBox* CmbFuente = nullptr;
    QCheckBox* ChkCodigoExtenso = nullptr;
    QCheckBox* ChkEncuadra = nullptr;
    QCheckBox* ChkAgrupaConj = nullptr;
    QCheckBox* ChkAgrupaMarca = nullptr;
    QCheckBox* ChkSoloOfertas = nullptr;
    QCheckBox* ChkEnfatiza = nullptr;
    QCheckBox* ChkImprimeMarcas = nullptr;
    QCheckBox* ChkPrecioCero = nullptr;
    QLineEdit* EdtDesde = nullptr;
    QToolButton* BtnFecha = nullptr;
    QToolButton* BtnLimpiarFecha = nullptr;
    QLabel* LblNroEti = nullptr;
    QSpinBox* SpnNroEti = nullptr;
    QCheckBox* ChkSoloStock = nullptr;

protected:
    bool Aceptable() override;

private:
    void Mostrar();
    QList<TOpcionListaPrecios> m_conjuntos;
    TRListaPrecio m_lista;
    QDate m_desde;
};

// Edits the format IdListaPrecio, or a new one; on 1 the format is saved and
// IdListaPrecio receives its id; on 2 nothing is saved.
quint8 PrendeFrmListasDePreciosDatos(bool ModoInsert, qint32& IdListaPrecio);

} // namespace trv
