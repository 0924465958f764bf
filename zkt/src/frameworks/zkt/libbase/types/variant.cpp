#include <zkt/libbase/types/variant.h>

#include <zkt/libbase/check.h>

// Construction, copying, storage and the reference getters. The conversions are in
// variant_conversion.cpp, equality, order and the dump in variant_compare.cpp.
namespace zkt::frameworks::base {

Variant::Variant(bool value) : m_type(Bool) { m_value.b = value; }
Variant::Variant(signed char value) : m_type(Int8) { m_value.i8 = value; }
Variant::Variant(unsigned char value) : m_type(UInt8) { m_value.u8 = value; }
Variant::Variant(short value) : m_type(Int16) { m_value.i16 = value; }
Variant::Variant(unsigned short value) : m_type(UInt16) { m_value.u16 = value; }
Variant::Variant(int value) : m_type(Int32) { m_value.i32 = value; }
Variant::Variant(unsigned int value) : m_type(UInt32) { m_value.u32 = value; }
Variant::Variant(long value) : m_type(Int64) { m_value.i64 = value; }
Variant::Variant(unsigned long value) : m_type(UInt64) { m_value.u64 = value; }
Variant::Variant(long long value) : m_type(Int64) { m_value.i64 = value; }
Variant::Variant(unsigned long long value) : m_type(UInt64) { m_value.u64 = value; }
Variant::Variant(float value) : m_type(Float) { m_value.f = value; }
Variant::Variant(double value) : m_type(Double) { m_value.d = value; }
Variant::Variant(const char* text) : m_type(String) { m_value.text = new std::string(text ? text : ""); }
Variant::Variant(const std::string& text) : m_type(String) { m_value.text = new std::string(text); }
Variant::Variant(std::string&& text) : m_type(String) { m_value.text = new std::string(std::move(text)); }

Variant::Variant(VariantList list, Type valueType) : m_type(List), m_containerValueType(valueType)
{
    m_value.list = new VariantList(std::move(list));
}

Variant::Variant(VariantMap map, Type valueType) : m_type(Map), m_containerValueType(valueType)
{
    m_value.map = new VariantMap(std::move(map));
}

Variant::Variant(VariantDictionary dictionary, Type keyType, Type valueType)
    : m_type(Dictionary), m_containerKeyType(keyType), m_containerValueType(valueType)
{
    m_value.dictionary = new VariantDictionary(std::move(dictionary));
}

Variant::Variant(Type type, Type valueType, Type keyType)
    : m_type(type), m_containerKeyType(keyType), m_containerValueType(valueType)
{
    allocateStorage();
}

Variant::Variant(const Variant& other)
    : m_type(other.m_type), m_containerKeyType(other.m_containerKeyType),
      m_containerValueType(other.m_containerValueType)
{
    copyValueFrom(other);
}

Variant::Variant(Variant&& other) noexcept
    : m_type(other.m_type), m_containerKeyType(other.m_containerKeyType),
      m_containerValueType(other.m_containerValueType), m_value(other.m_value)
{
    other.m_type = Empty;
    other.m_containerKeyType = Empty;
    other.m_containerValueType = Empty;
    other.m_value.raw = 0;
}

Variant::~Variant() { release(); }

Variant& Variant::operator=(const Variant& other)
{
    // Through a copy: the source may live inside this Variant's own container.
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this == &other)
        return *this;
    // Detach the source before releasing our storage, which may hold the source itself.
    const Type type = other.m_type;
    const Type keyType = other.m_containerKeyType;
    const Type valueType = other.m_containerValueType;
    const DataValue value = other.m_value;
    other.m_type = Empty;
    other.m_containerKeyType = Empty;
    other.m_containerValueType = Empty;
    other.m_value.raw = 0;
    release();
    m_type = type;
    m_containerKeyType = keyType;
    m_containerValueType = valueType;
    m_value = value;
    return *this;
}

Variant& Variant::operator=(bool value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(signed char value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(unsigned char value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(short value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(unsigned short value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(int value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(unsigned int value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(long value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(unsigned long value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(long long value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(unsigned long long value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(float value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(double value) { store(Variant(value)); return *this; }
Variant& Variant::operator=(const char* text) { store(Variant(text)); return *this; }
Variant& Variant::operator=(const std::string& text) { store(Variant(text)); return *this; }
Variant& Variant::operator=(const VariantList& list) { store(Variant(list)); return *this; }
Variant& Variant::operator=(const VariantMap& map) { store(Variant(map)); return *this; }
Variant& Variant::operator=(const VariantDictionary& dictionary)
{
    store(Variant(dictionary, Empty, Empty));
    return *this;
}

std::string& Variant::getString()
{
    if (m_type != String)
        ZKT_THROW(base::RuntimeError, "Could not return string reference if variant type is not a string!");
    return *m_value.text;
}

const std::string& Variant::getString() const { return const_cast<Variant*>(this)->getString(); }

VariantList& Variant::getList()
{
    if (m_type != List)
        ZKT_THROW(base::RuntimeError, "Could not return list reference if variant type is not a list!");
    return *m_value.list;
}

const VariantList& Variant::getList() const { return const_cast<Variant*>(this)->getList(); }

VariantMap& Variant::getMap()
{
    if (m_type != Map)
        ZKT_THROW(base::RuntimeError, "Could not return map reference if variant type is not a map!");
    return *m_value.map;
}

const VariantMap& Variant::getMap() const { return const_cast<Variant*>(this)->getMap(); }

VariantDictionary& Variant::getDictionary()
{
    if (m_type != Dictionary)
        ZKT_THROW(base::RuntimeError,
                  "Could not return dictionary reference if variant type is not a dictionary!");
    return *m_value.dictionary;
}

const VariantDictionary& Variant::getDictionary() const { return const_cast<Variant*>(this)->getDictionary(); }

void Variant::release()
{
    switch (m_type) {
    case String: delete m_value.text; break;
    case List: delete m_value.list; break;
    case Map: delete m_value.map; break;
    case Dictionary: delete m_value.dictionary; break;
    default: break;
    }
    m_value.raw = 0;
}

void Variant::allocateStorage()
{
    m_value.raw = 0;
    switch (m_type) {
    case String: m_value.text = new std::string; break;
    case List: m_value.list = new VariantList; break;
    case Map: m_value.map = new VariantMap; break;
    case Dictionary: m_value.dictionary = new VariantDictionary; break;
    default: break;
    }
}

void Variant::copyValueFrom(const Variant& other)
{
    switch (other.m_type) {
    case String: m_value.text = new std::string(*other.m_value.text); break;
    case List: m_value.list = new VariantList(*other.m_value.list); break;
    case Map: m_value.map = new VariantMap(*other.m_value.map); break;
    case Dictionary: m_value.dictionary = new VariantDictionary(*other.m_value.dictionary); break;
    default: m_value = other.m_value; break;
    }
}

std::ostream& operator<<(std::ostream& stream, const Variant& variant)
{
    variant.dump(stream);
    return stream;
}

} // namespace zkt::frameworks::base
