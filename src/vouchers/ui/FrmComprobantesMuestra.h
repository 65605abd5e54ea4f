#pragma once
// "Muestra Comprobantes": vouchers in a grid, of a filter or of an id list;
// the user picks one or several, opens one in the inspector, sees its lines,
// prints the list or annotates a voucher.
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComprobantesMuestra.h"
#include "vouchers/TComprobantes.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace trv {

class TFrmComprobantesMuestra : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmComprobantesMuestra(QWidget* parent = nullptr);

    // Several vouchers may be selected (with the selection panel) or one.
    void PreparaFrm(bool Multiple);
    // Reads the list again and shows it; the current row is kept by number.
    void ArmaQ();
    // The rows shown.
    const QList<TFilaMuestra>& Filas() const { return m_filas; }
    // Moves to the voucher; false when it is not listed.
    bool Localizar(qint32 IdComp);
    // The voucher of the current row; 0 when none.
    qint32 IdActual() const;
    // The ids of the selected rows, in the order shown.
    QString IdsSeleccionados() const;
    // The commands.
    void AbrirComprobante();
    void VerDetalle();
    void Imprimir();
    void BuscarNombre();
    void Refrescar();
    void Anotar(int Fila);

    TFiltroMuestra Filtro;
    QTableWidget* Grilla = nullptr;
    QLabel* LblPieTotal = nullptr;
    QLabel* LblPieSaldo = nullptr;
    QWidget* PnlSeleccion = nullptr;
    QCheckBox* ChkSeleccionarTodos = nullptr;
    QLabel* LblTtlSaldoSelecc = nullptr;
    QLabel* LblTotalSelecc = nullptr;
    QPushButton* BtnDetalle = nullptr;
    QPushButton* BtnRefrescar = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QStatusBar* BarraEstado = nullptr;
    QAction* ActCompEstado = nullptr;

    enum Columna {
        cId,
        cIdEmpresa,
        cFecha,
        cTipo,
        cNumero,
        cCodEmp,
        cEmpresa,
        cCantidad,
        cTotal,
        cSinBalancear,
        cSaldo,
        cEstado,
        cVence,
        cDiasVto,
        cDiasPlazo,
        cObservaciones,
        cColumnas
    };

protected:
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;

private:
    void Mostrar();
    void SeleccionCambio();
    void Movio();
    QList<TFilaMuestra> m_filas;
    bool m_multiple = false;
};

// By filter: the vouchers of the types and states (empty: any), of the
// company when not 0, asking the date range first when BuscaXFecha. 1 with C
// read from the chosen voucher, 2 cancelled, 0 when the date question was
// cancelled.
quint8 PrendeFrmComprobantesMuestra(const QString& Titulo, bool BuscaXFecha, bool BuscaXEmpresa, qint32 IdEmpresa,
                                    const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                    TRComprobante& C);
// By id list, several: 0 without a window for an empty list; on 1 the list
// becomes the selected ids ("7,9"), empty when none is selected.
quint8 PrendeFrmComprobantesMuestraXIds(const QString& Titulo, QString& WhereIdsCompIn);
// The same with each voucher's imbalance; false without a window for an
// empty list, true when accepted.
bool PrendeFrmComprobantesMuestraSinBalancearXIds(const QString& Titulo, QString& WhereIdsCompIn);
// By id list, one: on 1 C is the current row's voucher; otherwise C is left
// as it was.
quint8 PrendeFrmComprobantesMuestraXIdsGetSoloUno(const QString& Titulo, const QString& WhereIdsCompIn,
                                                  TRComprobante& C);

// What "&Imprimir [F7]" does with the ids shown: the general voucher listing
// (ListadosComprobantesUi.h) unless a test sets its own.
using TImprimirListadoComprobantes = std::function<void(const QString& IdsIN)>;
void SetImprimirListadoComprobantes(TImprimirListadoComprobantes f);

} // namespace trv
