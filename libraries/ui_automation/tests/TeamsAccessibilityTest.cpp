// The Teams accessibility object over the window fixtures of both generations: the classification
// order and its lines, the questions around it, the cached locale, windows without an element, the
// log file, and the factory with its null object.
#include "TeamsTrees.h"

#include <ui_automation/EmptyAccessibility.h>
#include <ui_automation/UIAccessibilityFactory.h>
#include <ui_automation/WindowsTeamsAccessibility.h>

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <uia/ScriptedAutomation.h>

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace ui_automation;
using namespace teamstest;
using testsupport::LogCapture;

namespace {

// One accessibility object over its own scripted automation. The constructor empties the
// process-wide log capture first, so the counts and single-line lookups in a test see just the
// lines written since the newest Rig was built.
struct Rig {
    explicit Rig(int kind, bool writeLog = false)
    {
        LogCapture::instance().clear();
        // Any kind other than 1 gets the Teams 2.x fixture, so the factory's fallback kinds are
        // tested without a Rig.
        const std::string fixture = kind == 1 ? "teams1-windows.json" : "teams2-windows.json";
        std::string error;
        // A failed load is recorded but does not stop the constructor; the tests then run on and
        // fail at their own checks, with the loader's message printed first.
        EXPECT_TRUE(automation->load(
            testsupport::readFile(testsupport::sourceDir() + "/libraries/ui_automation/tests/fixtures/" + fixture), &error))
            << error;
        accessibility = factory::createAccessibility(kind, writeLog, environment());
    }
    RulesEnvironment environment() { return RulesEnvironment{uia::scriptedAutomationCreator(automation), ":/uia/"}; }
    // Declared before the accessibility object, so it exists when the constructor body hands it to
    // environment() and is destroyed after that object.
    std::shared_ptr<uia::ScriptedAutomationState> automation = std::make_shared<uia::ScriptedAutomationState>();
    std::unique_ptr<IUIAccessibility> accessibility;
};

} // namespace

// Each row names a window of one fixture and the type the first matching test must give it. The
// rows marked with "beats" hold windows that satisfy two tests, so they fail if the order of the
// tests changes.
TEST(TeamsAccessibility, WindowsAreClassifiedInOrder)
{
    struct Case {
        int kind;
        int64_t window;
        MeetingWindowType type;
        const char* ending;
    } cases[] = {
        {1, 0x101, Main, " as Main."},
        {1, 0x102, Meeting, " as Meeting."},
        {1, 0x103, PreparingMeetingRoom, " as Preparing Meeting."},
        {1, 0x104, Chat, " as Chat."},
        {1, 0x105, SeparatedContent, " as Separate Content."},
        {1, 0x106, GeneralConnectionError, " as General Connection Error."},
        {1, 0x107, Unknown, " as Unknown."},                  // Teams 1.x knows no "run into an issue"
        {1, 0x108, Main, " as Main."},                        // main beats meeting
        {1, 0x109, Meeting, " as Meeting."},
        {2, 0x201, Main, " as Main."},
        {2, 0x202, Meeting, " as Meeting."},
        {2, 0x203, PreparingMeetingRoom, " as Preparing Meeting."},
        {2, 0x204, Chat, " as Chat."},                        // chat beats the error
        {2, 0x205, SeparatedContent, " as Separate Content."},
        {2, 0x206, GeneralConnectionError, " as General Connection Error."},
        {2, 0x207, Unknown, " as Unknown."},
        {2, 0x208, SeparatedContent, " as Separate Content."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.window));
        // A new Rig for each row keeps a cached locale or earlier log lines from deciding the next
        // one.
        Rig rig(c.kind);
        // The null object reports version 0, so this stops the test at once if the factory fell
        // back to it, rather than letting rows that expect Unknown pass by accident.
        ASSERT_EQ(rig.accessibility->getTeamsVersion(), c.kind);
        EXPECT_EQ(rig.accessibility->getMeetingWindowType(c.window), c.type);
        const auto lines = LogCapture::instance().matching("[WindowsTeamsAccessibility::getMeetingWindowType] Determine");
        ASSERT_EQ(lines.size(), 1u);
        // The pair compares level and text together. Ids are logged in decimal: window 0x102 must
        // give "Determine window id: 258 as Meeting."
        EXPECT_EQ(lines[0], std::make_pair(6, "[WindowsTeamsAccessibility::getMeetingWindowType] Determine window id: " +
                                                  std::to_string(c.window) + c.ending));
        // A separated people window is recognised by the Meeting type alone, so every other type
        // must answer false. The call classifies the window a second time, which is why the
        // "Determine" lines were counted before it.
        EXPECT_EQ(rig.accessibility->isSeparatedPeopleWindow(c.window), c.type == Meeting);
        // This line uses the enumerator-like name, not the wording of the "Determine" line:
        // "SeparatedContent" here against "Separate Content." there. Since line() returns nothing
        // for several matches, the comparison also proves that it was written once.
        EXPECT_EQ(line("[WindowsTeamsAccessibility::isSeparatedPeopleWindow] detected window type: "),
                  "[WindowsTeamsAccessibility::isSeparatedPeopleWindow] detected window type: " +
                      meetingWindowTypeName(c.type));
        // The separated-content test runs as a nested operation only when the earlier ones fail.
        const bool reachedTest5 = c.type == SeparatedContent || c.type == GeneralConnectionError || c.type == Unknown;
        // Both calls above classify the window, hence two starts or none. For 0x206 the
        // separated-content test fails before the connection error is found, giving 2; for 0x204
        // the chat test has already matched, giving 0.
        EXPECT_EQ(LogCapture::instance().count("[WindowsTeamsAccessibility::isSeparatedContentWindow] start with window Id: " +
                                               std::to_string(c.window)),
                  reachedTest5 ? 2 : 0);
    }
}

