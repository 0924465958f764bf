#include <bunita/src/device_init_info.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bunita {

std::string interfaceKeyName(uint32_t key)
{
    switch (key) {
    case kInterfaceStream:
        return "Stream";
    case kInterfaceControls:
        return "Controls";
    case kInterfaceHid:
        return "HID";
    default:
        return "";
    }
}

std::string interfaceKeySetText(const std::set<uint32_t>& keys)
{
    std::string text;
    for (uint32_t key : keys) {
        if (!text.empty())
            text += ",";
        text += interfaceKeyName(key);
    }
    return text;
}

DeviceInfo::DeviceInfo(uint32_t type, int32_t cardIndex) : type(type), cardIndex(cardIndex) {}
DeviceInfo::DeviceInfo(uint32_t type, int32_t cardIndex, int32_t deviceIndex)
    : type(type), cardIndex(cardIndex), deviceIndex(deviceIndex)
{
}
DeviceInfo::DeviceInfo(uint32_t type, const std::string& name) : type(type), name(name) {}

bool DeviceInfo::identityEquals(const DeviceInfo& other) const
{
    return type == other.type && cardIndex == other.cardIndex && deviceIndex == other.deviceIndex &&
           name == other.name && peripheralId == other.peripheralId && productId == other.productId &&
           vendorId == other.vendorId;
}

bool DeviceInfo::formatEquals(const DeviceInfo& other) const
{
    return sampleRate == other.sampleRate && periodSize == other.periodSize && numPeriods == other.numPeriods;
}

bool DeviceInfo::operator==(const DeviceInfo& other) const
{
    return identityEquals(other) && formatEquals(other) && volumeInitialized == other.volumeInitialized;
}

std::string DeviceInfo::toString() const
{
    const char tab = '\t';
    return std::to_string(type) + tab + std::to_string(cardIndex) + tab + std::to_string(deviceIndex) + tab + name +
           tab + peripheralId + tab + std::to_string(sampleRate) + tab + std::to_string(periodSize) + tab +
           std::to_string(numPeriods) + tab + std::to_string(productId) + tab + std::to_string(vendorId) + tab +
           (volumeInitialized ? "1" : "0");
}

namespace {
// std::stoi's rules with fixed error texts.
int parseInt(const std::string& field)
{
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin)
        throw std::invalid_argument("invalid stoi argument");
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw std::out_of_range("stoi argument out of range");
    return static_cast<int>(value);
}

// The next field up to a tab (or the end); empty once the text is used up.
std::string nextField(const std::string& text, size_t& position)
{
    if (position > text.size())
        return std::string();
    const size_t tab = text.find('\t', position);
    const size_t end = tab == std::string::npos ? text.size() : tab;
    std::string field = text.substr(position, end - position);
    position = end + 1;
    return field;
}

const char* kindLetter(uint32_t type)
{
    static const char* const letters[] = {"?", "S", "M", "SP", "U"};
    return type < 5 ? letters[type] : "";
}

std::string hex(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}
} // namespace

void DeviceInfo::fromString(const std::string& text)
{
    *this = DeviceInfo();
    size_t position = 0;
    type = static_cast<uint32_t>(parseInt(nextField(text, position)));
    cardIndex = parseInt(nextField(text, position));
    deviceIndex = parseInt(nextField(text, position));
    name = nextField(text, position);
    peripheralId = nextField(text, position);
    sampleRate = static_cast<uint32_t>(parseInt(nextField(text, position)));
    periodSize = static_cast<uint32_t>(parseInt(nextField(text, position)));
    numPeriods = static_cast<uint16_t>(parseInt(nextField(text, position)));
    productId = static_cast<uint16_t>(parseInt(nextField(text, position)));
    vendorId = static_cast<uint16_t>(parseInt(nextField(text, position)));
    volumeInitialized = parseInt(nextField(text, position)) != 0;
}

std::string DeviceInfo::toLogString() const
{
    std::string text;
    if (cardIndex != -1) {
        text += "[" + std::to_string(cardIndex);
        if (deviceIndex != -1)
            text += ":" + std::to_string(deviceIndex);
        text += "] ";
    }
    if (!name.empty())
        text += name + " ";
    text += std::string("(") + kindLetter(type) + ") ";
    if (type == 0)
        return text;
    if (sampleRate != 0)
        text += "SR(" + std::to_string(sampleRate) + ") ";
    if (periodSize != 0)
        text += "BS(" + std::to_string(periodSize) + ") ";
    if (numPeriods != 0)
        text += "NP(" + std::to_string(numPeriods) + ") ";
    if (productId != 0)
        text += "PID(" + hex(productId) + ") ";
    if (vendorId != 0)
        text += "VID(" + hex(vendorId) + ") ";
    return text;
}

std::string DeviceInfo::toShortString() const
{
    if (!isValid())
        return "Invalid";
    std::string text;
    if (!name.empty())
        text += "\"" + name + "\"";
    if (cardIndex != -1) {
        if (!text.empty())
            text += " ";
        text += "id(" + std::to_string(cardIndex) + ")";
    }
    return text;
}

std::string DeviceInfo::propertyList() const
{
    std::string text;
    bool first = true;
    for (const auto& [key, owner] : properties) {
        if (owner.empty())
            continue;
        text += first ? " " : ", ";
        first = false;
        const std::string keyName = interfaceKeyName(key);
        text += "." + keyName.substr(0, keyName.empty() ? 0 : 1) + "=" + owner;
    }
    return text;
}

DeviceInitInfo::DeviceInitInfo()
    : m_speaker(std::make_shared<DeviceInfo>()), m_microphone(std::make_shared<DeviceInfo>())
{
}

