#include "eds/EDSCursor.h"

EDSCursor::EDSCursor(const EDSCursor& other)
    : mvVisible(other.mvVisible), mvHandle(other.mvHandle), mvAndMask(other.mvAndMask), mvXorImage(other.mvXorImage),
      mvColorImage(other.mvColorImage), mvHotSpotX(other.mvHotSpotX), mvHotSpotY(other.mvHotSpotY),
      mvHideShadow(other.mvHideShadow)
{
}

EDSCursor& EDSCursor::operator=(const EDSCursor& other)
{
    if (this != &other) {
        mvVisible = other.mvVisible;
        mvHandle = other.mvHandle;
        mvAndMask = other.mvAndMask;
        mvXorImage = other.mvXorImage;
        mvColorImage = other.mvColorImage;
        mvHotSpotX = other.mvHotSpotX;
        mvHotSpotY = other.mvHotSpotY;
        mvHideShadow = other.mvHideShadow;
    }
    return *this;
}

void EDSCursor::acquire()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    ++mvRefCount;
}

void EDSCursor::release()
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        last = --mvRefCount == 0;
    }
    if (last)
        delete this;
}

int32_t EDSCursor::refCount() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvRefCount;
}
