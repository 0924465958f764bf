#pragma once

#include "channelcontrol/ChannelControl.h"
#include "channelcontrol/ControlMessageReader.h"
#include "channelcontrol/Muxer.h"

#include <list>
#include <mutex>

namespace channelcontrol {

// The channel table over a muxer (not owned; it must outlive this object and must not deliver data
// after it is gone). The caller's thread opens and closes, the receiving thread reads control
// messages: one mutex guards the table, and no handler is called with it held.
class ChannelControlImpl : public ChannelControl {
public:
    explicit ChannelControlImpl(Muxer* muxer);
    ~ChannelControlImpl() override;

    // Gives the next id that is neither 0 nor in the table (the 8-bit counter wraps); with all of
    // 1..255 in use it opens nothing, sends nothing and answers id 0.
    Channel::Id openChannel(Channel::Name name, Channel::Port port) override;
    void closeChannel(Channel::Id id) override;
    std::shared_ptr<Channel> getChannel(Channel::Id id) override;
    void setChannelClosedHandler(ClosedHandler handler) override;

private:
    void onDataReceived(const uint8_t* data, uint16_t length, uint8_t channelId);
    bool inUse(uint8_t id) const; // table mutex held

    ClosedHandler closedHandler_;
    Muxer* muxer_;
    ControlMessageReader reader_;
    uint8_t nextId_ = 1;
    std::list<std::shared_ptr<Channel>> channels_;
    std::mutex mutex_;        // the table, the id counter and the closed handler
    std::mutex readerMutex_;  // the reader's buffer (one piece of channel 0 at a time)
};

} // namespace channelcontrol
