// The Teams locale string tables: the files a folder holds (names, lines, keys), what each
// generation requires, the shipped resources (also checked by an independent python3 reader) and
// the locale read from the window.
#include "TeamsTrees.h"

#include <ui_automation/TeamsV1DetectRules.h>
#include <ui_automation/TeamsV2DetectRules.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <uia/ScriptedAutomation.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace ui_automation;
using namespace teamstest;
using testsupport::LogCapture;

namespace {

// The Teams 1.x lines of locale 1033, without the key that a case leaves out.
std::string teams1Lines(const std::string& without = "")
{
    const char* const lines[] = {
        "MessageList=Message List", "RequestControl=Request control", "Dismiss=Dismiss",
        "StopPresentDialog=Stop presenting?", "MainWinTitle=Main Window",
        "PreparingMeetingRoomTitle=Choose your audio and video settings for",
        "InvitePeopleDialogTitle=Invite", "MeetingViewContainer=Shared content view", "ResumeButton=Resume",
        "CallDroppedTitle=Dropped", "RejoinButton=Rejoin", "WeCantConnectYou=Cannot connect",
        "SomethingWrong=Wrong", "MeetingControlsToolBar=Meeting controls", "CurrentOffline=Offline",
        "JoinButton=Join now", "VideoOptions=Video options"};
    std::string text;
    for (const char* l : lines)
        if (without.empty() || std::string(l).rfind(without + "=", 0) != 0)
            text += std::string(l) + "\r\n";
    return text;
}

struct Folder {
    Folder() { QDir().mkpath(QString::fromStdString(dir.file("teams"))); }
    void write(const std::string& name, const std::string& text) { testsupport::writeFile(dir.file("teams/" + name), text); }
    RulesEnvironment environment() { return RulesEnvironment{uia::scriptedAutomationCreator(automation), dir.path() + "/"}; }
    testsupport::TempDir dir;
    std::shared_ptr<uia::ScriptedAutomationState> automation = std::make_shared<uia::ScriptedAutomationState>();
};

// The text of a key once the rules have read locale `culture` from a window.
std::string textOf(TeamsCommonDetectRules& rules, uia::ScriptedAutomationState& automation, int culture, UIName key)
{
    automation.setTree(0x77, teams1({}, culture));
    uia::ElementPtr root;
    if (!rules.getRootElement(0x77, root))
        return "<no root>";
    rules.getLocale(root);
    return rules.getUILocalizedName(key);
}

} // namespace

TEST(LocaleTables, FilesAreParsedByNameAndLine)
{
    LogCapture::instance().clear();
    Folder folder;
    folder.write("0.txt", teams1Lines());
    folder.write("1033", teams1Lines());
    folder.write("abc.txt", teams1Lines());
    folder.write("1031.txt", teams1Lines("VideoOptions"));
    folder.write("1036.txt", "Dismiss=Dis=miss\r\nDismiss=Second\r\nFoo=Bar\r\nno equals sign\r\nRunIntoIssue=Issue\r\n"
                             "RejoinButton=\r\n" + teams1Lines());
    TeamsV1DetectRules rules(nullptr, folder.environment());
    EXPECT_TRUE(rules.initialize());

    for (const char* file : {"0.txt", "1033", "abc.txt"})
        EXPECT_EQ(warnings(std::string("[TeamsCommonDetectRules::initLocaleStringTable] Fail to parse locale for file: ") + file), 1)
            << file;
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::initLocaleStringTable] Locale: 1031 has missing translation, abort this "
                       "locale. "),
              1);
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::updateLocaleEntry] Unsupported key: Foo"), 1);
    EXPECT_FALSE(rules.isLocaleSupported(1031));
    EXPECT_FALSE(rules.isLocaleSupported(1033));
    EXPECT_TRUE(rules.isLocaleSupported(1036));

    struct Case {
        UIName key;
        std::string text;
    } cases[] = {
        {Dismiss, "Dis"},          // the part before a second "=", and the first line of the key
        {RejoinButton, ""},        // an empty text is stored as it is
        {RunIntoIssue, "Issue"},   // a key of the other generation does no harm
        {VideoOptions, "Video options"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(rules, *folder.automation, 1036, c.key), c.text) << c.key;
}

TEST(LocaleTables, NoTableMeansNoInitialisation)
{
    LogCapture::instance().clear();
    Folder folder;
    folder.write("1031.txt", teams1Lines("Dismiss"));
    TeamsV1DetectRules rules(nullptr, folder.environment());
    EXPECT_FALSE(rules.initialize());
    EXPECT_EQ(warnings("[TeamsCommonDetectRules::initLocaleStringTable] no locale table were initialized"), 1);
    // The automation client is made all the same.
    EXPECT_EQ(folder.automation->created, 1);
}

