#include "simpleusb/SimpleUsbDiagram.h"

#include <cstdio>

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

const char* initiatorName(int initiator) { return initiator == 0 ? "client" : "server"; }

} // namespace

std::string SimpleUsbDiagram::jsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == '<' || c == '>' || c == '&' || c >= 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

std::string SimpleUsbDiagram::htmlText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

SimpleUsbDiagram::SimpleUsbDiagram(const std::string& name, bool showData, int timeUnit)
    : std::ofstream(name + ".html", std::ios::out | std::ios::trunc)
    , m_showData(showData)
    , m_timeUnit(timeUnit)
{
    *this << "<!DOCTYPE html><html><head>"
          << "<script src=\"../doc/konva-2.1.7.min.js\"></script>"
          << "<meta charset=\"utf-8\">"
          << "<title>" << htmlText(name) << " - SimpleUSB diagram</title>"
          << "<style>body{margin: 0;padding: 0;background-color: #FEFEFE;}</style>"
          << "</head><body>"
          << "<script src=\"../doc/simpleusb-diagram.js\"></script>"
          << "<h1>" << htmlText(name) << "</h1> "
          << "<div id=\"graph_container\"> </div>"
          << "<script>createDiagramFromJson({title: " << jsonString(name) << ",container: \"graph_container\",data: [";
}

SimpleUsbDiagram::~SimpleUsbDiagram() { close(); }

void SimpleUsbDiagram::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    m_closed = true;
    *this << m_records.str() << "]});</script><hr/></body></html>";
    std::ofstream::close();
}

std::string SimpleUsbDiagram::timestamp()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_hasOrigin) {
        m_hasOrigin = true;
        m_origin = now;
        return "0";
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_origin).count();
    if (m_timeUnit == 0)
        return std::to_string(ns / 1000000);
    if (m_timeUnit == 1)
        return std::to_string(uint64_t(ns));
    return std::string();
}

std::string SimpleUsbDiagram::describe(const uint8_t* bytes, uint32_t count, bool showData, std::string* transferType)
{
    transferType->clear();
    if (!bytes || count < 12)
        return "Invalid SimpleUSB packet";
    const uint32_t packetId = le32(bytes);
    const uint32_t ackedId = le32(bytes + 4);
    const uint32_t payloadSize = std::min<uint32_t>(uint32_t(bytes[10] | bytes[11] << 8), count - 12);
    const uint8_t* payload = bytes + 12;
    std::string text;
    switch (bytes[8]) {
    case 'c': *transferType = "controlTransfer"; text = "Connection request"; break;
    case 'C': *transferType = "controlTransfer"; text = "Connection Reply"; break;
    case 'r': {
        *transferType = "controlTransfer";
        // A short payload names the ids it has; missing words read as 0.
        uint8_t range[8] = {};
        std::copy(payload, payload + std::min<uint32_t>(payloadSize, 8), range);
        text = "Resend request (" + std::to_string(le32(range)) + "-" + std::to_string(le32(range + 4)) + ")";
        break;
    }
    case 'd':
        *transferType = "dataTransfer";
        text = showData ? "Data: " + std::string(reinterpret_cast<const char*>(payload), payloadSize) : "Data";
        break;
    case 'a': *transferType = "controlTransfer"; text = "ACK"; break;
    case 'D': *transferType = "controlTransfer"; text = "Disconnect"; break;
    default: text = "Unknown packet type"; break;
    }
    return text + " [" + std::to_string(packetId) + "," + std::to_string(ackedId) + "]";
}

void SimpleUsbDiagram::logReceivedTransfer(int initiator, const uint8_t* bytes, uint32_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string tx = timestamp();
    std::string transferType;
    const std::string description = describe(bytes, count, m_showData, &transferType);
    const std::string rx = timestamp();
    m_records << "{ type: \"transfer\", initiator: \"" << initiatorName(initiator) << "\", timestampTx: " << tx
              << ", timestampRx: " << rx << ",  transferType: " << jsonString(transferType)
              << ", description: " << jsonString(" " + description) << " },";
}

void SimpleUsbDiagram::logEvent(int initiator, int eventType, const std::string& text)
{
    static const char* const kTypes[] = {"timeout", "api", "debug"};
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string t = timestamp();
    m_records << "{ type: \"event\", initiator: \"" << initiatorName(initiator) << "\", timestamp: " << t
              << ", eventType: \"" << (eventType >= 0 && eventType <= 2 ? kTypes[eventType] : "unknown")
              << "\", description: " << jsonString(" " + text) << " },";
}

void SimpleUsbDiagram::logLoss(int initiator, const uint8_t* bytes, uint32_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string tx = timestamp();
    std::string transferType;
    const std::string description = describe(bytes, count, m_showData, &transferType);
    m_records << "{ type: \"transfer\", initiator: \"" << initiatorName(initiator) << "\", timestampTx: " << tx
              << ", timestampRx: -1, transferType: " << jsonString(transferType + "Loss")
              << ", description: " << jsonString(" " + description) << "},";
}
