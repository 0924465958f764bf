#include "content_source/grabkit/DisplayState.h"

#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/GrabKitSettings.h"

#include <display/display.h>
#include <registry/RegistryKey.h>

#include <mutex>

namespace grabkit {
namespace {

struct State {
    std::recursive_mutex accelerationMutex;
    std::recursive_mutex compositionMutex;
    std::recursive_mutex uacMutex;
    std::mutex recordMutex;
    int savedComposition = 9;
    int savedAcceleration = 9;
    int savedConsent = 9, savedSecureDesktop = 9;
    bool emulationSaved = false;
    uint32_t savedEmulationOnly = 0;
    DisplayStateRecord record;
};

State& state()
{
    static State s;
    return s;
}

void reportedVersion(int& major, int& minor)
{
    content_source::helper::displayLayer()->reportedOsVersion(major, minor);
}

// The value of the machine-wide DirectDraw key, read only (0 when missing).
uint32_t readEmulationOnly()
{
    registry::RegistryKey key(registry::Hive::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\DirectDraw"));
    return key.value(QStringLiteral("EmulationOnly"), 0).toUInt();
}

} // namespace

bool osIsVistaOrLater()
{
    int major = 0, minor = 0;
    reportedVersion(major, minor);
    return major > 5;
}

bool osIsWindows2000()
{
    int major = 0, minor = 0;
    reportedVersion(major, minor);
    return major == 5 && minor == 0;
}

bool osIsNt6Point1OrLater()
{
    int major = 0, minor = 0;
    reportedVersion(major, minor);
    return major > 5 && minor != 0;
}

bool osIsWindows8Family()
{
    int major = 0, minor = 0;
    reportedVersion(major, minor);
    return major >= 6 && minor >= 2;
}

int getDesktopCompositionState()
{
    if (!osIsVistaOrLater())
        return 9;
    std::lock_guard<std::recursive_mutex> lock(state().compositionMutex);
    return content_source::helper::displayLayer()->compositionEnabled() ? 1 : 0;
}

namespace {
bool switchComposition(bool enable)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.compositionMutex);
    if (getDesktopCompositionState() == (enable ? 1 : 0))
        return true;
    // Recorded only: a compositor is the desktop session's business.
    std::lock_guard<std::mutex> record(s.recordMutex);
    ++s.record.compositionSwitches;
    s.record.wantedComposition = enable ? 1 : 0;
    return true;
}
} // namespace

bool setDesktopCompositionEnabled(bool enable)
{
    if (!osIsVistaOrLater())
        return false;
    std::lock_guard<std::recursive_mutex> lock(state().compositionMutex);
    if (GrabKitSettings::read().disableDesktopComposition == 0)
        return true;
    return switchComposition(enable);
}

bool saveDesktopCompositionState()
{
    if (!osIsVistaOrLater())
        return false;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.compositionMutex);
    {
        std::lock_guard<std::mutex> record(s.recordMutex);
        ++s.record.compositionSaves;
    }
    if (s.savedComposition == 9) {
        const int current = getDesktopCompositionState();
        if (current != 9)
            s.savedComposition = current;
    }
    return s.savedComposition != 9;
}

bool restoreDesktopCompositionState()
{
    if (!osIsVistaOrLater())
        return false;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.compositionMutex);
    {
        std::lock_guard<std::mutex> record(s.recordMutex);
        ++s.record.compositionRestores;
    }
    if (s.savedComposition != 0 && s.savedComposition != 1)
        return false;
    const bool ok = switchComposition(s.savedComposition == 1);
    s.savedComposition = 9;
    return ok;
}

int getAccelerationLevel()
{
    // No display-driver acceleration key exists here: the level reads as full acceleration.
    return 0;
}

bool setAccelerationLevel(int level, bool, bool)
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.accelerationMutex);
    if (osIsVistaOrLater())
        return true;
    std::lock_guard<std::mutex> record(s.recordMutex);
    s.record.wantedAcceleration = level;
    return true;
}

bool saveAccelerationLevel()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.accelerationMutex);
    if (s.savedAcceleration == 9)
        s.savedAcceleration = getAccelerationLevel();
    return true;
}

bool restoreAccelerationLevel()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.accelerationMutex);
    if (s.savedAcceleration == 9)
        return false;
    setAccelerationLevel(s.savedAcceleration, false, true);
    s.savedAcceleration = 9;
    return true;
}

