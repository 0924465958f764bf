#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace bunita {

// Kinds of DeviceInfo::type.
enum DeviceKind : uint32_t {
    kDeviceNone = 0,
    kDeviceSpeaker = 1,
    kDeviceMicrophone = 2,
    kDeviceSpeakerphone = 3,
    kDeviceUltrasound = 4,
};

// Interface roles of DeviceInfo::properties.
enum InterfaceKey : uint32_t { kInterfaceStream = 0, kInterfaceControls = 1, kInterfaceHid = 2 };
std::string interfaceKeyName(uint32_t key);
// Names in ascending key order joined by ",".
std::string interfaceKeySetText(const std::set<uint32_t>& keys);

// A card index and the interface roles asked for on it.
struct InterfaceRequest {
    int32_t cardIndex = -1;
    std::set<uint32_t> keys;
};

// One audio device as the engine knows it.
struct DeviceInfo {
    uint32_t type = 0;
    int32_t cardIndex = -1;
    int32_t deviceIndex = -1;
    std::string name;
    std::string peripheralId;
    std::unordered_map<uint32_t, std::string> properties;
    uint32_t sampleRate = 48000;
    uint32_t periodSize = 128;
    uint16_t numPeriods = 2;
    uint16_t productId = 0;
    uint16_t vendorId = 0;
    bool volumeInitialized = false;

    DeviceInfo() = default;
    DeviceInfo(uint32_t type, int32_t cardIndex);
    DeviceInfo(uint32_t type, int32_t cardIndex, int32_t deviceIndex);
    DeviceInfo(uint32_t type, const std::string& name);

    bool isValid() const { return cardIndex != -1 || !name.empty(); }
    bool hasSpeaker() const { return type == 1 || type == 3 || type == 4; }
    bool hasMicrophone() const { return type == 2 || type == 3; }
    bool identityEquals(const DeviceInfo& other) const;
    bool formatEquals(const DeviceInfo& other) const;
    // Identity, format and volumeInitialized; properties take no part.
    bool operator==(const DeviceInfo& other) const;
    bool operator!=(const DeviceInfo& other) const { return !(*this == other); }
    std::pair<uint16_t, uint16_t> usbIds() const { return {productId, vendorId}; }

    // Eleven tab-separated fields (properties are not part of it).
    std::string toString() const;
    // Resets, then reads the fields; std::invalid_argument "invalid stoi argument" or
    // std::out_of_range "stoi argument out of range" leave the fields read so far.
    void fromString(const std::string& text);
    // "[card:device] name (letter) SR(..) BS(..) NP(..) PID(hex) VID(hex) " for log lines.
    std::string toLogString() const;
    // "\"name\" id(card)", or "Invalid".
    std::string toShortString() const;
    // " .S=owner, .C=owner" for the non-empty properties.
    std::string propertyList() const;
};

using DeviceType = uint32_t; // 0 the speaker slot, 1 the microphone slot

// The speaker and microphone devices the engine is asked to open (possibly one device).
class DeviceInitInfo {
public:
    DeviceInitInfo();
    DeviceInitInfo(std::shared_ptr<DeviceInfo> speaker, std::shared_ptr<DeviceInfo> microphone);
    explicit DeviceInitInfo(std::shared_ptr<DeviceInfo> device);
    DeviceInitInfo(DeviceType type, std::shared_ptr<DeviceInfo> device);

    void set(std::shared_ptr<DeviceInfo> device);
    void reset();

    // std::invalid_argument "BUnitA DeviceInitInfo : Invalid DeviceType!" for a type above 1.
    DeviceInfo& get(DeviceType type);
    const DeviceInfo& get(DeviceType type) const;
    const std::shared_ptr<DeviceInfo>& speaker() const { return m_speaker; }
    const std::shared_ptr<DeviceInfo>& microphone() const { return m_microphone; }

    bool isValid() const;
    bool isSingleDevice() const;
    bool contains(const DeviceInfo& device) const;
    bool usesCardIndex(int32_t index) const;
    std::pair<int32_t, int32_t> cardIndices() const;
    std::pair<std::pair<uint16_t, uint16_t>, std::pair<uint16_t, uint16_t>> usbIds() const;
    bool operator==(const DeviceInitInfo& other) const;
    bool operator!=(const DeviceInitInfo& other) const { return !(*this == other); }
    bool identityEquals(const DeviceInitInfo& other) const;
    // Every requested role on the request's card is free (or, with acceptOwnClaims, "bunita").
    bool interfacesAvailable(const InterfaceRequest& request, bool acceptOwnClaims);

    // Speaker text, a vertical tab, microphone text.
    std::string toString() const;
    void fromString(const std::string& text);
    std::string describe() const;
    // "[SPK/MIC: ...]" or "[SPK: ... / MIC: ...]".
    std::string cardText() const;

private:
    std::shared_ptr<DeviceInfo> m_speaker;
    std::shared_ptr<DeviceInfo> m_microphone;
};

// Audio state codes 0..4 and their texts.
std::string audioStateToString(int32_t state);
int32_t audioStateFromString(const std::string& text);
bool isAudioStateRunning(int32_t state);
std::string streamTypeToString(int32_t type);

} // namespace bunita
