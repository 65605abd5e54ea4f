// trv-formtool: writes form-definition files from a JSON description and
// reads them back as one (the description is told in FormJson.h).
//
//   trv-formtool write DESCRIPTION.json FORM.frm
//   trv-formtool dump FORM.frm [DESCRIPTION.json]     (standard output without it)
//   trv-formtool pdf FORM.frm VALUES.json OUT.pdf
//       renders the form with the variable values of VALUES.json (told in
//       FormJson.h) into a PDF file, as the program prints it
#include "core/seam/AppError.h"
#include "formtool/FormJson.h"
#include "printing/RegistroFormulario.h"
#include "printing/RptForms.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <memory>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: trv-formtool write DESCRIPTION.json FORM.frm\n"
                         "       trv-formtool dump FORM.frm [DESCRIPTION.json]\n"
                         "       trv-formtool pdf FORM.frm VALUES.json OUT.pdf\n");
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

// Renders a form into a PDF file; 0 when the file was written.
int Pdf(const QString& formulario, const QString& valores, const QString& pdf)
{
    trv::CargarValoresJson(Leer(valores));
    QFile::remove(pdf);
    const trv::TResultadoPantalla r =
        trv::ImprimeFormulario(QFileInfo(formulario).completeBaseName(), formulario, pdf, false, false, false, 0, 0);
    for (const QString& m : r.TextosMensajes())
        std::fprintf(stderr, "trv-formtool: %s\n", qPrintable(m));
    return QFileInfo::exists(pdf) ? 0 : 1;
}

int main(int argc, char* argv[])
{
    // Fonts need the GUI application; no window is ever shown.
    const bool pdf = argc > 1 && qstrcmp(argv[1], "pdf") == 0;
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(pdf ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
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
        if (verb == QLatin1String("pdf") && args.size() == 4)
            return Pdf(args.at(1), args.at(2), args.at(3));
    } catch (const trv::AppError& e) {
        std::fprintf(stderr, "trv-formtool: %s\n", qPrintable(e.text()));
        return 1;
    }
    return Usage();
}
