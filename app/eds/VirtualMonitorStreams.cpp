#include "eds/VirtualMonitorStreams.h"

#include <display/AnnouncedMonitors.h>
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <cstring>

namespace edscommon {

VirtualMonitorStreams::VirtualMonitorStreams(Connect connect)
    : m_connect(connect ? std::move(connect) : Connect(&platform::screencast::PipeWireStream::connect))
{
}

bool VirtualMonitorStreams::streamAdded(const platform::virtualdisplay::VirtualStream& stream, std::string* error)
{
    QString why;
    std::shared_ptr<platform::screencast::PipeWireStream> reader =
        m_connect(stream.pipeWireFd, stream.node, &why, stream.width, stream.height);
    if (!reader) {
        // The driver unplugs the monitor and logs why, once.
        if (error)
            *error = (why.isEmpty() ? QStringLiteral("the stream did not connect") : why).toStdString();
        return false;
    }
    LOL_INFO << "[VirtualMonitorStreams] " << QString::fromStdString(stream.name) << " is read from PipeWire node "
             << stream.node << " at " << stream.width << "x" << stream.height;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_streams[stream.name] = Reader{std::move(reader)};
    return true;
}

void VirtualMonitorStreams::streamRemoved(const platform::virtualdisplay::VirtualStream& stream)
{
    std::shared_ptr<platform::screencast::PipeWireStream> gone;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_streams.find(stream.name);
        if (it == m_streams.end())
            return;
        gone = std::move(it->second.stream);
        m_streams.erase(it);
    }
    // Closed outside the lock: a reader still waiting on it holds its own reference.
}

std::shared_ptr<platform::screencast::PipeWireStream> VirtualMonitorStreams::find(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_streams.find(name);
    return it == m_streams.end() ? nullptr : it->second.stream;
}

platform::screencast::StreamFrame VirtualMonitorStreams::latest(const std::string& name) const
{
    const auto stream = find(name);
    return stream ? stream->latest() : platform::screencast::StreamFrame{};
}

bool VirtualMonitorStreams::waitNewer(const std::string& name, uint64_t after, int timeoutMs,
                                      platform::screencast::StreamFrame* frame) const
{
    const auto stream = find(name);
    return stream && stream->waitNewer(after, timeoutMs, frame);
}

std::vector<std::string> VirtualMonitorStreams::names() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> result;
    for (const auto& entry : m_streams)
        result.push_back(entry.first);
    return result;
}

bool VirtualMonitorStreams::reading() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_streams.empty();
}

bool VirtualMonitorStreams::pictureHolding(const QRect& rect, const QList<QRect>& listed,
                                           platform::screencast::StreamFrame* picture, QRect* place) const
{
    if (!rect.isValid() || !reading())
        return false;
    std::vector<platform::display::MonitorRect> rects;
    for (const QRect& r : listed)
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    const platform::display::AnnouncedPlacement placement = platform::display::placeAnnounced(rects);
    std::vector<std::pair<std::string, QRect>> places;
    for (int i = 0; i < listed.size(); ++i)
        if (!placement.listedIds[static_cast<size_t>(i)].empty())
            places.emplace_back(placement.listedIds[static_cast<size_t>(i)], listed[i]);
    for (const auto& m : placement.unlisted)
        places.emplace_back(m.id, QRect(m.x, m.y, m.width, m.height));
    for (const auto& [id, where] : places) {
        if (!where.contains(rect))
            continue;
        const std::shared_ptr<platform::screencast::PipeWireStream> stream = find(id);
        if (!stream)
            continue;
        *picture = stream->latest();
        *place = where;
        return true;
    }
    return false;
}

VirtualMonitorStreams::Grab VirtualMonitorStreams::grab(const QRect& rect, const QList<QRect>& listed,
                                                        uint8_t* dst) const
{
    if (!rect.isValid())
        return Grab::NotVirtual;
    std::vector<platform::display::MonitorRect> rects;
    for (const QRect& r : listed)
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    const std::string id =
        platform::display::announcedMonitorAt({rect.x(), rect.y(), rect.width(), rect.height()}, rects);
    const std::shared_ptr<platform::screencast::PipeWireStream> stream = id.empty() ? nullptr : find(id);
    if (!stream)
        return Grab::NotVirtual;
    const platform::screencast::StreamFrame frame = stream->latest();
    if (frame.sequence == 0 || frame.width != rect.width() || frame.height != rect.height())
        return Grab::NoPicture;
    const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
    for (int row = 0; row < frame.height; ++row)
        std::memcpy(dst + row * rowBytes, frame.data() + static_cast<size_t>(row) * frame.stride, rowBytes);
    return Grab::Copied;
}

} // namespace edscommon
