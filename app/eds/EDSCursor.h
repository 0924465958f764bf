#pragma once

#include <QImage>
#include <QMetaType>

#include <cstdint>
#include <mutex>

// One mouse cursor shape: images, hot spot and flags. Travels by value (sgMouseChanged); copies
// share the images (Qt implicit sharing) and start with their own count and mutex.
class EDSCursor {
public:
    EDSCursor() = default;
    EDSCursor(const EDSCursor& other);
    EDSCursor& operator=(const EDSCursor& other);
    ~EDSCursor() = default;

    // Intrusive handle support: the release that takes the count from 1 to 0 deletes the cursor,
    // which must then have been created with new.
    void acquire();
    void release();
    int32_t refCount() const;

    bool mvVisible = false;
    int32_t mvHandle = 0;
    QImage mvAndMask;    // RGB888
    QImage mvXorImage;   // monochrome XOR image, or a colour image whose alpha was all 0 (then 255)
    QImage mvColorImage; // any other colour image
    int32_t mvHotSpotX = 0;
    int32_t mvHotSpotY = 0;
    bool mvHideShadow = false;

private:
    int32_t mvRefCount = 0;
    mutable std::mutex mvMutex; // guards mvRefCount only
};

Q_DECLARE_METATYPE(EDSCursor)
