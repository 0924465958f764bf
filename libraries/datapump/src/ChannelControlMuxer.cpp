#include "datapump/ChannelControlMuxer.h"

#include "datapump/StreamMuxer.h"

namespace datapump {

ChannelControlMuxer::ChannelControlMuxer(std::weak_ptr<StreamMuxer> stream) : stream_(std::move(stream)) {}

bool ChannelControlMuxer::send(const uint8_t* data, uint16_t length, uint8_t channelId)
{
    auto stream = stream_.lock();
    return stream && stream->send(data, int64_t(length), channelId);
}

} // namespace datapump
