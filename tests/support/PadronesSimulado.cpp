/*
 * Runs padrones.py as a child process and talks to it through files in a shared temporary folder.
 * The setters read estado/modo.json, change one top-level key and write the whole file back, so
 * what earlier calls stored is kept. The requests the script received are read back from
 * estado/pedidos. The port is used only for url() and enMarcha().
 */
#include "support/PadronesSimulado.h"
#include "support/ProcesoSimulado.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace trv::test {

PadronesSimulado::PadronesSimulado()
{
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the stand-in registry";
        return;
    }
    m_puerto = IniciarSimulado(m_proceso, QStringLiteral("padrones.py"), m_dir.path(), 60000, "the stand-in registry");
}

// Ends the process before the members go, because m_dir's destructor removes the folder the script
// works in.
PadronesSimulado::~PadronesSimulado() { TerminarSimulado(m_proceso); }

QString PadronesSimulado::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_puerto); }

QJsonObject PadronesSimulado::estado() const
{
    // A missing or unreadable file gives an empty object, so the first setter starts from nothing.
    QFile f(m_dir.path() + QStringLiteral("/estado/modo.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void PadronesSimulado::guardar(const QJsonObject& estado)
{
    QDir().mkpath(m_dir.path() + QStringLiteral("/estado"));
    // QSaveFile writes a temporary file and renames it on commit(), so a reader finds the old
    // state or the new one, not half of it.
    QSaveFile f(m_dir.path() + QStringLiteral("/estado/modo.json"));
    const QByteArray texto = QJsonDocument(estado).toJson();
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        ADD_FAILURE() << "cannot write the stand-in registry's state";
}

void PadronesSimulado::disponible(const QString& organismo, const QString& periodo)
{
    QJsonObject e = estado();
    QJsonObject disponibles = e.value(QStringLiteral("disponibles")).toObject();
    QJsonArray lista = disponibles.value(organismo).toArray();
    lista.append(periodo);
    // toObject() and toArray() gave copies, so the longer list is put back at each level.
    disponibles[organismo] = lista;
    e[QStringLiteral("disponibles")] = disponibles;
    guardar(e);
}

void PadronesSimulado::registrado(const QString& organismo, const QString& cuit, const QDate& publicacion,
                                  const QDate& desde, const QDate& hasta, double percepcion, double retencion)
{
    QJsonObject e = estado();
    QJsonObject cuits = e.value(QStringLiteral("cuits")).toObject();
    QJsonObject deOrganismo = cuits.value(organismo).toObject();
    // A second call for the same agency and CUIT replaces the first entry.
    deOrganismo[cuit] = QJsonObject{{QStringLiteral("id"), 1},
                                    {QStringLiteral("publicacion"), publicacion.toString(Qt::ISODate)},
                                    {QStringLiteral("desde"), desde.toString(Qt::ISODate)},
                                    {QStringLiteral("hasta"), hasta.toString(Qt::ISODate)},
                                    {QStringLiteral("percepcion"), percepcion},
                                    {QStringLiteral("retencion"), retencion}};
    cuits[organismo] = deOrganismo;
    e[QStringLiteral("cuits")] = cuits;
    guardar(e);
}

void PadronesSimulado::modo(const QJsonObject& modo)
{
    QJsonObject e = estado();
    e[QStringLiteral("modo")] = modo;
    guardar(e);
}

int PadronesSimulado::pedidos() const
{
    return int(QDir(m_dir.path() + QStringLiteral("/estado/pedidos"))
                   .entryList({QStringLiteral("*.json")}, QDir::Files)
                   .size());
}

QJsonObject PadronesSimulado::pedido(int i) const
{
    // Files are numbered from 1 in four digits: pedido(0) reads 0001.json, pedido(11) reads
    // 0012.json.
    QFile f(m_dir.path() + QStringLiteral("/estado/pedidos/%1.json").arg(i + 1, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace trv::test
