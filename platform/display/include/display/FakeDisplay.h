#pragma once

#include "display/display.h"

#include <mutex>

namespace platform::display {

// What a test scripts; shared by every FakeDisplay made over it.
struct FakeDisplayState {
    std::mutex mutex;
    bool devicesAvailable = true;
    bool displayConfig = false; // device-list mode by default
    std::vector<DisplayDevice> devices;
    std::vector<DisplaySource> sources;
    bool composition = false;
    int reportedMajor = 6, reportedMinor = 2;
    int fileMajor = 10, fileMinor = 0;
    bool failValidation = false;
    std::vector<std::string> pendingDetached;
    std::vector<std::string> committedDetached;
};

class FakeDisplay : public Display {
public:
    explicit FakeDisplay(std::shared_ptr<FakeDisplayState> state);
    bool enumDevices(std::vector<DisplayDevice>& devices) override;
    bool hasDisplayConfig() override;
    bool sources(std::vector<DisplaySource>& sources) override;
    bool detachSource(const std::string& gdiName) override;
    bool commitPending() override;
    bool compositionEnabled() override;
    void reportedOsVersion(int& major, int& minor) override;
    void fileOsVersion(int& major, int& minor) override;

private:
    std::shared_ptr<FakeDisplayState> m_state;
};

} // namespace platform::display
