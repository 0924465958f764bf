#include "discovery/SsdpMessage.h"

#include "discovery/DecimalNumber.h"
#include "discovery/DiscoveryConstants.h"
#include "discovery/OlderReceiverIds.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cctype>

namespace devicediscovery::ssdp {

namespace {

const char* const kAnswerLine = "HTTP/1.1 200 OK";
const char* const kNotifyLine = "NOTIFY * HTTP/1.1";

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

QString fromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// What the header lines of one message build up.
struct HeaderState {
    BaseUnitProperties& device;
    QJsonObject extra;
    bool nameFromBase64 = false;
};

void readNumber(const char* header, const std::string& value, int32_t& field)
{
    int32_t number = 0;
    const DecimalError error = readDecimalInt32(value, number);
    if (error == DecimalError::None)
        field = number;
    else
        qWarning("Exception during parsing %s: %s", header, decimalErrorReason(error));
}

void readLocation(const std::string& value, BaseUnitProperties& device)
{
    if (startsWith(value, "http"))
        return;
    const size_t colon = value.rfind(':');
    if (colon == std::string::npos)
        return;
    device.ip = value.substr(0, colon);
    int32_t port = 0;
    const DecimalError error = readDecimalInt32(value.substr(colon + 1), port);
    if (error == DecimalError::None)
        device.commandPort = port;
    else
        qWarning("Exception during parsing LOCATION: %s", decimalErrorReason(error));
}

std::string decodedName(const std::string& value)
{
    const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(value));
    const int zero = decoded.indexOf('\0');
    return (zero < 0 ? decoded : decoded.left(zero)).toStdString();
}

// One header line. False: the whole message is rejected.
bool readHeader(const std::string& line, HeaderState& state)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return true;
    std::string name = line.substr(0, colon);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string value = trimmed(line.substr(colon + 1));
    BaseUnitProperties& device = state.device;
    if (name == "HOSTNAME" || name == "ROOMNAME") {
        if (device.name.empty() && !state.nameFromBase64)
            device.name = value;
    } else if (name == "ROOMNAME-BASE64") {
        device.name = decodedName(value);
        state.nameFromBase64 = true;
    } else if (name == "SSID") {
        device.ssid = value;
    } else if (name == "LOCATION") {
        readLocation(value, device);
    } else if (name == "VID") {
        if (!value.empty())
            readNumber("VID", value, device.vendorId);
    } else if (name == "PID") {
        if (!value.empty())
            readNumber("PID", value, device.productId);
    } else if (name == "PROTOCOL") {
        if (value == "RFX1")
            device.protocolType = 2;
        else if (value == "UPC")
            device.protocolType = 4;
    } else if (name == "NTS") {
        if (value == "ssdp:byebye")
            return false;
    } else if (name == "SERVER") {
        if (!value.empty())
            state.extra.insert(QStringLiteral("prodname"), fromBytes(value));
    } else if (name == "SERIALNUMBER") {
        if (!value.empty())
            state.extra.insert(QStringLiteral("serialnumber"), fromBytes(value));
    }
    return true;
}

} // namespace

QByteArray buildSearch(const std::string& searchTarget)
{
    QByteArray message;
    message += "M-SEARCH * HTTP/1.1\r\n";
    message += QByteArray("HOST: ") + kSsdpGroup + ':' + QByteArray::number(kSsdpPort) + "\r\n";
    message += "MAN: \"ssdp:discover\"\r\n";
    message += "MX: 1\r\n";
    message += "ST: " + QByteArray::fromStdString(searchTarget) + "\r\n";
    message += "USER-AGENT: OS/version UPnP/2.0 Reflexia/2.0\r\n";
    message += "CPFN.UPNP.ORG: UniversalClient\r\n";
    message += "\r\n";
    return message;
}

bool parseMessage(const std::string& text, const std::vector<std::string>& searchTargets, BaseUnitProperties& device)
{
    if (!startsWith(text, kAnswerLine) && !startsWith(text, kNotifyLine))
        return false;
    const std::string* matched = nullptr;
    for (const auto& target : searchTargets) {
        if (target.size() <= text.size() && text.find(target) != std::string::npos) {
            matched = &target;
            break;
        }
    }
    if (!matched)
        return false;
    device.protocolType = *matched == kSsdpBaseUnitAnswerTarget ? 3 : 0;

    std::vector<std::string> lines;
    for (size_t begin = 0;;) {
        const size_t end = text.find("\r\n", begin);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    if (lines.empty())
        return false;
    HeaderState state{device, QJsonObject(), false};
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!readHeader(lines[i], state))
            return false;
    }
    if (device.protocolType == 2) {
        const OlderReceiverIds ids = mapOlderReceiverIds(uint8_t(device.vendorId & 0xFF), uint8_t(device.productId & 0xFF));
        device.vendorId = ids.vendorId;
        device.productId = ids.productId;
    }
    if (device.protocolType == 0)
        return false;
    if (!state.extra.isEmpty())
        device.extraData = QJsonDocument(state.extra).toJson(QJsonDocument::Compact).toStdString();
    return true;
}

} // namespace devicediscovery::ssdp
