#pragma once

#include "upserver/pipeline/UPTCPCommunication.h"

#include <chrono>

// The audio connection: each audio item goes out as one type-100 media message; no acknowledgements.
class UPTCPAudioCommunication : public UPTCPCommunication {
    Q_OBJECT
public:
    using UPTCPCommunication::UPTCPCommunication;
    bool writeData(UPData* data) override;
    using UPTCPCommunication::writeData;

private:
    std::chrono::steady_clock::time_point mvWindowStart;
    int64_t mvWindowBytes = 0;
};
