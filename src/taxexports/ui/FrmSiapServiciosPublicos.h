#pragma once
// The public-utility return screen: the month, the points of sale, the kind
// of service and the declarations; "Exportar" writes the return with the
// progress window on screen. The vouchers, the lines and the file are the
// logic's (TSiapServiciosPublicos, taxexports/SiapServiciosPublicos.h).
#include "taxexports/SiapServiciosPublicos.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace trv {

class Progreso;
class SelectorPtosVta;

class TFrmSiapRendicionComprobantesDeServiciosPublicos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSiapRendicionComprobantesDeServiciosPublicos(QWidget* parent = nullptr);

    qint64 IdEntidad = 0;

    QGroupBox* GrpBxParametros = nullptr;
    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QCheckBox* ChkBxDebug = nullptr;
    SelectorPtosVta* PtosVta = nullptr;
    QComboBox* CmbxTipoServicio = nullptr;
    QCheckBox* ChkBxDisponeInfoUsuario = nullptr;
    QCheckBox* ChkBxRecibeSubsidios = nullptr;
    QPushButton* cxBtnExportar = nullptr;
    QPushButton* cxBtnSalir = nullptr;

    TSiapServiciosPublicos Export;

    void PreparaFrm();
    TOpcionesServiciosPublicos Opciones() const;
    void cxBtnExportarClick();

    // The progress window of the export; tests replace it.
    static std::function<std::unique_ptr<Progreso>(QWidget*)> CrearProgreso;
};

extern TFrmSiapRendicionComprobantesDeServiciosPublicos* FrmSiapRendicionComprobantesDeServiciosPublicos;

// Creates the screen for the company (0: every company), shows it modally
// and frees it.
void PrendeSiapRendicionComprobantesDeServiciosPublicos(qint64 IdEntidad);

} // namespace trv
