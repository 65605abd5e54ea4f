#pragma once
// The withholdings tab of the composition window: one sub-tab per tax, each
// on its own table of the composition ("Ret. I.V.A.", "Ret.Ganancias" of
// collections and of payments, "Ret.Ing.Brutos", "Ret.S.U.S.S.", "Otra
// Retención"), with its grid, its fields and, where the tax has one, its
// calculation. The window's New, Save, Cancel and Delete act on the active
// sub-tab through it; the rows live in the composition, which computes them.
#include "treasury/ConformacionCobrosPagos.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace trv {

// The controls of one sub-tab; a field the sub-tab lacks is nullptr.
struct TSubTabRetencion {
    QWidget* Tab = nullptr;
    TTablaRetencion Tabla = TTablaRetencion::IVA;
    QTableWidget* Grd = nullptr;
    QDateEdit* DtFecha = nullptr;
    QLineEdit* EdtNro = nullptr;
    QLineEdit* EdtBase = nullptr;
    QLineEdit* EdtPorc = nullptr;
    QLabel* LblImporte = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QPushButton* BtnCalcular = nullptr; // "&Calcular Retención [F2]"
    QLabel* LblMsj = nullptr;           // why a row is not withheld
};

class TPnlRetencionesConformacion : public QWidget {
    Q_OBJECT
public:
    TPnlRetencionesConformacion(TConformacionCobrosPagos& conf, QWidget* parent = nullptr);

    QTabWidget* PgCtrlRet = nullptr;
    TSubTabRetencion RetIVA;
    TSubTabRetencion RetGanCobro;
    TSubTabRetencion RetGanPago;
    TSubTabRetencion RetIB;
    TSubTabRetencion RetSUSS;
    TSubTabRetencion RetOtra;

    // The payments' income tax: the concept list, the boxes, the concept's
    // figures, the month totals and the current payment without taxes.
    QComboBox* CmbConceptosRG830 = nullptr;
    QCheckBox* ChkEsInscripto = nullptr;
    QCheckBox* ChkExencion = nullptr;
    QLabel* LblNoSujeto = nullptr;
    QLabel* LblTasa = nullptr;
    QGroupBox* PnlTotalesMes = nullptr;
    QLabel* LblBaseMesTitulo = nullptr;
    QLabel* LblBaseMes = nullptr;
    QLabel* LblRetenidoMesTitulo = nullptr;
    QLabel* LblRetenidoMes = nullptr;
    QWidget* PnlNroCertificado = nullptr;
    QLabel* LblPagoActual = nullptr;
    QLineEdit* EdtPagoActual = nullptr;
    // Social security: "Concepto :".
    QComboBox* CmbConceptoSUSS = nullptr;
    // Gross income: the province.
    QComboBox* CmbProvincia = nullptr;

    // By kind of operation: the sub-tabs shown and the lists.
    void Preparar();
    // The grids from the tables; the current rows into the fields when no
    // row is being edited.
    void Refrescar();
    TSubTabRetencion& Actual();
    const TSubTabRetencion& Actual() const;
    TSubTabRetencion& SubTab(TTablaRetencion t, bool pago);

    bool Editando() const { return m_fila >= 0; }
    // Save may be pressed: a row is being edited and, on the payments'
    // income tax, it is withheld.
    bool GuardarHabilitado() const { return Editando() && m_guardarHabilitado; }
    bool HayFilas() const;

    // The editing cycle on the active sub-tab.
    void Nuevo();
    void Guardar();
    void Cancelar();
    void Elimina();
    // The row under the grid's cursor into the fields, to edit.
    void Editar();
    // The active sub-tab's calculation, on the row being edited or under
    // the cursor.
    void Calcular();
    // F2 on the payments' income-tax sub-tab runs its calculation.
    bool F2Calcula() const;

    // Events of the fields, reachable by tests.
    void CambioConceptoRG830();
    void ClickEsInscripto();
    void ClickExencion();
    void CambioConceptoSUSS();
    void SalirPorc(TSubTabRetencion& s);
    void SalirProvincia();
    // Leaving the amount field.
    void SalirImporte(TSubTabRetencion& s);

signals:
    // The composition changed: totals and buttons follow.
    void Cambio();

private:
    // A sub-tab with its grid, fields and calculate button; `campos` gets
    // its field layout, for the fields of its own tax.
    TSubTabRetencion NuevaSubTab(TTablaRetencion t, const QString& titulo, bool conBasePorc,
                                 QFormLayout** campos = nullptr);
    void MostrarFila(TSubTabRetencion& s, int fila);
    void ActivarCampos(TSubTabRetencion& s, bool on);
    void TerminarEdicion();
    int FilaActual(const TSubTabRetencion& s) const;
    bool EsPagoGanancias(const TSubTabRetencion& s) const { return &s == &RetGanPago; }
    // The concept routine: labels of the concept and, on a row being
    // edited, its amount back to 0 until computed again.
    void TextosConcepto(bool reiniciarImporte);
    void MostrarResultadoRG830(const TResultadoRG830& r);
    void ColorImporte(bool retenido);
    bool Pago() const;

    TConformacionCobrosPagos& m_conf;
    QList<TRConceptoRG830> m_conceptosRG830;
    QList<TRConceptoSUSS> m_conceptosSUSS;
    // The row being edited (-1: none), its sub-tab, and the table as it was
    // when the edit started or was last saved (Cancel puts it back).
    int m_fila = -1;
    TSubTabRetencion* m_sub = nullptr;
    QList<TRRetencionPago> m_antes;
    bool m_guardarHabilitado = true;
    // The exact figure shown in "Pago actual sin impuestos :".
    double m_pagoActual = 0;
    bool m_cargando = false;
};

} // namespace trv
