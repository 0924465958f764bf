#include "presence/SignalDistance.h"

#include <cmath>

float distanceFromRssi(float rssi)
{
    // The exponent's RSSI part in single precision, logarithm and power in double precision.
    const float excess = (-38.5f - rssi) / (2.2f * 10.0f);
    return float(std::pow(10.0, std::log10(5.0) + double(excess)));
}
