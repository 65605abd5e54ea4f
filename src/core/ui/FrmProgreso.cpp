/*
 * Wraps a QProgressDialog in start, step, poll and hide calls. Reaching the maximum neither closes
 * nor resets the window, so the caller ends the run with Terminar.
 */
#include "core/ui/FrmProgreso.h"

#include <QApplication>
#include <QProgressDialog>

namespace trv {

FrmProgreso::FrmProgreso(const QString& titulo, QWidget* parent) : m_dlg(new QProgressDialog(parent))
{
    m_dlg->setWindowTitle(titulo);
    m_dlg->setCancelButtonText(QStringLiteral("Cancelar"));
    m_dlg->setWindowModality(Qt::ApplicationModal);
    m_dlg->setMinimumDuration(0);
    m_dlg->setAutoClose(false);
    m_dlg->setAutoReset(false);
}

FrmProgreso::~FrmProgreso() { delete m_dlg; }

void FrmProgreso::Iniciar(int posicion, int maximo)
{
    // A maximum of 0 is raised to 1, because a range of 0 to 0 would show a busy indicator instead
    // of a bar.
    m_dlg->setRange(0, qMax(maximo, 1));
    m_dlg->setValue(qBound(0, posicion, qMax(maximo, 1)));
    m_dlg->show();
    QApplication::processEvents();
}

void FrmProgreso::Avanzar(int posicion, const QString& texto)
{
    m_dlg->setLabelText(texto);
    m_dlg->setValue(qBound(m_dlg->minimum(), posicion, m_dlg->maximum()));
    QApplication::processEvents();
}

bool FrmProgreso::Cancelado()
{
    QApplication::processEvents();
    return m_dlg->wasCanceled();
}

void FrmProgreso::Terminar() { m_dlg->hide(); }

} // namespace trv
