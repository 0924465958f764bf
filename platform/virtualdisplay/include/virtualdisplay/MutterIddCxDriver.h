#pragma once

#include "virtualdisplay/SystemIddCxDriver.h"

#include <QDBusConnection>

#include <functional>
#include <string>

// The indirect-display driver of GNOME's Wayland desktop: a plugged monitor is a virtual monitor of
// the compositor's own screen cast (org.gnome.Mutter.ScreenCast: a session recording a virtual
// monitor with the cursor drawn in), which the compositor places beside the others and streams over
// PipeWire; unplugging stops the session and the compositor removes the monitor. The stream goes to
// a capture back end through a sink, with the size the monitor was plugged with: the compositor sizes
// the monitor by the format its consumer asks for; a stream the sink cannot read fails the plug (the
// session stopped). The display layer is told of each monitor (its id, the stream's name; its size;
// where the compositor placed it, when the stream's parameters or the display configuration say), so
// the desktop list and the grabs know it by that identity.
namespace platform::virtualdisplay {

// A virtual monitor's picture: its PipeWire remote (-1: the user's own PipeWire server, where the
// compositor's streams live) and node, and the size to ask for.
struct VirtualStream {
    std::string name;
    int pipeWireFd = -1;
    uint32_t node = 0;
    int width = 0, height = 0;
};

// Where the capture back end takes each virtual monitor's stream and hears that it ended.
class VirtualStreamSink {
public:
    virtual ~VirtualStreamSink() = default;
    // False, with `error` (one clause), when the stream cannot be read: the driver then unplugs the
    // monitor, whose picture would reach no one (the room would get black in its place).
    virtual bool streamAdded(const VirtualStream& stream, std::string* error) = 0;
    virtual void streamRemoved(const VirtualStream& stream) = 0;
};

class MutterIddCxDriver : public SystemIddCxDriver {
public:
    using Log = std::function<void(const std::string&)>;
    // `bus`: the desktop's session bus; `timeoutMs` bounds each wait for the compositor. Sessions
    // still running when the driver goes end with the bus connection: the compositor removes them.
    MutterIddCxDriver(QDBusConnection bus, std::shared_ptr<VirtualStreamSink> sink, Log log, int timeoutMs = 10000);

    // Whether the compositor's screen cast answers on the bus.
    static bool available(const QDBusConnection& bus);

protected:
    bool addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes) override;
    void removeMonitor(uint32_t index) override;

private:
    struct Recording {
        VirtualStream stream;
        std::string session;
    };
    QDBusConnection m_bus;
    std::shared_ptr<VirtualStreamSink> m_sink;
    Log m_log;
    int m_timeoutMs;
    std::map<uint32_t, Recording> m_recordings; // under the driver's lock
};

} // namespace platform::virtualdisplay
