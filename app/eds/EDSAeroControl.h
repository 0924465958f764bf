#pragma once

#include <functional>

// Switches the desktop's composition off while the screen is captured and restores it afterwards.
// The composition layer is reached through a small table so that the switch also works (and is
// tested) where no compositor can be controlled.
class EDSAeroControl {
public:
    struct Api {
        // Makes the composition entry points available; false when there are none.
        std::function<bool()> load;
        std::function<void()> unload;
        // Null when the query is missing; returns false on failure, else sets `enabled`.
        std::function<bool(bool& enabled)> isCompositionEnabled;
        // Null when the switch is missing; 0 disables, 1 enables; false on failure.
        std::function<bool(int mode)> enableComposition;
    };
    // The system's composition: the query asks whether a compositing manager runs on the display;
    // a running compositor cannot be switched off from here, so the switch always fails.
    static Api systemApi();

    explicit EDSAeroControl(Api api = systemApi());
    ~EDSAeroControl();
    EDSAeroControl(const EDSAeroControl&) = delete;
    EDSAeroControl& operator=(const EDSAeroControl&) = delete;

    bool mpLoadDwmApi();
    bool mfIsAeroEnabled();
    void mpTurnAeroOff();
    void mpRestoreAero();
    void mpUnloadDwmApi();

private:
    Api mvApi;
    bool mvLoaded = false;
    std::function<bool(bool&)> mvQuery;
    std::function<bool(int)> mvSwitch;
    bool mvWasEnabled = false;
};
