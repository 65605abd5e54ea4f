#pragma once
// The shape every screen follows. Its logic (in the subsystem's library,
// without widgets) takes an options struct filled from the controls and
// gives back a result: the rows for the grid, the texts or files written,
// the rows left out with their reasons and the messages to show. The form
// (in ui/) only fills the options, answers the questions the logic asks on
// the way, and shows the result; it never builds a query or a record.
//
// A screen's own result derives from TResultadoPantalla and adds its rows
// and texts; questions (the save dialog, a yes-or-no) reach the user through
// TPreguntasPantalla, which the form answers with the seam and a test
// answers by itself.
#include "core/seam/Seam.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace trv {

// A message the form shows once the step is over, in order.
struct TMensajePantalla {
    MsgKind Tipo = MsgKind::Information;
    QString Texto;
    friend bool operator==(const TMensajePantalla&, const TMensajePantalla&) = default;
};

// A row the step left out, as the user knows it ("03/04/2025 - FA
// 0001-00000012"), and why.
struct TFilaOmitida {
    QString Fila;
    QString Motivo;
    friend bool operator==(const TFilaOmitida&, const TFilaOmitida&) = default;
};

struct TResultadoPantalla {
    QList<TFilaOmitida> Omitidas; // rows left out, in the order met
    QStringList Archivos;         // files written, in the order written
    QList<TMensajePantalla> Mensajes;

    void Info(const QString& texto) { Mensajes.append({MsgKind::Information, texto}); }
    void Error(const QString& texto) { Mensajes.append({MsgKind::Error, texto}); }
    // The texts of the messages, in order.
    QStringList TextosMensajes() const;
};

// The questions a step may ask on the way. One not answered (left empty)
// counts as cancelled.
struct TPreguntasPantalla {
    // The file to write: the chosen name, or nothing when cancelled.
    std::function<std::optional<QString>(const FileDialogRequest&)> ArchivoAGuardar;

    // A yes-or-no question about what the step is about to do: true to go
    // on, false (or no answer) to stop.
    std::function<bool(const QString&)> Confirmar;

    // A message told on the way (a refusal, a notice), at once and before
    // whatever the step asks next; nothing when not set.
    std::function<void(const TMensajePantalla&)> Avisar;

    void Aviso(MsgKind tipo, const QString& texto) const
    {
        if (Avisar)
            Avisar({tipo, texto});
    }

    // The same with "No" as the default answer, for a step that is most
    // likely a mistake (adding lines a file already holds). Left empty, the
    // question goes to Confirmar.
    std::function<bool(const QString&)> ConfirmarPorDefectoNo;

    std::optional<QString> PedirArchivoAGuardar(const FileDialogRequest& pedido) const
    {
        return ArchivoAGuardar ? ArchivoAGuardar(pedido) : std::nullopt;
    }
    bool PedirConfirmacion(const QString& pregunta) const { return Confirmar && Confirmar(pregunta); }
    bool PedirConfirmacionPorDefectoNo(const QString& pregunta) const
    {
        return ConfirmarPorDefectoNo ? ConfirmarPorDefectoNo(pregunta) : PedirConfirmacion(pregunta);
    }
};

// Messages in boxes and the yes-or-no question ("&Si" by default, Esc "&No")
// through the user seam, for logic asked without a form of its own.
TPreguntasPantalla PreguntasPantallaPorSeam();

// The message that lists rows left out: `una` heads it for one row, `varias`
// (with %1 for the count) for more; then one line per row, "Fila: Motivo",
// at most 30, and "... y N más." for the rest. Empty for no row.
QString MensajeFilasOmitidas(const QList<TFilaOmitida>& omitidas, const QString& una, const QString& varias);

} // namespace trv
