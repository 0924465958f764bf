#pragma once

#include "calendar_service/mapi/recur/block.h"

#include <string>

namespace calendar_service::mapi::recur {

// A UTF-16 text of a unit count set before reading (two bytes per unit, little-endian), cleaned of
// unprintable characters (line breaks kept). Nothing is consumed when the count is 0 or above the
// remaining bytes' units.
class blockStringW : public block {
public:
    void setCount(std::size_t count) { m_count = count; }
    const std::u16string& getData() const { return m_data; }

protected:
    void parse() override;

private:
    std::size_t m_count = 0;
    std::u16string m_data;
};

} // namespace calendar_service::mapi::recur
