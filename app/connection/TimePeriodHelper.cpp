/*
 * Ties a timer resolution request to an object's lifetime; m_period stays 0 when nothing was
 * begun, so the destructor then ends nothing.
 */
#include "connection/TimePeriodHelper.h"

#include <timer/timer.h>

namespace client {

TimePeriodHelper::TimePeriodHelper(int64_t periodMs)
{
    if (periodMs != 0) {
        timer::timerResolution().beginPeriod(static_cast<uint32_t>(periodMs));
        m_period = periodMs;
    }
}

TimePeriodHelper::~TimePeriodHelper()
{
    if (m_period != 0) {
        timer::timerResolution().endPeriod(static_cast<uint32_t>(m_period));
        m_period = 0;
    }
}

} // namespace client
