#pragma once
// "Verifique los Totales del Comprobante": the purchase check the editor
// opens before a purchase voucher is generated (invoicing/VerificadorCompras.h).
#include "invoicing/VerificadorCompras.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace trv {

class TFrmFactDlgVerificadorCompras : public QDialog {
    Q_OBJECT
public:
    // Over the editor's work voucher; the cost-centre panel when the
    // editor's action asks it.
    TFrmFactDlgVerificadorCompras(TEditorFacturador& ed, TComprobanteTmp& f, bool UsaCentroDeCostos,
                                  QWidget* parent = nullptr);
    ~TFrmFactDlgVerificadorCompras() override;

    // The questions: the window's dialogs; a test sets its own before
    // PreparaFrm.
    TPreguntasVerificador Preguntas;
    std::unique_ptr<TVerificadorCompras> Ver;
    // The sheet 781 the last "ConstatarCAE" wrote.
    QString PdfCAE;

    void PreparaFrm();
    // The header and the grids as they stand.
    void Mostrar();

    QLineEdit* EdtTipo = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtFecha = nullptr;
    QLineEdit* EdtEmpresa = nullptr;
    QLineEdit* EdtCUIT = nullptr;
    QLineEdit* EdtCAIE = nullptr;
    QLineEdit* EdtCAIEVto = nullptr;
    QPushButton* BtnConstatarCAE = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QPushButton* BtnScanear = nullptr;
    QTabWidget* PgTotales = nullptr;
    QWidget* TabImportacion = nullptr;
    QWidget* TabTotales = nullptr;
    QLineEdit* EdtFOB = nullptr;
    QLineEdit* EdtFlete = nullptr;
    QLineEdit* EdtSeguro = nullptr;
    QLineEdit* EdtDerechos = nullptr;
    QLineEdit* EdtTasaEstadistica = nullptr;
    QLineEdit* EdtNetoGravado = nullptr;
    QLineEdit* EdtNetoNoGravado = nullptr;
    QLineEdit* EdtSubTotal = nullptr;
    QLineEdit* EdtIVA = nullptr;
    QCheckBox* ChkCalcular = nullptr;
    QTabWidget* PgTributos = nullptr;
    QWidget* TabTasasIVA = nullptr;
    QTableWidget* GrdTasas = nullptr;
    QTableWidget* GrdPercepciones = nullptr;
    QTableWidget* GrdConceptos = nullptr;
    QPushButton* BtnNuevaTasa = nullptr;
    QPushButton* BtnEliminarTasa = nullptr;
    QPushButton* BtnNuevaPercepcion = nullptr;
    QPushButton* BtnEliminarPercepcion = nullptr;
    QPushButton* BtnNuevoConcepto = nullptr;
    QPushButton* BtnEliminarConcepto = nullptr;
    QWidget* PnlCentroDeCostos = nullptr;
    QLineEdit* EdtCentroDeCostos = nullptr;
    QPushButton* BtnCentroDeCostos = nullptr;
    QPushButton* BtnQuitarCentroDeCostos = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Aceptar();
    void Escanear();
    void SubTotalEditado();
    void ImportacionEditada();
    void CentroDeCostos(bool quitar);
    void SetCentrodeCosto();
    std::vector<TFilaTasaVerificador> m_tasas;
    std::vector<TFilaTributoVerificador> m_percepciones, m_conceptos;
    bool m_usaCentroDeCostos = false;
};

// The check over the editor's work voucher: true when accepted (the header
// then holds what was checked); the rows added or deleted stay either way.
bool PrendeFrmFactDlgVerficadorCompras(TEditorFacturador& ed, TComprobanteTmp& f, bool UsaCentroDeCostos);

} // namespace trv
