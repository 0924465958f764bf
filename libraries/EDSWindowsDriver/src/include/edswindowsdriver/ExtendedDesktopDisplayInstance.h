#pragma once

#include "edswindowsdriver/MonitorDescription.h"

#include <eds/v3idu/V3DKCommon.h>

#include <utility>
#include <vector>

// The monitor the IddCx wrapper plugs: it describes itself with the main and fallback resolutions and
// does not use the frames.
class ExtendedDesktopDisplayInstance : public Iv3DDKApiDisplayMonitorInstance {
public:
    ExtendedDesktopDisplayInstance(std::pair<int, int> mainResolution, std::vector<std::pair<int, int>> fallbacks);

    void OnMonitorExit() override {}
    bool OnMonitorVisibilityChanged(bool) override { return true; }
    bool FrameBufferUpdate(const int32_t*, int64_t, int32_t, int32_t, int32_t, int32_t, const int32_t*, int32_t,
                           const void*) override
    {
        return true;
    }
    bool CursorPositionSet(int32_t, int32_t, bool) override { return true; }
    bool CursorShapeSet(const void*) override { return true; }
    bool OnIdleTimeout() override { return true; }
    bool OnFrameBufferInactive(int32_t) override { return false; }
    std::string MonitorIdentifierGet() override { return "{f96f69ea-bede-4201-9308-3e48f1fb9447}"; }
    std::string DescriptionGet() override { return std::string(); }
    int32_t ValueGet() override { return 0; }
    // The record stays this instance's (freed with it); the EDID outputs are left untouched.
    bool GetMonitorDescription(void** plugRecord, int32_t* plugSize, void** edidRecord, int32_t* edidSize) override;
    bool OptionSet(void*) override { return false; }

private:
    std::pair<int, int> m_main;
    std::vector<std::pair<int, int>> m_fallbacks;
    windowsdriver::MonitorDescription m_description;
};
