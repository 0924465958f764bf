#pragma once

#include <uia/uia.h>

#include <string>

// The one place where the meeting integration talks to the UI Automation client: the automation
// object, a window's root element, and the few searches and reads that the Teams detect rules make.
// Every operation logs its own failures (Warning, on the calling thread's logger) and reports them
// through its result: false, an empty text or the failing HRESULT; none throws. Element arguments
// are shared references that the caller keeps; found elements are new references in out-parameters,
// left empty on failure. Not locked: used by one thread at a time (initialization on the thread that
// makes the accessibility object, everything else on the meeting monitor's dispatch thread).
namespace ui_automation {

enum class AriaRole : int { Unset = 0, Main = 1, Navigation = 2, Button = 3, Dialog = 4, Toolbar = 5, Alert = 6 };

enum class SearchScope : int { Element = 1, Children = 2, Descendants = 3, Parent = 4, Ancestors = 5, Subtree = 6 };

// "_UNSET_", "main", "navigation", "button", "dialog", "toolbar", "alert"; "_UNSET_" outside 0..6.
std::string ariaRoleName(AriaRole role);
// The tree scope bits of a search scope; 0 outside 1..6.
int32_t treeScopeOf(SearchScope scope);

// UTF-8 of a COM string: empty for a null one; surrogate pairs are combined and a lone surrogate
// becomes U+FFFD.
std::string bStrToStr(const uia::Bstr& bstr);
// A VT_BSTR variant holding the UTF-8 text as UTF-16; false (and an empty variant) when it cannot.
bool toBstrVariant(const std::string& text, uia::Variant& out);
// Name equal to the name variant and ARIA role equal to the role variant.
uia::HRESULT createNameAndRoleCondition(uia::Automation& automation, const uia::Variant& name,
                                        const uia::Variant& role, uia::ConditionPtr& out);

class UIAutomationHelper {
public:
    // `create` makes the automation object at initialization (default: the system's, make_uia).
    explicit UIAutomationHelper(uia::AutomationCreator create = {});
    // Removes all event handlers of the automation object, then lets go of it.
    ~UIAutomationHelper();
    UIAutomationHelper(const UIAutomationHelper&) = delete;
    UIAutomationHelper& operator=(const UIAutomationHelper&) = delete;

    // Creates the automation object; must succeed before any other member is used.
    bool initialization();

    uia::HRESULT createPropertyCondition(int propertyId, const uia::Variant& value, uia::ConditionPtr& condition);
    uia::HRESULT CreateTrueCondition(uia::ConditionPtr& condition);
    bool getUIAFromWindowHandle(uint32_t window, uia::ElementPtr& element);
    // The first descendant with that automation id (exact).
    bool findUIbyAutomationID(uia::ElementPtr element, const std::string& automationId, uia::ElementPtr& found);
    // The first descendant with that name (exact), and with that ARIA role unless the role is Unset.
    bool findUIbyName(uia::ElementPtr element, const std::string& name, AriaRole role, uia::ElementPtr& found);
    // The current name in UTF-8; "" for a name shorter than two bytes.
    std::string getName(uia::ElementPtr element);
    // Case-sensitive substring test on getName.
    bool nameContains(uia::ElementPtr element, const std::string& text);
    // True once the Invoke pattern was obtained (and invoked), whatever Invoke answered.
    bool invoke(uia::ElementPtr element);
    // Every element of the scope meeting the condition; an empty array is a success.
    bool getAllChidren(SearchScope scope, uia::ElementPtr element, uia::ConditionPtr condition, uia::ElementArrayPtr& found);

private:
    uia::AutomationCreator m_create;
    uia::AutomationPtr m_automation;
};

} // namespace ui_automation