TEST(LocaleTables, EachGenerationRequiresItsKeys)
{
    StringTable table;
    for (const auto& [key, name] : localeKeyTable())
        if (name != MainAppNavBar && name != RunIntoIssue)
            table[name] = key;
    TeamsV1DetectRules v1(nullptr);
    TeamsV2DetectRules v2(nullptr);
    EXPECT_TRUE(v1.isLocaleTableComplete(table));
    EXPECT_FALSE(v2.isLocaleTableComplete(table));
    table[MainAppNavBar] = "Apps";
    table[RunIntoIssue] = "Issue";
    table.erase(RequestControl);
    table.erase(MainWinTitle);
    EXPECT_FALSE(v1.isLocaleTableComplete(table));
    EXPECT_TRUE(v2.isLocaleTableComplete(table));
    EXPECT_EQ(localeKeyTable().size(), 19u);
}

TEST(LocaleTables, ShippedTablesLoadTheEnglishLocales)
{
    for (int generation : {1, 2}) {
        SCOPED_TRACE(generation);
        auto automation = std::make_shared<uia::ScriptedAutomationState>();
        RulesEnvironment environment{uia::scriptedAutomationCreator(automation), ":/uia/"};
        std::unique_ptr<TeamsCommonDetectRules> rules;
        if (generation == 1)
            rules = std::make_unique<TeamsV1DetectRules>(nullptr, environment);
        else
            rules = std::make_unique<TeamsV2DetectRules>(nullptr, environment);
        initUiaResources();
        ASSERT_TRUE(rules->initialize());
        for (int locale : {1033, 2057, 3081, 4105, 5129, 6153, 7177, 8201, 9225, 10249, 11273, 12297, 13321, 16393,
                           17417, 18441})
            EXPECT_TRUE(rules->isLocaleSupported(locale)) << locale;
        EXPECT_FALSE(rules->isLocaleSupported(1031));
        EXPECT_FALSE(rules->isLocaleSupported(1044));
        EXPECT_EQ(textOf(*rules, *automation, 2057, MessageList), generation == 1 ? "Message List" : "Messages");
    }
}

TEST(LocaleTables, ShippedFilesPassAnIndependentCheck)
{
    // UTF-8 without byte-order mark, CR LF after every line, exactly the 17 keys of the generation,
    // and the English locales repeating 1033.
    const std::string script = R"PY(
import os, sys
root = sys.argv[1]
keys = ["MessageList","RequestControl","Dismiss","StopPresentDialog","MainAppNavBar","MainWinTitle",
        "PreparingMeetingRoomTitle","InvitePeopleDialogTitle","MeetingViewContainer","ResumeButton",
        "CallDroppedTitle","RejoinButton","WeCantConnectYou","SomethingWrong","RunIntoIssue",
        "MeetingControlsToolBar","CurrentOffline","JoinButton","VideoOptions"]
required = {"teams": [k for k in keys if k not in ("MainAppNavBar","RunIntoIssue")],
            "teamsv2": [k for k in keys if k not in ("RequestControl","MainWinTitle")]}
english = {1033,2057,3081,4105,5129,6153,7177,8201,9225,10249,11273,12297,13321,16393,17417,18441}
bad = []
for folder, want in required.items():
    names = sorted(os.listdir(os.path.join(root, folder)))
    if {int(n.split(".")[0]) for n in names} != english: bad.append(folder + ": locales " + str(names))
    reference = None
    for name in names:
        data = open(os.path.join(root, folder, name), "rb").read()
        where = folder + "/" + name
        if data.startswith(b"\xef\xbb\xbf"): bad.append(where + ": byte-order mark")
        text = data.decode("utf-8")
        if not text.endswith("\r\n"): bad.append(where + ": last line not ended by CR LF")
        lines = text.split("\r\n")[:-1]
        if any("\n" in l or "\r" in l for l in lines): bad.append(where + ": a line not ended by CR LF")
        got = [l.split("=", 1)[0] for l in lines]
        if got != want: bad.append(where + ": keys " + str(got))
        if any(l.count("=") != 1 for l in lines): bad.append(where + ": a text holding '='")
        if reference is None: reference = text
        elif text != reference: bad.append(where + ": differs from the other English locales")
print("\n".join(bad) if bad else "ok")
)PY";
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {"-c", script, testsupport::sourceDir() + "/libraries/ui_automation/resources"});
    EXPECT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.output, "ok\n");
}
