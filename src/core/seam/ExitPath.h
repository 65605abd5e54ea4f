#pragma once
// The one way out of the process. Units register what must run when the
// module ends (log line, releasing process-wide objects); every end - the
// main window closing, an error with halt, a failed start, an unhandled
// exception - runs them once, newest first.
#include <functional>

namespace trv {

// Registers a step to run at the end of the process.
void AddFinalizer(std::function<void()> step);
// Runs the registered steps once, newest first. Later calls do nothing.
void RunFinalizers();
// Runs the finalizers and ends the process with the code at once.
[[noreturn]] void HaltProcess(int exitCode);
// Makes an unhandled C++ exception end the process through the exit path.
void InstallTerminateHandler();
// Forgets every registered step and the "already ran" mark (tests only).
void ResetFinalizersForTests();

} // namespace trv
