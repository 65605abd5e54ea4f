// Fuzz program of the start argument: plain argument texts (split, then
// scrambled and read as the module reads its argument) and raw texts read
// as if they were scrambled ones.
#include "Motor.h"

#include "core/data/StartArgument.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/Scrambler.h"

#include <QCoreApplication>

using namespace trv;

namespace {

bool Igual(const TRMySQLConnection& a, const TRMySQLConnection& b)
{
    return a.Host == b.Host && a.Port == b.Port && a.DB == b.DB && a.User == b.User && a.Psw == b.Psw &&
           a.IdEntidad == b.IdEntidad && a.IdSuc == b.IdSuc && a.IdPtoVta == b.IdPtoVta &&
           a.IdInterfaceUser == b.IdInterfaceUser;
}

// Reads the argument: the refusal's text, empty when it was accepted (a
// refusal without text reads "?").
QString Leer(const QString& argumento, TRMySQLConnection& r)
{
    try {
        DecriptParamsConnection(argumento, r);
    } catch (const ErrorAlUsuario& e) {
        return e.text().isEmpty() ? QStringLiteral("?") : e.text();
    }
    return QString();
}

void Caso(const QByteArray& bytes)
{
    const QString plano = QString::fromUtf8(bytes);
    const QStringList campos = SplitDelimitedText(plano);

    TRMySQLConnection r;
    const QString why = Leer(VxEncriptaStr(plano), r);
    if (why.isEmpty()) {
        // Accepted: exactly nine fields, and the record written again reads
        // back the same.
        if (campos.size() != 9)
            fuzz::Hallazgo("aceptado con otra cantidad de campos");
        TRMySQLConnection otra;
        if (!Leer(VxEncriptaStr(PlainStartArgument(r)), otra).isEmpty() || !Igual(r, otra))
            fuzz::Hallazgo("el registro aceptado no se vuelve a leer igual");
    } else {
        if (!r.Host.isEmpty() || !r.Psw.isEmpty() || r.Port != 0)
            fuzz::Hallazgo("rechazado con datos en el registro");
        const QString prefijo = QStringLiteral("Parametro incorrecto: ");
        if (!why.startsWith(prefijo) || why.size() <= prefijo.size() + 1)
            fuzz::Hallazgo("rechazado sin motivo");
    }

    // The bytes as a scrambled argument: only the scrambler's own Base64.
    const QString crudo = QString::fromLatin1(bytes);
    TRMySQLConnection s;
    if (Leer(crudo, s).isEmpty()) {
        const QByteArray b = crudo.toLatin1();
        if (QByteArray::fromBase64(b).toBase64() != b)
            fuzz::Hallazgo("aceptado un texto que no es el Base64 del codificador");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    fuzz::Objetivo o;
    o.nombre = "fuzz_argumento";
    o.semillas = {
        "127.0.0.1;3306;kdm00_demo;trv;secreto;1;1;2;1",
        "db.local;3307;kdm00_demo;trv;\"se cret\";9000000000;2;3;4",
        "h;65535;d;u;\"p;w\"\"x\";-9223372036854775808;0;65535;65535",
        "  h ; 1 ;d;u;p;9223372036854775807;1;1;1  ",
        "h;3306;d;u;pa ss;1;1;1;1",
        "h;3306;d;u;p;1;1;1;1;extra",
        ";;;;;;;;",
        "\"open;3306;d;u;p;1;1;1;1",
    };
    o.diccionario = {";",
                     "\"",
                     "\"\"",
                     " ",
                     "\t",
                     "65535",
                     "65536",
                     "-1",
                     "0",
                     "+1",
                     "-0",
                     "9223372036854775807",
                     "9223372036854775808",
                     "-9223372036854775808",
                     "4294967296",
                     "2147483648",
                     "=",
                     "==",
                     "127.0.0.1",
                     "localhost",
                     "\xC3\xB1",
                     "\xE2\x82\xAC",
                     "\x01"};
    o.caso = Caso;
    o.maxLargo = 512;
    return fuzz::Correr(argc, argv, o);
}
