// Fuzz program of the exact amounts read from the server's bytes: any bytes
// read as a decimal column. The quick reading of the usual column and the
// general one agree on every text: the same amount or the same refusal, and
// an amount accepted reads back the same from its own text.
#include "Motor.h"

#include "core/seam/AppError.h"
#include "core/text/ImporteExacto.h"

#include <QCoreApplication>

#include <optional>

using namespace trv;

namespace {

template <typename Leer>
std::optional<ImporteExacto> Intentar(Leer leer)
{
    try {
        return leer();
    } catch (const AppError&) {
        return std::nullopt;
    }
}

void Caso(const QByteArray& bytes)
{
    // A byte beyond ASCII is a character of its own to the general reading,
    // as each byte is to the reading of the bytes.
    const std::optional<ImporteExacto> deBytes = Intentar([&] { return ImporteExacto::DesdeBytes(bytes); });
    const std::optional<ImporteExacto> deTexto =
        Intentar([&] { return ImporteExacto::DesdeTexto(QString::fromLatin1(bytes)); });
    if (deBytes.has_value() != deTexto.has_value())
        fuzz::Hallazgo(deBytes ? "los bytes aceptan un texto que el texto rechaza"
                               : "los bytes rechazan un texto que el texto acepta");
    if (!deBytes)
        return;
    if (*deBytes != *deTexto)
        fuzz::Hallazgo("los bytes y el texto leen importes distintos");
    const QString escrito = deBytes->texto();
    const std::optional<ImporteExacto> otraVez =
        Intentar([&] { return ImporteExacto::DesdeBytes(escrito.toLatin1()); });
    if (!otraVez || *otraVez != *deBytes)
        fuzz::Hallazgo("un importe aceptado no se vuelve a leer igual de su texto");
    // Cut to cents and rounded, it stays within a cent of itself.
    const ImporteExacto centavo = ImporteExacto::DesdeUnidades(10000000);
    // (Rounded up at the edge of the range it may not fit: that refusal is
    // the type's, not a finding.)
    const ImporteExacto valor = *deBytes;
    for (const std::optional<ImporteExacto>& r :
         {Intentar([&] { return valor.truncado(2); }), Intentar([&] { return valor.redondeado(2); })})
        if (r && (*r - valor).abs() >= centavo)
            fuzz::Hallazgo("truncado o redondeado a centavos se aleja un centavo o más");
    if (!Intentar([&] { return valor.truncado(2); }))
        fuzz::Hallazgo("truncar a centavos no cabe");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    fuzz::Objetivo o;
    o.nombre = "fuzz_importes";
    o.semillas = {
        "-1234.560000000",
        "0.000000001",
        "999999999999999999",
        "123456789012345678.123456789",
        "-0.5",
        "+7.",
        ".25",
        "170141183460469231731.687303715",
        "1.0000000000",
        "",
    };
    o.diccionario = {"-", "+", ".", "0", "9", "000000000", "999999999", "1e5", " ", "\xC3\xB1", "\x00", "--", ".."};
    o.caso = Caso;
    o.maxLargo = 64;
    return fuzz::Correr(argc, argv, o);
}
