#pragma once
// The program body: from the host's argument to the main window and out.
#include <QStringList>
#include <functional>

#include "core/seam/Captions.h"

namespace trv {

// Keeps the memory a large read frees (a voucher's lines, a result of a
// few hundred rows) in the process for the next one, instead of handing it
// back to the system and having every page of it faulted in again. Called
// at the start of main.
void RetenerMemoriaLiberada();

// Runs what the core units do before the program body: writes the log's
// opening line (its closing line is then written at every end of the
// process), makes sure of the INI file and creates the product identity
// object, which the end of the process frees.
void StartUnits();

// Runs the start: reads the one argument (none, or more than one, is
// refused with "Parametro incorrecto"), unscrambles it, connects, makes
// the company, branch and user active and calls showMainWindow. Returns the
// process exit code (0 after the main window closed, 1 for a failed start);
// the caller ends the process through the exit path with it.
int RunModule(const QStringList& arguments, const std::function<void()>& showMainWindow);

// What runs once the start has connected and made the company, branch and
// user active, before the main window (the treasury's recovery of operations
// a workstation left half done). Set by the units above; an error of it is
// told and the start goes on.
void SetAlIniciarModulo(std::function<void()> hook);

} // namespace trv
