#include <zkt/libbase/types/variant.h>

#include <zkt/libbase/check.h>

#include <algorithm>
#include <functional>
#include <ostream>

// Equality, the strict order over all kinds, and the diagnostic dump.
namespace zkt::frameworks::base {

bool Variant::operator==(const Variant& other) const
{
    if (m_type != other.m_type)
        return false;
    const DataValue& a = m_value;
    const DataValue& b = other.m_value;
    switch (m_type) {
    case Empty: return true;
    case Bool: return a.b == b.b;
    case Int8: return a.i8 == b.i8;
    case UInt8: return a.u8 == b.u8;
    case Int16: return a.i16 == b.i16;
    case UInt16: return a.u16 == b.u16;
    case Int32: return a.i32 == b.i32;
    case UInt32: return a.u32 == b.u32;
    case Int64: return a.i64 == b.i64;
    case UInt64: return a.u64 == b.u64;
    case Float: return a.f == b.f;
    case Double: return a.d == b.d;
    case String: return *a.text == *b.text;
    case List: return *a.list == *b.list;
    case Map: return *a.map == *b.map;
    case Dictionary: return *a.dictionary == *b.dictionary;
    default: ZKT_THROW(base::RuntimeError, "Type is not support by Variant");
    }
}

bool Variant::operator<(const Variant& other) const
{
    if (m_type != other.m_type)
        return m_type < other.m_type;
    const DataValue& a = m_value;
    const DataValue& b = other.m_value;
    switch (m_type) {
    // Two Empty Variants have nothing to compare but where they are.
    case Empty: return std::less<const Variant*>()(this, &other);
    case Bool: return a.b < b.b;
    case Int8: return a.i8 < b.i8;
    case UInt8: return a.u8 < b.u8;
    case Int16: return a.i16 < b.i16;
    case UInt16: return a.u16 < b.u16;
    case Int32: return a.i32 < b.i32;
    case UInt32: return a.u32 < b.u32;
    case Int64: return a.i64 < b.i64;
    case UInt64: return a.u64 < b.u64;
    case Float: return a.f < b.f;
    case Double: return a.d < b.d;
    case String: return *a.text < *b.text;
    // Lexicographic; pairs by key first, then by value; a proper prefix sorts first.
    case List: return std::lexicographical_compare(a.list->begin(), a.list->end(), b.list->begin(), b.list->end());
    case Map: return *a.map < *b.map;
    case Dictionary: return *a.dictionary < *b.dictionary;
    default: ZKT_THROW(base::RuntimeError, "Type is not support by Variant");
    }
}

void Variant::dump(std::ostream& stream) const
{
    stream << "Variant" << ": m_type=" << static_cast<int32_t>(m_type)
           << " : m_containerValueType=" << static_cast<int32_t>(m_containerValueType) << " ";
    switch (m_type) {
    case Bool: stream << (m_value.b ? "true" : "false"); break;
    case Int8: stream << static_cast<char>(m_value.i8); break;
    case UInt8: stream << static_cast<char>(m_value.u8); break;
    case Int16: stream << m_value.i16; break;
    case UInt16: stream << m_value.u16; break;
    case Int32: stream << m_value.i32; break;
    case UInt32: stream << m_value.u32; break;
    case Int64: stream << m_value.i64; break;
    case UInt64: stream << m_value.u64; break;
    case Float: stream << m_value.f; break;
    case Double: stream << m_value.d; break;
    case String: stream << *m_value.text; break;
    case List:
        stream << "\n  Elements:\n";
        for (const Variant& element : *m_value.list) {
            stream << "  ";
            element.dump(stream);
            stream << "\n";
        }
        break;
    case Map: {
        stream << "\n  Elements:\n";
        bool first = true;
        for (const auto& [key, value] : *m_value.map) {
            stream << (first ? "" : ",") << key << "=" << value.toString();
            first = false;
        }
        break;
    }
    case Dictionary: {
        stream << "\n  Elements:\n";
        bool first = true;
        for (const auto& [key, value] : *m_value.dictionary) {
            stream << (first ? "" : ",") << key.toString() << "=" << value.toString();
            first = false;
        }
        break;
    }
    default: break;
    }
    stream << ". ";
}

} // namespace zkt::frameworks::base
