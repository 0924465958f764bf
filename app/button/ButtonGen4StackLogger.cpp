#include "button/ButtonGen4StackLogger.h"

#include <atomic>

namespace donglecontroller {
namespace {
std::atomic<bool> g_installed{false};
}

void installButtonGen4StackLogger() { g_installed.exchange(true); }
void releaseButtonGen4StackLogger() { g_installed = false; }
bool isButtonGen4StackLoggerInstalled() { return g_installed; }

} // namespace donglecontroller
