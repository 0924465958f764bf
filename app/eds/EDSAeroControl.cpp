#include "eds/EDSAeroControl.h"

#include <composition/composition.h>

#include <lol/lol.h>

EDSAeroControl::Api EDSAeroControl::systemApi()
{
    Api api;
    api.load = [] { return true; };
    api.unload = [] {};
    api.isCompositionEnabled = [](bool& enabled) {
        composition::isCompositionEnabled(enabled);
        return true;
    };
    api.enableComposition = [](int) { return false; };
    return api;
}

EDSAeroControl::EDSAeroControl(Api api) : mvApi(std::move(api)) { mvWasEnabled = mfIsAeroEnabled(); }

EDSAeroControl::~EDSAeroControl() { mpUnloadDwmApi(); }

bool EDSAeroControl::mpLoadDwmApi()
{
    LOL_DEBUG << "Loading dwmapi.dll.";
    if (mvLoaded)
        return true;
    if (!mvApi.load || !mvApi.load()) {
        LOL_DEBUG << "Loading dwmapi.dll has failed.";
        return false;
    }
    mvLoaded = true;
    LOL_DEBUG << "Loading dwmapi.dll has succeeded.";
    mvQuery = mvApi.isCompositionEnabled;
    mvSwitch = mvApi.enableComposition;
    return true;
}

bool EDSAeroControl::mfIsAeroEnabled()
{
    if (!mpLoadDwmApi())
        return false;
    bool enabled = false;
    if (!mvQuery || !mvQuery(enabled)) {
        LOL_ERROR << "Could not determine if AERO is enabled.";
        return false;
    }
    LOL_DEBUG << (enabled ? "AERO is currently enabled." : "AERO is currently not enabled.");
    return enabled;
}

void EDSAeroControl::mpTurnAeroOff()
{
    LOL_DEBUG << "Turning off Aero Glass interface.";
    if (!mpLoadDwmApi())
        return;
    if (mfIsAeroEnabled()) {
        if (mvSwitch) {
            if (mvSwitch(0))
                LOL_DEBUG << "AERO has been turned off.";
            else
                LOL_ERROR << "Could not turn Aero glass off.";
        }
    } else {
        LOL_ERROR << "No need to turn Aero glass off.";
    }
}

void EDSAeroControl::mpRestoreAero()
{
    LOL_DEBUG << "Restoring state of Aero Glass interface.";
    if (mvWasEnabled) {
        LOL_DEBUG << "Aero was enabled, so turning it on again.";
        if (mvSwitch)
            mvSwitch(1);
    } else {
        LOL_DEBUG << "Aero was not enabled, so nothing to do.";
    }
    mpUnloadDwmApi();
}

void EDSAeroControl::mpUnloadDwmApi()
{
    LOL_DEBUG << "Unloading dwmapi.dll.";
    mvQuery = nullptr;
    mvSwitch = nullptr;
    if (mvLoaded && mvApi.unload)
        mvApi.unload();
    mvLoaded = false;
}
