/*
 * Writes the PTR question and gathers the answer records of a response into one device.
 * parseResponse walks the records: NameReader yields the owner name and the place of the fixed
 * record header, and the record type then decides which fields are filled. Address records give
 * the IP, SRV records the name, port and protocol type, and TXT records the vendor, product and
 * SSID. A later record overwrites what an earlier one set, and a false result can leave the device
 * partly filled.
 */
#include "discovery/MdnsMessage.h"

#include "discovery/DecimalNumber.h"
#include "discovery/DiscoveryConstants.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace devicediscovery::mdns {

namespace {

constexpr size_t kHeaderSize = 12;
// Type (2 bytes), class (2), time to live (4) and data length (2), which follow the owner name.
constexpr size_t kRecordHeaderSize = 10;
// Both top bits set mark a two-byte pointer instead of a label length.
constexpr uint8_t kPointerMark = 0xC0;

// Network byte order: 0x14 0xE9 gives 20 * 256 + 233 = 5353. The caller makes sure that both bytes
// exist.
uint16_t read16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t read32(const uint8_t* p)
{
    // Widening before the shift matters: a first byte of 0x80 or more would otherwise be shifted
    // into the sign bit of an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A compressed name is read in segments: the owner's own labels, then each part a pointer leads to.
// A pointer must lead strictly before the start of the segment that holds it, so every jump goes
// further back and a loop of pointers cannot exist; any other pointer voids the datagram.
class NameReader {
public:
    // Keeps only the pointer, so the datagram must outlive the reader.
    NameReader(const uint8_t* data, size_t size)
        : _data(data)
        , _size(size)
    {
    }

    // Reads the name at `pos`. `next` is where the record continues. False: the datagram is invalid.
    bool read(size_t pos, std::vector<std::string>& labels, size_t& next) const
    {
        const size_t start = pos;
        while (pos < _size) {
            const uint8_t length = _data[pos];
            if (length == 0) {
                next = pos + 1;
                return true;
            }
            if (length >= kPointerMark) {
                size_t target = 0;
                if (!pointerTarget(pos, start, target))
                    return false;
                // A pointer ends the name, so the record continues right after its two bytes,
                // wherever the pointer leads.
                next = pos + 2;
                return readPointedTo(target, labels);
            }
            if (pos + 1 + length > _size)
                return false; // a label running past the end
            labels.emplace_back(reinterpret_cast<const char*>(_data + pos + 1), length);
            pos += 1 + size_t(length);
        }
        // The caller then finds 0 bytes left, fewer than the 10 of a record header, and rejects
        // the datagram.
        next = _size; // no zero byte before the end: the record header is then missing
        return true;
    }

private:
    // Joins the low 6 bits of the first byte with the second byte: 0xC0 0x0C gives offset 12, the
    // first byte after the message header. The second byte must lie inside the datagram.
    bool pointerTarget(size_t pos, size_t segmentStart, size_t& target) const
    {
        if (pos + 1 >= _size)
            return false;
        target = (size_t(_data[pos] & 0x3F) << 8) | _data[pos + 1];
        return target < _size && target < segmentStart;
    }

    // Labels where a pointer leads: up to a zero byte, the end of the datagram or a label that would
    // run past it; further pointers are followed under the same rule.
    bool readPointedTo(size_t pos, std::vector<std::string>& labels) const
    {
        size_t segmentStart = pos;
        while (pos < _size) {
            const uint8_t length = _data[pos];
            if (length == 0)
                return true;
            if (length >= kPointerMark) {
                size_t target = 0;
                if (!pointerTarget(pos, segmentStart, target))
                    return false;
                // The target becomes the new limit. After a name at 60 has jumped to 12, a further
                // pointer must lead below 12, so the walk has to end.
                pos = segmentStart = target;
                continue;
            }
            if (pos + 1 + length > _size)
                return true;
            labels.emplace_back(reinterpret_cast<const char*>(_data + pos + 1), length);
            pos += 1 + size_t(length);
        }
        return true;
    }

    const uint8_t* _data;
    size_t _size;
};

// Labels "Room", "_reflexia2s", "_tcp", "local" become "Room._reflexia2s._tcp.local". Dots inside
// a label are not escaped, so the text serves for searching, not for splitting again.
std::string joined(const std::vector<std::string>& labels)
{
    std::string text;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i)
            text += '.';
        text += labels[i];
    }
    return text;
}

// Plain comparisons do not depend on the locale and also work for bytes that are negative as char.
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

