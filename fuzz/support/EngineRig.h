#pragma once

// A protocol engine on a manual clock whose peer is the fuzzer: packets are framed and injected into
// its end of an in-memory pair, what it writes is dropped. Used by the JSON-RPC and module fuzzers.

#include "EngineHarness.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/ProtocolConfig.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fuzzrig {

struct EngineRig {
    explicit EngineRig(bool isClient, uint16_t highestMinor = 12) : protocol(&platform, isClient)
    {
        platform.advance(1000);
        unifiedprotocol::ProtocolConfig config;
        for (uint16_t minor = 0; minor <= highestMinor; ++minor)
            config.versions.insert(unifiedprotocol::Version(1, minor));
        protocol.configure(config);
        protocol.setProtocolEventListener(&listener);
        protocol.setPacketChannel(&channel);
        if (protocol.getAuthenticationModule())
            protocol.getAuthenticationModule()->setEventListener(&auth);
        platform.runDue();
    }
    ~EngineRig()
    {
        if (protocol.getAuthenticationModule())
            protocol.getAuthenticationModule()->setEventListener(nullptr);
    }

    // One packet from the peer, then everything that falls due at once.
    void inject(const std::string& json, const std::string& binary = std::string())
    {
        std::string header(16, '\0');
        header[1] = 1;
        const uint32_t j = static_cast<uint32_t>(json.size());
        const uint32_t b = static_cast<uint32_t>(binary.size());
        for (int i = 0; i < 4; ++i) {
            header[2 + i] = static_cast<char>((j >> (24 - 8 * i)) & 0xff);
            header[6 + i] = static_cast<char>((b >> (24 - 8 * i)) & 0xff);
        }
        end->inject(header + json + binary);
        platform.runDue();
        end->clearWritten();
    }

    // The client side of the null authentication and connect, as a Base Unit answers them.
    bool connectAsClient(uint16_t minor)
    {
        protocol.getAuthenticationModule()->authenticationNegotiate({unifiedprotocol::AT_NULL});
        inject(R"({"jsonrpc":"2.0","id":1,"result":{"boxType":"null"}})");
        protocol.getAuthenticationModule()->authenticationVerify(unifiedprotocol::AuthVerifyRequestParam());
        inject(R"({"jsonrpc":"2.0","id":2,"result":{"type":"DONE"}})");
        protocol.connect();
        inject(R"({"jsonrpc":"2.0","id":3,"result":{"sessionID":"S1","supportedProtocols":["1.)" +
               std::to_string(minor) + R"("]}})");
        return protocol.getBaseModule() != nullptr;
    }

    // Runs the clock on: keep-alive, authentication and resume timers fire.
    void runClock(int64_t ms)
    {
        for (int64_t step = 0; step < ms; step += 500)
            platform.advance(500);
    }

    unifiedprotocol_testsupport::FakePlatform platform;
    unifiedprotocol_testsupport::InMemoryChannelPair pair{&platform};
    std::unique_ptr<unifiedprotocol_testsupport::InMemoryChannel> far{pair.takeServerEnd()};
    unifiedprotocol_testsupport::InMemoryChannel* end = pair.takeClientEnd();
    unifiedprotocol::DefaultPacketChannel channel{&platform, end};
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    unifiedprotocol::Protocol protocol;
};

// The input's packets: lines separated by '\n'. In a line, bytes after a 0x01 byte are the packet's
// binary attachment.
struct RawPacket {
    std::string json;
    std::string binary;
};

inline std::vector<RawPacket> splitPackets(const uint8_t* data, size_t size)
{
    std::vector<RawPacket> out;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= text.size() && out.size() < 64) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t split = line.find('\x01');
        out.push_back(split == std::string::npos ? RawPacket{line, std::string()}
                                                 : RawPacket{line.substr(0, split), line.substr(split + 1)});
        at = end + 1;
    }
    return out;
}

} // namespace fuzzrig
