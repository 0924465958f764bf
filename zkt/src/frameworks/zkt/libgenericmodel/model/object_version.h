#pragma once

#include <cstdint>

namespace zkt::frameworks::genericmodel::model {

class Object;

// The version of an object's data; Object::migrate calls upgrade when an object is newer than
// the data it is given. The toolbox defines no upgrade: users derive their own.
class ObjectVersion {
public:
    ObjectVersion(uint32_t major, uint32_t minor) : m_major(major), m_minor(minor) {}
    virtual ~ObjectVersion() = default;

    // Brings target up to date from source, whose data is older.
    virtual void upgrade(Object& target, const Object& source) = 0;

    uint32_t getMajor() const { return m_major; }
    uint32_t getMinor() const { return m_minor; }
    bool isNewerThan(const ObjectVersion& other) const
    {
        return m_major > other.m_major || (m_major == other.m_major && m_minor > other.m_minor);
    }

private:
    uint32_t m_major;
    uint32_t m_minor;
};

} // namespace zkt::frameworks::genericmodel::model
