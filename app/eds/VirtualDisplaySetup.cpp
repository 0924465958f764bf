/*
 * Chooses, installs and removes the virtual display driver of this process and answers questions
 * about the outcome. install() tries the platform driver first and, on a GNOME Wayland desktop,
 * sets up the Mutter driver with a stream sink; the query functions then read the status it
 * stored. g_setupMutex guards the setup state, and a second mutex guards the last refusal. A
 * custom sink must be set before the first install, because the driver receives it when it is
 * created.
 */
#include "eds/VirtualDisplaySetup.h"

#include "eds/VirtualMonitorStreams.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screen/VirtualMonitors.h>
#include <virtualdisplay/MutterIddCxDriver.h>
#include <virtualdisplay/PlatformDriver.h>

#include <QDBusConnection>

#include <cstdlib>
#include <mutex>

namespace edscommon::virtualdisplaysetup {
namespace {

std::mutex g_setupMutex;
platform::virtualdisplay::PlatformDriverStatus g_status;
bool g_decided = false;
std::shared_ptr<platform::virtualdisplay::VirtualStreamSink> g_sink;
std::shared_ptr<platform::virtualdisplay::MutterIddCxDriver> g_mutter;

std::mutex g_refusalMutex; // the drivers log from whichever thread plugs
QString g_lastRefusal;

void log(const std::string& line)
{
    LOL_INFO << QString::fromStdString(line);
    // Keeps the reason behind the marker, which is 12 characters long: "Monitor 2 not added: no
    // space" stores "no space".
    const size_t at = line.find(" not added: ");
    if (at != std::string::npos) {
        // install() passes this function to the drivers while it holds g_setupMutex, so taking
        // that mutex here could deadlock.
        std::lock_guard<std::mutex> lock(g_refusalMutex);
        g_lastRefusal = QString::fromStdString(line.substr(at + 12));
    }
}

bool gnomeDesktop()
{
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // Compares whole list entries, case included: "ubuntu:GNOME" matches, "GNOME-Classic" alone
    // does not.
    return desktop && QString::fromUtf8(desktop).split(QLatin1Char(':')).contains(QStringLiteral("GNOME"));
}

// GNOME's Wayland desktop: the compositor's screen cast makes the virtual monitors.
void installOnGnome(platform::virtualdisplay::PlatformDriverStatus& status)
{
    using platform::virtualdisplay::MutterIddCxDriver;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!MutterIddCxDriver::available(bus)) {
        status.detail = "GNOME's screen cast does not answer on the session bus";
        return;
    }
    // A sink set beforehand is kept. If it is not a VirtualMonitorStreams, the cast further down
    // gives null and no pictures are registered for grabs.
    if (!g_sink) { // the desktop's own: each virtual monitor read over the user's PipeWire
        g_sink = std::make_shared<VirtualMonitorStreams>();
        LOL_INFO << "Virtual display: GNOME's virtual monitors are read over PipeWire";
    }
    g_mutter = std::make_shared<MutterIddCxDriver>(bus, g_sink, &log);
    g_mutter->install();
    // Grabs of a virtual monitor, by any capture engine, read its stream: the desktop's own cast
    // does not show it.
    platform::screen::setVirtualMonitorPictures(std::dynamic_pointer_cast<VirtualMonitorStreams>(g_sink));
    status.installed = true;
    status.detail = "GNOME's screen cast records virtual monitors";
}

} // namespace

void setVirtualStreamSink(std::shared_ptr<platform::virtualdisplay::VirtualStreamSink> sink)
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    g_sink = std::move(sink);
}

std::shared_ptr<VirtualMonitorStreams> virtualMonitorStreams()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    return std::dynamic_pointer_cast<VirtualMonitorStreams>(g_sink);
}

void install()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    // Replaces the whole status on each call, which is why the branch for an existing g_mutter has
    // to fill in installed and detail again.
    g_status = platform::virtualdisplay::installPlatformDriver(&log);
    if (g_status.wayland && gnomeDesktop()) {
        if (!g_mutter) {
            installOnGnome(g_status);
        } else { // installed by an earlier start-up of this process
            g_status.installed = true;
            g_status.detail = "GNOME's screen cast records virtual monitors";
        }
    }
    // Set whatever the outcome, so that a failed search can be told from one that never ran.
    g_decided = true;
    if (!g_status.recovered.empty())
        LOL_WARNING << "Virtual display: undone what an earlier client left: "
                    << QString::fromStdString(g_status.recovered);
    LOL_INFO << (!g_status.installed ? "Virtual display driver: none ("
                                     : g_mutter ? "Virtual display driver: GNOME screen cast installed ("
                                                : "Virtual display driver: X11 RandR installed (")
             << QString::fromStdString(g_status.detail) << ")";
}

void uninstall()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    // Only the driver in use is removed. The picture source is withdrawn along with the Mutter
    // driver, so that grabs no longer turn to its streams. g_sink stays for a later install().
    if (g_mutter) {
        g_mutter->uninstall();
        platform::screen::setVirtualMonitorPictures(nullptr);
    } else if (g_status.installed)
        platform::virtualdisplay::uninstallPlatformDriver();
    g_mutter.reset();
    g_status = {};
    g_decided = false;
}

bool installed()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    return g_status.installed;
}

// False before install() and after uninstall(), when installed() is false as well.
bool foundNone()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    return g_decided && !g_status.installed;
}

QString unavailableReason()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    if (!g_decided)
        return QStringLiteral("no virtual display driver was looked for");
    return g_status.installed ? QString() : QString::fromStdString(g_status.detail);
}

// The text survives uninstall() and later successes; only a newer refusal replaces it.
QString lastRefusal()
{
    std::lock_guard<std::mutex> lock(g_refusalMutex);
    return g_lastRefusal;
}

bool unavailableOnWayland()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    return !g_status.installed && g_status.wayland;
}

QString unavailableSentence()
{
    std::lock_guard<std::mutex> lock(g_setupMutex);
    if (g_status.installed)
        return QString();
    // Wayland has its own sentence, since the other one blames a display that cannot be enlarged.
    if (g_status.wayland)
        return QStringLiteral("The extended desktop is not available on this Wayland desktop.");
    return QStringLiteral("The extended desktop is not available: this display cannot be made larger "
                          "for a second screen.");
}

} // namespace edscommon::virtualdisplaysetup
