// The power handler: lid, sleep and wake. A share that goes (asked for, shown or paused) holds
// logind's delay of sleep, so that a sleep the system announces waits until this core has taken the
// share back from the room: a machine that slept with its share on the room's display left the
// room showing the last picture until the room's own resume window ended. GUI thread.
#include "core/ClientCore.h"

#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionThread.h"
#include "discovery/IDeviceFinder.h"

#include <lol/lol.h>

void ClientCore::mpOnPowerEvent(system_event::PowerEventObserver::PowerEvent event)
{
    emit powerStatusChanged(int(event));
    switch (event) {
    case system_event::PowerEventObserver::LidClosed:
        // Only the sleep it may lead to ends the share (a laptop closed on its dock shares on).
        mvSuspendedByPowerEvent = true;
        break;
    case system_event::PowerEventObserver::Suspending:
        mvSuspendedByPowerEvent = true;
        // Beyond the flag: the share is taken back before the machine sleeps.
        mpTakeBackShareForSleep();
        break;
    case system_event::PowerEventObserver::LidOpened:
    case system_event::PowerEventObserver::Resumed:
        if (event == system_event::PowerEventObserver::Resumed) {
            mvTakingBackForSleep = false; // answered or not, the sleep is over
            // A take-back not answered yet keeps the delay: the room still holds the share.
            if (!mfIsShareGoing() && mvOnDisplayState != BaseUnitConnection::REMOVINGFROMDISPLAY)
                mpReleaseSleepDelay("the computer woke up");
        }
        if (!mvSuspendedByPowerEvent)
            break;
        mvSuspendedByPowerEvent = false;
        mpDeviceFinder->clearAll();
        mpResumeDiscovery();
        mpStartScan();
        break;
    default:
        break;
    }
}

void ClientCore::mpTakeBackShareForSleep()
{
    if (mvOnDisplayState == BaseUnitConnection::REMOVINGFROMDISPLAY && mpSleepDelay && mpSleepDelay->isHeld()) {
        // Taken back before (Stop, a locked screen): the sleep waits for the room's answer all the same.
        LOL_INFO << "[ClientCore::mpTakeBackShareForSleep] the computer goes to sleep: the share taken back waits for "
                    "the room's answer";
        mvTakingBackForSleep = true;
        return;
    }
    if (!mfIsShareGoing() || !mpConnectionThread) {
        LOL_INFO << "[ClientCore::mpTakeBackShareForSleep] the computer goes to sleep; nothing is shared";
        mpReleaseSleepDelay("nothing is shared");
        return;
    }
    LOL_INFO << "[ClientCore::mpTakeBackShareForSleep] the computer goes to sleep: the share is taken back from the "
                "room first";
    mvTakingBackForSleep = true;
    mpConnectionThread->mpTakeBackForSleep();
}

void ClientCore::mpFollowShareForSleepDelay(bool wasGoing)
{
    if (!mpSleepDelay)
        return;
    if (mfIsShareGoing()) {
        if (wasGoing || mpSleepDelay->isHeld())
            return;
        if (mpSleepDelay->inhibit("A share to the meeting room is taken back before the computer sleeps"))
            LOL_INFO << "[ClientCore::mpFollowShareForSleepDelay] a share goes: a sleep waits for its take-back";
        else
            LOL_INFO << "[ClientCore::mpFollowShareForSleepDelay] the system offers no delay of sleep: a sleep may "
                        "come before the share is taken back";
        return;
    }
    // A take-back was asked (for the sleep, or before it): the room's answer (or the session's end)
    // shows the share left; the room holds it until then.
    if (mvOnDisplayState == BaseUnitConnection::REMOVINGFROMDISPLAY)
        return;
    const bool forSleep = mvTakingBackForSleep;
    mvTakingBackForSleep = false;
    mpReleaseSleepDelay(forSleep ? "the share is off the room's display" : "no share goes");
}

void ClientCore::mpReleaseSleepDelay(const char* why)
{
    if (!mpSleepDelay || !mpSleepDelay->isHeld())
        return;
    mpSleepDelay->release();
    LOL_INFO << "[ClientCore::mpReleaseSleepDelay] the computer may sleep: " << why;
}
