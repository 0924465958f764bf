// The Teams detect rules of both generations over small element trees: content, chat, remote
// sharing and meeting windows with their diagnostic lines, null roots, an unsupported locale, the
// main-window tests of each generation, the locale read once, buttons, layout queries.
#include "TeamsTrees.h"

#include <ui_automation/EmptyTeamsDetectRules.h>
#include <ui_automation/TeamsV1DetectRules.h>
#include <ui_automation/TeamsV2DetectRules.h>

#include <lol/Logger.h>
#include <uia/ScriptedAutomation.h>

#include <gtest/gtest.h>

using namespace ui_automation;
using namespace teamstest;
using testsupport::LogCapture;

namespace {

// One rule set with its own automation state and logger. Tests feed it trees through root(), which
// numbers the windows itself; the log capture is emptied on construction, so a second Rules in the
// same test discards the lines of the first.
struct Rules {
    explicit Rules(int generation)
    {
        // The string tables are Qt resources inside a static library and must be registered before
        // initialize() looks for them under ":/uia/".
        initUiaResources();
        LogCapture::instance().clear();
        RulesEnvironment environment{uia::scriptedAutomationCreator(automation), ":/uia/"};
        if (generation == 1)
            rules = std::make_unique<TeamsV1DetectRules>(&own, environment);
        else
            rules = std::make_unique<TeamsV2DetectRules>(&own, environment);
        EXPECT_TRUE(rules->initialize());
    }
    // The root of a new window with that tree; the rules learn the locale from the first one.
    uia::ElementPtr root(const std::string& tree)
    {
        // The number is raised before use, so the first window is 0x101, logged as 257, and a
        // later root in the same test is 258.
        const uint32_t window = ++lastWindow;
        EXPECT_TRUE(automation->setTree(window, tree)) << tree;
        uia::ElementPtr element;
        EXPECT_TRUE(rules->getRootElement(window, element));
        // Localized names can be looked up only once a locale is known. The result is dropped on
        // purpose: the rules keep the first locale they find, and later roots do not change it.
        rules->getLocale(element);
        return element;
    }
    std::shared_ptr<uia::ScriptedAutomationState> automation = std::make_shared<uia::ScriptedAutomationState>();
    // The rules hold a pointer to this logger, so it is declared before them and outlives them.
    lol::Logger own;
    std::unique_ptr<TeamsCommonDetectRules> rules;
    uint32_t lastWindow = 0x100;
};

} // namespace

