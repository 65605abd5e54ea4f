/*
 * Runs a local agency as a child process and steers it through JSON files in its temporary folder.
 * The setters write state under estado/, and pedidos() and pedido() read back the requests saved
 * there. Each state file is replaced whole through QSaveFile, so a reader finds the old content or
 * the new, not half of it. EntornoAgencia then points environment variables at the agency's
 * addresses and authority and restores them at the end, which is why the agency has to be built
 * first.
 */
#include "support/AgenciaSimulada.h"
#include "support/ProcesoSimulado.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace trv::test {

// Without a folder the process is not started and the port stays 0, so enMarcha() answers false
// and the test can stop there.
AgenciaSimulada::AgenciaSimulada()
{
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the stand-in agency";
        return;
    }
    // Making the certificates takes a moment on a busy machine.
    m_puerto = IniciarSimulado(m_proceso, QStringLiteral("agencia.py"), m_dir.path(), 120000, "the stand-in agency");
}

// The process ends in the destructor's body, before the members go, so its folder is still there
// while it runs.
AgenciaSimulada::~AgenciaSimulada() { TerminarSimulado(m_proceso); }

QString AgenciaSimulada::url(const QString& ruta) const
{
    // The path goes in last, so a percent sequence in it, such as "%20", is not taken for a place
    // marker.
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_puerto).arg(ruta);
}

QString AgenciaSimulada::urlLogin() const { return url(QStringLiteral("/ws/services/LoginCms")); }

QString AgenciaSimulada::urlFactura() const { return url(QStringLiteral("/wsfev1/service.asmx")); }

QJsonObject AgenciaSimulada::fe() const
{
    QFile f(carpeta() + QStringLiteral("estado/fe.json"));
    // A missing file gives an empty object, and so does text that is not JSON; the setters then
    // start from nothing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void AgenciaSimulada::fe(const QString& clave, const QJsonValue& valor)
{
    // Read, change one key, write back: the other keys survive, but two writers at once would lose
    // one change.
    QJsonObject estado = fe();
    estado[clave] = valor;
    QSaveFile f(carpeta() + QStringLiteral("estado/fe.json"));
    const QByteArray texto = QJsonDocument(estado).toJson();
    // A short write counts as a failure too. Without commit() the earlier file stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        ADD_FAILURE() << "cannot write the stand-in agency's invoice state";
}

void AgenciaSimulada::ultimoAutorizado(const QString& cuit, int ptoVta, int tipo, int numero)
{
    // The key joins the three values with colons: CUIT 30712345671, point of sale 3 and type 1
    // give "30712345671:3:1". Numbers stored under other keys are kept, and the same key is
    // overwritten.
    QJsonObject ultimos = fe().value(QStringLiteral("ultimos")).toObject();
    ultimos[QStringLiteral("%1:%2:%3").arg(cuit).arg(ptoVta).arg(tipo)] = numero;
    fe(QStringLiteral("ultimos"), ultimos);
}

void AgenciaSimulada::concederCredenciales(const QString& token, const QString& sign, const QString& cuit)
{
    QJsonArray lista = fe().value(QStringLiteral("credenciales")).toArray();
    // Grants add up: earlier ones stay valid entries of the list, and repeating one adds it twice.
    lista.append(
        QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("sign"), sign}, {QStringLiteral("cuit"), cuit}});
    fe(QStringLiteral("credenciales"), lista);
}

void AgenciaSimulada::modo(const QJsonObject& login)
{
    // Unlike fe(), nothing of the earlier file is kept, so the last login mode set replaces the
    // one before with all its fields.
    QSaveFile f(carpeta() + QStringLiteral("estado/modo.json"));
    const QByteArray texto = QJsonDocument(QJsonObject{{QStringLiteral("login"), login}}).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        ADD_FAILURE() << "cannot write the stand-in agency's mode";
}

void AgenciaSimulada::loginConToken(const QString& token, const QString& sign)
{
    modo({{QStringLiteral("modo"), QStringLiteral("token")},
          {QStringLiteral("token"), token},
          {QStringLiteral("sign"), sign}});
}

void AgenciaSimulada::loginConFalla(const QString& codigo, const QString& texto)
{
    modo({{QStringLiteral("modo"), QStringLiteral("falla")},
          {QStringLiteral("codigo"), codigo},
          {QStringLiteral("texto"), texto}});
}

void AgenciaSimulada::loginSinCredenciales() { modo({{QStringLiteral("modo"), QStringLiteral("sin-credenciales")}}); }

