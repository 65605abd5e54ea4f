#pragma once
// "Seleccione Lugar de entrega": the delivery places of one company, kept in
// the edit panel and chosen from the list; with the branch button, the
// voucher's goods may also stay at (or leave from) the branch.
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"

#include <QList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace trv {

class TFrmEmpresasLugaresEntregaABM : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmEmpresasLugaresEntregaABM(bool MuestraBtnLocal, const TREmpresa& E, qint32 IdLugarInicial,
                                  QWidget* parent = nullptr);
    ~TFrmEmpresasLugaresEntregaABM() override;

    QTableWidget* Grilla = nullptr;
    QWidget* PnlEdicion = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QLineEdit* EdtDireccion = nullptr;
    QLineEdit* EdtCodPostal = nullptr;
    QComboBox* CmbPais = nullptr;
    QComboBox* CmbProvincia = nullptr;
    QLineEdit* EdtProvincia = nullptr;
    QComboBox* CmbLocalidad = nullptr;
    QLineEdit* EdtLocalidad = nullptr;
    QComboBox* CmbTransporte = nullptr;
    QLineEdit* EdtExpreso = nullptr;
    QLineEdit* EdtTelefonos = nullptr;
    QLineEdit* EdtHorario = nullptr;
    QLineEdit* EdtContacto = nullptr;
    QLineEdit* EdtCalleEntre1 = nullptr;
    QLineEdit* EdtCalleEntre2 = nullptr;
    QLineEdit* EdtBarrio = nullptr;
    QLineEdit* EdtManzana = nullptr;
    QLineEdit* EdtTorre = nullptr;
    QLineEdit* EdtPiso = nullptr;
    QLineEdit* EdtUF = nullptr;
    QLineEdit* EdtObservaciones = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnMapa = nullptr;
    QPushButton* BtnLocal = nullptr;

    void Nuevo();
    void Editar();
    void Grabar();
    void Eliminar();
    void Local();
    void Mapa();
    void Mover(int fila);
    void ElegirProvincia(int indice);
    void ElegirLocalidad(int indice);
    void ElegirPais(int indice);
    void ElegirTransporte(int indice);

    const QList<TRLugarEntrega>& Lugares() const { return m_lugares; }
    // The place being shown or edited.
    const TRLugarEntrega& Actual() const { return m_actual; }
    // The place id the list stands on (0: none).
    qint32 IdActual() const;
    bool Editando() const { return m_editando; }
    // The place of result 6 (the branch's address).
    const TRLugarEntrega& LugarLocal() const { return m_local; }

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    struct Campo {
        QLineEdit* edit;
        std::function<QString(const TRLugarEntrega&)> leer;
        std::function<void(TRLugarEntrega&, const QString&)> escribir;
        bool primeraMayuscula;
    };
    void Construir(bool MuestraBtnLocal);
    void Leer(qint32 IdPosicion);
    void Mostrar();
    void Habilitar();
    void Bloquear(bool bloqueado);
    void CargarLocalidades(quint16 IdProvincia);
    // Writes the place being edited; the wording of a missing address is
    // the caller's.
    void GuardarCambios(const QString& SinDireccion);
    void CancelarEdicion();

    TREmpresa m_emp;
    QList<TRLugarEntrega> m_lugares;
    TRLugarEntrega m_actual;
    TRLugarEntrega m_local;
    QList<Campo> m_campos;
    bool m_editando = false;
    bool m_modificado = false;
    bool m_mostrando = false;
    bool m_enterPrevio = false;
};

// The places of the company E, for maintenance or to choose one. On entry
// Lug.IdEmpLugEntrega names the place the list stands on.
//   1: Lug is the chosen place as stored (cleared when the list is empty);
//   6: Lug holds the branch's address, without place id;
//   2: Lug is unchanged.
// A company id of 0 opens nothing: Lug takes the branch's address and the
// result is 6.
int PrendeFrmEmpresasLugaresEntregaABM(bool MuestraBtnLocal, const TREmpresa& E, TRLugarEntrega& Lug);

} // namespace trv
