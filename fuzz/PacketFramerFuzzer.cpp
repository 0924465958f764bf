// The control channel's packet framer (DefaultPacketChannel) reading a hostile byte stream.
// Input: one control byte (bit 0: byte-by-byte delivery; the rest: size of the chunks the bytes arrive
// in, 1..128), then the stream. Every delivered packet must fit the announced maximum.
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using unifiedprotocol::DefaultPacketChannel;
using unifiedprotocol::Packet;

struct Counter : unifiedprotocol::PacketChannelEventListener {
    size_t packets = 0;
    size_t bytes = 0;
    void packetReceived(const Packet& packet) override
    {
        if (static_cast<int64_t>(packet.json.size() + packet.binary.size()) > DefaultPacketChannel::MAX_PAYLOAD)
            std::abort();
        ++packets;
        bytes += DefaultPacketChannel::HEADER_SIZE + packet.json.size() + packet.binary.size();
    }
    void connectedEvent() override {}
    void disconnectedEvent(std::string) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool byteByByte = (data[0] & 1) != 0;
    const size_t chunk = (data[0] >> 1) + 1;
    const std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);

    unifiedprotocol_testsupport::FakePlatform platform;
    unifiedprotocol_testsupport::InMemoryChannelPair pair(&platform);
    std::unique_ptr<unifiedprotocol_testsupport::InMemoryChannel> far(pair.takeServerEnd());
    auto* near = pair.takeClientEnd();
    near->setDelivery(byteByByte ? unifiedprotocol_testsupport::InMemoryChannel::Delivery::ByteByByte
                                 : unifiedprotocol_testsupport::InMemoryChannel::Delivery::Burst);
    Counter counter;
    {
        DefaultPacketChannel channel(&platform, near);
        channel.setEventListener(&counter);
        channel.connect();
        platform.runDue();
        for (size_t at = 0; at < stream.size(); at += chunk) {
            near->inject(stream.substr(at, chunk));
            platform.runDue();
        }
        // Buffered packets follow on 1 ms timers, and byte-by-byte delivery needs one event per byte.
        for (size_t i = 0; i <= stream.size() && platform.timerCount() > 0; ++i)
            platform.advance(1);
    }
    if (counter.bytes > stream.size())
        std::abort(); // more delivered than arrived
    return 0;
}
