#pragma once

#include "calendar_service/mapi/recur/block.h"

#include <string>

namespace calendar_service::mapi::recur {

// An 8-bit text of a character count set before reading, cleaned of unprintable characters
// (line breaks kept). Nothing is consumed when the count is 0 or above the bytes that remain.
class blockStringA : public block {
public:
    void setCount(std::size_t count) { m_count = count; }
    const std::string& getData() const { return m_data; }

protected:
    void parse() override;

private:
    std::size_t m_count = 0;
    std::string m_data;
};

} // namespace calendar_service::mapi::recur