void AgenciaSimulada::loginSinRespuesta() { modo({{QStringLiteral("modo"), QStringLiteral("nada")}}); }

void AgenciaSimulada::loginAnidado(int niveles)
{
    modo({{QStringLiteral("modo"), QStringLiteral("anidado")}, {QStringLiteral("niveles"), niveles}});
}

void AgenciaSimulada::loginTicketAnidado(int niveles)
{
    modo({{QStringLiteral("modo"), QStringLiteral("ticket-anidado")}, {QStringLiteral("niveles"), niveles}});
}

void AgenciaSimulada::loginEnorme(qint64 bytes)
{
    // JSON numbers are doubles here; whole byte counts stay exact up to 2^53.
    modo({{QStringLiteral("modo"), QStringLiteral("enorme")}, {QStringLiteral("bytes"), double(bytes)}});
}

void AgenciaSimulada::loginGoteo(int pausaMs, int bytes)
{
    // The pause is written in seconds: 250 ms becomes 0.25. Dividing by an integer 1000 would give
    // 0.
    modo({{QStringLiteral("modo"), QStringLiteral("goteo")},
          {QStringLiteral("pausa"), pausaMs / 1000.0},
          {QStringLiteral("bytes"), bytes}});
}

void AgenciaSimulada::enlaceResponde(const QString& ruta, const QString& cuerpo, int estadoHttp)
{
    const QString nombre = carpeta() + QStringLiteral("estado/enlaces.json");
    QJsonObject enlaces;
    // This reading handle lives only inside the if, so it is closed before the file is replaced
    // below. Replies for other paths are kept, and a second reply for the same path takes the
    // first one's place.
    if (QFile f(nombre); f.open(QIODevice::ReadOnly))
        enlaces = QJsonDocument::fromJson(f.readAll()).object();
    enlaces[ruta] = QJsonObject{{QStringLiteral("estado"), estadoHttp}, {QStringLiteral("cuerpo"), cuerpo}};
    QSaveFile f(nombre);
    const QByteArray texto = QJsonDocument(enlaces).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        ADD_FAILURE() << "cannot write the stand-in agency's replies";
}

int AgenciaSimulada::pedidos() const
{
    return int(
        QDir(carpeta() + QStringLiteral("estado/pedidos")).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

QJsonObject AgenciaSimulada::pedido(int i) const
{
    // Files count from 1 with four digits, so pedido(0) reads 0001.json. An index with no file
    // gives an empty object.
    QFile f(carpeta() + QStringLiteral("estado/pedidos/%1.json").arg(i + 1, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

EntornoAgencia::EntornoAgencia(const AgenciaSimulada& agencia)
{
    if (!m_cache.isValid())
        ADD_FAILURE() << "no temporary folder for the token cache";
    Poner("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    Poner("TRV_CERTIFICADOSCA", QFile::encodeName(agencia.ca()));
    const struct {
        const char* servicio;
        const char* ruta;
    } servicios[] = {{"LOGIN", "/ws/services/LoginCms"},
                     {"WSFE", "/wsfev1/service.asmx"},
                     {"WSFEX", "/wsfexv1/service.asmx"},
                     {"WSCDC", "/wscdc/service.asmx"},
                     {"PADRONA5", "/sr-padron/webservices/personaServiceA5"}};
    // Five services by two modes make ten variables, such as TRV_URLLOGINPRODUCCION. Production is
    // redirected as well, so the mode a test picks does not change where the calls go.
    for (const auto& s : servicios)
        for (const char* modo : {"PRODUCCION", "PRUEBA"})
            Poner(QByteArray("TRV_URL") + s.servicio + modo, agencia.url(QString::fromLatin1(s.ruta)).toUtf8());
}

EntornoAgencia::~EntornoAgencia()
{
    // Undone from last to first, so a variable set twice ends with the value it had before the
    // first change.
    for (auto it = m_anteriores.crbegin(); it != m_anteriores.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void EntornoAgencia::Poner(const char* clave, const QByteArray& valor)
{
    // nullopt marks a variable that was not set, which is removed at the end; one set to an empty
    // value comes back empty. It must be saved before qputenv replaces it.
    m_anteriores.append({QByteArray(clave),
                         qEnvironmentVariableIsSet(clave) ? std::optional<QByteArray>(qgetenv(clave)) : std::nullopt});
    qputenv(clave, valor);
}

} // namespace trv::test
