#include "eds/VirtualDisplaySetup.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <virtualdisplay/PlatformDriver.h>

#include <mutex>

namespace edscommon::virtualdisplaysetup {
namespace {

std::mutex g_setupMutex;
platform::virtualdisplay::PlatformDriverStatus g_status;
bool g_decided = false;

} // namespace

void install()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    g_status = platform::virtualdisplay::installPlatformDriver(
        [](const std::string& line) { LOL_INFO << QString::fromStdString(line); });
    g_decided = true;
    if (!g_status.recovered.empty())
        LOL_WARNING << "Virtual display: undone what an earlier client left: "
                    << QString::fromStdString(g_status.recovered);
    LOL_INFO << (g_status.installed ? "Virtual display driver: X11 RandR installed (" : "Virtual display driver: none (")
             << QString::fromStdString(g_status.detail) << ")";
}

void uninstall()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    if (g_status.installed)
        platform::virtualdisplay::uninstallPlatformDriver();
    g_status = {};
}

bool installed()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    return g_status.installed;
}

QString unavailableReason()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    if (!g_decided)
        return QStringLiteral("no virtual display driver was looked for");
    return g_status.installed ? QString() : QString::fromStdString(g_status.detail);
}

QString unavailableSentence()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    if (g_status.installed)
        return QString();
    if (g_status.wayland)
        return QStringLiteral("The extended desktop is not available on this Wayland desktop.");
    return QStringLiteral("The extended desktop is not available: this display cannot be made larger "
                          "for a second screen.");
}

} // namespace edscommon::virtualdisplaysetup
