#pragma once

#include "calendar_service/Clock.h"

namespace calendar_service {

// The computer's clock: the system time, and local time through the process's time zone (TZ).
class SystemClock final : public Clock {
public:
    FileTime utcNow() const override;
    LocalDateTime localNow() const override;
};

} // namespace calendar_service
