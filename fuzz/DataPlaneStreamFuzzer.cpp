// The data plane's receiving stream with encryption on, as a hostile Base Unit can drive it: the plain
// accept, then Salsa20+VMAC messages that decrypt and authenticate (sealed here with the session's
// keys, so the fuzzer reaches the parsers behind the tag check), tampered ones, raw bytes and time.
// Input: records of [kind][length: 2 bytes big-endian][bytes]:
//   kind % 4 == 0  raw bytes as they are (plain messages before the accept, garbage, split prefixes)
//   kind % 4 == 1  a sealed message: the first two bytes are its type, the rest its body
//   kind % 4 == 2  the same, one byte of the sealed message flipped (the byte the record's last byte names)
//   kind % 4 == 3  the clock runs on by length × 10 ms (alive supervision, statistics)
// The session starts with a valid accept unless the first record's kind byte has bit 7 set.
#include "DataPlaneClientImpl.h"
#include "StreamHarness.h"

#include <unifiedprotocoldataplane/AcceptMessage.h>
#include <unifiedprotocoldataplane/DataPacketStream.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/MessageType.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace unifiedprotocoldataplane;
using unifiedprotocol_testsupport::FakePlatform;
using unifiedprotocol_testsupport::InMemoryChannel;
using unifiedprotocol_testsupport::InMemoryChannelPair;

constexpr uint32_t kBufferSize = 65536; // a smaller buffer than the product's reaches its limits sooner

std::string plainMessage(uint16_t type, const std::string& body)
{
    const uint32_t length = static_cast<uint32_t>(body.size() + 2);
    return std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length), char(type >> 8),
                       char(type)} +
           body;
}

// Seals messages towards the client: its send counters are the client's receive counters.
struct Sealer {
    explicit Sealer(FakePlatform* platform)
    {
        InMemoryChannelPair pair(platform);
        end = pair.takeClientEnd();
        sink.reset(pair.takeServerEnd());
        auto set = createEncryptionSet();
        stream = std::make_unique<DataPacketStream>(platform, std::move(set.sendCipher), std::move(set.receiveCipher),
                                                    std::move(set.sendAuthenticator),
                                                    std::move(set.receiveAuthenticator), kBufferSize);
        stream->setKeys(dataplanetest::encryptionKey(), dataplanetest::authenticationKey());
        stream->setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
        stream->setNonces(2000, 1000, 4000, 3000);
        stream->enableEncryption();
    }
    std::string seal(uint16_t type, const std::string& body)
    {
        end->clearWritten();
        stream->send(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()), type);
        return end->written();
    }
    InMemoryChannel* end = nullptr;
    std::unique_ptr<InMemoryChannel> sink;
    std::unique_ptr<DataPacketStream> stream;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FakePlatform platform;
    InMemoryChannelPair pair(&platform);
    std::unique_ptr<InMemoryChannel> far(pair.takeServerEnd());
    InMemoryChannel* end = pair.takeClientEnd();
    far->connect();
    dataplanetest::RecordingListener listener;
    DataPlaneClientImpl client(&platform, createEncryptionSet(), kBufferSize);
    client.setEventListener(&listener);
    client.setKeys(dataplanetest::encryptionKey(), dataplanetest::authenticationKey());
    client.setChannel(std::unique_ptr<unifiedprotocol::Channel>(end));
    platform.runDue();
    Sealer sealer(&platform);

    if (size == 0 || (data[0] & 0x80) == 0) {
        AcceptMessage accept;
        accept.encrypted = true;
        accept.sendCipher = 1000;
        accept.receiveCipher = 2000;
        accept.sendAuthenticator = 3000;
        accept.receiveAuthenticator = 4000;
        uint8_t bytes[AcceptMessage::kSize];
        serialize(accept, bytes, sizeof(bytes));
        end->inject(plainMessage(static_cast<uint16_t>(MessageType::Accept),
                                 std::string(reinterpret_cast<char*>(bytes), sizeof(bytes))));
        platform.runDue();
    }

    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>((size_t(data[at + 1]) << 8) | data[at + 2], size - at - 3);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        switch (kind % 4) {
        case 0:
            end->inject(bytes);
            break;
        case 1:
        case 2: {
            if (bytes.size() < 2)
                break;
            const uint16_t type = static_cast<uint16_t>((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]));
            std::string sealed = sealer.seal(type, bytes.substr(2));
            if (kind % 4 == 2 && !sealed.empty())
                sealed[uint8_t(bytes.back()) % sealed.size()] ^= 0x20;
            end->inject(sealed);
            break;
        }
        default:
            platform.advance(static_cast<int64_t>(length) * 10);
            break;
        }
        platform.runDue();
    }
    platform.advance(3000);
    client.closeChannel();
    return 0;
}
