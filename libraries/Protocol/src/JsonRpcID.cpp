/*
 * Holds a JSON-RPC id as a kind tag plus a value in the field for that kind. Constructors set the
 * tag, getters return a value only for exactly that kind, and the ordering compares tag and value
 * together, so ids can serve as keys in sorted containers.
 */
#include "unifiedprotocol/JsonRpcID.h"

#include "Origin.h"
#include "unifiedprotocol/Exceptions.h"

#include <map>

namespace unifiedprotocol {

namespace {

const std::map<int, std::string>& kindTexts()
{
    static const std::map<int, std::string> table = {{ID_NULL, "null"},   {ID_INT, "int"},       {ID_UINT, "uint"},
                                                     {ID_INT64, "int64"}, {ID_UINT64, "uint64"}, {ID_STRING, "string"}};
    return table;
}

std::string kindText(int kind)
{
    // Both calls return the same static map, so the iterators are comparable; an unlisted kind
    // gives an empty text.
    auto it = kindTexts().find(kind);
    return it == kindTexts().end() ? std::string() : it->second;
}

} // namespace

JsonRpcID::JsonRpcID(int value) : _type(ID_INT), _int(value) {}
JsonRpcID::JsonRpcID(unsigned int value) : _type(ID_UINT), _uint(value) {}
JsonRpcID::JsonRpcID(int64_t value) : _type(ID_INT64), _int64(value) {}
JsonRpcID::JsonRpcID(uint64_t value) : _type(ID_UINT64), _uint64(value) {}
// Constructing std::string from a null pointer is undefined, so null becomes "". The id is then an
// empty string id, not a null id.
JsonRpcID::JsonRpcID(const char* value) : _type(ID_STRING), _string(value ? value : "") {}
JsonRpcID::JsonRpcID(std::string value) : _type(ID_STRING), _string(std::move(value)) {}

// No getter converts, even when the value would fit: an id built from int64_t 5 throws here. Check
// getType first.
int JsonRpcID::asInt() const
{
    if (_type != ID_INT)
        throw JsonRpcIdConversionError(kindText(_type), "int", UP_ORIGIN("unifiedprotocol::JsonRpcID::asInt"));
    return _int;
}

unsigned int JsonRpcID::asUint() const
{
    if (_type != ID_UINT)
        throw JsonRpcIdConversionError(kindText(_type), "uint", UP_ORIGIN("unifiedprotocol::JsonRpcID::asUint"));
    return _uint;
}

int64_t JsonRpcID::asInt64() const
{
    if (_type != ID_INT64)
        throw JsonRpcIdConversionError(kindText(_type), "int64", UP_ORIGIN("unifiedprotocol::JsonRpcID::asInt64"));
    return _int64;
}

uint64_t JsonRpcID::asUint64() const
{
    if (_type != ID_UINT64)
        throw JsonRpcIdConversionError(kindText(_type), "uint64", UP_ORIGIN("unifiedprotocol::JsonRpcID::asUint64"));
    return _uint64;
}

std::string JsonRpcID::asString() const
{
    if (_type != ID_STRING)
        throw JsonRpcIdConversionError(kindText(_type), "string", UP_ORIGIN("unifiedprotocol::JsonRpcID::asString"));
    return _string;
}

// Orders by kind first and compares values only within one kind, so no field of another kind is
// read. An int 5 and an int64 5 are therefore different ids.
bool JsonRpcID::operator<(const JsonRpcID& other) const
{
    if (_type != other._type)
        return _type < other._type;
    switch (_type) {
    case ID_INT: return _int < other._int;
    case ID_UINT: return _uint < other._uint;
    case ID_INT64: return _int64 < other._int64;
    case ID_UINT64: return _uint64 < other._uint64;
    case ID_STRING: return _string < other._string;
    // Null ids carry no value, so neither precedes the other and they count as equal.
    default: return false;
    }
}

// Derived from the ordering, so equality and sorted lookup cannot disagree; a new kind needs a
// case only in operator<.
bool JsonRpcID::operator==(const JsonRpcID& other) const
{
    return !(*this < other) && !(other < *this);
}

std::string jsonRpcIdTypeToString(const JsonRpcID& id) { return kindText(id.getType()); }

} // namespace unifiedprotocol
