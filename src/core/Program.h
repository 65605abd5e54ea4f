#pragma once
// The program body: from the host's argument to the main window and out.
#include <QStringList>
#include <functional>

namespace trv {

inline const QString kApplicationTitle = QStringLiteral("TRV External Module - Taxes");

// Runs the start: reads the first argument, unscrambles it, connects, makes
// the company, branch and user active and calls showMainWindow. Returns the
// process exit code (0 after the main window closed, 1 for a failed start);
// the caller ends the process through the exit path with it.
int RunModule(const QStringList& arguments, const std::function<void()>& showMainWindow);

} // namespace trv
