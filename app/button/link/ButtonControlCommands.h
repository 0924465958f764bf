#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Records of the Button control messages with a structured payload. A message is the envelope
// (command byte, u32 payload length) and the payload; every integer is big-endian and texts are
// byte strings. serialize writes the whole message from out[0] and refuses, writing nothing, a
// capacity below messageLength() (and texts or lists the 16-bit fields cannot carry). Reply
// readers refuse a reply shorter than its counts and lengths claim as a whole.
class CButtonControlCommand {
public:
    explicit CButtonControlCommand(uint8_t command) : m_command(command) {}
    virtual ~CButtonControlCommand() = default;
    virtual bool serialize(char* out, uint32_t& capacity) = 0;
    virtual bool parse(const char*, uint32_t) { return true; }
    virtual uint32_t payloadLength() = 0;

    void writeHeader(char* out, uint32_t payloadLength);
    uint32_t messageLength() { return payloadLength() + 5; }
    uint8_t command() const { return m_command; }

private:
    uint8_t m_command;
};

class CSetConfigList : public CButtonControlCommand {
public:
    CSetConfigList() : CButtonControlCommand(11) {}
    void addEntry(const std::string& key, const std::string& value) { m_entries.emplace_back(key, value); }
    std::vector<std::pair<std::string, std::string>> entries() const { return m_entries; }
    bool serialize(char* out, uint32_t& capacity) override;
    uint32_t payloadLength() override;
    // Accepted when byte 0 is non-zero; an empty reply is not.
    static bool parseReply(const char* data, uint32_t length);

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

class CGetConfigList : public CButtonControlCommand {
public:
    CGetConfigList() : CButtonControlCommand(12) {}
    void setNames(std::vector<std::string> names) { m_names = std::move(names); }
    std::vector<std::string> names() const { return m_names; }
    std::vector<std::string> values() const { return m_values; }
    bool serialize(char* out, uint32_t& capacity) override;
    uint32_t payloadLength() override;
    // Status byte, u16 count, then per entry a name and a value (u16 length, bytes), appended to
    // the record's lists. True when the status is non-zero; false, with nothing appended, for a
    // reply that ends before what it announces.
    bool parseReply(const char* data, uint32_t length);

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_values;
};

class CSendSetParameterMessage : public CButtonControlCommand {
public:
    CSendSetParameterMessage() : CButtonControlCommand(14) {}
    void setName(const std::string& name) { m_name = name; }
    void setValue(const std::string& value) { m_value = value; }
    std::string name() const { return m_name; }
    std::string value() const { return m_value; }
    bool serialize(char* out, uint32_t& capacity) override;
    uint32_t payloadLength() override { return 192; }

private:
    std::string m_name, m_value;
};

class CSendGetParameterMessage : public CButtonControlCommand {
public:
    CSendGetParameterMessage() : CButtonControlCommand(15) {}
    void setName(const std::string& name) { m_name = name; }
    std::string name() const { return m_name; }
    bool serialize(char* out, uint32_t& capacity) override;
    uint32_t payloadLength() override { return 69; }

private:
    std::string m_name;
};

class CNotifyBaseUnitInfo : public CButtonControlCommand {
public:
    CNotifyBaseUnitInfo() : CButtonControlCommand(58) {}
    void setFirstInfo(const std::string& text) { m_first = text; }
    void setSecondInfo(const std::string& text) { m_second = text; }
    std::string firstInfo() const { return m_first; }
    std::string secondInfo() const { return m_second; }
    // Also sets capacity to the message length when it succeeds.
    bool serialize(char* out, uint32_t& capacity) override;
    // An item list in the payload layout: types 0 and 1 set the two texts, others are skipped.
    // False, changing nothing, when an item runs past the end.
    bool parse(const char* data, uint32_t length) override;
    uint32_t payloadLength() override { return uint32_t(m_first.size() + m_second.size() + 10); }
    // Valid with at least 2 bytes and byte 0 = 0; byte 1 non-zero: the Button allows an update.
    static bool parseReply(const char* data, uint32_t length, bool& updateAllowed);

private:
    std::string m_first = "0.0.0";
    std::string m_second = "0.0.0";
};
