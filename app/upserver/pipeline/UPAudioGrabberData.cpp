/*
 * Constructs audio items, drawing a number from the shared counter only when the caller supplies
 * none.
 */
#include "upserver/pipeline/UPAudioGrabberData.h"

#include <atomic>

UPAudioGrabberData::UPAudioGrabberData(EDSTimestampProvider* provider)
    : UPAudioGrabberData(nextItemNumber(), provider)
{
}

UPAudioGrabberData::UPAudioGrabberData(int32_t itemNumber, EDSTimestampProvider* provider)
    : UPData(itemNumber, provider, Audio)
{
    // An inherited member, so it cannot go in the initializer list.
    ownsPayload = false;
}

UPAudioGrabberData::~UPAudioGrabberData() = default;

int32_t UPAudioGrabberData::nextItemNumber()
{
    // Atomic, so threads creating items concurrently get distinct numbers.
    static std::atomic<int32_t> counter{0};
    return ++counter;
}
