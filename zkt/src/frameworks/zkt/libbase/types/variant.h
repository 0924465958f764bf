#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace zkt::frameworks::base {

class Variant;

// The types a Variant can be read as.
template <typename T>
inline constexpr bool c_isVariantReadable =
    std::is_same_v<T, bool> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, short> || std::is_same_v<T, unsigned short> || std::is_same_v<T, int> ||
    std::is_same_v<T, unsigned int> || std::is_same_v<T, long> || std::is_same_v<T, unsigned long> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

using VariantList = std::vector<Variant>;
using VariantMap = std::map<std::string, Variant>;
using VariantDictionary = std::map<Variant, Variant>;

// The toolbox's tagged value: nothing, a boolean, one of eight integer widths, a float, a
// double, a text, or a list, text-keyed map or Variant-keyed dictionary of Variants.
//
// Two conversions: reading (get<T>, the conversion operators, toString) takes the held value
// as another type and leaves the Variant alone; storing (assign, operator= from a value)
// converts the given value into this Variant's own kind, which does not change (except where a
// list hands over its first element). The kind numbers belong to the interface.
//
// A plain value without a lock: one thread at a time.
class Variant {
public:
    enum Type : int32_t {
        Empty = -1,
        Bool = 0,
        Int32 = 1,
        UInt32 = 2,
        Float = 3,
        Double = 4,
        String = 5,
        Int8 = 6,
        Int16 = 7,
        Int64 = 8,
        UInt8 = 9,
        UInt16 = 10,
        UInt64 = 11,
        List = 12,
        Map = 13,
        Dictionary = 14,
    };

    Variant() = default;
    Variant(bool value);
    Variant(signed char value);
    Variant(unsigned char value);
    Variant(short value);
    Variant(unsigned short value);
    Variant(int value);
    Variant(unsigned int value);
    Variant(long value);
    Variant(unsigned long value);
    Variant(long long value);
    Variant(unsigned long long value);
    Variant(float value);
    Variant(double value);
    Variant(const char* text);
    Variant(const std::string& text);
    Variant(std::string&& text);
    // Containers are taken over; the element (and key) kinds only steer conversion on assignment.
    Variant(VariantList list, Type valueType = Empty);
    Variant(VariantMap map, Type valueType = Empty);
    Variant(VariantDictionary dictionary, Type keyType, Type valueType);
    // A Variant of the kind with an empty text or container, or the value zero.
    explicit Variant(Type type, Type valueType = Empty, Type keyType = Empty);

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    ~Variant();

    // Takes over the other's kind, container kinds and (deep-copied) value.
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;

    // Store a value into this Variant's current kind (assignment conversion); the kind stays.
    Variant& operator=(bool value);
    Variant& operator=(signed char value);
    Variant& operator=(unsigned char value);
    Variant& operator=(short value);
    Variant& operator=(unsigned short value);
    Variant& operator=(int value);
    Variant& operator=(unsigned int value);
    Variant& operator=(long value);
    Variant& operator=(unsigned long value);
    Variant& operator=(long long value);
    Variant& operator=(unsigned long long value);
    Variant& operator=(float value);
    Variant& operator=(double value);
    Variant& operator=(const char* text);
    Variant& operator=(const std::string& text);
    Variant& operator=(const VariantList& list);
    Variant& operator=(const VariantMap& map);
    Variant& operator=(const VariantDictionary& dictionary);

    // Stores the source's value with the assignment conversion when the kinds are equal or
    // convert is set; otherwise RuntimeError "Could not assign variant because it has not the
    // same type." and nothing changes.
    void assign(Variant source, bool convert);

    // Re-types in place. Same kind: nothing (container kinds included). Scalar to scalar
    // converts the value; anything else starts from an empty text or container, or zero.
    void changeType(Type type, Type valueType = Empty, Type keyType = Empty);

    Type getType() const { return m_type; }
    bool isEmpty() const { return m_type == Empty; }
    Type getContainerKeyType() const { return m_containerKeyType; }
    Type getContainerValueType() const { return m_containerValueType; }

    // The held value read as T: the 8 to 64-bit integers, float, double, bool, std::string.
    // Reading Empty as a number raises RuntimeError; as bool it gives false, as text "".
    template <typename T>
    T get() const;
    template <typename T, typename = std::enable_if_t<c_isVariantReadable<T> && !std::is_same_v<T, bool>>>
    explicit operator T() const
    {
        return get<T>();
    }
    // A String raises RuntimeError; every other kind gives the bool reading.
    explicit operator bool() const;
    std::string toString() const;

    // RuntimeError when the kind does not match.
    std::string& getString();
    const std::string& getString() const;
    VariantList& getList();
    const VariantList& getList() const;
    VariantMap& getMap();
    const VariantMap& getMap() const;
    VariantDictionary& getDictionary();
    const VariantDictionary& getDictionary() const;

    // "Variant: m_type=<n> : m_containerValueType=<n> <value>. "
    void dump(std::ostream& stream) const;

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }
    // A strict order over all kinds, for dictionary keys and ranges. Two Empty Variants order
    // by their addresses.
    bool operator<(const Variant& other) const;

    union DataValue {
        uint64_t raw;
        bool b;
        int8_t i8;
        uint8_t u8;
        int16_t i16;
        uint16_t u16;
        int32_t i32;
        uint32_t u32;
        int64_t i64;
        uint64_t u64;
        float f;
        double d;
        std::string* text;
        VariantList* list;
        VariantMap* map;
        VariantDictionary* dictionary;
    };

private:
    void release();
    void allocateStorage();
    void copyValueFrom(const Variant& other);
    // The assignment conversion of a source into this Variant's kind.
    void store(Variant&& source);
    void storeList(Variant&& source);
    void storeMap(Variant&& source);
    void storeDictionary(Variant&& source);

    Type m_type = Empty;
    Type m_containerKeyType = Empty;
    Type m_containerValueType = Empty;
    DataValue m_value{0};
};

std::ostream& operator<<(std::ostream& stream, const Variant& variant);

extern template bool Variant::get<bool>() const;
extern template signed char Variant::get<signed char>() const;
extern template unsigned char Variant::get<unsigned char>() const;
extern template short Variant::get<short>() const;
extern template unsigned short Variant::get<unsigned short>() const;
extern template int Variant::get<int>() const;
extern template unsigned int Variant::get<unsigned int>() const;
extern template long Variant::get<long>() const;
extern template unsigned long Variant::get<unsigned long>() const;
extern template long long Variant::get<long long>() const;
extern template unsigned long long Variant::get<unsigned long long>() const;
extern template float Variant::get<float>() const;
extern template double Variant::get<double>() const;
extern template std::string Variant::get<std::string>() const;

} // namespace zkt::frameworks::base
