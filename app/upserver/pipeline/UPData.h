#pragma once

#include "eds/EDSScreenGrabberDataBase.h"

#include <QElapsedTimer>

#include <cstdint>

class EDSTimestampProvider;

// The common item of the element pipeline: a reference-counted frame item with a payload buffer.
// Ownership follows the named references of EDSScreenGrabberDataBase; the payload is freed by the
// destructor only when ownsPayload is set.
class UPData : public EDSScreenGrabberDataBase {
public:
    enum MediaType { Screen = 1, Audio = 2 };

    UPData(int32_t itemNumber, EDSTimestampProvider* timestampProvider, int mediaType);
    ~UPData() override;

    uint32_t timestamp = 0;                     // set by the capturing side
    EDSTimestampProvider* timestampProvider;    // not owned
    QElapsedTimer ageTimer;                     // started by the owner when it fills the item
    uint8_t* payload = nullptr;
    bool ownsPayload = false;
    int payloadSize = 0;                        // valid bytes at payload
    int payloadCapacity = 0;                    // allocated bytes at payload
    const int mediaType;
};
