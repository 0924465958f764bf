#pragma once

#include <cstdint>

namespace client {

// Raises the system timer resolution for its lifetime: one begin at construction, exactly one end
// of the same period at destruction; a period of 0 does nothing.
class TimePeriodHelper {
public:
    explicit TimePeriodHelper(int64_t periodMs);
    virtual ~TimePeriodHelper();
    TimePeriodHelper(const TimePeriodHelper&) = delete;
    TimePeriodHelper& operator=(const TimePeriodHelper&) = delete;

private:
    int64_t m_period = 0;
};

} // namespace client
