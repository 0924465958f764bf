#include "virtualdisplay/MutterIddCxDriver.h"

#include "MutterScreenCastSession.h"

#include <QDBusConnectionInterface>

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

bool MutterIddCxDriver::addMonitor(uint32_t index, const std::vector<std::pair<int, int>>& modes)
{
    Recording r;
    r.stream.name = "VIRTUAL-" + std::to_string(index);
    r.stream.width = modes.front().first;
    r.stream.height = modes.front().second;
    mutter::ScreenCastSession session(m_bus, m_timeoutMs);
    QString path, error;
    if (!session.recordVirtual(r.stream.node, path, error)) {
        m_log("Virtual display: " + r.stream.name + " not added: " + error.toStdString());
        return false;
    }
    r.session = path.toStdString();
    m_log("Virtual display: " + r.stream.name + " recorded by the compositor as PipeWire node "
          + std::to_string(r.stream.node) + " (" + std::to_string(r.stream.width) + "x"
          + std::to_string(r.stream.height) + ")");
    if (m_sink)
        m_sink->streamAdded(r.stream);
    m_recordings[index] = r;
    return true;
}

void MutterIddCxDriver::removeMonitor(uint32_t index)
{
    const auto it = m_recordings.find(index);
    if (it == m_recordings.end())
        return;
    if (m_sink)
        m_sink->streamRemoved(it->second.stream);
    mutter::ScreenCastSession::stop(m_bus, QString::fromStdString(it->second.session));
    m_log("Virtual display: " + it->second.stream.name + " removed (its screen-cast session stopped)");
    m_recordings.erase(it);
}

} // namespace platform::virtualdisplay
