#pragma once
// The cheque lists and pickers: the filtered list, the portfolio
// multi-selection picker of a payment and the picker of a company's cheques
// for a rejected-cheque note, in one window with its portfolio totals.
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"
#include "treasury/ChequesMuestra.h"
#include "treasury/TCheques.h"

#include <array>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmChequesMuestra : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmChequesMuestra(QWidget* parent = nullptr);

    // Reads the rows of the query and fills the grid and the totals; false
    // when there is none.
    bool Cargar(const TConsultaChequesMuestra& c);
    void PosicionarEn(qint32 IdCheque);
    // The ids of the selected rows in the order selected; the current row's
    // when none is.
    QList<qint32> IdsSeleccionados() const;
    qint32 IdActual() const;
    // The detail of the row (double click).
    void VerDetalle(int fila);

    QTableWidget* Grilla = nullptr;
    QWidget* PnlTotales = nullptr;
    QLabel* LblEnCartera = nullptr;
    QLabel* LblADepoHoy = nullptr;
    QLabel* LblTotalSeleccionado = nullptr;
    QLineEdit* EdtNroInterno = nullptr;

    bool EsMultiSel = false;
    bool FiltraEnCartera = false;
    TTotalesChequesMuestra Totales;
    QList<TFilaChequeMuestra> Filas;

protected:
    bool Aceptable() override;

private:
    void CambioSeleccion();
    void Buscar(const QString& texto);
};

quint8 PrendeFrmChequesMuestra(bool FiltraEnCartera, bool FiltraXFechaRecibido, bool FiltraXFechaDeposito,
                               bool FiltraXEmpresa, bool FiltraXEntregadosDeTerceros, const TREmpresa& E,
                               TDateTime FDesde, TDateTime FHasta, TRCheque& Ch);
quint8 PrendeFrmChequesMuestraEnCarteraMultiSel(const std::array<qint32, 255>& ArrNotIds, QString& WhereIdIN);
quint8 PrendeFrmChequesMuestraRechazados(bool Recibidos, const TREmpresa& E, const std::array<qint32, 255>& ArrNotIds,
                                         TRCheque& Ch);

} // namespace trv
