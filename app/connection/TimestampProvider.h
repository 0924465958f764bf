#pragma once

#include "codecs/EDSTimestampProvider.h"

#include <QObject>

// Media time stamps in the Button's time base, for connections through a Gen2/Gen3 Button: the
// process-wide estimate of the Button's clock (0 until a synchronisation round has completed).
// Stateless, so any capture, audio or encoder thread may ask at once.
class TimestampProvider : public QObject, public EDSTimestampProvider {
public:
    TimestampProvider() = default;
    // The estimator's signed 32-bit Button time, its bits taken as unsigned.
    uint32_t getTimestamp() override;
};
