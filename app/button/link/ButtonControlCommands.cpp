#include "button/link/ButtonControlCommands.h"

#include "button/link/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr uint32_t kEnvelope = 5;

bool fits16(const std::string& text)
{
    return text.size() <= 0xFFFF;
}

char* putText(char* out, const std::string& text)
{
    writeU16BE(out, uint16_t(text.size()));
    std::memcpy(out + 2, text.data(), text.size());
    return out + 2 + text.size();
}

// Reads a u16-length text at `at`, refusing one that runs past `length`.
bool takeText(const char* data, uint32_t length, uint32_t& at, std::string& text)
{
    if (length - at < 2 || at > length)
        return false;
    const uint16_t n = readU16BE(data + at);
    if (length - at - 2 < n)
        return false;
    text.assign(data + at + 2, n);
    at += 2 + n;
    return true;
}

} // namespace

void CButtonControlCommand::writeHeader(char* out, uint32_t payloadLength)
{
    out[0] = char(m_command);
    writeU32BE(out + 1, payloadLength);
}

uint32_t CSetConfigList::payloadLength()
{
    uint64_t length = 2;
    for (const auto& entry : m_entries)
        length += entry.first.size() + entry.second.size() + 4;
    return uint32_t(std::min<uint64_t>(length, 0xFFFFFFF0u));
}

bool CSetConfigList::serialize(char* out, uint32_t& capacity)
{
    const uint32_t payload = payloadLength();
    if (capacity < payload + kEnvelope || m_entries.size() > 0xFFFF)
        return false;
    for (const auto& entry : m_entries)
        if (!fits16(entry.first) || !fits16(entry.second))
            return false;
    writeHeader(out, payload);
    writeU16BE(out + 5, uint16_t(m_entries.size()));
    char* p = out + 7;
    for (const auto& entry : m_entries) {
        p = putText(p, entry.first);
        p = putText(p, entry.second);
    }
    return true;
}

bool CSetConfigList::parseReply(const char* data, uint32_t length)
{
    return length >= 1 && data[0] != 0;
}

uint32_t CGetConfigList::payloadLength()
{
    uint64_t length = 2;
    for (const auto& name : m_names)
        length += name.size() + 2;
    return uint32_t(std::min<uint64_t>(length, 0xFFFFFFF0u));
}

bool CGetConfigList::serialize(char* out, uint32_t& capacity)
{
    const uint32_t payload = payloadLength();
    if (capacity < payload + kEnvelope || m_names.size() > 0xFFFF)
        return false;
    for (const auto& name : m_names)
        if (!fits16(name))
            return false;
    writeHeader(out, payload);
    writeU16BE(out + 5, uint16_t(m_names.size()));
    char* p = out + 7;
    for (const auto& name : m_names)
        p = putText(p, name);
    return true;
}

bool CGetConfigList::parseReply(const char* data, uint32_t length)
{
    if (length < 3)
        return false;
    const bool status = data[0] != 0;
    const uint16_t count = readU16BE(data + 1);
    std::vector<std::string> names, values;
    uint32_t at = 3;
    for (uint16_t i = 0; i < count; ++i) {
        std::string name, value;
        if (!takeText(data, length, at, name) || !takeText(data, length, at, value))
            return false;
        names.push_back(std::move(name));
        values.push_back(std::move(value));
    }
    m_names.insert(m_names.end(), names.begin(), names.end());
    m_values.insert(m_values.end(), values.begin(), values.end());
    return status;
}

namespace {
// The parameter messages: zeroed, the envelope, then each text cut to its fixed field.
struct FixedField {
    const std::string& text;
    size_t offset, size;
};
bool serializeFixed(CButtonControlCommand& record, char* out, uint32_t capacity, std::initializer_list<FixedField> fields)
{
    const uint32_t payload = record.payloadLength();
    if (capacity < payload + kEnvelope)
        return false;
    std::memset(out, 0, payload + kEnvelope);
    record.writeHeader(out, payload);
    for (const FixedField& field : fields)
        std::memcpy(out + kEnvelope + field.offset, field.text.data(), std::min(field.text.size(), field.size));
    return true;
}
} // namespace

bool CSendSetParameterMessage::serialize(char* out, uint32_t& capacity)
{
    return serializeFixed(*this, out, capacity, {{m_name, 0, 64}, {m_value, 64, 128}});
}

bool CSendGetParameterMessage::serialize(char* out, uint32_t& capacity)
{
    return serializeFixed(*this, out, capacity, {{m_name, 0, 64}});
}

bool CNotifyBaseUnitInfo::serialize(char* out, uint32_t& capacity)
{
    const uint32_t payload = payloadLength();
    if (capacity < payload + kEnvelope || !fits16(m_first) || !fits16(m_second))
        return false;
    writeHeader(out, payload);
    writeU16BE(out + 5, 2);
    writeU16BE(out + 7, 0);
    char* p = putText(out + 9, m_first);
    writeU16BE(p, 1);
    putText(p + 2, m_second);
    capacity = payload + kEnvelope;
    return true;
}

bool CNotifyBaseUnitInfo::parse(const char* data, uint32_t length)
{
    if (length < 2)
        return false;
    const uint16_t count = readU16BE(data);
    std::string first = m_first, second = m_second;
    uint32_t at = 2;
    for (uint16_t i = 0; i < count; ++i) {
        if (length - at < 2)
            return false;
        const uint16_t type = readU16BE(data + at);
        at += 2;
        std::string text;
        if (!takeText(data, length, at, text))
            return false;
        if (type == 0)
            first = text;
        else if (type == 1)
            second = text;
    }
    m_first = first;
    m_second = second;
    return true;
}

bool CNotifyBaseUnitInfo::parseReply(const char* data, uint32_t length, bool& updateAllowed)
{
    if (length < 2 || data[0] != 0)
        return false;
    updateAllowed = data[1] != 0;
    return true;
}
