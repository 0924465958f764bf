#pragma once

#include "upserver/pipeline/UPData.h"

#include <cstdint>

// The audio item: a UPData of media type 2 with the media-message header that the data plane
// writes before the samples. Item numbers come from one process-wide counter starting at 1.
class UPAudioGrabberData : public UPData {
public:
    struct AudioHeader {
        uint32_t headerWord = 0;
        uint8_t headerByte1 = 0;
        uint8_t headerByte2 = 0;
        uint64_t timestamp = 0;
        uint32_t sampleRate = 0;
        uint8_t channelCount = 0;
        uint8_t bitsPerSample = 0;
        uint8_t headerByte3 = 0;
        uint8_t lastByte = 0;
    };

    explicit UPAudioGrabberData(EDSTimestampProvider* timestampProvider);
    UPAudioGrabberData(int32_t itemNumber, EDSTimestampProvider* timestampProvider);
    ~UPAudioGrabberData() override;

    static int32_t nextItemNumber();

    AudioHeader audioHeader;
};
