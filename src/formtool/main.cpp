// trv-formtool: writes form-definition files from a JSON description and
// reads them back as one (the description is told in FormJson.h).
//
//   trv-formtool write DESCRIPTION.json FORM.frm
//   trv-formtool dump FORM.frm [DESCRIPTION.json]     (standard output without it)
#include "core/seam/AppError.h"
#include "formtool/FormJson.h"
#include "printing/RegistroFormulario.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <memory>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: trv-formtool write DESCRIPTION.json FORM.frm\n"
                 "       trv-formtool dump FORM.frm [DESCRIPTION.json]\n");
    return 2;
}

QByteArray Leer(const QString& nombre)
{
    QFile f(nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw trv::AppError(QStringLiteral("No se puede leer %1: %2").arg(nombre, f.errorString()));
    return f.readAll();
}

void Guardar(const QString& nombre, const QByteArray& bytes)
{
    QSaveFile f(nombre);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw trv::AppError(QStringLiteral("No se puede escribir %1: %2").arg(nombre, f.errorString()));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString verb = args.first();
    auto reg = std::make_unique<trv::TRegistroFormularioV21>();
    try {
        if (verb == QLatin1String("write") && args.size() == 3) {
            const trv::TVersionFrm version = trv::FormularioDesdeJson(Leer(args.at(1)), *reg);
            Guardar(args.at(2), trv::CodificarFormulario(*reg, version));
            return 0;
        }
        if (verb == QLatin1String("dump") && (args.size() == 2 || args.size() == 3)) {
            const trv::TVersionFrm version = trv::LeerArchivoFormulario(args.at(1), *reg);
            const QByteArray json = trv::FormularioAJson(*reg, version);
            if (args.size() == 3)
                Guardar(args.at(2), json);
            else
                std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
            return 0;
        }
    } catch (const trv::AppError& e) {
        std::fprintf(stderr, "trv-formtool: %s\n", qPrintable(e.text()));
        return 1;
    }
    return Usage();
}
