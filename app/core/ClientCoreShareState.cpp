// The share as the session holds it: what interrupts the session, and the person's pause, which
// lives here and in the connection in step (it holds through a resumed session and a switch of
// source; it ends with its share, however the share ends, and with a fresh connection). GUI thread.
#include "core/ClientCore.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/SessionInterruption.h"
#include "core/ShareOffVerdict.h"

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

bool ClientCore::mfShareLostItsPicture() const
{
    return mvOnDisplayState == IClientCore::kRemovingFromDisplay && mvTakeBackCause == client::ShareOff::PictureLost;
}

void ClientCore::mpFollowShareOfDisplayState(int before)
{
    const bool wasGoing = before == 1 || before == 2;
    if (!wasGoing && mfIsShareGoing())
        mvPausedAtShareEnd = false; // a new share
    if (wasGoing && !mfIsShareGoing()) {
        mvPausedAtShareEnd = mvSharingPaused;
        mpSetSharingPaused(false, "its share ended");
    }
    mpFollowShareForSleepDelay(wasGoing);
}

void ClientCore::mpTellShareAsked(const char* road)
{
    const bool connected = mvApplicationState == READYTOSHARE || mvApplicationState == SHARING;
    // What the connection would not send (or would take for the share it has) asks for nothing new.
    if (!connected || mfIsShareGoing() || mvSystemIsLocked || !mvCurrentDesktopIsOriginalDesktop)
        return;
    mvShareAskedUnseen = true;
    LOL_INFO << "[ClientCore::mpTellShareAsked] share request " << (mvShareRequests + 1) << ", " << road;
    emit shareAsked(++mvShareRequests);
}

void ClientCore::mpFollowShareAsked(int before)
{
    const bool unseen = mvShareAskedUnseen;
    mvShareAskedUnseen = false; // the connection acted: what it asks for now is its own or seen
    // A share the connection asked for on its own (the Button, "autoshow"): its state reaches "asked
    // for" before any answer to the request comes.
    if (mvOnDisplayState == 2 && before != 1 && !unseen) {
        LOL_INFO << "[ClientCore::mpFollowShareAsked] share request " << (mvShareRequests + 1)
                 << ", asked by the connection itself";
        emit shareAsked(++mvShareRequests);
    }
}

namespace {
const char* shareEndName(int reason)
{
    switch (reason) {
    case IClientCore::ShareTakenOffByRoom:
        return "the room took it off its display";
    case IClientCore::ShareEndedConnectionLost:
        return "the connection was lost";
    case IClientCore::ShareEndedScreenLocked:
        return "the screen was locked";
    case IClientCore::ShareEndedNetworkLost:
        return "its picture could no longer reach the room";
    case IClientCore::ShareEndedDesktopSwitched:
        return "the desktop switched away";
    case IClientCore::ShareEndedComputerSlept:
        return "the computer went to sleep";
    case IClientCore::ShareEndedWithRoomSession:
        return "the room ended the session";
    default:
        return "unknown";
    }
}
} // namespace

void ClientCore::mpOnShareOff(const client::ShareOff& off)
{
    const ShareOffVerdict verdict = ShareOffVerdict::of(off);
    switch (verdict.kind) {
    case ShareOffVerdict::Nothing:
        return;
    case ShareOffVerdict::Refused:
        LOL_INFO << "[ClientCore::mpOnShareOff] the room did not show the share: code " << verdict.refusalCode;
        if (!verdict.roomReason.isEmpty())
            emit shareRefusalWords(verdict.roomReason);
        emit shareRefused(verdict.refusalCode);
        return;
    case ShareOffVerdict::Ended:
        mpTellShareEnded(verdict.endReason, verdict.roomReason, mvPausedAtShareEnd);
        return;
    }
}

void ClientCore::mpTellShareEnded(int reason, const QString& roomReason, bool wasPaused)
{
    LOL_INFO << "[ClientCore::mpTellShareEnded] the share ended: " << shareEndName(reason)
             << (roomReason.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(roomReason))
             << (wasPaused ? ", and its pause with it" : "");
    mvPausedAtShareEnd = false;
    emit shareEnded(reason, roomReason, wasPaused);
}

void ClientCore::mpTellShareEndedByLoss()
{
    if (!mfIsShareGoing())
        return; // none going, or its end was told already
    mpTellShareEnded(ShareEndedConnectionLost, QString(), mvSharingPaused);
}

void ClientCore::mpResetShareState()
{
    mpSetSharingPaused(false, "no share of this connection");
    mpSetSessionInterruption(NotInterrupted);
    mvShareAskedUnseen = false;
}
