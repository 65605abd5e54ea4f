// How a code series builds a code for a number, and the number read back
// from a code: tables of cases, no database.
#include "entities/Codificacion.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

TRCodificacion Serie(const char* prefijo, bool completa, char relleno, quint8 largo)
{
    TRCodificacion c;
    c.Prefijo = QString::fromUtf8(prefijo);
    c.CompletaCharRelleno = completa;
    c.CharRelleno = relleno;
    c.LargoTotal = largo;
    return c;
}

} // namespace

TEST(CodigoSerie, BuildsTheCodeOfANumber)
{
    struct Caso {
        const char* prefijo;
        bool completa;
        char relleno;
        quint8 largo;
        qint64 numero;
        const char* codigo;
    } casos[] = {
        {"CL", true, '0', 8, 42, "CL000042"},
        {"F@CS-", true, '0', 10, 123, "F02-000123"}, // the branch's code in place of @CS
        {"F@CS-", false, '0', 10, 123, "F02-123"},
        {"CL", true, '0', 5, 1234, "CL123"},           // three places left: the first three digits stay
        {"ABCDE", true, '0', 5, 98, "ABCDE"},          // a prefix as long as the code leaves no place
        {"P", false, '0', 5, 7, "P7"},                 // fitting off: the length plays no part
        {"cl", true, '*', 6, 5, "CL***5"},             // the prefix in upper case, any fill
        {"PREFIJOLAR", true, '0', 8, 5, "PREFIJOLAR"}, // longer than the code: the prefix alone
        {"AR", true, '\0', 6, 31, "AR0031"},           // no fill character: zeros
        {"", true, '0', 6, 0, "000000"},               // number 0 is built as any other
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ArmarCodigoSerie(Serie(c.prefijo, c.completa, c.relleno, c.largo), QStringLiteral("02"), c.numero),
                  QString::fromUtf8(c.codigo))
            << c.prefijo << " " << c.numero;
}

TEST(CodigoSerie, ReadsTheNumberOfACode)
{
    const struct {
        const char* codigo;
        qint32 numero;
    } casos[] = {
        {"CL000042", 42},
        {"F02-000123", 2000123}, // the prefix's digits count too
        {"", 0},
        {"ABCDE", 0},                 // no digits
        {"X2147483647", 2147483647},  // the largest 32-bit number
        {"X2147483648", 0},           // beyond it
        {"00000000000000000007", 7},  // leading zeros add nothing
        {"9-9999999999999999999", 0}, // far beyond
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtractNroFromCodigo(QString::fromUtf8(c.codigo)), c.numero) << c.codigo;
}

TEST(CodigoSerie, ClassesWithASeries)
{
    const struct {
        char clase;
        quint8 objeto;
    } casos[] = {{'C', 10}, {'V', 12}, {'P', 13}, {'G', 15}, {'K', 16}, {'B', 0}, {'E', 0}, {'\0', 0}};
    for (const auto& c : casos)
        EXPECT_EQ(ObjetoCodificacionDeClase(c.clase), c.objeto) << c.clase;
}
