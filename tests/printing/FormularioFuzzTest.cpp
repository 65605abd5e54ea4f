// Damaged form files: thousands of truncated, cut, overwritten and random
// files (from a fixed seed, so every run feeds the same ones) never crash the
// reader nor make it read past a record; each is either read or refused with
// an error that names the file.
#include "FormulariosPrueba.h"

#include "core/seam/AppError.h"
#include "printing/Formularios.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

using namespace trv;
using namespace trv::test;

namespace {

class Mutador {
public:
    explicit Mutador(quint32 semilla) : m_rnd(semilla) {}

    int Entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(m_rnd); }

    QByteArray Azar(int largo)
    {
        QByteArray b(largo, '\0');
        for (char& c : b)
            c = char(Entre(0, 255));
        return b;
    }

    // A sound file changed in one of several ways.
    QByteArray Mutar(const QByteArray& base)
    {
        QByteArray b = base;
        switch (Entre(0, 5)) {
        case 0: // cut anywhere
            b.truncate(Entre(0, int(b.size())));
            break;
        case 1: // length bytes of texts overwritten: at the start of elements
            for (int k = Entre(1, 8); k > 0; --k) {
                const int elemento = Entre(0, 511);
                b[qMin<qsizetype>(20 + qint64(elemento) * 236 + (Entre(0, 1) ? 0 : 120), b.size() - 1)] =
                    char(Entre(0, 255));
            }
            break;
        case 2: // a few bytes anywhere
            for (int k = Entre(1, 50); k > 0; --k)
                b[Entre(0, int(b.size()) - 1)] = char(Entre(0, 255));
            break;
        case 3: // a run of random bytes
        {
            const int desde = Entre(0, int(b.size()) - 1);
            const int largo = qMin(Entre(1, 5000), int(b.size()) - desde);
            b.replace(desde, largo, Azar(largo));
            break;
        }
        case 4: // grown
            b += Azar(Entre(1, 3000));
            break;
        default: // every length byte of the header and the first items set high
            b[0] = char(Entre(11, 255));
            break;
        }
        return b;
    }

private:
    std::mt19937 m_rnd;
};

// The decoder either reads the record or throws an AppError naming the file.
void Decodificar(const QByteArray& bytes, TVersionFrm version, TRegistroFormularioV21& reg, int& leidos,
                 int& rechazados)
{
    const QString nombre = QStringLiteral("/formularios/prueba_%1.frm").arg(leidos + rechazados);
    try {
        DecodificarFormulario(bytes, version, nombre, reg);
        ++leidos;
        // What was read writes back to a record of the same size.
        ASSERT_EQ(CodificarFormulario(reg, version).size(), TamRegistroFormulario(version));
    } catch (const AppError& e) {
        ++rechazados;
        ASSERT_TRUE(e.text().contains(nombre)) << e.text().toStdString();
    }
}

} // namespace

TEST(FormularioFuzz, TheDecoderSurvivesThousandsOfDamagedRecords)
{
    Mutador m(20261105);
    auto reg = NuevoRegistro();
    const TVersionFrm versiones[] = {TVersionFrm::V21, TVersionFrm::V2, TVersionFrm::V1};
    QByteArray base[3];
    for (int v = 0; v < 3; ++v)
        base[v] = BytesDeDescripcion(DescripcionFactura(v == 0 ? "V21" : v == 1 ? "V2" : "V1"));
    int leidos = 0;
    int rechazados = 0;
    for (int i = 0; i < 3000; ++i) {
        const int v = i % 3;
        QByteArray bytes = m.Mutar(base[v]);
        // The decoder is given exactly one record, as the readers give it.
        if (bytes.size() >= TamRegistroFormulario(versiones[v]) && m.Entre(0, 3) != 0)
            bytes.truncate(TamRegistroFormulario(versiones[v]));
        Decodificar(bytes, versiones[v], *reg, leidos, rechazados);
        if (HasFatalFailure())
            return;
    }
    // Records of nothing but random bytes.
    for (int i = 0; i < 300; ++i) {
        const TVersionFrm version = versiones[i % 3];
        Decodificar(m.Azar(int(TamRegistroFormulario(version))), version, *reg, leidos, rechazados);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(leidos, 300);
    EXPECT_GT(rechazados, 300);
}

TEST(FormularioFuzz, TheOpenerSurvivesDamagedFilesAndEveryAnswerAgreesWithTheFile)
{
    QTemporaryDir dir;
    ScriptedSeam seam;
    Mutador m(4915);
    const QByteArray v21 = BytesDeDescripcion(DescripcionFactura("V21"));
    const QByteArray v1 = BytesDeDescripcion(DescripcionFactura("V1"));
    int abiertos = 0;
    int convertidos = 0;
    for (int i = 0; i < 600; ++i) {
        const QByteArray& base = i % 2 ? v1 : v21;
        const QByteArray bytes = i % 10 == 9 ? m.Azar(m.Entre(0, 310000)) : m.Mutar(base);
        const QString archivo = dir.filePath(QStringLiteral("f%1.frm").arg(i));
        WriteAll(archivo, bytes);
        seam.clear();
        const QString rechazo = test::Rechazo([&] { AbrirFrm(archivo); });
        const bool abierto = rechazo.isEmpty();
        const QByteArray despues = ReadAll(archivo);
        if (abierto) {
            ++abiertos;
            ASSERT_GE(bytes.size(), 305472);
            ASSERT_TRUE(seam.messages().isEmpty());
            ASSERT_EQ(despues, bytes);
            // The questions asked of a loaded form.
            AlturaRenglonMasAlto();
            GetCantidadHojasXRenglones();
            FrmPoseeNota();
        } else {
            ASSERT_TRUE(seam.messages().isEmpty());
            ASSERT_TRUE(rechazo.endsWith(archivo)) << rechazo.toStdString();
            if (despues != bytes) {
                // Only a whole, sound V1 record is rewritten, into a V2 one.
                ++convertidos;
                ASSERT_EQ(bytes.size(), 244270);
                ASSERT_EQ(despues.size(), 304452);
                ASSERT_EQ(despues.left(3), QByteArray("\x02V2"));
            }
        }
        QFile::remove(archivo);
    }
    EXPECT_GT(abiertos, 20);
    EXPECT_GT(convertidos, 20);
}