// A normal content window has a control button and no pop-out button. With both, as in the first
// row, the answer is false and the flags read 1, 0, 1; with the take-control button alone it is
// true.
TEST(TeamsDetectRules, ContentWindowCombinationsWithTheirFlags)
{
    struct Case {
        int generation;
        std::string tree;
        bool normal;
        // The "Request control" button counts for generation 1 alone, and only with the button
        // role: the same name as a link leaves all three flags at 0.
        std::string flags; // the diagnostic line's ending, "" when the answer is true
    } cases[] = {
        {2, teams2({id("popout-content-button"), id("screensharing-control-button")}), false,
         "hasPopoutButton: 1, hasRequestControlButton: 0, hasTakeControlButton: 1"},
        {2, teams2({id("screensharing-control-button")}), true, ""},
        {2, teams2({named("Request control", "button")}), false,
         "hasPopoutButton: 0, hasRequestControlButton: 0, hasTakeControlButton: 0"},
        {1, teams1({named("Request control", "button")}), true, ""},
        {1, teams1({named("Request control", "link")}), false,
         "hasPopoutButton: 0, hasRequestControlButton: 0, hasTakeControlButton: 0"},
        {1, teams1({id("popout-content-button"), named("Request control", "button")}), false,
         "hasPopoutButton: 1, hasRequestControlButton: 1, hasTakeControlButton: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        Rules r(c.generation);
        EXPECT_EQ(r.rules->isNormalContentWindow(r.root(c.tree)), c.normal);
        // The qualified name is needed because the variable being declared already hides the
        // function of the same name.
        const std::string line = teamstest::line("[TeamsCommonDetectRules::isNormalContentWindow] ");
        // A positive answer writes no diagnostic, so line() returns an empty string; a negative
        // one must write exactly one.
        EXPECT_EQ(line, c.flags.empty() ? "" : "[TeamsCommonDetectRules::isNormalContentWindow] " + c.flags);
    }
}

TEST(TeamsDetectRules, ChatRemoteSharingAndMeetingTests)
{
    // A chat button excludes both the chat and the remote-sharing answer, even when the matching
    // main region is present. A meeting is recognised by the invite dialog, by the Resume button,
    // or by microphone, camera and share button together.
    struct Case {
        const char* name;
        int generation;
        std::string tree;
        bool chat, remote, meeting;
    } cases[] = {
        {"chat", 2, teams2({named("Messages", "main")}), true, false, false},
        {"chat button beats the message list", 2, teams2({id("chat-button"), named("Messages", "main")}), false, false,
         false},
        {"remote sharing", 1, teams1({named("Shared content view", "main")}), false, true, false},
        {"remote sharing with chat button", 1, teams1({named("Shared content view", "main"), id("chat-button")}), false,
         false, false},
        {"invite dialog", 1, teams1({named("Invite people to join you Copy and share the link to invite someone.", "dialog")}),
         false, false, true},
        {"resume button", 2, teams2({named("Resume", "button")}), false, false, true},
        {"the three buttons", 2, teams2({id("microphone-button"), id("video-button"), id("share-button")}), false, false,
         true},
        {"microphone and camera only", 2, teams2({id("microphone-button"), id("video-button")}), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r(c.generation);
        const uia::ElementPtr root = r.root(c.tree);
        EXPECT_EQ(r.rules->isChatWindow(root), c.chat);
        EXPECT_EQ(r.rules->isRemoteSharingContentWindow(root), c.remote);
        EXPECT_EQ(r.rules->isMeetingWindow(root), c.meeting);
        // The pop-out people question has to agree with the meeting question in every row.
        EXPECT_EQ(r.rules->isPopOutPeopleWindow(root), c.meeting);
    }
    // A new rule set empties the capture, and the meeting question is then asked once, because
    // line() finds nothing if the diagnostic was written more than once.
    Rules r(2);
    r.rules->isMeetingWindow(r.root(teams2({id("microphone-button"), id("video-button")})));
    EXPECT_EQ(line("[TeamsCommonDetectRules::isMeetingWindow] "),
              "[TeamsCommonDetectRules::isMeetingWindow] hasMicroPhoneButton: 1, hasCameraButton: 1, hasShareButton: 0");
}

TEST(TeamsDetectRules, NullRootIsRefusedByEveryCheckingQuestion)
{
    Rules r(1);
    const uia::ElementPtr none;
    // This question asks the normal-content, PowerPoint Live and remote-sharing tests in turn.
    // Those three are not called directly here, so their warnings counted below come from this one
    // call.
    EXPECT_FALSE(r.rules->isPopOutContentWindow(none));
    EXPECT_FALSE(r.rules->isChatWindow(none));
    EXPECT_FALSE(r.rules->isMeetingWindow(none));
    EXPECT_FALSE(r.rules->hasPopOutButton(none));
    EXPECT_FALSE(r.rules->invokeCloseContentWindowButton(none));
    EXPECT_FALSE(r.rules->hasRequestControlButton(none));
    EXPECT_FALSE(r.rules->invokePopOutButton(none));
    EXPECT_FALSE(r.rules->hasTakeControlButton(none));
    // Exactly one warning each also shows that a null root ends a question before it asks another
    // one on this list; otherwise hasPopOutButton or hasTakeControlButton would be counted more
    // than once.
    for (const char* operation : {"isNormalContentWindow", "isPowerPointLiveWindow", "isRemoteSharingContentWindow",
                                  "hasTakeControlButton", "isChatWindow", "isMeetingWindow", "hasPopOutButton",
                                  "invokeCloseContentWindowButton"})
        EXPECT_EQ(warnings(std::string("[TeamsCommonDetectRules::") + operation + "] root element is null."), 1)
            << operation;
    // The request-control question is answered by the generation's own class and therefore logs
    // under that class's name.
    EXPECT_EQ(warnings("[TeamsV1DetectRules::hasRequestControlButton] root element is null."), 1);
    // invokePopOutButton has no null check line of its own: the shared helper for automation ids
    // refuses the root, with different wording.
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::invokeButtonByAutomationID] Root element does not exist."), 1);
    EXPECT_EQ(line("[TeamsCommonDetectRules::isPopOutContentWindow] "),
              "[TeamsCommonDetectRules::isPopOutContentWindow] isContentWindow: 0, isPPLWindow: 0, isRemoteSharingWindow0");
}

TEST(TeamsDetectRules, UnsupportedLocaleLeavesOnlyTheAutomationIds)
{
    Rules r(2);
    // The tree mixes elements found by name and role with elements found by automation id. Under
    // 1033 "Messages" would make a chat and "Resume" a meeting; under 1044 there is no table to
    // supply those names.
    const uia::ElementPtr root = r.root(teams2({named("Messages", "main"), named("Resume", "button"),
                                                named("Sorry, we couldn't connect you.", "alert"), id("slideshow-toolbar"),
                                                id("screensharing-control-button"), id("popout-content-button"),
                                                named("Video options", "toolbar")},
                                               1044));
    // An unsupported locale is still stored and reported as it was read; it is not replaced by 0
    // or by a default.
    EXPECT_EQ(r.rules->getLocale(root), 1044);
    EXPECT_FALSE(r.rules->isLocaleSupported(1044));
    EXPECT_FALSE(r.rules->isChatWindow(root));
    EXPECT_FALSE(r.rules->isMeetingWindow(root));
    EXPECT_FALSE(r.rules->hasGeneralConnectionError(root));
    EXPECT_FALSE(r.rules->isPreparingMeetingWindow(root));
    EXPECT_FALSE(r.rules->isMainWindow(root));
    // Automation ids do not depend on the language, so these three questions keep working without
    // a string table.
    EXPECT_TRUE(r.rules->isPowerPointLiveWindow(root));
    EXPECT_TRUE(r.rules->hasTakeControlButton(root));
    EXPECT_TRUE(r.rules->hasPopOutButton(root));
    // Five questions above need a localized name. The bound is a minimum because one question may
    // look up several names.
    EXPECT_GE(warnings("[TeamsCommonDetectRules::getUILocalizedName] Current Locale is not support: 1044"), 5);
}

// Generation 1 looks for "Main Window" in the root's title, at either end and with exact case.
// Generation 2 ignores the title and needs an element named "Apps" with the navigation role, so
// "Apps" as a button is not enough.
TEST(TeamsDetectRules, MainWindowByGeneration)
{
    struct Case {
        int generation;
        std::string tree;
        bool main;
    } cases[] = {
        {1, teams1({}, 1033, "Main Window | Microsoft Teams"), true},
        {1, teams1({}, 1033, "Chat | Main Window"), true},
        {1, teams1({}, 1033, "main window | Microsoft Teams"), false},
        {1, teams1({named("Apps", "navigation")}), false},
        {2, teams2({named("Apps", "navigation")}), true},
        {2, teams2({named("Apps", "button")}), false},
        {2, el("\"name\": \"Main Window\"", {el("", {document(1033, {})})}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        Rules r(c.generation);
        EXPECT_EQ(r.rules->isMainWindow(r.root(c.tree)), c.main);
    }
}

// The role is part of the match: the same "Sorry" text counts as an alert but not as a dialog.
// "We've run into an issue" carries no role and is an error for generation 2 only.
TEST(TeamsDetectRules, ConnectionErrorsByGeneration)
{
    struct Case {
        int generation;
        std::string tree;
        bool error;
    } cases[] = {
        {1, teams1({named("Sorry, we couldn't connect you.", "alert")}), true},
        {1, teams1({named("Sorry, we couldn't connect you.", "dialog")}), false},
        {2, teams2({named("Looks like something went wrong. We're trying to get you back into the meeting.", "dialog")}),
         true},
        {2, teams2({named("You're currently offline. Please reconnect and try again.", "alert")}), true},
        {2, teams2({named("We've run into an issue")}), true},
        {1, teams1({named("We've run into an issue")}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        Rules r(c.generation);
        const uia::ElementPtr root = r.root(c.tree);
        EXPECT_EQ(r.rules->hasGeneralConnectionError(root), c.error);
        // The second operand runs for generation 1 alone. There this question stays false even in
        // the first row, where the general one is true, so the general answer must come from
        // another test.
        EXPECT_FALSE(c.generation == 1 && r.rules->hasGenerationConnectionError(root));
    }
}

TEST(TeamsDetectRules, LocaleIsReadOnceAndWhereTheGenerationKeepsIt)
{
    Rules v2(2);
    const std::string deep = teams2({}, 2057);
    v2.root(deep);
    // The second window reports another culture, which must neither replace 2057 nor write a
    // second update line.
    v2.root(teams2({}, 1033));
    // The update line is expected at a different level, so none may be counted as a warning.
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::getLocale] Update locale from"), 0);
    const auto updates = LogCapture::instance().matching("[TeamsCommonDetectRules::getLocale] Update locale from ");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], std::make_pair(6, std::string("[TeamsCommonDetectRules::getLocale] Update locale from 0 to 2057")));

    // Built only after the generation 2 checks, since its constructor empties the capture they
    // read.
    Rules v1(1);
    uia::ElementPtr root = v1.root(deep);
    // Generation 1 looks for the Document among the root's children. In this tree it lies one
    // level deeper, so the locale remains 0 and is searched for again on every call.
    EXPECT_EQ(v1.rules->getLocale(root), 0);
    EXPECT_GE(warnings("[TeamsCommonDetectRules::getLocaleImpl] No child found, childLength: 0"), 1);
    // With no locale yet the lookup gives an empty name and its own warning, different from the
    // one for a known but unsupported locale.
    EXPECT_EQ(v1.rules->getUILocalizedName(Dismiss), "");
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::getUILocalizedName] Current Locale is not initialized."), 1);
}

TEST(TeamsDetectRules, ButtonsDialogsAndTheShareButtonTop)
{
    Rules r(2);
    // Rectangles are written as left, top, right, bottom, so the share button's top, and with it
    // the title bar offset, is 42.
    const uia::ElementPtr meeting = r.root(
        teams2({id("popout-content-button", "\"invokable\": true"), id("share-button", "\"rect\": [300, 42, 360, 80]"),
                named("Dismiss", "button", "\"invokable\": true"), named("Stop presenting?", "dialog")}));
    EXPECT_TRUE(r.rules->hasPopOutButton(meeting));
    EXPECT_TRUE(r.rules->invokePopOutButton(meeting));
    EXPECT_TRUE(r.rules->invokeCloseContentWindowButton(meeting));
    EXPECT_TRUE(r.rules->hasStopPresentDialog(meeting));
    EXPECT_EQ(r.rules->getTitleBarScreenOffsetY(meeting), 42);
    // Taking the list also empties it, which lets the end of the test check that the failed
    // attempts on the second window added nothing.
    EXPECT_EQ(r.automation->takeInvokes(), (std::vector<std::string>{"257 popout-content-button", "257 Dismiss"}));

    const uia::ElementPtr bare = r.root(teams2({id("share-button")}));
    // A share button without a rectangle and a missing share button both give 0, but only the
    // missing one writes the warning counted below.
    EXPECT_EQ(r.rules->getTitleBarScreenOffsetY(bare), 0) << "no rectangle";
    EXPECT_FALSE(r.rules->invokePopOutButton(bare));
    EXPECT_FALSE(r.rules->invokeCloseContentWindowButton(bare));
    EXPECT_FALSE(r.rules->hasStopPresentDialog(bare));
    EXPECT_EQ(r.rules->getTitleBarScreenOffsetY(r.root(teams2({}))), 0);
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::getTitleBarScreenOffsetY] No Share Button Found: "), 1);
    // Just one such line exists because the earlier successful invocation wrote none. It names the
    // root that was searched, not the button.
    EXPECT_EQ(line("[TeamsCommonDetectRules::invokeButtonByAutomationID] "),
              "[TeamsCommonDetectRules::invokeButtonByAutomationID] Unable to invoke, automation-id: "
              "popout-content-button on element: Microsoft Teams is not found.");
    EXPECT_EQ(line("[TeamsCommonDetectRules::invokeCloseContentWindowButton] "),
              "[TeamsCommonDetectRules::invokeCloseContentWindowButton] hasDismissButton: 0, dismissButtonElement: "
              "0x0000000000000000");
    EXPECT_TRUE(r.automation->takeInvokes().empty());
}

