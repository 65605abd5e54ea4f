#include "core/ui/Pantalla.h"

#include "core/ui/Ventanas.h"

#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/settings/CarpetasGuardar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QStatusBar>

namespace trv {

TPreguntasPantalla PreguntasAlUsuario()
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [](const FileDialogRequest& pedido) {
        // The dialog opens where the user last saved this file.
        FileDialogRequest r = pedido;
        r.path = RutaInicialGuardar(pedido.path);
        const std::optional<QString> elegido = UserSeam().saveFileName(r);
        if (elegido)
            RecordarCarpetaGuardada(pedido.path, *elegido);
        return elegido;
    };
    p.Confirmar = [](const QString& pregunta) { return MsgConfirma(pregunta); };
    p.Avisar = [](const TMensajePantalla& m) { MostrarMensajes(TResultadoPantalla{{}, {}, {m}}); };
    p.ConfirmarPorDefectoNo = [](const QString& pregunta) { return MsgConfirmaPorDefectoNo(pregunta); };
    return p;
}

void MostrarMensajes(const TResultadoPantalla& resultado)
{
    for (const TMensajePantalla& m : resultado.Mensajes) {
        if (m.Tipo == MsgKind::Error)
            MsjError(m.Texto);
        else
            MsjInfo(m.Texto);
    }
}

QString TextoArchivosEscritos(const QStringList& archivos)
{
    QStringList partes;
    for (const QString& a : archivos) {
        const QFileInfo fi(a);
        qsizetype lineas = 0;
        QFile f(a);
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray ultimo;
            while (!f.atEnd()) {
                const QByteArray bloque = f.read(1 << 16);
                lineas += bloque.count('\n');
                ultimo = bloque;
            }
            // A last line without its end counts too.
            if (!ultimo.isEmpty() && !ultimo.endsWith('\n'))
                ++lineas;
        }
        partes << QStringLiteral("Archivo \"%1\" en %2: %3 %4")
                      .arg(fi.fileName(), QDir::toNativeSeparators(fi.absolutePath()))
                      .arg(lineas)
                      .arg(lineas == 1 ? QStringLiteral("línea") : QStringLiteral("líneas"));
    }
    return partes.join(QStringLiteral(" | "));
}

void TextosDesdeElInicio(QWidget* ventana)
{
    if (!ventana)
        return;
    for (QLineEdit* e : ventana->findChildren<QLineEdit*>()) {
        if (!e->isReadOnly())
            continue;
        e->setCursorPosition(0);
        e->setToolTip(e->text());
    }
}

void MostrarResultadoArchivos(QWidget* ventana, const TResultadoPantalla& resultado)
{
    if (ventana && !resultado.Archivos.isEmpty()) {
        auto* barra = ventana->findChild<QStatusBar*>(QStringLiteral("StBarArchivos"));
        if (!barra && ventana->layout()) {
            barra = new QStatusBar(ventana);
            barra->setObjectName(QStringLiteral("StBarArchivos"));
            barra->setSizeGripEnabled(false);
            if (auto* caja = qobject_cast<QBoxLayout*>(ventana->layout()))
                caja->addWidget(barra);
            else if (auto* grilla = qobject_cast<QGridLayout*>(ventana->layout()))
                grilla->addWidget(barra, grilla->rowCount(), 0, 1, qMax(1, grilla->columnCount()));
            else
                ventana->layout()->addWidget(barra);
        }
        if (barra) {
            const QString texto = TextoArchivosEscritos(resultado.Archivos);
            barra->showMessage(texto);
            barra->setToolTip(texto);
        }
    }
    MostrarMensajes(resultado);
}

TrabajoLargo::TrabajoLargo(const QString& texto) : m_texto(texto) { Mostrar(); }

TrabajoLargo::~TrabajoLargo() { Terminar(); }

void TrabajoLargo::Mostrar()
{
    if (m_visible || m_terminado)
        return;
    m_visible = true;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ShowMsgProcess(TMsgProcess::TMProcWorking, m_texto);
}

void TrabajoLargo::Ocultar()
{
    if (!m_visible)
        return;
    m_visible = false;
    HideMsgProcess();
    QApplication::restoreOverrideCursor();
}

void TrabajoLargo::Terminar()
{
    Ocultar();
    m_terminado = true;
}

TPreguntasPantalla TrabajoLargo::Preguntas()
{
    const TPreguntasPantalla usuario = PreguntasAlUsuario();
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [this, usuario](const FileDialogRequest& pedido) {
        Ocultar();
        const std::optional<QString> r = usuario.PedirArchivoAGuardar(pedido);
        Mostrar();
        return r;
    };
    p.Confirmar = [this, usuario](const QString& pregunta) {
        Ocultar();
        const bool r = usuario.PedirConfirmacion(pregunta);
        Mostrar();
        return r;
    };
    p.Avisar = [this, usuario](const TMensajePantalla& m) {
        Ocultar();
        usuario.Avisar(m);
        Mostrar();
    };
    p.ConfirmarPorDefectoNo = [this, usuario](const QString& pregunta) {
        Ocultar();
        const bool r = usuario.PedirConfirmacionPorDefectoNo(pregunta);
        Mostrar();
        return r;
    };
    return p;
}

} // namespace trv