bool setDirectDrawEmulationOnly(uint32_t value)
{
    State& s = state();
    std::lock_guard<std::mutex> record(s.recordMutex);
    if (!s.emulationSaved) {
        s.savedEmulationOnly = readEmulationOnly();
        s.emulationSaved = true;
    }
    ++s.record.emulationOnlyWrites;
    s.record.wantedEmulationOnly = value;
    return true;
}

bool getDisplayInfo(int& level, int& width, int& height, int& bitsPerPixel)
{
    level = getAccelerationLevel();
    int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, n = 0;
    if (!content_source::helper::getScreenMode(0, w, h, bpp, x, y, n)
        && !content_source::helper::getScreenMode(1, w, h, bpp, x, y, n))
        return false;
    width = w;
    height = h;
    bitsPerPixel = bpp;
    return true;
}

bool getDisplayMode(int n, int& width, int& height, int& x, int& y, int& bitsPerPixel)
{
    int32_t w = 0, h = 0, bpp = 0, px = 0, py = 0, number = 0;
    if (!content_source::helper::getScreenMode(n, w, h, bpp, px, py, number))
        return false;
    width = w;
    height = h;
    x = px;
    y = py;
    bitsPerPixel = bpp;
    return true;
}

int changeDisplayMode(int level, int, int, int, uint32_t)
{
    setAccelerationLevel(level, false, false);
    State& s = state();
    std::lock_guard<std::mutex> record(s.recordMutex);
    ++s.record.displayModeChanges;
    return 0;
}

void restoreDisplaySettings()
{
    restoreAccelerationLevel();
    State& s = state();
    {
        std::unique_lock<std::mutex> record(s.recordMutex);
        const bool saved = s.emulationSaved;
        const uint32_t value = s.savedEmulationOnly;
        record.unlock();
        // Puts back what was there before the first change, not 0.
        if (saved)
            setDirectDrawEmulationOnly(value);
    }
    restoreUacPolicy();
}

bool readUacPolicy(int& consent, int& secureDesktop)
{
    if (!osIsVistaOrLater())
        return false;
    registry::RegistryKey key(registry::Hive::LocalMachine,
                              QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"));
    bool ok = false;
    consent = key.value(QStringLiteral("ConsentPromptBehaviorAdmin")).toInt(&ok);
    if (!ok)
        consent = 9;
    secureDesktop = key.value(QStringLiteral("PromptOnSecureDesktop")).toInt(&ok);
    if (!ok)
        secureDesktop = 9;
    return true;
}

bool writeUacPolicy(int consent, int secureDesktop)
{
    if (!osIsVistaOrLater())
        return false;
    State& s = state();
    std::lock_guard<std::mutex> record(s.recordMutex);
    ++s.record.uacWrites;
    s.record.wantedConsent = consent;
    s.record.wantedSecureDesktop = secureDesktop;
    return true;
}

bool saveUacPolicy()
{
    if (!osIsVistaOrLater())
        return true;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.uacMutex);
    if (s.savedConsent <= 8 && s.savedSecureDesktop <= 8)
        return true;
    int consent = 9, secure = 9;
    if (!readUacPolicy(consent, secure) || consent > 8 || secure > 8)
        return false;
    s.savedConsent = consent;
    s.savedSecureDesktop = secure;
    return true;
}

bool restoreUacPolicy()
{
    if (!osIsVistaOrLater())
        return false;
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.uacMutex);
    if (s.savedConsent > 8 || s.savedSecureDesktop > 8)
        return false;
    writeUacPolicy(s.savedConsent, s.savedSecureDesktop);
    s.savedConsent = s.savedSecureDesktop = 9;
    return true;
}

DisplayStateRecord displayStateRecord()
{
    State& s = state();
    std::lock_guard<std::mutex> record(s.recordMutex);
    return s.record;
}

void resetDisplayState()
{
    State& s = state();
    std::lock_guard<std::recursive_mutex> a(s.accelerationMutex);
    std::lock_guard<std::recursive_mutex> c(s.compositionMutex);
    std::lock_guard<std::recursive_mutex> u(s.uacMutex);
    std::lock_guard<std::mutex> record(s.recordMutex);
    s.savedComposition = s.savedAcceleration = 9;
    s.savedConsent = s.savedSecureDesktop = 9;
    s.emulationSaved = false;
    s.savedEmulationOnly = 0;
    s.record = DisplayStateRecord();
}

} // namespace grabkit
