#pragma once
// The article a supplier sells under its own code: the supplier by its code
// or the company list (F3), the supplier's article code exact or as the
// beginning of the codes ("Buscar Similares"), and the rows found.
#include "articles/ArticulosCodigos.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"

class QCheckBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;

namespace trv {

class GrillaVista;

class TFrmArticulosCodigoProveedor : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmArticulosCodigoProveedor(QWidget* parent = nullptr);

    QLineEdit* EdtCodEmpresa = nullptr;
    QLabel* LblNombreEmpresa = nullptr;
    QLineEdit* EdtCodArtProv = nullptr;
    QCheckBox* ChkSimilares = nullptr;
    QLineEdit* EdtCodArtSistema = nullptr;
    QLabel* LblDescripcion = nullptr;
    GrillaVista* cxGrid = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QLabel* LblEstado = nullptr;
    DataCursor MyQCodigos;

    // Shows a supplier given at the start.
    void MostrarEmpresa(const TREmpresa& E);
    // Leaving the supplier code.
    void BuscarEmpresa();
    // "&Buscar [F3]": the suppliers' list.
    void ElegirEmpresa();
    // Leaving the supplier's article code, or "Buscar Similares".
    void BuscarCodigos();
    const TREmpresa& Emp() const { return m_emp; }
    const TRArticulo& Art() const { return m_art; }

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    void CargarFila(int fila);
    TREmpresa m_emp;
    TRArticulo m_art;
    QItemSelectionModel* m_seleccion = nullptr;
};

// The search titled Titulo ("Ingrese Código de Empresa" when empty), showing
// E when it names a supplier: 1 with E and A the supplier and the article
// found, 2 cancelled. CodArtProv is emptied and stays empty.
int PrendeFrmArticulosCodigoProveedor(const QString& Titulo, TREmpresa& E, TRArticulo& A, QString& CodArtProv);

} // namespace trv
