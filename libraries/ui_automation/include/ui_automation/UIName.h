#pragma once

#include <string>
#include <unordered_map>

namespace ui_automation {

// The keys of the Teams locale string tables; the enumerator names are the keys of the files.
enum UIName : int {
    MessageList = 0,
    RequestControl = 1,
    Dismiss = 2,
    StopPresentDialog = 3,
    MainAppNavBar = 4,
    MainWinTitle = 5,
    PreparingMeetingRoomTitle = 6,
    InvitePeopleDialogTitle = 7,
    MeetingViewContainer = 8,
    ResumeButton = 9,
    CallDroppedTitle = 10,
    RejoinButton = 11,
    WeCantConnectYou = 12,
    SomethingWrong = 13,
    RunIntoIssue = 14,
    MeetingControlsToolBar = 15,
    CurrentOffline = 16,
    JoinButton = 17,
    VideoOptions = 18,
};

// The texts of one locale by key, as read (not trimmed).
using StringTable = std::unordered_map<UIName, std::string>;

// Key text -> UIName, the 19 pairs above; built before main, never changed.
const std::unordered_map<std::string, UIName>& localeKeyTable();

} // namespace ui_automation
