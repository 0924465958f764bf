#include "connection/TimestampProvider.h"

#include "button/link/TimestampSync.h"

uint32_t TimestampProvider::getTimestamp()
{
    return static_cast<uint32_t>(TimestampSync::instance().estimatePeerTime(true));
}
