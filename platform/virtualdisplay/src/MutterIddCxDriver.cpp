#include "virtualdisplay/MutterIddCxDriver.h"

#include "MutterDisplayConfig.h"
#include "MutterScreenCastSession.h"

#include <display/AnnouncedMonitors.h>

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace platform::virtualdisplay {

MutterIddCxDriver::MutterIddCxDriver(QDBusConnection bus, std::shared_ptr<VirtualStreamSink> sink, Log log,
                                     int timeoutMs)
    : m_bus(std::move(bus)), m_sink(std::move(sink)), m_log(std::move(log)), m_timeoutMs(timeoutMs)
{
}

bool MutterIddCxDriver::available(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.Mutter.ScreenCast")).value();
}

namespace {

// Learns where the compositor placed the stream's monitor (`before`: the layout before it was made,
// null where the compositor offers none) and announces it to the display layer.
void announce(QDBusConnection bus, const VirtualStream& stream, const QString& streamPath,
              const std::vector<mutter::DisplayConfig::Placed>* before, int timeoutMs,
              const MutterIddCxDriver::Log& log)
{
    platform::display::AnnouncedMonitor monitor;
    monitor.id = stream.name;
    monitor.width = stream.width;
    monitor.height = stream.height;
    // The compositor makes the monitor once its stream is consumed at a size (the sink has just
    // connected): until then neither the stream's parameters nor the layout say where it is.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (mutter::ScreenCastSession::position(bus, streamPath, monitor.x, monitor.y)) {
            monitor.positioned = true;
            break;
        }
        std::vector<mutter::DisplayConfig::Placed> now;
        if (!before || !mutter::DisplayConfig::monitors(bus, now, timeoutMs))
            break;
        for (const auto& placed : now)
            if (std::none_of(before->begin(), before->end(),
                             [&](const mutter::DisplayConfig::Placed& b) { return b.connector == placed.connector; })) {
                monitor.positioned = true;
                monitor.connector = placed.connector.toStdString();
                monitor.x = placed.x;
                monitor.y = placed.y;
                break;
            }
        if (monitor.positioned || clock.elapsed() >= timeoutMs)
            break;
        QThread::msleep(50);
    }
    platform::display::announceVirtualMonitor(monitor);
    if (monitor.positioned)
        log("Virtual display: " + stream.name + " placed by the compositor at " + std::to_string(monitor.x) + ","
            + std::to_string(monitor.y) + (monitor.connector.empty() ? "" : " (" + monitor.connector + ")"));
    else
        log("Virtual display: the compositor did not say where it placed " + stream.name
            + "; it is listed right of the other monitors");
}

} // namespace

bool MutterIddCxDriver::addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes)
{
    Recording r;
    r.stream.name = "VIRTUAL-" + std::to_string(index);
    r.stream.width = modes.front().first;
    r.stream.height = modes.front().second;
    // The compositor's monitors before: the new one is the connector not among them.
    std::vector<mutter::DisplayConfig::Placed> before;
    const bool layoutKnown =
        mutter::DisplayConfig::available(m_bus) && mutter::DisplayConfig::monitors(m_bus, before, m_timeoutMs);
    mutter::ScreenCastSession session(m_bus, m_timeoutMs);
    QString path, streamPath, error;
    if (!session.recordVirtual(r.stream.node, path, streamPath, error)) {
        m_log("Virtual display: " + r.stream.name + " not added: " + error.toStdString());
        return false;
    }
    r.session = path.toStdString();
    m_log("Virtual display: " + r.stream.name + " recorded by the compositor as PipeWire node "
          + std::to_string(r.stream.node) + " (" + std::to_string(r.stream.width) + "x"
          + std::to_string(r.stream.height) + ")");
    std::string unread;
    if (m_sink && !m_sink->streamAdded(r.stream, &unread)) {
        // A monitor whose picture reaches no one is not left plugged: the windows moved there would
        // be shown nowhere.
        mutter::ScreenCastSession::stop(m_bus, path);
        m_log("Virtual display: " + r.stream.name
              + " not added: the virtual monitor's picture cannot be read over PipeWire (" + unread + ")");
        return false;
    }
    announce(m_bus, r.stream, streamPath, layoutKnown ? &before : nullptr, m_timeoutMs, m_log);
    m_recordings[index] = r;
    return true;
}

void MutterIddCxDriver::removeMonitor(uint32_t index)
{
    const auto it = m_recordings.find(index);
    if (it == m_recordings.end())
        return;
    platform::display::withdrawVirtualMonitor(it->second.stream.name);
    if (m_sink)
        m_sink->streamRemoved(it->second.stream);
    mutter::ScreenCastSession::stop(m_bus, QString::fromStdString(it->second.session));
    m_log("Virtual display: " + it->second.stream.name + " removed (its screen-cast session stopped)");
    m_recordings.erase(it);
}

} // namespace platform::virtualdisplay
