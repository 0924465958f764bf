// What differs between the two Teams generations.
#include "ui_automation/TeamsV1DetectRules.h"
#include "ui_automation/TeamsV2DetectRules.h"

#include <lol/lol.h>

namespace ui_automation {

namespace {

bool holdsAll(const StringTable& table, std::initializer_list<UIName> required)
{
    for (UIName key : required)
        if (table.find(key) == table.end())
            return false;
    return true;
}

} // namespace

bool TeamsV1DetectRules::isLocaleTableComplete(const StringTable& table)
{
    return holdsAll(table, {MessageList, RequestControl, Dismiss, StopPresentDialog, MainWinTitle,
                            PreparingMeetingRoomTitle, InvitePeopleDialogTitle, MeetingViewContainer, ResumeButton,
                            CallDroppedTitle, RejoinButton, WeCantConnectYou, SomethingWrong, MeetingControlsToolBar,
                            CurrentOffline, JoinButton, VideoOptions});
}

bool TeamsV1DetectRules::isMainWindow(uia::ElementPtr root)
{
    return helper().nameContains(std::move(root), getUILocalizedName(MainWinTitle));
}

bool TeamsV1DetectRules::hasRequestControlButton(uia::ElementPtr root)
{
    if (!root) {
        LOL_WARNING << "[TeamsV1DetectRules::hasRequestControlButton] root element is null.";
        return false;
    }
    return findByName(std::move(root), RequestControl, AriaRole::Button);
}

bool TeamsV2DetectRules::isLocaleTableComplete(const StringTable& table)
{
    return holdsAll(table, {MessageList, Dismiss, StopPresentDialog, MainAppNavBar, PreparingMeetingRoomTitle,
                            InvitePeopleDialogTitle, MeetingViewContainer, ResumeButton, CallDroppedTitle, RejoinButton,
                            WeCantConnectYou, SomethingWrong, RunIntoIssue, MeetingControlsToolBar, CurrentOffline,
                            JoinButton, VideoOptions});
}

bool TeamsV2DetectRules::isMainWindow(uia::ElementPtr root)
{
    return findByName(std::move(root), MainAppNavBar, AriaRole::Navigation);
}

bool TeamsV2DetectRules::hasGenerationConnectionError(uia::ElementPtr root)
{
    return findByName(std::move(root), RunIntoIssue, AriaRole::Unset);
}

} // namespace ui_automation
