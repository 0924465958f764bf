#include "content_source/grabkit/HookLibrary.h"

#include "content_source/grabkit/GrabKitTrace.h"

#include <mutex>

namespace grabkit {
namespace {
std::mutex g_mutex;
int g_liveCores = 0;
bool g_enabled = false;
} // namespace

void HookLibrary::acquire(GrabKitTrace& trace)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_liveCores == 0)
        trace.write("DXE Library not found.");
    ++g_liveCores;
}

void HookLibrary::release()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_liveCores > 0)
        --g_liveCores;
}

int HookLibrary::liveCores()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveCores;
}

void HookLibrary::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_enabled = enabled;
}

bool HookLibrary::enabled()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_enabled;
}

void stopCaptureHelper(bool enable)
{
    HookLibrary::setEnabled(enable);
}

} // namespace grabkit
