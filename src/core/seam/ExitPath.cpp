/*
 * Keeps one process-wide stack of end steps that HaltProcess and the terminate handler both empty
 * through RunFinalizers before ending the process.
 */
#include "core/seam/ExitPath.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace trv {
namespace {

std::vector<std::function<void()>>& Steps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
bool g_ran = false;

} // namespace

void AddFinalizer(std::function<void()> step) { Steps().push_back(std::move(step)); }

void RunFinalizers()
{
    if (g_ran)
        return;
    // Set before the loop, so a step that itself comes back here does not start a second pass.
    g_ran = true;
    auto& steps = Steps();
    while (!steps.empty()) {
        // Taken off the list before it runs, so a step may add another, which then runs next.
        auto step = std::move(steps.back());
        steps.pop_back();
        try {
            step();
        } catch (...) {
            // a failing step must not keep the others from running
        }
    }
}

void HaltProcess(int exitCode)
{
    RunFinalizers();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void InstallTerminateHandler()
{
    std::set_terminate([] {
        RunFinalizers();
        std::fflush(nullptr);
        std::abort();
    });
}

void ResetFinalizersForTests()
{
    Steps().clear();
    g_ran = false;
}

} // namespace trv
