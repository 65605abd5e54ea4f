// Fuzz program of the user's registry store: store files as they could be
// found on disk (damaged, edited by hand, cut short) read and then changed.
// What is read must be what the store holds, and a store that cannot be
// read is set aside byte for byte, never lost.
#include "Motor.h"

#include "core/settings/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace trv;

namespace {

QTemporaryDir* g_dir = nullptr;

QByteArray Leer(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Caso(const QByteArray& bytes)
{
    const QString carpeta = g_dir->filePath(QStringLiteral("trv"));
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    {
        QFile f(UserRegistryFile());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            fuzz::Hallazgo("no se pudo escribir el registro del caso");
    }
    try {
        Registry reg;
        for (const QString& clave :
             {QStringLiteral("Software"), QStringLiteral("Software\\Tarvelon\\X"), QStringLiteral("K"), QString()}) {
            if (!reg.OpenKey(clave, false))
                continue;
            for (const QString& v : reg.GetValueNames()) {
                switch (reg.GetDataType(v)) {
                case RegDataType::Integer:
                    reg.ReadInteger(v);
                    reg.ReadBool(v);
                    break;
                case RegDataType::Binary: reg.ReadBinaryData(v); break;
                case RegDataType::String:
                case RegDataType::ExpandString: reg.ReadString(v); break;
                case RegDataType::Unknown: fuzz::Hallazgo("un valor listado sin tipo");
                }
            }
            reg.GetKeyNames();
        }
        // A change: the values read before it are still there after it.
        if (reg.OpenKey(QStringLiteral("Software\\Tarvelon\\X"), true)) {
            const QStringList antes = reg.GetValueNames();
            reg.WriteInteger(QStringLiteral("Nuevo"), 7);
            if (reg.ReadInteger(QStringLiteral("Nuevo")) != 7)
                fuzz::Hallazgo("un entero escrito no se lee igual");
            QStringList despues = reg.GetValueNames();
            for (const QString& v : antes)
                if (!despues.contains(v, Qt::CaseInsensitive))
                    fuzz::Hallazgo("un cambio perdió un valor");
        }
    } catch (const RegistryError&) {
        // A refusal with its reason is an answer.
    }
    // Nothing lost: either the store still holds the case's bytes, was
    // rewritten from them, or they were set aside whole.
    const QStringList aparte = QDir(carpeta).entryList({QStringLiteral("registro.json.danado-*")}, QDir::Files);
    if (!aparte.isEmpty() && Leer(carpeta + QLatin1Char('/') + aparte.first()) != bytes)
        fuzz::Hallazgo("un registro dañado no se apartó tal cual");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));

    fuzz::Objetivo o;
    o.nombre = "fuzz_registro";
    o.semillas = {
        R"({"format":"trv-registro-usuario","version":1,"root":{"name":"","values":[],"keys":[)"
        R"({"name":"Software","values":[],"keys":[{"name":"Tarvelon","values":[],"keys":[{"name":"X","keys":[],)"
        R"("values":[{"name":"PrnIndex1","type":"REG_DWORD","data":0},{"name":"DefServer","type":"REG_SZ","data":"srv"},)"
        R"({"name":"Ruta","type":"REG_EXPAND_SZ","data":"%HOME%"},{"name":"B","type":"REG_BINARY","data":"AAEC/w=="}]}]}]}]}})",
        R"({"format":"trv-registro-usuario","version":1,"root":{"name":"","values":[],"keys":[{"name":"K","keys":[],)"
        R"("values":[{"name":"v","type":"REG_DWORD","data":2147483647},{"name":"w","type":"REG_DWORD","data":-2147483648}]}]}})",
        "",
        "{}",
    };
    o.diccionario = {"1e300",
                     "-1e300",
                     "2147483648",
                     "-2147483649",
                     "1.5",
                     "9007199254740993",
                     "1e-400",
                     "\"REG_DWORD\"",
                     "\"REG_SZ\"",
                     "\"REG_BINARY\"",
                     "\"REG_EXPAND_SZ\"",
                     "\"data\":",
                     "\"name\":",
                     "\"keys\":[",
                     "\"values\":[",
                     "null",
                     "true",
                     "[]",
                     "{}",
                     "\"\\u0000\"",
                     "\"\\ud800\"",
                     "\"format\":\"trv-registro-usuario\"",
                     ",",
                     "]",
                     "}"};
    o.caso = Caso;
    o.maxLargo = 8192;
    return fuzz::Correr(argc, argv, o);
}
