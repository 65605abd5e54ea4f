#pragma once
// The progress window of long operations: a bar, a caption and a cancel
// button; pending window messages run at every step.
#include "core/seam/Progreso.h"

#include <QString>

class QProgressDialog;
class QWidget;

namespace trv {

class FrmProgreso final : public Progreso {
public:
    explicit FrmProgreso(const QString& titulo, QWidget* parent = nullptr);
    ~FrmProgreso() override;
    void Iniciar(int posicion, int maximo) override;
    void Avanzar(int posicion, const QString& texto) override;
    bool Cancelado() override;
    void Terminar() override;
    QProgressDialog* Dialogo() const { return m_dlg; }

private:
    QProgressDialog* m_dlg;
};

} // namespace trv
