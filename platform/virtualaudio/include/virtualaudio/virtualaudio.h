#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace virtualaudio {

// One active render endpoint as the multimedia device enumerator lists it.
struct Endpoint {
    std::string id;
    std::string friendlyName;
};

enum class PartType { Volume, Mute, Dac, Other };

// A subunit of a device topology: its subtype, local id and the parts it feeds (indices).
struct Part {
    PartType subtype = PartType::Other;
    uint32_t localId = 0;
    std::vector<size_t> outgoing;
};

// A connector of a device topology: type (4 software-fixed), data flow (1 out) and the device it is
// connected to (empty when none).
struct Connector {
    int type = 0;
    int dataFlow = 0;
    std::string connectedDevice;
};

struct Topology {
    std::vector<Part> parts;
    std::vector<Connector> connectors;
};

// The kernel-streaming property interface of one filter device.
class KsControl {
public:
    virtual ~KsControl() = default;
    // request: the 40-byte node property with channel; data in (set) or out (get).
    virtual bool ksProperty(const uint8_t* request, uint32_t requestLength, void* data, uint32_t dataLength,
                            uint32_t& bytesReturned) = 0;
};

// What the driver access walks: endpoints, topologies and controls of the audio devices.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // False when the enumerator cannot be made or cannot enumerate.
    virtual bool renderEndpoints(std::vector<Endpoint>& endpoints) = 0;
    virtual bool topology(const std::string& deviceId, Topology& topology) = 0;
    virtual std::unique_ptr<KsControl> activateControl(const std::string& deviceId) = 0;
};

// The default platform: no virtual audio driver is installed, so no endpoint exists.
std::unique_ptr<AudioSystem> make_virtualaudio();

// The 16-byte GUIDs of the property sets, in memory order.
extern const uint8_t kKsPropSetIdAudio[16];
extern const uint8_t kPrivatePropertySet[16];

} // namespace virtualaudio
