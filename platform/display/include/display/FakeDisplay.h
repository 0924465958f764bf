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

    // Display configuration: the active paths (queryError != 0 fails the query), what an extension
    // answers and, when it succeeds, the paths it leaves; every change is recorded in `calls`.
    std::vector<DisplayPath> paths;
    int32_t queryError = ConfigOk;
    int32_t extendError = ConfigFailure;
    std::vector<DisplayPath> extendedPaths;
    int32_t applyError = ConfigOk;
    std::vector<std::string> calls;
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
    int32_t queryPaths(std::vector<DisplayPath>& paths) override;
    int32_t setTopology(Topology topology, bool validateOnly) override;
    int32_t applyPaths(const std::vector<DisplayPath>& paths) override;
    int32_t setResolution(const std::string& deviceName, int32_t width, int32_t height) override;

private:
    std::shared_ptr<FakeDisplayState> m_state;
};

} // namespace platform::display
