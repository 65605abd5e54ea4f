#pragma once
// "Módulo de Lotes y Series": the lots and serial numbers of one article,
// in maintenance (add lots, generate serial numbers by range or one by one,
// delete, save) or in selection for a voucher line (choose lots and serial
// numbers, open maintenance with "&ABM").
#include "articles/LotesSeriesABM.h"
#include "core/ui/FrmDlgBase.h"

#include <QList>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace trv {

class TFrmArticulosLotesSeriesABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosLotesSeriesABM(QWidget* parent = nullptr);

    // Loads the article and its rows; false when it uses neither lots nor
    // series (nothing to show).
    bool Preparar(qint32 IdArt, qint32 IdEmpProv, int Unidades, const TSetOfByte& SoEstados, bool ModoAlta,
                  bool PermiteABM);

    TLotesSeriesTrabajo& Trabajo() { return m_trabajo; }
    // The rows chosen, in the order they were chosen.
    const QList<int>& LotesElegidos() const { return m_lotesElegidos; }
    // Rows of the series grid chosen, in the order chosen; and the same as
    // positions in the work's list.
    const QList<int>& SeriesElegidas() const { return m_seriesElegidas; }
    QList<int> SeriesElegidasEnModelo() const;

    QLabel* LblArticulo = nullptr;
    QGroupBox* PnlAltaLote = nullptr;
    QLineEdit* EdtLote = nullptr;
    QDateEdit* EdtVence = nullptr;
    QSpinBox* EdtUnidades = nullptr;
    QPushButton* BtnAgregarLote = nullptr;
    QGroupBox* PnlAltaSerie = nullptr;
    QLineEdit* EdtPrefijo = nullptr;
    QRadioButton* RbRango = nullptr;
    QRadioButton* RbIndividual = nullptr;
    QSpinBox* EdtNroInicial = nullptr;
    QSpinBox* EdtNroFinal = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QPushButton* BtnGenerarSeries = nullptr;
    QTableWidget* GrdLotes = nullptr;
    QTableWidget* GrdSeries = nullptr;
    QPushButton* BtnEliminaLote = nullptr;
    QPushButton* BtnEliminaSerie = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnABM = nullptr;
    QCheckBox* ChkSeleccionarTodos = nullptr;

    void AgregarLote();
    void GenerarSeries();
    void EliminaLote();
    void EliminaSerie();
    void Guardar();
    void AbrirABM();
    // "Salir", Esc and the window's close: the closing question first.
    void reject() override;

protected:
    bool Aceptable() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Mostrar();
    void MostrarSeries();
    void ActualizarRangoFinal();
    void SeleccionCambiada();
    // "Desea guardar los cambios hechos?" while there are changes: true to
    // close (saved or discarded), false to stay.
    bool PuedeCerrar();
    int LoteActual() const;
    TLotesSeriesTrabajo m_trabajo;
    int m_unidades = 0;
    bool m_permiteABM = false;
    bool m_cerrando = false;
    std::vector<int> m_filasSeries; // positions in the model of the rows shown
    QList<int> m_lotesElegidos;
    QList<int> m_seriesElegidas;
};

// Selection for a voucher line: 1 when accepted (the ids of the rows chosen
// in the two texts, comma-separated in the order chosen), 2 when cancelled, 0
// when nothing was shown (an article without lots or series, or nothing to
// choose and no maintenance allowed: "El artículo no posee lotes ni
// series.").
quint8 PrendeFrmArticulosLotesSeriesMuestra(qint32 IdArt, qint32 IdEmpProv, int Unidades, const TSetOfByte& SoEstados,
                                            bool PermiteABM, QString& WhInIdLoteSelected,
                                            QString& WhInIdLoteSerieSelected);
// Maintenance: the modal result, 0 when the article uses neither.
quint8 PrendeFrmArticulosLotesSeriesABM(qint32 IdArt, qint32 IdEmpProv, double CantUnidades);

} // namespace trv
