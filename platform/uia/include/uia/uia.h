#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The UI Automation client as the meeting code calls it: an automation object that turns a window
// handle into the root element of its tree, conditions over element properties, and elements that
// search their subtree, report their current properties and offer the Invoke pattern. Shared
// ownership stands for COM reference counts. Results are HRESULT values (negative = failure); out
// parameters stay empty on failure. Objects are used by one thread at a time.
namespace uia {

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = -2147467259;              // 0x80004005
constexpr HRESULT E_INVALIDARG = -2147024809;        // 0x80070057
constexpr HRESULT E_POINTER = -2147467261;           // 0x80004003
constexpr HRESULT REGDB_E_CLASSNOTREG = -2147221164; // 0x80040154
constexpr HRESULT UIA_E_ELEMENTNOTAVAILABLE = -2147220991; // 0x80040201
inline bool failed(HRESULT hr) { return hr < 0; }

enum PropertyId : int32_t {
    ControlTypePropertyId = 30003,
    NamePropertyId = 30005,
    AutomationIdPropertyId = 30011,
    CulturePropertyId = 30015,
    AriaRolePropertyId = 30101,
};

enum ControlTypeId : int32_t { DocumentControlTypeId = 50030 };

enum PatternId : int32_t { InvokePatternId = 10000 };

// Bits of the automation's tree scopes.
enum TreeScope : int32_t {
    TreeScope_None = 0,
    TreeScope_Element = 1,
    TreeScope_Children = 2,
    TreeScope_Descendants = 4,
    TreeScope_Parent = 8,
    TreeScope_Ancestors = 16,
    TreeScope_Subtree = TreeScope_Element | TreeScope_Children | TreeScope_Descendants,
};

// A COM string: absent (a null BSTR) or UTF-16 units.
using Bstr = std::optional<std::u16string>;

// The VARIANT kinds in use: empty, VT_INT and VT_BSTR.
using Variant = std::variant<std::monostate, int32_t, std::u16string>;

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A search condition: one property equal to a value, both of two conditions, or always true.
struct Condition {
    enum Kind { Property, And, True };
    Kind kind = True;
    int32_t propertyId = 0;
    Variant value;
    std::shared_ptr<const Condition> first, second;
};
using ConditionPtr = std::shared_ptr<const Condition>;

class InvokePattern {
public:
    virtual ~InvokePattern() = default;
    virtual HRESULT Invoke() = 0;
};

class Element;
using ElementPtr = std::shared_ptr<Element>;

class ElementArray {
public:
    virtual ~ElementArray() = default;
    virtual int32_t length() = 0;
    virtual HRESULT getElement(int32_t index, ElementPtr& out) = 0;
};
using ElementArrayPtr = std::shared_ptr<ElementArray>;

class Element {
public:
    virtual ~Element() = default;
    // The first element of the scope (document order) that meets the condition; S_OK with an empty
    // result when none does.
    virtual HRESULT FindFirst(int32_t scope, const ConditionPtr& condition, ElementPtr& found) = 0;
    // Every element of the scope that meets it; S_OK with an empty array when none does.
    virtual HRESULT FindAll(int32_t scope, const ConditionPtr& condition, ElementArrayPtr& found) = 0;
    // A missing name leaves `name` absent.
    virtual HRESULT get_CurrentName(Bstr& name) = 0;
    virtual HRESULT get_CurrentCulture(int32_t& lcid) = 0;
    virtual HRESULT get_CurrentControlType(int32_t& controlType) = 0;
    virtual HRESULT get_CurrentBoundingRectangle(Rect& rect) = 0;
    // S_OK with an empty pattern when the element does not offer it.
    virtual HRESULT GetCurrentPatternAs(int32_t patternId, std::shared_ptr<InvokePattern>& pattern) = 0;
};

class Automation {
public:
    virtual ~Automation() = default;
    virtual HRESULT ElementFromHandle(uint32_t window, ElementPtr& element) = 0;
    virtual HRESULT CreatePropertyCondition(int32_t propertyId, const Variant& value, ConditionPtr& condition) = 0;
    virtual HRESULT CreateAndCondition(const ConditionPtr& first, const ConditionPtr& second,
                                       ConditionPtr& condition) = 0;
    virtual HRESULT CreateTrueCondition(ConditionPtr& condition) = 0;
    virtual HRESULT RemoveAllEventHandlers() = 0;
};
using AutomationPtr = std::shared_ptr<Automation>;

// Creates an automation object, as creating the class instance does; failing HRESULT and an empty
// result when there is none.
using AutomationCreator = std::function<HRESULT(AutomationPtr& automation)>;

} // namespace uia

// The system's automation: the scripted trees of the JSON file that LUMAPORTAL_UIA_TREES names
// (ScriptedAutomation.h describes the file), else none (REGDB_E_CLASSNOTREG): this system offers
// no UI Automation of other programs' windows.
uia::HRESULT make_uia(uia::AutomationPtr& automation);
// Whether make_uia has anything to offer (element trees are named); asks without logging.
bool uia_named();
