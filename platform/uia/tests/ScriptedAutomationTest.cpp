// The scripted UI Automation: scopes and conditions over a loaded tree, malformed documents, the
// failure switches, the record of invokes and the check for calls from two threads at once.
#include <uia/ScriptedAutomation.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

using namespace uia;

namespace {

const char* const kTree = R"({"name": "Window", "controlType": 50032, "children": [
    {"automationId": "a", "name": "First", "ariaRole": "main", "children": [
        {"automationId": "b", "name": "Inner", "ariaRole": "button", "invokable": true, "rect": [1, 2, 30, 40]}]},
    {"automationId": "b", "name": "Second", "controlType": 50030, "culture": 1033}]})";

struct Rig {
    Rig()
    {
        EXPECT_TRUE(state->setTree(0x101, kTree));
        EXPECT_EQ(makeScriptedAutomation(state, automation), S_OK);
        EXPECT_EQ(automation->ElementFromHandle(0x101, root), S_OK);
    }
    ConditionPtr property(int32_t id, Variant value)
    {
        ConditionPtr condition;
        EXPECT_EQ(automation->CreatePropertyCondition(id, value, condition), S_OK);
        return condition;
    }
    std::u16string nameOf(const ElementPtr& element)
    {
        Bstr name;
        EXPECT_EQ(element->get_CurrentName(name), S_OK);
        return name.value_or(u"<none>");
    }
    std::vector<std::u16string> all(int32_t scope, const ElementPtr& from, ConditionPtr condition)
    {
        ElementArrayPtr array;
        EXPECT_EQ(from->FindAll(scope, condition, array), S_OK);
        std::vector<std::u16string> names;
        for (int32_t i = 0; array && i < array->length(); ++i) {
            ElementPtr element;
            EXPECT_EQ(array->getElement(i, element), S_OK);
            names.push_back(nameOf(element));
        }
        return names;
    }

    std::shared_ptr<ScriptedAutomationState> state = std::make_shared<ScriptedAutomationState>();
    AutomationPtr automation;
    ElementPtr root;
};

} // namespace

TEST(ScriptedAutomation, ScopesAndConditionsFollowDocumentOrder)
{
    Rig rig;
    ConditionPtr any;
    ASSERT_EQ(rig.automation->CreateTrueCondition(any), S_OK);
    using Names = std::vector<std::u16string>;
    EXPECT_EQ(rig.all(TreeScope_Children, rig.root, any), (Names{u"First", u"Second"}));
    EXPECT_EQ(rig.all(TreeScope_Descendants, rig.root, any), (Names{u"First", u"Inner", u"Second"}));
    EXPECT_EQ(rig.all(TreeScope_Subtree, rig.root, any), (Names{u"Window", u"First", u"Inner", u"Second"}));
    EXPECT_EQ(rig.all(TreeScope_None, rig.root, any), Names{});

    // The first "b" in document order is the nested one; an and-condition narrows by role.
    ElementPtr found;
    ASSERT_EQ(rig.root->FindFirst(TreeScope_Descendants, rig.property(AutomationIdPropertyId, u"b"), found), S_OK);
    EXPECT_EQ(rig.nameOf(found), u"Inner");
    EXPECT_EQ(rig.all(TreeScope_Ancestors, found, any), (Names{u"First", u"Window"}));
    EXPECT_EQ(rig.all(TreeScope_Parent, found, any), (Names{u"First"}));
    ConditionPtr both;
    ASSERT_EQ(rig.automation->CreateAndCondition(rig.property(NamePropertyId, u"Second"),
                                                 rig.property(AriaRolePropertyId, u"button"), both),
              S_OK);
    found.reset();
    EXPECT_EQ(rig.root->FindFirst(TreeScope_Descendants, both, found), S_OK);
    EXPECT_EQ(found, nullptr);
    // Exact and case-sensitive; a number compares with numbers only.
    EXPECT_EQ(rig.all(TreeScope_Descendants, rig.root, rig.property(NamePropertyId, u"second")), Names{});
    EXPECT_EQ(rig.all(TreeScope_Descendants, rig.root, rig.property(ControlTypePropertyId, 50030)), Names{u"Second"});
    EXPECT_EQ(rig.all(TreeScope_Descendants, rig.root, rig.property(ControlTypePropertyId, u"50030")), Names{});

    // Properties: culture, rectangle (missing: fails), absent name.
    ASSERT_EQ(rig.root->FindFirst(TreeScope_Descendants, rig.property(NamePropertyId, u"Second"), found), S_OK);
    int32_t culture = 0;
    EXPECT_EQ(found->get_CurrentCulture(culture), S_OK);
    EXPECT_EQ(culture, 1033);
    Rect rect;
    EXPECT_EQ(found->get_CurrentBoundingRectangle(rect), E_FAIL);
    ASSERT_TRUE(rig.state->setTree(0x102, R"({"children": [{}]})"));
    ElementPtr other;
    ASSERT_EQ(rig.automation->ElementFromHandle(0x102, other), S_OK);
    EXPECT_EQ(rig.nameOf(other), u"<none>");
}

