#include "system/OSStandbyToggler.h"

#include "core/IClientCore.h"

#include <battery/standby.h>
#include <lol/lol.h>

#include <QTimer>

namespace client {

OSStandbyToggler::OSStandbyToggler(IClientCore* clientCore, std::unique_ptr<standby::SleepInhibitor> inhibitor,
                                   int checkIntervalMs)
    : _clientCore(clientCore), _checkTimer(new QTimer(this)),
      _inhibitor(inhibitor ? std::move(inhibitor) : make_standby())
{
    _checkTimer->setSingleShot(false);
    _checkTimer->setInterval(checkIntervalMs);
    connect(_checkTimer, &QTimer::timeout, this, &OSStandbyToggler::checkSharingState);
    _checkTimer->start();
}

OSStandbyToggler::~OSStandbyToggler() { enableOSSleep(); }

void OSStandbyToggler::checkSharingState()
{
    if (_clientCore && _clientCore->mfIsConnected() && _clientCore->mfGetApplicationState() == QLatin1String("sharing"))
        disableOSSleep();
    else
        enableOSSleep();
}

// The flag follows the request even when the system refused the block (as the toggler has no
// way to report it); a refusal is only logged by the inhibitor.
void OSStandbyToggler::disableOSSleep()
{
    if (_osSleepDisabled)
        return;
    if (_inhibitor)
        _inhibitor->inhibit("Sharing to the meeting room");
    _osSleepDisabled = true;
    LOL_INFO << "[OSStandbyToggler::disableOSSleep]: disabled OS sleep possibility";
}

void OSStandbyToggler::enableOSSleep()
{
    if (!_osSleepDisabled)
        return;
    if (_inhibitor)
        _inhibitor->release();
    _osSleepDisabled = false;
    LOL_INFO << "[OSStandbyToggler::enableOSSleep]: enabled OS sleep possibility";
}

} // namespace client
