/*
 * Loads the nomenclator once, on first demand, and answers lookups over it. NomencladorCOT tries
 * the file the setting names, falls back to the built-in resource, and keeps the result in a
 * process-wide holder until OlvidarNomencladorCOT empties it; LeerNomencladorCOT parses both
 * sources. The row searches work on the list the caller passes and share no state with the loader.
 */
#include "articles/ArbaCOT.h"

#include "core/settings/IniSistema.h"

#include <QFile>
#include <QUrl>

#include <optional>

namespace trv {

namespace {

bool LeerArchivoNomenclador(const QString& Ruta, QList<TRCodigoCOT>& Filas, QString& Error)
{
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("No se pudo leer el nomenclador \"%1\".").arg(Ruta);
        return false;
    }
    if (f.size() > kBytesMaxNomencladorCOT) {
        Error = QStringLiteral("El nomenclador \"%1\" supera el tamaño admitido.").arg(Ruta);
        return false;
    }
    // One byte past the limit is requested because size() was taken earlier and may differ from
    // what is read: a file that yields 4194305 bytes is refused rather than cut at 4194304.
    const QByteArray texto = f.read(kBytesMaxNomencladorCOT + 1);
    if (texto.size() > kBytesMaxNomencladorCOT) {
        Error = QStringLiteral("El nomenclador \"%1\" supera el tamaño admitido.").arg(Ruta);
        return false;
    }
    if (!LeerNomencladorCOT(texto, Filas, Error)) {
        // Both arguments go in one arg call, so a "%2" inside the path is not taken as a
        // placeholder.
        Error = QStringLiteral("Nomenclador \"%1\" rechazado: %2").arg(Ruta, Error);
        return false;
    }
    return true;
}

struct TCargaCOT {
    QList<TRCodigoCOT> Filas;
    QString Aviso;
    bool AvisoDado = false;
};

// An empty optional means not read yet, which differs from a list that was read and has no rows.
std::optional<TCargaCOT>& Carga()
{
    static std::optional<TCargaCOT> c;
    return c;
}

} // namespace

bool LeerNomencladorCOT(const QByteArray& Texto, QList<TRCodigoCOT>& Filas, QString& Error)
{
    Filas.clear();
    Error.clear();
    // Rows gather here and move to Filas at the end, so a refusal halfway leaves Filas empty,
    // which is what NomencladorCOT tests before falling back.
    QList<TRCodigoCOT> leidas;
    const QString todo = QString::fromUtf8(Texto);
    const QStringList lineas = todo.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        QString l = lineas[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        auto rechazo = [&](const QString& por) {
            Error = QStringLiteral("línea %1: %2").arg(i + 1).arg(por);
            return false;
        };
        const int sep = l.indexOf(QLatin1Char(';'));
        if (sep < 0)
            return rechazo(QStringLiteral("falta el separador \";\""));
        const QString cod = l.left(sep).trimmed();
        const QString desc = l.mid(sep + 1).trimmed().left(kLargoDescripcionCOT);
        if (cod.isEmpty())
            return rechazo(QStringLiteral("código vacío"));
        if (cod.size() > kLargoCodigoCOT)
            return rechazo(QStringLiteral("el código \"%1\" tiene más de %2 caracteres").arg(cod).arg(kLargoCodigoCOT));
        for (QChar c : cod)
            if (c < QLatin1Char(' ') || c == QLatin1Char('"'))
                return rechazo(QStringLiteral("código no válido"));
        // The strict comparison catches repeats and disorder in one test: "01", "0101", "02"
        // passes, while "0101" followed by "01" is refused.
        if (!leidas.isEmpty() && !(leidas.last().CodNomenclador < cod))
            return rechazo(QStringLiteral("el código \"%1\" está repetido o fuera de orden").arg(cod));
        if (leidas.size() >= kFilasMaxNomencladorCOT)
            return rechazo(QStringLiteral("el nomenclador supera las %1 filas").arg(kFilasMaxNomencladorCOT));
        leidas << TRCodigoCOT{cod, desc};
    }
    if (leidas.isEmpty()) {
        Error = QStringLiteral("el nomenclador no tiene filas");
        return false;
    }
    Filas = std::move(leidas);
    return true;
}

const QList<TRCodigoCOT>& NomencladorCOT(QString* Aviso)
{
    std::optional<TCargaCOT>& c = Carga();
    if (!c) {
        TCargaCOT nueva;
        const QString ruta = LeerINIStr(SeccionIniSistema(), kIniNomencladorCOT).trimmed();
        QString error;
        if (!ruta.isEmpty() && !LeerArchivoNomenclador(ruta, nueva.Filas, error))
            nueva.Aviso = error;
        if (nueva.Filas.isEmpty()) {
            QString errorInterno;
            QFile f(kRecursoNomencladorCOT);
            if (f.open(QIODevice::ReadOnly))
                LeerNomencladorCOT(f.readAll(), nueva.Filas, errorInterno);
        }
        c = std::move(nueva);
    }
    // The notice counts as given when a caller supplies a pointer, so an earlier call without one
    // does not use it up.
    if (Aviso && !c->AvisoDado) {
        *Aviso = c->Aviso;
        c->AvisoDado = true;
    }
    return c->Filas;
}

// References handed out earlier by NomencladorCOT die here with the list.
void OlvidarNomencladorCOT() { Carga().reset(); }

int FilaCodigoCOT(const QList<TRCodigoCOT>& Lista, const QString& Codigo)
{
    if (Codigo.isEmpty())
        return -1;
    for (int i = 0; i < Lista.size(); ++i)
        if (Lista[i].CodNomenclador == Codigo)
            return i;
    return -1;
}

int FilaDescripcionCOT(const QList<TRCodigoCOT>& Lista, const QString& Texto)
{
    for (int i = 0; i < Lista.size(); ++i)
        if (Lista[i].Descripcion.startsWith(Texto, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString TextoCodigoCOTIntermedio(const QString& Codigo)
{
    return QStringLiteral("Codigo (") + Codigo +
           QStringLiteral(") intermedio invalido, debe seleccionar un codigo final.");
}

QString DireccionBuscadorCOT()
{
    QString d = LeerINIStr(SeccionIniSistema(), kIniBuscadorCOT).trimmed();
    if (d.isEmpty())
        d = kBuscadorCOTPorDefecto;
    const QUrl u(d, QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    // A setting that is filled in but unusable, such as an ftp address, gives an empty text and
    // not the default page.
    if (!u.isValid() || u.host().isEmpty() || (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")))
        return {};
    return u.toString();
}

} // namespace trv