QString fromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// One TXT record's strings. False when a numeric key holds no valid number.
bool readText(const uint8_t* data, size_t length, BaseUnitProperties& device)
{
    QJsonObject members;
    size_t pos = 0;
    // Each string has a length byte in front: 14 followed by "prodname=LPE-4" moves `pos` from 0
    // to 15.
    while (pos < length) {
        const size_t stringLength = data[pos];
        // A string running past the record ends the reading, but the entries before it are kept.
        if (pos + 1 + stringLength > length)
            break;
        const std::string entry(reinterpret_cast<const char*>(data + pos + 1), stringLength);
        pos += 1 + stringLength;
        // Only the first '=' splits, so "WiFiSSID=a=b" gives the value "a=b". Entries without '='
        // or with an empty key are skipped.
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        const std::string key = entry.substr(0, equals);
        const std::string value = trimmed(entry.substr(equals + 1));
        // Every keyed entry goes into the JSON, whether or not a branch below knows it. A repeated
        // key keeps its last value.
        members.insert(fromBytes(key), fromBytes(value));
        if (key == "vendor") {
            // An unknown vendor leaves the field as it was. "VendorId" writes the same field, so
            // whichever entry comes later in the record wins.
            if (value == "Velto")
                device.vendorId = kMakerVendorId;
        } else if (key == "prodname") {
            if (value == "LPE-4")
                device.productId = 0x2000;
            else if (value == "LPE-9")
                device.productId = 0x8000;
        } else if (key == "WiFiSSID") {
            device.ssid = value;
        } else if (key == "VendorId" || key == "ProductId") {
            int32_t number = 0;
            if (readDecimalInt32(value, number) != DecimalError::None)
                return false;
            (key == "VendorId" ? device.vendorId : device.productId) = number;
        }
    }
    // A record without keyed entries does not wipe the JSON of an earlier one.
    if (!members.isEmpty())
        device.extraData = QJsonDocument(members).toJson(QJsonDocument::Compact).toStdString();
    return true;
}

// Writes each label behind its length byte, then a closing zero: "_reflexia2s._tcp.local" becomes
// 11, "_reflexia2s", 4, "_tcp", 5, "local", 0, which is 24 bytes. The name must have no empty
// label, such as a trailing dot makes, since that would write an extra zero byte.
void appendName(QByteArray& out, const std::string& name)
{
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('.', begin);
        if (end == std::string::npos)
            end = name.size();
        const std::string label = name.substr(begin, end - begin);
        out.append(char(label.size()));
        out.append(label.data(), int(label.size()));
        begin = end + 1;
    }
    out.append('\0');
}

} // namespace

QByteArray buildQuery(const std::string& serviceType)
{
    QByteArray query;
    // The length is given because the literal is full of zero bytes, at which a plain C string
    // would end. The single 1 is the question count.
    query.append("\x00\x00" "\x00\x00" "\x00\x01" "\x00\x00" "\x00\x00" "\x00\x00", int(kHeaderSize));
    appendName(query, serviceType);
    // Type 12 (PTR) and class 1 (IN).
    query.append("\x00\x0c" "\x00\x01", 4);
    return query;
}

bool parseResponse(const QByteArray& datagram, const std::vector<std::string>& services, BaseUnitProperties& device)
{
    const auto* data = reinterpret_cast<const uint8_t*>(datagram.constData());
    const size_t size = size_t(datagram.size());
    if (size < kHeaderSize)
        return false;
    // This also turns away the queries of other hosts, which arrive on the same group with the
    // response bit clear.
    if (data[2] != 0x84 || data[3] != 0x00)
        return false;
    const unsigned answers = read16(data + 6);
    const NameReader names(data, size);
    size_t pos = kHeaderSize;
    for (unsigned i = 0; i < answers; ++i) {
        // Reached when the header promises more answers than there are, or when the previous
        // record claimed a length beyond the end.
        if (pos >= size)
            return false;
        std::vector<std::string> owner;
        size_t header = 0;
        if (!names.read(pos, owner, header))
            return false;
        // `header` is never above `size`, so the subtraction cannot wrap.
        if (size - header < kRecordHeaderSize)
            return false;
        const uint16_t type = read16(data + header);
        const uint32_t timeToLive = read32(data + header + 4);
        const size_t length = read16(data + header + 8);
        const size_t rdata = header + kRecordHeaderSize;
        // Set before any `continue`, so a skipped record still moves the walk on to the next one.
        pos = rdata + length;
        // A time to live of 0 is how mDNS withdraws a record, so it must not add to a device.
        if (timeToLive == 0 || length > size - rdata)
            continue;
        if (type == 1) {
            if (size - rdata < 4)
                return false;
            device.ip = std::to_string(data[rdata]) + '.' + std::to_string(data[rdata + 1]) + '.'
                + std::to_string(data[rdata + 2]) + '.' + std::to_string(data[rdata + 3]);
        } else if (type == 33) {
            // The data starts with priority, weight and port, two bytes each, which puts the port
            // at offset 4.
            if (size - rdata < 6)
                return false;
            // For "Room._reflexia2s._tcp.local" the first label is the device name and the second
            // the service.
            if (owner.size() < 2)
                continue;
            int32_t protocolType = 0;
            if (owner[1] == "_reflexia2s")
                protocolType = 3;
            else if (owner[1] == "_reflexia2upc")
                protocolType = 4;
            else
                continue;
            device.name = owner[0];
            device.commandPort = read16(data + rdata + 4);
            device.protocolType = protocolType;
        } else if (type == 16) {
            const std::string ownerText = joined(owner);
            bool wanted = false;
            for (const auto& service : services)
                wanted = wanted || ownerText.find(service) != std::string::npos;
            if (wanted && !readText(data + rdata, length, device))
                return false;
        }
    }
    // True does not mean that a device was found: a response without a fitting SRV record leaves
    // `protocolType` as it was, and the caller checks that.
    return true;
}

} // namespace devicediscovery::mdns
