/*
 * Holds the shared parts of the presence detector's interface: registering the state type, naming
 * the states and creating the implementation. Callers of the factories see only the abstract
 * class, so the implementation header is needed here and not by them.
 */
#include "presence/WiFiSonicHandoff.h"

#include "presence/WiFiSonicHandoffImpl.h"

#include <QMetaType>

WiFiSonicHandoff::WiFiSonicHandoff()
{
    // The owner hears the states queued, across threads.
    qRegisterMetaType<WiFiSonicHandoff::State>("WiFiSonicHandoff::State");
}

// Virtual in the class, so a detector held through the base pointer from the factories is
// destroyed completely.
WiFiSonicHandoff::~WiFiSonicHandoff() = default;

const char* WiFiSonicHandoff::stateName(State state)
{
    // There is no default case, which lets a compiler warn when a new state has no name; a value
    // outside the enumeration falls through to null.
    switch (state) {
    case Idle: return "Idle";
    case CalibrationSetup: return "CalibrationSetup";
    case CalibrationSetupCompleted: return "CalibrationSetupCompleted";
    case Calibrating: return "Calibrating";
    case Calibrated: return "Calibrated";
    case ExitMotionDetecting: return "ExitMotionDetecting";
    case ExitMotionDetected: return "ExitMotionDetected";
    case ExitMotionDetectionTimeout: return "ExitMotionDetectionTimeout";
    case EnterMotionDetecting: return "EnterMotionDetecting";
    case EnterMotionDetected: return "EnterMotionDetected";
    case EnterMotionDetectionTimeout: return "EnterMotionDetectionTimeout";
    }
    return nullptr;
}

std::unique_ptr<WiFiSonicHandoff> createWiFiSonicHandoff()
{
    return createWiFiSonicHandoff(WiFiSonicHandoffOptions());
}

std::unique_ptr<WiFiSonicHandoff> createWiFiSonicHandoff(WiFiSonicHandoffOptions options)
{
    return std::make_unique<WiFiSonicHandoffImpl>(std::move(options));
}