TEST(ScriptedAutomation, InvokesAreRecordedOnlyWhereThePatternIsOffered)
{
    Rig rig;
    ElementPtr button, plain;
    ASSERT_EQ(rig.root->FindFirst(TreeScope_Descendants, rig.property(NamePropertyId, u"Inner"), button), S_OK);
    ASSERT_EQ(rig.root->FindFirst(TreeScope_Descendants, rig.property(NamePropertyId, u"Second"), plain), S_OK);
    std::shared_ptr<InvokePattern> pattern;
    EXPECT_EQ(plain->GetCurrentPatternAs(InvokePatternId, pattern), S_OK);
    EXPECT_EQ(pattern, nullptr);
    ASSERT_EQ(button->GetCurrentPatternAs(InvokePatternId, pattern), S_OK);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->Invoke(), S_OK);
    EXPECT_EQ(rig.state->takeInvokes(), std::vector<std::string>{"257 b"});
    // A tree replaced meanwhile leaves the elements already handed out working.
    ASSERT_TRUE(rig.state->setTree(0x101, "{}"));
    EXPECT_EQ(rig.nameOf(button), u"Inner");
}

TEST(ScriptedAutomation, FailureSwitchesAndMissingWindows)
{
    Rig rig;
    ElementPtr element;
    EXPECT_EQ(rig.automation->ElementFromHandle(0x999, element), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(element, nullptr);
    ConditionPtr any;
    ASSERT_EQ(rig.automation->CreateTrueCondition(any), S_OK);
    rig.state->failFindFirst = E_FAIL;
    rig.state->failFindAll = E_INVALIDARG;
    ElementArrayPtr array;
    EXPECT_EQ(rig.root->FindFirst(TreeScope_Descendants, any, element), E_FAIL);
    EXPECT_EQ(rig.root->FindAll(TreeScope_Descendants, any, array), E_INVALIDARG);
    EXPECT_EQ(array, nullptr);
    rig.state->failElementFromHandle = E_FAIL;
    EXPECT_EQ(rig.automation->ElementFromHandle(0x101, element), E_FAIL);
    rig.state->failCreate = REGDB_E_CLASSNOTREG;
    AutomationPtr second;
    EXPECT_EQ(makeScriptedAutomation(rig.state, second), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(rig.state->created, 1);
}

TEST(ScriptedAutomation, MalformedDocumentsChangeNothing)
{
    const char* const bad[] = {
        "not json",
        "[]",
        R"({"name": 5})",
        R"({"rect": [1, 2, 3]})",
        R"({"children": {}})",
        R"({"children": [3]})",
        R"({"invokable": "yes"})",
        R"({"culture": 10.5})",
    };
    auto state = std::make_shared<ScriptedAutomationState>();
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(state->setTree(1, json, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(state->load(R"({"windows": {"0x0": {}}})"));
    EXPECT_FALSE(state->load(R"({"windows": {"x1": {}}})"));
    EXPECT_FALSE(state->load(R"({"windows": {"1": {}, "2": {"name": 1}}})"));
    EXPECT_TRUE(state->trees.empty());
    EXPECT_TRUE(state->load(R"({"windows": {"0x101": {"name": "A"}, "258": {}}})"));
    EXPECT_EQ(state->trees.size(), 2u);
    EXPECT_EQ(state->trees.count(0x102), 1u);
}

TEST(ScriptedAutomation, CallsFromTwoThreadsAtOnceAreCounted)
{
    Rig rig;
    EXPECT_EQ(rig.state->overlaps, 0);
    // One thread stays inside a call (its Invoke waits on the state's mutex, held here) while
    // another calls in.
    ElementPtr button;
    ASSERT_EQ(rig.root->FindFirst(TreeScope_Descendants, rig.property(NamePropertyId, u"Inner"), button), S_OK);
    std::shared_ptr<InvokePattern> pattern;
    ASSERT_EQ(button->GetCurrentPatternAs(InvokePatternId, pattern), S_OK);
    std::unique_lock<std::mutex> hold(rig.state->mutex);
    const int before = rig.state->calls;
    std::thread inside([&] { pattern->Invoke(); });
    while (rig.state->calls == before)
        std::this_thread::yield();
    Bstr name;
    button->get_CurrentName(name);
    hold.unlock();
    inside.join();
    EXPECT_EQ(rig.state->overlaps, 1);
}
