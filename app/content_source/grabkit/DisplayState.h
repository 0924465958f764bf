#pragma once

#include <cstdint>

// Display-state functions of the GrabKit engine. Only the composition state and the system version
// are real here; switching composition, the acceleration level, DirectDraw emulation, display modes
// and the UAC policy values are recorded, never written (machine-wide values are not ours to change).
namespace grabkit {

bool osIsVistaOrLater();
bool osIsWindows2000();
bool osIsNt6Point1OrLater();
bool osIsWindows8Family();

// 1 on, 0 off, 9 before Vista.
int getDesktopCompositionState();
bool setDesktopCompositionEnabled(bool enable);
bool saveDesktopCompositionState();
bool restoreDesktopCompositionState();

int getAccelerationLevel();
bool setAccelerationLevel(int level, bool resetDisplay, bool force);
bool saveAccelerationLevel();
bool restoreAccelerationLevel();

bool setDirectDrawEmulationOnly(uint32_t value);

bool getDisplayInfo(int& level, int& width, int& height, int& bitsPerPixel);
bool getDisplayMode(int n, int& width, int& height, int& x, int& y, int& bitsPerPixel);
int changeDisplayMode(int level, int width, int height, int bitsPerPixel, uint32_t flags);
void restoreDisplaySettings();

bool readUacPolicy(int& consentPromptBehaviorAdmin, int& promptOnSecureDesktop);
bool writeUacPolicy(int consentPromptBehaviorAdmin, int promptOnSecureDesktop);
bool saveUacPolicy();
bool restoreUacPolicy();

// What the recorded no-ops were asked to do (for tests and diagnostics).
struct DisplayStateRecord {
    int compositionSwitches = 0;
    int compositionSaves = 0;       // saveDesktopCompositionState calls
    int compositionRestores = 0;    // restoreDesktopCompositionState calls
    int wantedComposition = 9;      // the last state asked for, 9 = none
    int wantedAcceleration = 9;     // the last level asked for
    int emulationOnlyWrites = 0;
    uint32_t wantedEmulationOnly = 0;
    int displayModeChanges = 0;
    int uacWrites = 0;
    int wantedConsent = 9, wantedSecureDesktop = 9;
};
DisplayStateRecord displayStateRecord();
// Forgets saved values and the record (tests).
void resetDisplayState();

} // namespace grabkit
