/*
 * Keeps one process-wide window system behind a mutex; callers share ownership, so an instance in
 * use outlives its replacement, and get null before any install.
 */
#include "windows/WindowSystem.h"

#include <mutex>

namespace platform::windows {

namespace {
std::mutex g_mutex;
std::shared_ptr<Windows> g_installed;
} // namespace

void installWindowSystem(std::shared_ptr<Windows> windows)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_installed = std::move(windows);
}

std::shared_ptr<Windows> installedWindowSystem()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_installed;
}

} // namespace platform::windows
