#include "discovery/WiFiBeaconParser.h"

#include <lol/lol.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kVendorSpecificElement = 221;
constexpr std::uint8_t kJsonPayload = 0;
constexpr std::uint8_t kTlvPayloadV1 = 1;

std::string text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : std::string();
}

// "RX2:6542" gives the port; the last RX2 service of the list wins; none leaves it empty.
std::string rx2Port(const QJsonArray& services)
{
    std::string port;
    for (const QJsonValue& service : services) {
        if (!service.isString())
            continue;
        const std::string entry = service.toString().toStdString();
        const size_t colon = entry.find(':');
        if (colon == std::string::npos || colon + 1 == entry.size())
            continue;
        if (entry.compare(0, colon, "RX2") == 0)
            port = entry.substr(colon + 1);
    }
    return port;
}

std::string ipv4(const std::uint8_t* value, std::size_t length)
{
    if (length < 4)
        return std::string();
    return std::to_string(value[0]) + '.' + std::to_string(value[1]) + '.' + std::to_string(value[2]) + '.'
        + std::to_string(value[3]);
}

std::string bigEndianDecimal(const std::uint8_t* value, std::size_t length)
{
    if (length < 4)
        return std::string();
    const std::uint32_t number = (std::uint32_t(value[0]) << 24) | (std::uint32_t(value[1]) << 16)
        | (std::uint32_t(value[2]) << 8) | std::uint32_t(value[3]);
    return std::to_string(number);
}

} // namespace

WiFiBeaconParser::WiFiBeaconParser(std::array<std::uint8_t, 3> makerOui)
    : _oui(makerOui)
{
}

WiFiBeaconInfo WiFiBeaconParser::parse(const std::vector<std::uint8_t>& informationElements) const
{
    WiFiBeaconInfo result;
    const std::uint8_t* element = informationElements.data();
    std::size_t remaining = informationElements.size();
    while (remaining >= 2) {
        const std::uint8_t id = element[0];
        const std::size_t length = std::min<std::size_t>(element[1], remaining - 2);
        const std::uint8_t* data = element + 2;
        if (id == kVendorSpecificElement && length >= 4 && std::equal(_oui.begin(), _oui.end(), data)
            && (data[3] == kJsonPayload || data[3] == kTlvPayloadV1)) {
            result = data[3] == kJsonPayload ? parseJsonInfo(data + 4, length - 4)
                                             : parseVeltoInfo_V1(data + 4, length - 4);
        }
        remaining -= length + 2;
        element += length + 2;
    }
    return result;
}

WiFiBeaconInfo WiFiBeaconParser::parseJsonInfo(const std::uint8_t* payload, std::size_t length)
{
    WiFiBeaconInfo info;
    if (!payload || length == 0)
        return info;
    info.valid = true;
    info.version = kJsonPayload;
    info.rawJson.assign(reinterpret_cast<const char*>(payload), length);

    const void* zero = std::memchr(payload, 0, length);
    const std::size_t textLength = zero ? std::size_t(static_cast<const std::uint8_t*>(zero) - payload) : length;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(payload), int(textLength)));
    const QJsonObject object = document.object();
    if (!document.isObject() || object.isEmpty())
        return info;

    info.product = text(object, "m");
    info.meetingRoom = text(object, "n");
    info.serialNumber = text(object, "s");
    for (const QJsonValue& entry : object.value(QLatin1String("c")).toArray()) {
        const QJsonObject connection = entry.toObject();
        if (!entry.isObject() || connection.isEmpty())
            continue;
        const std::string kind = text(connection, "t");
        const std::string address = text(connection, "i");
        const std::string port = rx2Port(connection.value(QLatin1String("s")).toArray());
        if (kind == "l") {
            info.wiredIP = address;
            info.wiredPort = port;
        } else if (kind == "w") {
            info.wirelessIP = address;
            info.wirelessPort = port;
        }
    }
    return info;
}

WiFiBeaconInfo WiFiBeaconParser::parseVeltoInfo_V1(const std::uint8_t* payload, std::size_t length)
{
    WiFiBeaconInfo info;
    if (!payload || length == 0)
        return info;
    info.valid = true;
    info.version = kTlvPayloadV1;
    std::size_t position = 0;
    while (position < length) {
        const std::uint8_t type = payload[position];
        // A lone type byte at the end counts as an entry whose length does not fit.
        const bool hasLength = position + 1 < length;
        const std::size_t valueLength = hasLength ? payload[position + 1] : 0;
        if (!hasLength || valueLength > length - position - 2) {
            info.valid = false;
            LOL_WARNING << "[WiFiBeaconParser parseVeltoInfo_V1] The Velto WiFi beacon length is not correct";
            break;
        }
        const std::uint8_t* value = payload + position + 2;
        switch (type) {
        case 1:
            info.wirelessIP = ipv4(value, valueLength);
            break;
        case 2:
            info.wiredIP = ipv4(value, valueLength);
            break;
        case 3:
            info.product.assign(reinterpret_cast<const char*>(value), valueLength);
            break;
        case 4:
            info.meetingRoom.assign(reinterpret_cast<const char*>(value), valueLength);
            break;
        case 5:
            info.serialNumber = bigEndianDecimal(value, valueLength);
            break;
        case 6:
            info.clientModeIP = ipv4(value, valueLength);
            break;
        default:
            break;
        }
        position += valueLength + 2;
    }
    return info;
}