DeviceInitInfo::DeviceInitInfo(std::shared_ptr<DeviceInfo> speaker, std::shared_ptr<DeviceInfo> microphone)
    : m_speaker(std::move(speaker)), m_microphone(std::move(microphone))
{
}

DeviceInitInfo::DeviceInitInfo(std::shared_ptr<DeviceInfo> device) : m_speaker(device), m_microphone(device) {}

DeviceInitInfo::DeviceInitInfo(DeviceType type, std::shared_ptr<DeviceInfo> device) : DeviceInitInfo()
{
    if (type == 0)
        m_speaker = std::move(device);
    else if (type == 1)
        m_microphone = std::move(device);
    else
        throw std::invalid_argument("BUnitA DeviceInitInfo : Invalid DeviceType!");
}

void DeviceInitInfo::set(std::shared_ptr<DeviceInfo> device)
{
    m_speaker = device;
    m_microphone = std::move(device);
}

void DeviceInitInfo::reset()
{
    m_speaker = std::make_shared<DeviceInfo>();
    m_microphone = std::make_shared<DeviceInfo>();
}

DeviceInfo& DeviceInitInfo::get(DeviceType type)
{
    if (type == 0)
        return *m_speaker;
    if (type == 1)
        return *m_microphone;
    throw std::invalid_argument("BUnitA DeviceInitInfo : Invalid DeviceType!");
}

const DeviceInfo& DeviceInitInfo::get(DeviceType type) const
{
    return const_cast<DeviceInitInfo*>(this)->get(type);
}

bool DeviceInitInfo::isValid() const
{
    return m_speaker->isValid() || m_microphone->isValid();
}

bool DeviceInitInfo::isSingleDevice() const
{
    return m_speaker->identityEquals(*m_microphone);
}

bool DeviceInitInfo::contains(const DeviceInfo& device) const
{
    return m_speaker->identityEquals(device) || m_microphone->identityEquals(device);
}

bool DeviceInitInfo::usesCardIndex(int32_t index) const
{
    return m_speaker->cardIndex == index || m_microphone->cardIndex == index;
}

std::pair<int32_t, int32_t> DeviceInitInfo::cardIndices() const
{
    return {m_speaker->cardIndex, m_microphone->cardIndex};
}

std::pair<std::pair<uint16_t, uint16_t>, std::pair<uint16_t, uint16_t>> DeviceInitInfo::usbIds() const
{
    return {m_speaker->usbIds(), m_microphone->usbIds()};
}

bool DeviceInitInfo::operator==(const DeviceInitInfo& other) const
{
    return *m_speaker == *other.m_speaker && *m_microphone == *other.m_microphone;
}

bool DeviceInitInfo::identityEquals(const DeviceInitInfo& other) const
{
    return m_speaker->identityEquals(*other.m_speaker) && m_microphone->identityEquals(*other.m_microphone);
}

bool DeviceInitInfo::interfacesAvailable(const InterfaceRequest& request, bool acceptOwnClaims)
{
    const auto passes = [&](DeviceInfo& device) {
        for (uint32_t key : request.keys) {
            const std::string& owner = device.properties[key];
            if (!(owner.empty() || (acceptOwnClaims && owner == "bunita")))
                return false;
        }
        return true;
    };
    const bool single = isSingleDevice();
    if (m_speaker->cardIndex == request.cardIndex && !passes(*m_speaker))
        return false;
    if (m_microphone->cardIndex == request.cardIndex && !single && !passes(*m_microphone))
        return false;
    return true;
}

std::string DeviceInitInfo::toString() const
{
    return m_speaker->toString() + '\v' + m_microphone->toString();
}

void DeviceInitInfo::fromString(const std::string& text)
{
    const size_t split = text.find('\v');
    if (split == std::string::npos) {
        m_speaker->fromString(text);
        m_microphone->fromString(text);
        return;
    }
    m_speaker->fromString(text.substr(0, split));
    m_microphone->fromString(text.substr(split + 1));
}

std::string DeviceInitInfo::describe() const
{
    std::string text;
    const bool single = isSingleDevice();
    if (single)
        text += "spk/mic:";
    if (m_speaker->cardIndex != -1 || !m_speaker->name.empty()) {
        if (text.empty())
            text += "spk:";
        text += m_speaker->propertyList();
    }
    if ((m_microphone->cardIndex != -1 || !m_microphone->name.empty()) && !single) {
        if (!text.empty())
            text += "|";
        text += "mic:" + m_microphone->propertyList();
    }
    return text;
}

std::string DeviceInitInfo::cardText() const
{
    std::string text = "[";
    const bool same = m_speaker->identityEquals(*m_microphone);
    if (m_speaker->isValid())
        text += (same ? "SPK/MIC: " : "SPK: ") + m_speaker->toShortString();
    if (!same && m_microphone->isValid())
        text += (m_speaker->isValid() ? " / MIC: " : "MIC: ") + m_microphone->toShortString();
    return text + "]";
}

std::string audioStateToString(int32_t state)
{
    static const char* const names[] = {"Suspended", "Initializing", "Content", "Roomdock", "Error"};
    return state >= 0 && state < 5 ? names[state] : "INVALID STATE!";
}

int32_t audioStateFromString(const std::string& text)
{
    for (int32_t state = 0; state < 4; ++state)
        if (text == audioStateToString(state))
            return state;
    return 4;
}

bool isAudioStateRunning(int32_t state)
{
    return state >= 1 && state <= 3;
}

std::string streamTypeToString(int32_t type)
{
    static const char* const names[] = {"VOICE", "CONTENT", "CONTENT2", "CONTENT_LL"};
    return type >= 0 && type < 4 ? names[type] : "INVALID";
}

} // namespace bunita
