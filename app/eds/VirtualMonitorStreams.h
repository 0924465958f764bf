#pragma once

#include <screen/VirtualMonitors.h>
#include <screencast/PipeWireStream.h>
#include <virtualdisplay/MutterIddCxDriver.h>

#include <QList>
#include <QRect>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The capture side of GNOME's virtual monitors: each monitor the compositor records is read over
// PipeWire, asked at the size it was plugged with (the compositor sizes the monitor by it), and its
// pictures are kept for the extended desktop's grabs until the monitor is unplugged. The screen of a
// Wayland session serves grabs inside a monitor from here (platform::screen::VirtualMonitorPictures).
// Threads: the driver calls streamAdded/streamRemoved from the thread that plugs; any thread reads.
namespace edscommon {

class VirtualMonitorStreams : public platform::virtualdisplay::VirtualStreamSink,
                              public platform::screen::VirtualMonitorPictures {
public:
    using Connect = std::function<std::unique_ptr<platform::screencast::PipeWireStream>(
        int fd, uint32_t node, QString* error, int width, int height)>;
    // `connect`: how a stream is opened (default: PipeWireStream::connect).
    explicit VirtualMonitorStreams(Connect connect = {});

    // False (`error`: why) when the stream does not connect; nothing is kept of it then.
    bool streamAdded(const platform::virtualdisplay::VirtualStream& stream, std::string* error) override;
    void streamRemoved(const platform::virtualdisplay::VirtualStream& stream) override;

    // The newest picture of the monitor named `name` (sequence 0: none yet, or no such monitor).
    platform::screencast::StreamFrame latest(const std::string& name) const;
    // Waits up to timeoutMs for a picture of `name` newer than `after`; false on time-out, or when
    // the monitor is not (or no longer) read.
    bool waitNewer(const std::string& name, uint64_t after, int timeoutMs,
                   platform::screencast::StreamFrame* frame) const;
    // The names of the monitors read now.
    std::vector<std::string> names() const;

    bool reading() const override;
    // Its place as `grab` finds a monitor (`listed` as there).
    bool pictureHolding(const QRect& rect, const QList<QRect>& listed, platform::screencast::StreamFrame* picture,
                        QRect* place) const override;

    // A grab of a virtual monitor: the extended desktop grabs the whole monitor, which the display
    // layer lists where its driver announced it (`listed`: the monitors the screen shows, desktop
    // coordinates). Such a rect takes that monitor's newest picture into `dst` (rows of
    // rect.width() x 4 bytes, B, G, R, x) and answers Copied; NoPicture while the monitor is read but
    // none came (or its size differs); NotVirtual for any other rect (the caller grabs the screen),
    // even one of exactly a virtual monitor's size.
    enum class Grab { NotVirtual, NoPicture, Copied };
    Grab grab(const QRect& rect, const QList<QRect>& listed, uint8_t* dst) const;

private:
    struct Reader {
        std::shared_ptr<platform::screencast::PipeWireStream> stream;
    };
    std::shared_ptr<platform::screencast::PipeWireStream> find(const std::string& name) const;

    Connect m_connect;
    mutable std::mutex m_mutex;
    std::map<std::string, Reader> m_streams;
};

} // namespace edscommon
