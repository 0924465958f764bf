#include "core/ShareOffVerdict.h"

#include "connection/BaseUnitConnection.h"
#include "connection/SessionInterruption.h"
#include "core/IClientCore.h"

namespace {
constexpr int kGeneralRefusal = 1000;
constexpr int kPictureCouldNotReachTheRoom = 10001;
} // namespace

ShareOffVerdict ShareOffVerdict::of(const client::ShareOff& off)
{
    ShareOffVerdict verdict;
    const auto ended = [&verdict](int reason) {
        verdict.kind = Ended;
        verdict.endReason = reason;
        return verdict;
    };
    switch (off.cause) {
    case client::ShareOff::AskedByPerson:
        return verdict;
    case client::ShareOff::ScreenLocked:
        return ended(IClientCore::ShareEndedScreenLocked);
    case client::ShareOff::DesktopSwitched:
        return ended(IClientCore::ShareEndedDesktopSwitched);
    case client::ShareOff::ComputerSleeps:
        return ended(IClientCore::ShareEndedComputerSlept);
    case client::ShareOff::PictureLost: // the room answered its take-back
        return ended(IClientCore::ShareEndedNetworkLost);
    case client::ShareOff::ConnectionLost:
        return ended(off.code == client::kSessionEndedByRoom ? IClientCore::ShareEndedWithRoomSession
                                                             : IClientCore::ShareEndedConnectionLost);
    default:
        break;
    }
    if (off.stateBefore == BaseUnitConnection::ADDINGTODISPLAY) {
        // Never shown: whatever the room said (a refusal, or its take-off of a share it had not
        // shown yet) is its refusal; the session's own code when its picture could not reach it.
        verdict.kind = Refused;
        verdict.refusalCode = off.code == 0 ? kGeneralRefusal : off.code;
        if (off.cause == client::ShareOff::TakenOffByRoom)
            verdict.roomReason = off.roomReason;
        return verdict;
    }
    if (off.stateBefore != BaseUnitConnection::ONDISPLAY)
        return verdict;
    if (off.cause == client::ShareOff::Reported && off.code == kPictureCouldNotReachTheRoom)
        return ended(IClientCore::ShareEndedNetworkLost);
    // The room stopped showing it: by its notification (with its reason), or a source state.
    ended(IClientCore::ShareTakenOffByRoom);
    if (off.cause == client::ShareOff::TakenOffByRoom)
        verdict.roomReason = off.roomReason;
    return verdict;
}
