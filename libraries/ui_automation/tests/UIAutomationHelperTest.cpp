// The UI Automation helper over the scripted automation: refused queries make no call, roles,
// short names, invoking, listing, failures with their lines, and UTF-16 to UTF-8.
#include <ui_automation/UIAutomationHelper.h>

#include <testsupport/LogCapture.h>
#include <uia/ScriptedAutomation.h>

#include <gtest/gtest.h>

using namespace ui_automation;
using testsupport::LogCapture;

namespace {

const char* const kTree = R"({"name": "Teams", "children": [
    {"name": "Join", "ariaRole": "link", "automationId": "join-link"},
    {"name": "Join", "ariaRole": "button", "automationId": "join-button", "invokable": true, "invokeResult": -2147467259},
    {"name": "X", "automationId": "x-button"},
    {"name": "Plain", "automationId": "plain"}]})";

struct Rig {
    Rig()
    {
        LogCapture::instance().clear();
        EXPECT_TRUE(state->setTree(0x101, kTree));
        EXPECT_TRUE(helper.initialization());
        EXPECT_TRUE(helper.getUIAFromWindowHandle(0x101, root));
    }
    uia::ElementPtr byId(const std::string& id)
    {
        uia::ElementPtr found;
        EXPECT_TRUE(helper.findUIbyAutomationID(root, id, found)) << id;
        return found;
    }
    std::shared_ptr<uia::ScriptedAutomationState> state = std::make_shared<uia::ScriptedAutomationState>();
    UIAutomationHelper helper{uia::scriptedAutomationCreator(state)};
    uia::ElementPtr root;
};

int warnings(const std::string& text)
{
    int n = 0;
    for (const auto& line : LogCapture::instance().matching(text))
        n += line.first == lol::Warning;
    return n;
}

} // namespace

TEST(UIAutomationHelper, EmptyQueriesAreRefusedWithoutACall)
{
    Rig rig;
    const int calls = rig.state->calls;
    uia::ElementPtr found;
    EXPECT_FALSE(rig.helper.findUIbyAutomationID(rig.root, "", found));
    EXPECT_FALSE(rig.helper.findUIbyName(rig.root, "", AriaRole::Button, found));
    EXPECT_FALSE(rig.helper.nameContains(rig.root, ""));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(rig.state->calls, calls);
    EXPECT_EQ(warnings("[UIAutomationHelper::findUIbyAutomationID] Query empty automation id."), 1);
    EXPECT_EQ(warnings("[UIAutomationHelper::findUIbyName] Query empty name."), 1);
    EXPECT_EQ(warnings("[UIAutomationHelper::nameContains] Query empty substring."), 1);
}