TEST(TeamsAccessibility, MeetingQuestionsAndButtons)
{
    Rig rig(2);
    IUIAccessibility& a = *rig.accessibility;
    // This first question fills the locale cache that the last part of the test relies on.
    EXPECT_EQ(a.getUCLocale(0x202), 1033);
    EXPECT_TRUE(a.isLocaleSupported(1033));
    EXPECT_FALSE(a.isLocaleSupported(1044));
    EXPECT_TRUE(a.hasStreamSeparateButton(0x202));
    EXPECT_FALSE(a.hasStreamSeparateButton(0x205));
    EXPECT_TRUE(a.invokeStreamSeparateButton(0x202));
    EXPECT_EQ(a.getTitleBarScreenOffsetY(0x202), 56);
    EXPECT_TRUE(a.isSeparatedContentWindow(0x205));
    EXPECT_FALSE(a.hasStopPresentDialog(0x205));
    EXPECT_TRUE(a.invokeCloseContentWindowButton(0x205));
    // Invocations are listed in call order as decimal window id and element: 0x202 is 514 and
    // 0x205 is 517. The has... questions leave no entry, so asking about a button must not press
    // it.
    EXPECT_EQ(rig.automation->takeInvokes(), (std::vector<std::string>{"514 popout-content-button", "517 Dismiss"}));

    // Once known, the locale is answered from the cache: no element is fetched, the start line stays.
    const int calls = rig.automation->calls;
    LogCapture::instance().clear();
    EXPECT_EQ(a.getUCLocale(0x999), 1033);
    EXPECT_EQ(rig.automation->calls, calls);
    EXPECT_EQ(LogCapture::instance().count("[WindowsTeamsAccessibility::getUCLocale] start with window Id: 2457"), 1);
}

TEST(TeamsAccessibility, WindowWithoutAnElementAnswersNegatively)
{
    Rig rig(1);
    IUIAccessibility& a = *rig.accessibility;
    EXPECT_EQ(a.getMeetingWindowType(0x999), Unknown);
    EXPECT_EQ(a.getTitleBarScreenOffsetY(0x999), 0);
    // Zero means that no locale is known. It must not be kept as an answer, or the query at the
    // end of this test could not learn 1033.
    EXPECT_EQ(a.getUCLocale(0x999), 0);
    EXPECT_FALSE(a.hasStreamSeparateButton(0x999));
    EXPECT_FALSE(a.invokeCloseContentWindowButton(0x999));
    for (const char* operation : {"getMeetingWindowType", "getTitleBarScreenOffsetY", "getUCLocale",
                                  "hasStreamSeparateButton", "invokeCloseContentWindowButton"}) {
        // Each operation logs under its own name, so exactly one warning apiece shows that none of
        // them reaches the missing element through another of these operations.
        EXPECT_EQ(warnings(std::string("[WindowsTeamsAccessibility::") + operation +
                           "] Unable to retrieve root element with window id: 2457"),
                  1)
            << operation;
        EXPECT_EQ(LogCapture::instance().count(std::string("[WindowsTeamsAccessibility::") + operation +
                                               "] start with window Id: 2457"),
                  1);
    }
    // Unknown is returned here before any test runs, so no "Determine" line appears. Window 0x107
    // differs: it has an element, fails the tests and is logged as Unknown.
    EXPECT_EQ(LogCapture::instance().count("Determine window id"), 0);
    // The locale stays unknown until a window reports one.
    EXPECT_EQ(a.getUCLocale(0x101), 1033);
}

