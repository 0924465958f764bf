#include <zkt/libbase/types/variant.h>

#include <zkt/libbase/check.h>
#include <zkt/libbase/string_util.h>

#include <climits>
#include <cstdio>
#include <sstream>

// The read conversion (a held value taken as another type) and the assignment conversion (a
// value stored into a Variant that keeps its kind), with the container rules.
namespace zkt::frameworks::base {

namespace {

using Type = Variant::Type;
using Value = Variant::DataValue;

bool isScalar(Type type)
{
    switch (type) {
    case Variant::Bool:
    case Variant::Int32:
    case Variant::UInt32:
    case Variant::Float:
    case Variant::Double:
    case Variant::Int8:
    case Variant::Int16:
    case Variant::Int64:
    case Variant::UInt8:
    case Variant::UInt16:
    case Variant::UInt64:
        return true;
    default:
        return false;
    }
}

bool isContainer(Type type) { return type == Variant::List || type == Variant::Map || type == Variant::Dictionary; }

// Floating values truncated toward zero. Out of range and NaN give the processor's "integer
// indefinite" (the lowest value of the width) instead of undefined behaviour.
int32_t truncateToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int64_t truncateToInt64(double value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

uint64_t truncateToUInt64(double value)
{
    if (value >= 9223372036854775808.0 && value < 18446744073709551616.0)
        return static_cast<uint64_t>(value);
    return static_cast<uint64_t>(truncateToInt64(value));
}

template <typename T>
T fromFloating(double value)
{
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else if constexpr (sizeof(T) <= 2 || std::is_same_v<T, int>) {
        // 8-bit, 16-bit and signed 32-bit targets go through a signed 32-bit integer.
        return static_cast<T>(truncateToInt32(value));
    } else if constexpr (sizeof(T) == 4) {
        return static_cast<T>(truncateToInt64(value));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(truncateToInt64(value));
    } else {
        return static_cast<T>(truncateToUInt64(value));
    }
}

// Formatted stream extraction; the 8-bit targets take the code of the first non-blank
// character. A text without a readable value gives 0.
template <typename T>
T parseNumber(const std::string& text)
{
    std::istringstream stream(text);
    if constexpr (sizeof(T) == 1) {
        T code = 0;
        stream >> code;
        return stream ? code : T(0);
    } else {
        T value{};
        stream >> value;
        return value;
    }
}

template <typename T>
T numberFrom(Type type, const Value& value)
{
    switch (type) {
    case Variant::Bool: return value.b ? T(1) : T(0);
    case Variant::Int8: return static_cast<T>(value.i8);
    case Variant::UInt8: return static_cast<T>(value.u8);
    case Variant::Int16: return static_cast<T>(value.i16);
    case Variant::UInt16: return static_cast<T>(value.u16);
    case Variant::Int32: return static_cast<T>(value.i32);
    case Variant::UInt32: return static_cast<T>(value.u32);
    case Variant::Int64: return static_cast<T>(value.i64);
    case Variant::UInt64: return static_cast<T>(value.u64);
    case Variant::Float: return fromFloating<T>(value.f);
    case Variant::Double: return fromFloating<T>(value.d);
    case Variant::String: return parseNumber<T>(*value.text);
    case Variant::List: return static_cast<T>(value.list->size());
    case Variant::Map: return static_cast<T>(value.map->size());
    case Variant::Dictionary: return static_cast<T>(value.dictionary->size());
    default: ZKT_THROW(RuntimeError, "Can not convert to requested value in Variant class");
    }
}

bool boolFrom(Type type, const Value& value)
{
    switch (type) {
    case Variant::Bool: return value.b;
    case Variant::Int8: return value.i8 != 0;
    case Variant::UInt8: return value.u8 != 0;
    case Variant::Int16: return value.i16 != 0;
    case Variant::UInt16: return value.u16 != 0;
    case Variant::Int32: return value.i32 != 0;
    case Variant::UInt32: return value.u32 != 0;
    case Variant::Int64: return value.i64 != 0;
    case Variant::UInt64: return value.u64 != 0;
    case Variant::Float: return value.f != 0.0f;
    case Variant::Double: return value.d != 0.0;
    case Variant::String: {
        bool result = false;
        stringToBool(result, *value.text);
        return result;
    }
    case Variant::List: return !value.list->empty();
    case Variant::Map: return !value.map->empty();
    case Variant::Dictionary: return !value.dictionary->empty();
    default: return false;
    }
}

// As the C format "%f" prints the value.
std::string fixedText(double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%f", value);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string textFrom(Type type, const Value& value)
{
    switch (type) {
    case Variant::Bool: return value.b ? "true" : "false";
    case Variant::Int8: return std::to_string(value.i8);
    case Variant::UInt8: return std::to_string(value.u8);
    case Variant::Int16: return std::to_string(value.i16);
    case Variant::UInt16: return std::to_string(value.u16);
    case Variant::Int32: return std::to_string(value.i32);
    case Variant::UInt32: return std::to_string(value.u32);
    case Variant::Int64: return std::to_string(value.i64);
    case Variant::UInt64: return std::to_string(value.u64);
    case Variant::Float: return fixedText(value.f);
    case Variant::Double: return fixedText(value.d);
    case Variant::String: return *value.text;
    case Variant::List: {
        std::vector<std::string> parts;
        for (const Variant& element : *value.list)
            parts.push_back(element.toString());
        return join(parts, ',');
    }
    case Variant::Map: {
        std::vector<std::string> parts;
        for (const auto& [key, element] : *value.map)
            parts.push_back(key + "=" + element.toString());
        return join(parts, ',');
    }
    case Variant::Dictionary: {
        std::vector<std::string> parts;
        for (const auto& [key, element] : *value.dictionary)
            parts.push_back(key.toString() + "=" + element.toString());
        return join(parts, ',');
    }
    default: return std::string();
    }
}

// A Variant of the kind (container kinds -1) with the source stored into it with conversion.
Variant converted(const Variant& source, Type type)
{
    Variant target(type);
    target.assign(source, true);
    return target;
}

// A list whose every element is a two-element list of non-containers: the pairs a map or
// dictionary can be built from.
bool isListOfPairs(const VariantList& list)
{
    if (list.empty())
        return false;
    for (const Variant& element : list) {
        if (element.getType() != Variant::List || element.getList().size() != 2)
            return false;
        for (const Variant& item : element.getList())
            if (isContainer(item.getType()))
                return false;
    }
    return true;
}

} // namespace

template <typename T>
T Variant::get() const
{
    if constexpr (std::is_same_v<T, bool>)
        return boolFrom(m_type, m_value);
    else if constexpr (std::is_same_v<T, std::string>)
        return textFrom(m_type, m_value);
    else
        return numberFrom<T>(m_type, m_value);
}

template bool Variant::get<bool>() const;
template signed char Variant::get<signed char>() const;
template unsigned char Variant::get<unsigned char>() const;
template short Variant::get<short>() const;
template unsigned short Variant::get<unsigned short>() const;
template int Variant::get<int>() const;
template unsigned int Variant::get<unsigned int>() const;
template long Variant::get<long>() const;
template unsigned long Variant::get<unsigned long>() const;
template long long Variant::get<long long>() const;
template unsigned long long Variant::get<unsigned long long>() const;
template float Variant::get<float>() const;
template double Variant::get<double>() const;
template std::string Variant::get<std::string>() const;

Variant::operator bool() const
{
    if (m_type == String)
        ZKT_THROW(base::RuntimeError, "Could not convert variants string into a bool variable");
    return boolFrom(m_type, m_value);
}

std::string Variant::toString() const { return textFrom(m_type, m_value); }

void Variant::assign(Variant source, bool convert)
{
    if (m_type != source.m_type && !convert)
        ZKT_THROW(RuntimeError, "Could not assign variant because it has not the same type.");
    store(std::move(source));
}

void Variant::changeType(Type type, Type valueType, Type keyType)
{
    if (type == m_type)
        return;
    if (isScalar(m_type) && isScalar(type)) {
        DataValue value{0};
        switch (type) {
        case Bool: value.b = get<bool>(); break;
        case Int8: value.i8 = get<signed char>(); break;
        case UInt8: value.u8 = get<unsigned char>(); break;
        case Int16: value.i16 = get<short>(); break;
        case UInt16: value.u16 = get<unsigned short>(); break;
        case Int32: value.i32 = get<int>(); break;
        case UInt32: value.u32 = get<unsigned int>(); break;
        case Int64: value.i64 = get<long>(); break;
        case UInt64: value.u64 = get<unsigned long>(); break;
        case Float: value.f = get<float>(); break;
        case Double: value.d = get<double>(); break;
        default: break;
        }
        m_value = value;
        m_type = type;
    } else {
        // A text, a container or nothing has no scalar reading worth keeping: start from zero.
        release();
        m_type = type;
        allocateStorage();
    }
    m_containerValueType = valueType;
    m_containerKeyType = keyType;
}

void Variant::store(Variant&& source)
{
    switch (source.m_type) {
    case List: storeList(std::move(source)); return;
    case Map: storeMap(std::move(source)); return;
    case Dictionary: storeDictionary(std::move(source)); return;
    default: break;
    }
    const Type from = source.m_type;
    switch (m_type) {
    case Bool:
        // Numbers are taken as a signed 32-bit integer first: 0.5 stores false.
        m_value.b = (from == Bool || from == String || from == Empty) ? source.get<bool>()
                                                                       : source.get<int>() != 0;
        break;
    case Int8: m_value.i8 = source.get<signed char>(); break;
    case UInt8: m_value.u8 = source.get<unsigned char>(); break;
    case Int16: m_value.i16 = source.get<short>(); break;
    case UInt16: m_value.u16 = source.get<unsigned short>(); break;
    case Int32: m_value.i32 = source.get<int>(); break;
    case UInt32: m_value.u32 = source.get<unsigned int>(); break;
    case Int64: m_value.i64 = source.get<long>(); break;
    case UInt64: m_value.u64 = source.get<unsigned long>(); break;
    case Float: m_value.f = source.get<float>(); break;
    case Double: m_value.d = source.get<double>(); break;
    case String:
        if (from == Bool)
            *m_value.text = source.m_value.b ? "1" : "0";
        else if (from == String)
            *m_value.text = std::move(*source.m_value.text);
        else
            *m_value.text = source.toString();
        break;
    case List:
        // A scalar goes into the one remaining element (a fresh Empty element takes nothing).
        if (isScalar(from)) {
            m_value.list->resize(1);
            m_value.list->front().store(std::move(source));
        }
        break;
    default:
        // Map, Dictionary and Empty take no scalar or text.
        break;
    }
}

void Variant::storeList(Variant&& source)
{
    VariantList& items = *source.m_value.list;
    if (m_type == List) {
        if (m_containerValueType == Empty) {
            *m_value.list = std::move(items);
            return;
        }
        VariantList result;
        result.reserve(items.size());
        for (const Variant& item : items)
            result.push_back(converted(item, m_containerValueType));
        *m_value.list = std::move(result);
        return;
    }
    if (m_type == Map || m_type == Dictionary) {
        if (!isListOfPairs(items))
            return;
        if (m_type == Map) {
            VariantMap result;
            for (const Variant& pair : items) {
                const Variant& first = pair.getList()[0];
                const Variant& second = pair.getList()[1];
                const bool asIs = m_containerValueType == Empty || m_containerValueType == second.m_type;
                result.insert_or_assign(first.toString(), asIs ? second : converted(second, m_containerValueType));
            }
            *m_value.map = std::move(result);
        } else {
            VariantDictionary result;
            for (const Variant& pair : items) {
                const Variant& first = pair.getList()[0];
                const Variant& second = pair.getList()[1];
                const bool asIs = (m_containerKeyType == first.m_type && m_containerValueType == second.m_type) ||
                                  (m_containerValueType == Empty && m_containerKeyType != Empty);
                if (asIs) {
                    result.insert_or_assign(first, second);
                } else {
                    result.insert_or_assign(
                        m_containerKeyType == Empty ? first : converted(first, m_containerKeyType),
                        m_containerValueType == Empty ? second : converted(second, m_containerValueType));
                }
            }
            *m_value.dictionary = std::move(result);
        }
        return;
    }
    // Any other kind becomes the list's first element, kinds and all.
    if (!items.empty()) {
        Variant first = std::move(items.front());
        *this = std::move(first);
    }
}

void Variant::storeMap(Variant&& source)
{
    VariantMap& entries = *source.m_value.map;
    if (m_type == Map) {
        if (m_containerValueType == Empty) {
            *m_value.map = std::move(entries);
            return;
        }
        VariantMap result;
        for (const auto& [key, value] : entries)
            result.emplace(key, converted(value, m_containerValueType));
        *m_value.map = std::move(result);
    } else if (m_type == Dictionary) {
        VariantDictionary result;
        for (const auto& [key, value] : entries) {
            result.insert_or_assign(
                m_containerKeyType == Empty ? Variant(key) : converted(Variant(key), m_containerKeyType),
                m_containerValueType == Empty ? value : converted(value, m_containerValueType));
        }
        *m_value.dictionary = std::move(result);
    }
}

void Variant::storeDictionary(Variant&& source)
{
    VariantDictionary& entries = *source.m_value.dictionary;
    if (m_type == Map) {
        VariantMap result;
        for (const auto& [key, value] : entries)
            result.insert_or_assign(key.toString(),
                                    m_containerValueType == Empty ? value : converted(value, m_containerValueType));
        *m_value.map = std::move(result);
    } else if (m_type == Dictionary) {
        if (m_containerKeyType == Empty && m_containerValueType == Empty) {
            *m_value.dictionary = std::move(entries);
            return;
        }
        VariantDictionary result;
        for (const auto& [key, value] : entries) {
            result.insert_or_assign(m_containerKeyType == Empty ? key : converted(key, m_containerKeyType),
                                    m_containerValueType == Empty ? value : converted(value, m_containerValueType));
        }
        *m_value.dictionary = std::move(result);
    }
}

} // namespace zkt::frameworks::base
