// Fuzz program of the INI reader: INI files as they could be found on disk
// (edited by hand, other line ends, cut short, any bytes). A key written
// reads back as written, and a write never loses another key.
#include "Motor.h"

#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace trv;

namespace {

QTemporaryDir* g_dir = nullptr;

void Caso(const QByteArray& bytes)
{
    const QString archivo = g_dir->filePath(QStringLiteral("modulo.ini"));
    {
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            fuzz::Hallazgo("no se pudo escribir el INI del caso");
    }
    const IniFile ini(archivo);
    const QStringList secciones = {QStringLiteral("Modulo"), QStringLiteral("sistema"), QStringLiteral("X"), QString(),
                                   QStringLiteral(" a b ")};
    const QStringList claves = {QStringLiteral("QUERYDEBUG"), QStringLiteral("SoundsMute"), QStringLiteral("k"),
                                QString(), QStringLiteral("EsPalundo")};
    // What every section and key reads before the write.
    QList<std::optional<QString>> antes;
    for (const QString& s : secciones)
        for (const QString& k : claves)
            antes << ini.ReadValue(s, k);
    ini.SectionExists(QStringLiteral("Modulo"));

    const QString valor = QStringLiteral("SI \u00f1");
    try {
        ini.WriteString(QStringLiteral("Modulo"), QStringLiteral("Nueva"), valor);
    } catch (const std::exception&) {
        fuzz::Hallazgo("no se pudo escribir una clave");
    }
    if (ini.ReadString(QStringLiteral("Modulo"), QStringLiteral("Nueva")) != valor)
        fuzz::Hallazgo("una clave escrita no se lee igual");
    int i = 0;
    for (const QString& s : secciones)
        for (const QString& k : claves) {
            const auto despues = ini.ReadValue(s, k);
            const bool laEscrita = s.compare(QStringLiteral("Modulo"), Qt::CaseInsensitive) == 0 &&
                                   k.compare(QStringLiteral("Nueva"), Qt::CaseInsensitive) == 0;
            // A key that was there is still there with its value.
            if (!laEscrita && antes[i].has_value() && despues != antes[i])
                fuzz::Hallazgo("escribir una clave cambió otra");
            ++i;
        }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;

    fuzz::Objetivo o;
    o.nombre = "fuzz_ini";
    o.semillas = {
        "[Modulo]\r\nQUERYDEBUG=NO\r\nSoundsMute=SI\r\n\r\n[X]\r\nk = \"v a\" \r\n",
        "[modulo]\nk=1\n[MODULO]\nk=2\n",
        "; comentario\r\n[ Modulo ]\r\n  Nueva  =  viejo  \r\nEsPalundo=SI",
        "",
        "sin seccion=1\r\n[Modulo",
    };
    o.diccionario = {"[",  "]",        "=",     "\r\n",       "\n",   "\r",   ";",    "\"",           "'",  " ",
                     "\t", "[Modulo]", "Nueva", "QUERYDEBUG", "\xF1", "\x80", "\x00", "\xEF\xBB\xBF", "==", "[]"};
    o.caso = Caso;
    o.maxLargo = 4096;
    return fuzz::Correr(argc, argv, o);
}