TEST(TeamsAccessibility, LogFileOnlyWithTheFlag)
{
    testsupport::TempDir home;
    testsupport::ScopedEnv env;
    // Qt derives the data location from this variable, so it has to be set before the path is
    // computed and before a Rig can open the log file.
    env.set("XDG_DATA_HOME", home.path());
    const std::string path =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString() + "/windows_ui_automation.log";
    {
        Rig quiet(2, false);
        quiet.accessibility->getMeetingWindowType(0x202);
        // Without the flag nothing may reach the file, while the same line still has to arrive at
        // the captured handlers.
        EXPECT_EQ(testsupport::readFile(path), "");
        EXPECT_EQ(LogCapture::instance().count("Determine window id: 514 as Meeting."), 1) << "the process-wide handlers";
    }
    {
        Rig first(1, true);
        // Both objects are alive while they log, so the text read later proves that two writers
        // can share one file without losing each other's lines. The block ends before the file is
        // read.
        Rig second(2, true);
        first.accessibility->getMeetingWindowType(0x102);
        second.accessibility->getMeetingWindowType(0x202);
    }
    const std::string text = testsupport::readFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 0, true);
    for (const char* expected : {"====== Teams Accessibility Inited ======",
                                 "Determine window id: 258 as Meeting.", "Determine window id: 514 as Meeting."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("[TeamsCommonDetectRules::getLocale] Update locale"), std::string::npos)
        << "lines of the calling thread's logger stay out of the file";
}

TEST(TeamsAccessibility, FactoryKindsAndTheNullObject)
{
    auto automation = std::make_shared<uia::ScriptedAutomationState>();
    const RulesEnvironment environment{uia::scriptedAutomationCreator(automation), ":/uia/"};
    // Kinds that match no generation get the null object without an attempt to create an
    // automation client, as the counter after the loop confirms.
    for (int kind : {0, 3}) {
        std::unique_ptr<IUIAccessibility> made = factory::createAccessibility(kind, false, environment);
        EXPECT_NE(dynamic_cast<EmptyAccessibility*>(made.get()), nullptr);
    }
    EXPECT_EQ(automation->created, 0);

    LogCapture::instance().clear();
    // From here on the client cannot be created, so valid kinds must fall back too. The caller
    // still receives an object, never a null pointer, and can tell the fallback by version 0.
    automation->failCreate = uia::REGDB_E_CLASSNOTREG;
    for (int kind : {1, 2}) {
        std::unique_ptr<IUIAccessibility> made = factory::createAccessibility(kind, false, environment);
        EXPECT_NE(dynamic_cast<EmptyAccessibility*>(made.get()), nullptr);
        EXPECT_EQ(made->getTeamsVersion(), 0);
    }
    // One warning for each of the two kinds tried.
    EXPECT_EQ(warnings("[ui_automation::factory::createWindowsTeamsAccessibility] init fail"), 2);
    // Without element trees named, this system has no UI Automation: the null object, and one Info
    // line that says so instead of the Windows class's failure.
    testsupport::ScopedEnv env;
    env.set("LUMAPORTAL_UIA_TREES", "");
    LogCapture::instance().clear();
    // The environment argument is left out, so the factory's default one is used and the variable
    // set above takes effect.
    EXPECT_EQ(factory::createAccessibility(2, false)->getTeamsVersion(), 0);
    const auto lines = LogCapture::instance().matching("");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, lol::Info);
    EXPECT_EQ(lines[0].second, "[ui_automation::factory::createAccessibility] No UI Automation on this system "
                               "(LUMAPORTAL_UIA_TREES names no element trees): Teams windows are not told apart");

    EmptyAccessibility empty;
    EXPECT_EQ(empty.getMeetingWindowType(1), Unknown);
    EXPECT_FALSE(empty.hasStreamSeparateButton(1) || empty.invokeStreamSeparateButton(1) ||
                 empty.isSeparatedContentWindow(1) || empty.isSeparatedPeopleWindow(1) ||
                 empty.invokeCloseContentWindowButton(1) || empty.isLocaleSupported(1033) ||
                 empty.hasStopPresentDialog(1));
    EXPECT_EQ(empty.getUCLocale(1) + empty.getTitleBarScreenOffsetY(1) + empty.getTeamsVersion(), 0);
    // A value without a name of its own falls back to "Unknown" instead of failing.
    EXPECT_EQ(meetingWindowTypeName(7), "Unknown");
    EXPECT_EQ(meetingWindowTypeName(5), "SeparatedContent");
}
