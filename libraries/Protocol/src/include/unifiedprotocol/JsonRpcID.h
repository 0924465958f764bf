#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocol {

// Kinds of JSON-RPC identifiers; the text of each is jsonRpcIdTypeToString's.
enum JsonRpcIdType : uint8_t {
    ID_NULL = 0,   // "null": no id, or a JSON null id
    ID_INT = 1,    // "int"
    ID_UINT = 2,   // "uint"
    ID_INT64 = 3,  // "int64"
    ID_UINT64 = 4, // "uint64"
    ID_STRING = 5  // "string"
};

// A JSON-RPC request identifier. Only the payload of the current kind is meaningful. The ordering
// (kind first, then value) is the key order of the engine's pending-request table.
class JsonRpcID {
public:
    JsonRpcID() = default;
    JsonRpcID(int value);
    JsonRpcID(unsigned int value);
    JsonRpcID(int64_t value);
    JsonRpcID(uint64_t value);
    JsonRpcID(const char* value);
    JsonRpcID(std::string value);

    JsonRpcIdType getType() const { return _type; }
    bool isNull() const { return _type == ID_NULL; }

    // The payload when the kind is exactly the one asked for; JsonRpcIdConversionError otherwise.
    int asInt() const;
    unsigned int asUint() const;
    int64_t asInt64() const;
    uint64_t asUint64() const;
    std::string asString() const;

    bool operator<(const JsonRpcID& other) const;
    bool operator==(const JsonRpcID& other) const;
    bool operator!=(const JsonRpcID& other) const { return !(*this == other); }
    bool operator==(int value) const { return _type == ID_INT && _int == value; }
    bool operator==(unsigned int value) const { return _type == ID_UINT && _uint == value; }
    bool operator==(int64_t value) const { return _type == ID_INT64 && _int64 == value; }
    bool operator==(uint64_t value) const { return _type == ID_UINT64 && _uint64 == value; }
    bool operator==(const std::string& value) const { return _type == ID_STRING && _string == value; }

private:
    JsonRpcIdType _type = ID_NULL;
    int32_t _int = 0;
    uint32_t _uint = 0;
    int64_t _int64 = 0;
    uint64_t _uint64 = 0;
    std::string _string;
};

// "null", "int", "uint", "int64", "uint64" or "string".
std::string jsonRpcIdTypeToString(const JsonRpcID& id);

} // namespace unifiedprotocol
