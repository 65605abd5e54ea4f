/*
 * Makes the bytes of a case from its number and a seed, and drives the runs asked for on the
 * command line. Correr gives the seed to Mutador through Base, takes each case from Mutador::Caso
 * and passes it to the target's function. The name and case number are kept in globals, since
 * Hallazgo is called from inside a case and receives only the reason. They must therefore be set
 * before the case runs.
 */
#include "Motor.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace trv::fuzz {

namespace {

long long g_caso = -1;
const char* g_nombre = "";

class Mutador {
public:
    Mutador(const Objetivo& o, quint32 semilla) : m_o(o), m_rng(semilla) {}

    QByteArray Caso(long long n)
    {
        // The first numbers are the seeds untouched, not even cut to maxLargo: with 8 seeds, cases
        // 0 to 7 are the seeds and case 8 is the first mutant.
        if (n < m_o.semillas.size())
            return m_o.semillas[int(n)];
        // Each case from its own generator: case N is the same whether the
        // run starts at 0 or at N.
        m_rng.seed(quint32(quint64(n) * 2654435761u) ^ m_base);
        QByteArray b = m_o.semillas.isEmpty() ? QByteArray() : m_o.semillas[Uno(m_o.semillas.size())];
        // One to eight changes, each on the result of the one before. Adding or reordering draws
        // changes what an old case number yields.
        const int pasos = 1 + Uno(8);
        for (int i = 0; i < pasos; ++i)
            Mutar(b);
        if (b.size() > m_o.maxLargo)
            b.truncate(m_o.maxLargo);
        return b;
    }
    void Base(quint32 semilla) { m_base = semilla; }

private:
    int Uno(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }

    char ByteRaro()
    {
        static const char raros[] = {'\0', '\x7F', '\x80', '\xFF', '\xFE', '"', '\'', ';', ' ', '\t', '\r', '\n', '-',
                                     '+',  '0',    '9',    '<',    '>',    '&', '\\', '{', '}', '[',  ']',  '=',  ':'};
        return Uno(2) ? raros[Uno(int(sizeof raros))] : char(Uno(256));
    }

    void Mutar(QByteArray& b)
    {
        // One past the last byte counts too, so an insertion can land at the end; with an empty
        // array this is 0.
        const int pos = Uno(int(b.size()) + 1);
        switch (Uno(10)) {
        case 0: // flip a bit
            if (!b.isEmpty())
                b[Uno(int(b.size()))] ^= char(1 << Uno(8));
            break;
        case 1: // an odd byte in place
            if (!b.isEmpty())
                b[Uno(int(b.size()))] = ByteRaro();
            break;
        case 2: // odd bytes inserted
            b.insert(pos, QByteArray(1 + Uno(4), ByteRaro()));
            break;
        case 3: // a piece deleted
            if (!b.isEmpty())
                b.remove(pos, 1 + Uno(qMin(64, int(b.size()))));
            break;
        case 4: { // a piece repeated
            if (b.isEmpty())
                break;
            const int desde = Uno(int(b.size()));
            // mid copies, so the piece stays whole while b grows; at most 32 bytes 8 times, 256 in
            // all.
            const QByteArray pieza = b.mid(desde, 1 + Uno(32));
            b.insert(pos, pieza.repeated(1 + Uno(8)));
            break;
        }
        case 5: // a piece of another seed
            if (!m_o.semillas.isEmpty()) {
                const QByteArray& otra = m_o.semillas[Uno(m_o.semillas.size())];
                if (!otra.isEmpty()) {
                    const int desde = Uno(int(otra.size()));
                    b.insert(pos, otra.mid(desde, 1 + Uno(128)));
                }
            }
            break;
        case 6:
        case 7: // a token of the dictionary inserted
            if (!m_o.diccionario.isEmpty())
                b.insert(pos, m_o.diccionario[Uno(m_o.diccionario.size())]);
            break;
        case 8: // a token of the dictionary over what was there
            if (!m_o.diccionario.isEmpty()) {
                const QByteArray& t = m_o.diccionario[Uno(m_o.diccionario.size())];
                // Overwrites only up to the end and lets the rest of the token extend the array:
                // with 10 bytes, pos 8 and a 5-byte token, 2 bytes are replaced and 13 remain.
                b.replace(pos, qMin(int(t.size()), int(b.size()) - pos), t);
            }
            break;
        default: // cut short
            b.truncate(pos);
            break;
        }
    }

    // Held by reference: the target must outlive the generator.
    const Objetivo& m_o;
    QRandomGenerator m_rng;
    quint32 m_base = 1;
};

void Uso(const char* nombre)
{
    std::fprintf(stderr,
                 "usage: %s [CASES] [SEED]\n"
                 "       %s --caso N [SEED]\n"
                 "       %s --escribir N FILE [SEED]\n",
                 nombre, nombre, nombre);
    std::exit(2);
}

long long Numero(const char* texto, const char* nombre)
{
    char* fin = nullptr;
    const long long n = std::strtoll(texto, &fin, 10);
    // The whole text must be a number: "12x" leaves fin on the x and ends in Uso, as does a
    // negative number.
    if (!fin || *fin || n < 0)
        Uso(nombre);
    return n;
}

} // namespace

void Hallazgo(const char* que)
{
    std::fprintf(stderr, "%s: HALLAZGO en el caso %lld: %s\n", g_nombre, g_caso, que);
    std::fflush(stderr);
    std::abort();
}

int Correr(int argc, char** argv, const Objetivo& objetivo)
{
    g_nombre = objetivo.nombre;
    Mutador m(objetivo, 1);
    if (argc >= 2 && std::strcmp(argv[1], "--caso") == 0) {
        if (argc < 3)
            Uso(argv[0]);
        // The seed keeps its low 32 bits, so 4294967297 gives the same cases as 1.
        m.Base(argc >= 4 ? quint32(Numero(argv[3], argv[0])) : 1);
        g_caso = Numero(argv[2], argv[0]);
        objetivo.caso(m.Caso(g_caso));
        std::printf("%s: caso %lld sin hallazgos\n", objetivo.nombre, g_caso);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--escribir") == 0) {
        if (argc < 4)
            Uso(argv[0]);
        m.Base(argc >= 5 ? quint32(Numero(argv[4], argv[0])) : 1);
        // The case is only written, not run; a file that cannot be opened or written gives exit
        // status 1.
        QFile f(QString::fromLocal8Bit(argv[3]));
        if (!f.open(QIODevice::WriteOnly) || f.write(m.Caso(Numero(argv[2], argv[0]))) < 0)
            return 1;
        return 0;
    }
    const long long casos = argc >= 2 ? Numero(argv[1], argv[0]) : 3000;
    m.Base(argc >= 3 ? quint32(Numero(argv[2], argv[0])) : 1);
    for (g_caso = 0; g_caso < casos; ++g_caso) {
        objetivo.caso(m.Caso(g_caso));
        if ((g_caso + 1) % 1000 == 0) {
            std::printf("%s: %lld casos\n", objetivo.nombre, g_caso + 1);
            std::fflush(stdout);
        }
    }
    std::printf("%s: %lld casos sin hallazgos\n", objetivo.nombre, casos);
    return 0;
}

} // namespace trv::fuzz