TEST(UIAutomationHelper, RolesNamesAndContainment)
{
    Rig rig;
    struct Case {
        AriaRole role;
        bool found;
        std::string why;
    } cases[] = {
        {AriaRole::Unset, true, "name alone: the first Join (a link)"},
        {AriaRole::Button, true, "only the Join with role button"},
        {AriaRole::Dialog, false, "no Join is a dialog"},
        {static_cast<AriaRole>(9), false, "outside 0..6 asks for _UNSET_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        uia::ElementPtr found;
        EXPECT_EQ(rig.helper.findUIbyName(rig.root, "Join", c.role, found), c.found);
        EXPECT_EQ(found != nullptr, c.found);
    }
    EXPECT_EQ(ariaRoleName(static_cast<AriaRole>(9)), "_UNSET_");
    EXPECT_EQ(ariaRoleName(AriaRole::Navigation), "navigation");
    uia::ElementPtr button;
    ASSERT_TRUE(rig.helper.findUIbyName(rig.root, "Join", AriaRole::Button, button));
    EXPECT_TRUE(rig.helper.invoke(button)) << "the pattern was obtained; Invoke's own failure does not count";
    EXPECT_EQ(rig.state->takeInvokes(), std::vector<std::string>{"257 join-button"});

    // A name of one character reads empty; containment is case-sensitive.
    EXPECT_EQ(rig.helper.getName(rig.byId("x-button")), "");
    EXPECT_FALSE(rig.helper.nameContains(rig.byId("x-button"), "X"));
    EXPECT_TRUE(rig.helper.nameContains(rig.root, "eam"));
    EXPECT_FALSE(rig.helper.nameContains(rig.root, "teams"));
    // Nothing found is no failure and writes nothing.
    uia::ElementPtr none;
    EXPECT_FALSE(rig.helper.findUIbyAutomationID(rig.root, "missing", none));
    EXPECT_FALSE(rig.helper.findUIbyName(rig.root, "Missing", AriaRole::Unset, none));
    EXPECT_EQ(warnings("[UIAutomationHelper::"), 0);
}

TEST(UIAutomationHelper, FailuresAreLoggedAndAnsweredNegatively)
{
    Rig rig;
    uia::ElementPtr plain = rig.byId("plain");
    EXPECT_FALSE(rig.helper.invoke(plain));
    EXPECT_EQ(warnings("[UIAutomationHelper::invoke] Invoke fail, hr: 0, element name: Plain"), 1);
    EXPECT_FALSE(rig.helper.invoke(nullptr));
    EXPECT_EQ(warnings("[UIAutomationHelper::invoke] element is null"), 1);
    EXPECT_EQ(rig.helper.getName(nullptr), "");
    EXPECT_EQ(warnings("[UIAutomationHelper::getName] element is null"), 1);

    uia::ConditionPtr any;
    ASSERT_EQ(rig.helper.CreateTrueCondition(any), uia::S_OK);
    uia::ElementArrayPtr list;
    EXPECT_TRUE(rig.helper.getAllChidren(SearchScope::Children, plain, any, list)) << "an empty list is a success";
    EXPECT_EQ(list->length(), 0);
    EXPECT_FALSE(rig.helper.getAllChidren(SearchScope::Children, rig.root, nullptr, list));
    EXPECT_EQ(warnings("[UIAutomationHelper::getAllChidren] CreateTrueCondition fail: , condition: 0x0000000000000000"), 1);

    rig.state->failFindFirst = uia::E_FAIL;
    rig.state->failFindAll = uia::E_FAIL;
    uia::ElementPtr found;
    EXPECT_FALSE(rig.helper.findUIbyAutomationID(rig.root, "plain", found));
    EXPECT_FALSE(rig.helper.findUIbyName(rig.root, "Join", AriaRole::Button, found));
    EXPECT_FALSE(rig.helper.getAllChidren(SearchScope::Subtree, rig.root, any, list));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(warnings("[UIAutomationHelper::findUIbyAutomationID] FindFirst fail, automationID: plain"), 1);
    EXPECT_EQ(warnings("[UIAutomationHelper::findUIbyName] FindFirst fail, name: Join, ariaRole: button"), 1);
    EXPECT_EQ(warnings("[UIAutomationHelper::getAllChidren] FindAll fail, hr: -2147467259, children: 0x0000000000000000"), 1);

    rig.state->failElementFromHandle = uia::E_FAIL;
    uia::ElementPtr root;
    EXPECT_FALSE(rig.helper.getUIAFromWindowHandle(0x101, root));
    EXPECT_EQ(warnings("[UIAutomationHelper::getUIAFromWindowHandle] ElementFromHandle fail, hr: -2147467259 element: "
                       "0x0000000000000000"),
              1);

    rig.state->failCreate = uia::REGDB_E_CLASSNOTREG;
    UIAutomationHelper second(uia::scriptedAutomationCreator(rig.state));
    EXPECT_FALSE(second.initialization());
    EXPECT_EQ(warnings("[UIAutomationHelper::initialization] CoCreateInstance fail, hr: -2147221164"), 1);
}

TEST(UIAutomationHelper, ComStringsBecomeUtf8)
{
    struct Case {
        uia::Bstr bstr;
        std::string utf8;
    } cases[] = {
        {std::nullopt, ""},
        {u"", ""},
        {u"Teams", "Teams"},
        {u"\u00e9\u4f1a", "\xc3\xa9\xe4\xbc\x9a"},
        {std::u16string{0xD83D, 0xDE00}, "\xf0\x9f\x98\x80"},                // a surrogate pair: U+1F600
        {std::u16string{u'a', 0xD83D, u'b'}, "a\xef\xbf\xbd" "b"},            // lone high surrogate
        {std::u16string{0xDE00, 0xD83D}, "\xef\xbf\xbd\xef\xbf\xbd"},         // reversed pair
        {std::u16string{u'x', 0xD83D}, "x\xef\xbf\xbd"},                      // high surrogate at the end
    };
    LogCapture::instance().clear();
    for (const Case& c : cases)
        EXPECT_EQ(bStrToStr(c.bstr), c.utf8);
    EXPECT_EQ(warnings("bStrToStr"), 0);
    uia::Variant variant;
    EXPECT_TRUE(toBstrVariant("\xf0\x9f\x98\x80 ok", variant));
    EXPECT_EQ(std::get<std::u16string>(variant), (std::u16string{0xD83D, 0xDE00, u' ', u'o', u'k'}));
    EXPECT_FALSE(toBstrVariant("\xff broken", variant));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(variant));
}
