#include "core/data/FallasInyectadas.h"

#include "core/seam/DbError.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>

#include <utility>

namespace trv {

namespace {

struct Regla {
    QString verbo;
    QString tabla;
    int enesima = 1;
    int vistas = 0;
    bool disparada = false;
    std::function<void()> pausa; // set: the statement is held, not failed
};

struct Estado {
    QList<Regla> reglas;
    bool registrando = false;
    bool conTexto = false;
    QList<TSentenciaVista> vistas;
    QList<TSentenciaTrazada> trazadas;
};

Estado& Fallas()
{
    static Estado e;
    return e;
}

// Skips blanks and comments ("-- ...", "# ...", "/* ... */").
int SaltarBlancos(const QString& s, int i)
{
    for (;;) {
        while (i < s.size() && s[i].isSpace())
            ++i;
        if (s.mid(i, 2) == QLatin1String("--") || (i < s.size() && s[i] == QLatin1Char('#'))) {
            const int fin = s.indexOf(QLatin1Char('\n'), i);
            i = fin < 0 ? s.size() : fin + 1;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const int fin = s.indexOf(QLatin1String("*/"), i + 2);
            i = fin < 0 ? s.size() : fin + 2;
        } else {
            return i;
        }
    }
}

QString Nombre(const QString& s)
{
    QString n = s;
    n.remove(QLatin1Char('`'));
    const int punto = n.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? n : n.mid(punto + 1);
}

} // namespace

QString VerboSentencia(const QString& sql)
{
    const int inicio = SaltarBlancos(sql, 0);
    int fin = inicio;
    while (fin < sql.size() && sql[fin].unicode() < 128 && sql[fin].isLetter())
        ++fin;
    const QString verbo = sql.mid(inicio, fin - inicio).toUpper();
    return verbo == QLatin1String("REPLACE") ? QStringLiteral("INSERT") : verbo;
}

TSentenciaVista ClasificarSentencia(const QString& sql)
{
    const QString verbo = VerboSentencia(sql);
    if (verbo.isEmpty())
        return {};
    const QString s = sql.mid(SaltarBlancos(sql, 0));
    static const QRegularExpression insert(
        QStringLiteral("^\\w+\\s+(?:(?:LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE)\\s+)*(?:INTO\\s+)?([`\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^UPDATE\\s+(?:(?:LOW_PRIORITY|IGNORE)\\s+)*([`\\w.]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression desde(QStringLiteral("\\bFROM\\s+([`\\w.]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression call(QStringLiteral("^CALL\\s+([`\\w.]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch t;
    if (verbo == QLatin1String("INSERT"))
        t = insert.match(s);
    else if (verbo == QLatin1String("UPDATE"))
        t = update.match(s);
    else if (verbo == QLatin1String("DELETE") || verbo == QLatin1String("SELECT"))
        t = desde.match(s);
    else if (verbo == QLatin1String("CALL"))
        t = call.match(s);
    return {verbo, t.hasMatch() ? Nombre(t.captured(1)) : QString()};
}

void InyectarFalla(const QString& verbo, const QString& tabla, int enesima)
{
    Regla r;
    r.verbo = verbo.trimmed().toUpper();
    if (r.verbo == QLatin1String("REPLACE"))
        r.verbo = QStringLiteral("INSERT");
    r.tabla = tabla.trimmed();
    r.enesima = enesima < 1 ? 1 : enesima;
    Fallas().reglas << r;
}

void InyectarPausa(const QString& verbo, const QString& tabla, int enesima, std::function<void()> pausa)
{
    InyectarFalla(verbo, tabla, enesima);
    Fallas().reglas.last().pausa = std::move(pausa);
}

void QuitarFallasInyectadas() { Fallas() = Estado(); }

bool HayFallasPendientes()
{
    for (const Regla& r : Fallas().reglas)
        if (!r.disparada)
            return true;
    return false;
}

void RegistrarSentencias(bool conTexto)
{
    Fallas().registrando = true;
    Fallas().conTexto = conTexto;
    Fallas().vistas.clear();
    Fallas().trazadas.clear();
}

QList<TSentenciaVista> SentenciasRegistradas() { return Fallas().vistas; }
QList<TSentenciaTrazada> SentenciasTrazadas() { return Fallas().trazadas; }

void VerificarFallaInyectada(const QString& sql)
{
    Estado& e = Fallas();
    if (e.reglas.isEmpty() && !e.registrando)
        return;
    const TSentenciaVista vista = ClasificarSentencia(sql);
    if (e.registrando)
        e.vistas << vista;
    if (e.registrando && e.conTexto) {
        static QElapsedTimer reloj;
        if (!reloj.isValid())
            reloj.start();
        e.trazadas << TSentenciaTrazada{reloj.nsecsElapsed(), sql};
    }
    for (Regla& r : e.reglas) {
        if (r.disparada)
            continue;
        if (!r.verbo.isEmpty() && r.verbo != vista.verbo)
            continue;
        if (!r.tabla.isEmpty() && r.tabla.compare(vista.tabla, Qt::CaseInsensitive) != 0)
            continue;
        if (++r.vistas < r.enesima)
            continue;
        r.disparada = true;
        if (r.pausa) {
            // A copy: the pause may run statements that reach this list.
            const std::function<void()> pausa = r.pausa;
            pausa();
            continue;
        }
        const QString texto = QStringLiteral("Falla provocada en %1 %2").arg(vista.verbo, vista.tabla);
        throw DbError(QSqlError(texto, texto, QSqlError::StatementError, QString::number(CodigoFallaInyectada)), sql);
    }
}

} // namespace trv
