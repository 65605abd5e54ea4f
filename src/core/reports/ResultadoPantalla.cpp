/*
 * Routes a step's messages and yes-or-no questions to whatever seam is installed at the moment of
 * asking, and turns the gathered messages and left-out rows into plain text.
 */
#include "core/reports/ResultadoPantalla.h"

#include "core/seam/Seam.h"

namespace trv {

TPreguntasPantalla PreguntasPantallaPorSeam()
{
    TPreguntasPantalla p;
    p.Avisar = [](const TMensajePantalla& m) { UserSeam().message(OkBox(m.Tipo, QString(), m.Texto)); };
    p.Confirmar = [](const QString& pregunta) {
        MessageRequest r;
        r.kind = MsgKind::Confirmation;
        r.text = pregunta;
        r.buttons = {{mrYes, QStringLiteral("&Si")}, {mrNo, QStringLiteral("&No")}};
        r.defaultResult = mrYes;
        r.escapeResult = mrNo;
        return UserSeam().message(r) == mrYes;
    };
    // ArchivoAGuardar stays empty, so PedirArchivoAGuardar gives nullopt; ConfirmarPorDefectoNo
    // stays empty too, and its question goes to Confirmar.
    return p;
}

QStringList TResultadoPantalla::TextosMensajes() const
{
    QStringList l;
    for (const TMensajePantalla& m : Mensajes)
        l << m.Texto;
    return l;
}

QString MensajeFilasOmitidas(const QList<TFilaOmitida>& omitidas, const QString& una, const QString& varias)
{
    if (omitidas.isEmpty())
        return QString();
    constexpr int kMaxListadas = 30;
    const QString crlf = QStringLiteral("\r\n");
    QString s = omitidas.size() == 1 ? una : varias.arg(omitidas.size());
    for (int i = 0; i < omitidas.size() && i < kMaxListadas; ++i)
        s += crlf + omitidas[i].Fila + QStringLiteral(": ") + omitidas[i].Motivo;
    // With 32 rows, 30 are listed and the last line reads "... y 2 más."
    if (omitidas.size() > kMaxListadas)
        s += crlf + QStringLiteral("... y %1 más.").arg(omitidas.size() - kMaxListadas);
    return s;
}

} // namespace trv
