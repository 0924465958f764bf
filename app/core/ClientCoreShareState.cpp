// The share as the session holds it: what interrupts the session, and the person's pause, which
// lives here and in the connection in step (it holds through a resumed session and a switch of
// source; it ends with its share, however the share ends, and with a fresh connection). GUI thread.
#include "core/ClientCore.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/SessionInterruption.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

void ClientCore::mpSetSessionInterruption(int interruption)
{
    if (interruption == mvSessionInterruption)
        return;
    LOL_INFO << "[ClientCore::mpSetSessionInterruption] the session is " << client::sessionInterruptionName(interruption);
    mvSessionInterruption = interruption;
    emit sessionInterruptionChanged();
}

void ClientCore::mpSetSharingPaused(bool paused, const char* why)
{
    if (paused == mvSharingPaused)
        return;
    LOL_INFO << "[ClientCore::mpSetSharingPaused] " << (paused ? "paused" : "not paused") << ": " << why;
    mvSharingPaused = paused;
    emit sharingPausedChanged();
}

void ClientCore::mpPauseSharing(bool pause)
{
    record(QStringLiteral("mpPauseSharing %1").arg(pause));
    if (pause && !mfIsShareGoing()) {
        LOL_INFO << "[ClientCore::mpPauseSharing] no share is going: nothing is paused";
        return;
    }
    mpSetSharingPaused(pause, pause ? "the person paused the share" : "the person resumed the share");
    if (mpConnectionThread)
        mpConnectionThread->mpPauseSharingRequest(pause);
}

void ClientCore::mpFollowShareOfDisplayState(int before)
{
    const bool wasGoing = before == 1 || before == 2;
    if (wasGoing && !mfIsShareGoing())
        mpSetSharingPaused(false, "its share ended");
}

void ClientCore::mpResetShareState()
{
    mpSetSharingPaused(false, "no share of this connection");
    mpSetSessionInterruption(NotInterrupted);
}