TEST(TeamsDetectRules, LayoutQueries)
{
    Rules r(2);
    // The three buttons make this a meeting window, without which getMeetingRoomContainer would
    // refuse to search. "Ben" has no rectangle and "Empty" has no children, for the edge cases
    // below.
    const uia::ElementPtr root = r.root(teams2(
        {id("microphone-button"), id("video-button"), id("share-button"),
         named("Gallery", "", "\"controlType\": 50026, \"rect\": [10, 20, 110, 220]"),
         el("\"name\": \"Stage\", \"controlType\": 50033, \"rect\": [0, 0, 800, 600]",
            {named("Ann", "", "\"controlType\": 50005, \"rect\": [0, 0, 400, 300]"), named("Ben"),
             named("Cy", "", "\"controlType\": 50009, \"rect\": [400, 0, 800, 300]")}),
         el("\"name\": \"Empty\", \"rect\": [0, 0, 1, 1]")}));
    TeamsCommonDetectRules& rules = *r.rules;
    const UIElementInfo gallery = rules.getMeetingRoomContainer(root, "Gallery");
    EXPECT_EQ(gallery.name, "Gallery");
    EXPECT_EQ(gallery.controlType, "Group");
    // The size is computed from the edges: 110 - 10 gives a width of 100 and 220 - 20 a height of
    // 200.
    EXPECT_EQ((std::vector<int>{gallery.x, gallery.y, gallery.width, gallery.height}), (std::vector<int>{10, 20, 100, 200}));
    const std::vector<UIElementInfo> heads = rules.collectHeads(root, "Stage");
    // Fatal because the next checks index both entries; they stay in the order of the children.
    ASSERT_EQ(heads.size(), 2u) << "the child without a rectangle is skipped";
    EXPECT_EQ(heads[0].name + " " + heads[0].controlType, "Ann HyperLink");
    EXPECT_EQ(heads[1].name + " " + heads[1].controlType, "Cy MenuControl");
    // A container without children and one that does not exist both give an empty list; the
    // missing one also writes a warning.
    EXPECT_TRUE(rules.collectHeads(root, "Empty").empty());
    EXPECT_TRUE(rules.collectHeads(root, "Nowhere").empty());
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::collectHeads] ContainerName: Nowhere is not found."), 1);
    // "Ben" is found, but its rectangle cannot be read, so an empty info comes back. The logged
    // number is the HRESULT 0x80004005, E_FAIL, printed as a signed integer.
    EXPECT_EQ(rules.getContainerByName(root, "Ben").name, "");
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::getContainerByName] Get bounding rectangle fail: -2147467259, with "
                       "element name: Microsoft Teams"),
              1);
    // This tree has a "Gallery" with a valid rectangle but no meeting controls, so the refusal
    // comes from the window check and not from a failed search.
    const uia::ElementPtr notMeeting = r.root(teams2({named("Gallery", "", "\"rect\": [0, 0, 5, 5]")}));
    EXPECT_EQ(rules.getMeetingRoomContainer(notMeeting, "Gallery").name, "");
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::getMeetingRoomContainer] Not a meeting window, element name: "
                       "Microsoft Teams"),
              1);

    struct Type {
        int id;
        // 50000 and 50040 are the ends of the named range; their neighbours 49999 and 50041 must
        // fall to "Unknown" and not read past a table.
        const char* name;
    } types[] = {{50000, "Button"}, {50009, "MenuControl"}, {50005, "HyperLink"}, {50040, "AppBar"},
                 {50041, "Unknown"}, {0, "Unknown"}, {49999, "Unknown"}};
    for (const Type& t : types)
        EXPECT_EQ(controlTypeName(t.id), t.name) << t.id;
}

TEST(TeamsDetectRules, InitializeNeedsTheAutomationClientButLoadsTheTablesAnyway)
{
    // No Rules object is built here, so the resources have to be registered by hand.
    initUiaResources();
    auto automation = std::make_shared<uia::ScriptedAutomationState>();
    automation->failCreate = uia::REGDB_E_CLASSNOTREG;
    TeamsV2DetectRules rules(nullptr, RulesEnvironment{uia::scriptedAutomationCreator(automation), ":/uia/"});
    EXPECT_FALSE(rules.initialize());
    // The tables are loaded although the client failed, so locale questions still work after
    // initialize() returned false.
    EXPECT_TRUE(rules.isLocaleSupported(1033));
    uia::ElementPtr root;
    // Without a client the root lookup has to report failure instead of using a missing object.
    EXPECT_FALSE(rules.getRootElement(0x101, root));

    EmptyTeamsDetectRules empty;
    // The empty rules need no client and no tables, so initializing them succeeds; version 0 and
    // an empty folder mark them as belonging to neither generation.
    EXPECT_TRUE(empty.initialize());
    EXPECT_EQ(empty.getTeamsVersion(), 0);
    EXPECT_EQ(empty.getLocaleFolder(), "");
}
