#pragma once

// What the desktop client and its calendar service must agree on, in one Qt-free header: the ports
// the service may listen on, the handshake's labels and proof function, and the default of the
// handshake seed. Both sides include it, so a change here reaches both programs at once.

#include <array>
#include <cstdint>
#include <string>

namespace calendarlink {

// Tried in this order by the service (first free one) and by the client (first that answers).
constexpr std::array<std::uint16_t, 17> servicePorts = {49200, 50136, 51289, 52007, 53231, 54088,
                                                        55660, 56789, 57426, 58342, 59564, 60838,
                                                        61153, 62215, 63188, 64357, 65237};

// One label per proof of the two-stage "/init" handshake.
constexpr const char* kServiceSynAckLabel = "servicesynack";     // service's answer to stage "syn"
constexpr const char* kClientAckLabel = "clientack";             // client's secret of stage "ack"
constexpr const char* kServiceApiKeyLabel = "servicegenapikey";  // service's answer to stage "ack"
constexpr const char* kApiKeyLabel = "ok";                       // the API key, from the last answer

// The seed that the client sends in stage "syn" and the service expects: a setting of both
// programs (the service reads it from this environment variable; the client passes its own value
// there when it starts the service). This is only the value used when nothing is configured.
constexpr const char* kHandshakeSeedVariable = "DIARYFEED_HANDSHAKE_SEED";
constexpr const char* kDefaultHandshakeSeed = "Velto-Diaryfeed1";

// The SHA-256 digest of the text's bytes as 64 lower-case hexadecimal digits; empty when the
// digest cannot be computed.
std::string sha256Hex(const std::string& text);

// The proof of a value under a label: sha256Hex of the value immediately followed by the label.
inline std::string handshakeProof(const std::string& value, const std::string& label)
{
    return sha256Hex(value + label);
}

} // namespace calendarlink
