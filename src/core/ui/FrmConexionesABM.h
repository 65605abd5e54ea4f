#pragma once
// "Administrar Conexiones": the saved connections of this product in the
// local connections file, listed by name with a filter row, and an edit
// panel for the name, database, server and port of one.
#include "core/data/ConexionesLocales.h"
#include "core/ui/FrmDlgBase.h"

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace trv {

class TFrmConexionesABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmConexionesABM(ArchivoConexiones& archivo, QWidget* parent = nullptr);

    QLineEdit* EdtFiltro = nullptr;
    QListWidget* cxGrid = nullptr;
    QWidget* PnlEdicion = nullptr;
    QLineEdit* EdtConexion = nullptr;
    QLineEdit* EdtDB = nullptr;
    QLineEdit* EdtServer = nullptr;
    QLineEdit* EdtPort = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnCancela = nullptr;
    QPushButton* BtnTest = nullptr;

    enum class Modo { Navegando, Agregando, Editando };
    Modo modo() const { return m_modo; }
    // The connection the list stands on; 0 when the list is empty.
    qint64 IdActual() const;
    int Filas() const { return int(m_conexiones.size()); }

    void Releer(qint64 posicionar = 0);
    void Nuevo();
    void Edita();
    // Checks and stores the row being edited with the server and port of the
    // edits; true when stored.
    bool Grabar();
    void Cancela();
    void Elimina();
    void reject() override;

protected:
    bool Aceptable() override;

private:
    void Mostrar();
    void Panel(bool activo);
    void Filtrar();
    ArchivoConexiones& m_archivo;
    QList<TRConexionLocal> m_conexiones;
    TRConexionLocal m_fila;
    Modo m_modo = Modo::Navegando;
    bool m_cambiada = false;
};

// The maintenance; on 1 (accepted) IdConexion receives the connection the
// list stood on. 0 when the connections file cannot be used (the user is
// told the path and the reason), otherwise 1 or 2.
quint8 PrendeFrmConexionesABM(int& IdConexion);

} // namespace trv
