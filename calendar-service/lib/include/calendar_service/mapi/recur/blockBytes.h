#pragma once

#include "calendar_service/mapi/recur/block.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace calendar_service::mapi::recur {

// A run of bytes whose count (and optional maximum) is set before reading. Nothing is consumed
// when the count is 0, above the maximum or above the bytes that remain.
class blockBytes : public block {
public:
    static constexpr std::size_t kReservedMaximum = 0xFFFF;

    void setCount(std::size_t count, std::optional<std::size_t> maximum = std::nullopt)
    {
        m_count = count;
        m_maximum = maximum;
    }
    const std::vector<std::uint8_t>& getData() const { return m_data; }

protected:
    void parse() override;

private:
    std::size_t m_count = 0;
    std::optional<std::size_t> m_maximum;
    std::vector<std::uint8_t> m_data;
};

} // namespace calendar_service::mapi::recur
