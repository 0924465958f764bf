#include "screen/VirtualMonitors.h"

#include <mutex>

namespace platform::screen {
namespace {

std::mutex g_mutex;
std::shared_ptr<VirtualMonitorPictures> g_pictures;

} // namespace

void setVirtualMonitorPictures(std::shared_ptr<VirtualMonitorPictures> pictures)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pictures = std::move(pictures);
}

std::shared_ptr<VirtualMonitorPictures> virtualMonitorPictures()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pictures;
}

} // namespace platform::screen
