#pragma once
// The engine of the fuzz programs: each program hands it its seeds, a
// dictionary of tokens its input is made of, and the function that runs one
// case. The cases are the seeds and then mutants of them (bytes flipped,
// inserted, deleted, repeated, spliced from another seed, tokens of the
// dictionary written in), the same ones for the same seed number, so that a
// finding can be run again by its number.
//
//   fuzz_x [CASES] [SEED]         runs CASES cases (3000) from SEED (1)
//   fuzz_x --caso N [SEED]        runs case N alone
//   fuzz_x --escribir N FILE [SEED]  writes case N to FILE
//
// A case that breaks an invariant calls Hallazgo; the sanitizers stop the
// program on their own findings.
#include <QByteArray>
#include <QList>

#include <functional>

namespace trv::fuzz {

struct Objetivo {
    const char* nombre;
    QList<QByteArray> semillas;
    QList<QByteArray> diccionario;
    std::function<void(const QByteArray&)> caso;
    int maxLargo = 4096; // mutants are cut to this many bytes
};

int Correr(int argc, char** argv, const Objetivo& objetivo);

// Reports a broken invariant of the current case and ends the program.
[[noreturn]] void Hallazgo(const char* que);

} // namespace trv::fuzz
