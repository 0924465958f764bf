#include "ui_automation/UIAutomationHelper.h"

#include "PointerText.h"

#include <lol/lol.h>

namespace ui_automation {

namespace {

// The three parts of a UTF-16 unit that matter when decoding.
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(uint32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

// UTF-8 to UTF-16; false on a malformed sequence.
bool utf8ToUtf16(const std::string& text, std::u16string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t codePoint = 0;
        size_t length = 0;
        if (lead < 0x80) {
            codePoint = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            out += char16_t(0xD800 + (codePoint >> 10));
            out += char16_t(0xDC00 + (codePoint & 0x3FF));
        } else {
            out += char16_t(codePoint);
        }
        i += length;
    }
    return true;
}

} // namespace

std::string ariaRoleName(AriaRole role)
{
    switch (role) {
    case AriaRole::Main: return "main";
    case AriaRole::Navigation: return "navigation";
    case AriaRole::Button: return "button";
    case AriaRole::Dialog: return "dialog";
    case AriaRole::Toolbar: return "toolbar";
    case AriaRole::Alert: return "alert";
    default: return "_UNSET_";
    }
}

int32_t treeScopeOf(SearchScope scope)
{
    switch (scope) {
    case SearchScope::Element: return uia::TreeScope_Element;
    case SearchScope::Children: return uia::TreeScope_Children;
    case SearchScope::Descendants: return uia::TreeScope_Descendants;
    case SearchScope::Parent: return uia::TreeScope_Parent;
    case SearchScope::Ancestors: return uia::TreeScope_Ancestors;
    case SearchScope::Subtree: return uia::TreeScope_Subtree;
    default: return uia::TreeScope_None;
    }
}

std::string bStrToStr(const uia::Bstr& bstr)
{
    std::string out;
    if (!bstr)
        return out;
    const std::u16string& units = *bstr;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            appendUtf8(0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(units[i + 1]) - 0xDC00), out);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(0xFFFD, out);
        } else {
            appendUtf8(unit, out);
        }
    }
    return out;
}

bool toBstrVariant(const std::string& text, uia::Variant& out)
{
    std::u16string units;
    if (!utf8ToUtf16(text, units)) {
        out = std::monostate();
        return false;
    }
    out = std::move(units);
    return true;
}

uia::HRESULT createNameAndRoleCondition(uia::Automation& automation, const uia::Variant& name,
                                        const uia::Variant& role, uia::ConditionPtr& out)
{
    uia::ConditionPtr nameCondition, roleCondition;
    uia::HRESULT hr = automation.CreatePropertyCondition(uia::NamePropertyId, name, nameCondition);
    if (uia::failed(hr))
        return hr;
    hr = automation.CreatePropertyCondition(uia::AriaRolePropertyId, role, roleCondition);
    if (uia::failed(hr))
        return hr;
    return automation.CreateAndCondition(nameCondition, roleCondition, out);
}

UIAutomationHelper::UIAutomationHelper(uia::AutomationCreator create)
    : m_create(create ? std::move(create) : uia::AutomationCreator(&make_uia))
{
}

UIAutomationHelper::~UIAutomationHelper()
{
    if (m_automation)
        m_automation->RemoveAllEventHandlers();
}

bool UIAutomationHelper::initialization()
{
    uia::AutomationPtr automation;
    const uia::HRESULT hr = m_create(automation);
    if (uia::failed(hr) || !automation) {
        LOL_WARNING << "[UIAutomationHelper::initialization] CoCreateInstance fail, hr: " << hr;
        return false;
    }
    m_automation = std::move(automation);
    return true;
}

uia::HRESULT UIAutomationHelper::createPropertyCondition(int propertyId, const uia::Variant& value,
                                                         uia::ConditionPtr& condition)
{
    if (!m_automation)
        return uia::E_POINTER;
    const uia::HRESULT hr = m_automation->CreatePropertyCondition(propertyId, value, condition);
    if (uia::failed(hr))
        LOL_WARNING << "[UIAutomationHelper::createPropertyCondition] Fail, hr: " << hr << ", propertyId: " << propertyId;
    return hr;
}

uia::HRESULT UIAutomationHelper::CreateTrueCondition(uia::ConditionPtr& condition)
{
    if (!m_automation)
        return uia::E_POINTER;
    const uia::HRESULT hr = m_automation->CreateTrueCondition(condition);
    if (uia::failed(hr))
        LOL_WARNING << "[UIAutomationHelper::CreateTrueCondition] Fail, hr: " << hr;
    return hr;
}

bool UIAutomationHelper::getUIAFromWindowHandle(uint32_t window, uia::ElementPtr& element)
{
    uia::ElementPtr found;
    const uia::HRESULT hr = m_automation ? m_automation->ElementFromHandle(window, found) : uia::E_POINTER;
    if (uia::failed(hr) || !found) {
        LOL_WARNING << "[UIAutomationHelper::getUIAFromWindowHandle] ElementFromHandle fail, hr: " << hr
                    << " element: " << pointerText(found.get());
        return false;
    }
    element = std::move(found);
    return true;
}

bool UIAutomationHelper::findUIbyAutomationID(uia::ElementPtr element, const std::string& automationId,
                                              uia::ElementPtr& found)
{
    if (!element) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyAutomationID] sourceElement is null, automationID: " << automationId;
        return false;
    }
    if (automationId.empty()) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyAutomationID] Query empty automation id.";
        return false;
    }
    uia::Variant value;
    if (!toBstrVariant(automationId, value)) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyAutomationID] Allocate string fail, automationID: " << automationId;
        return false;
    }
    uia::ConditionPtr condition;
    const uia::HRESULT created =
        m_automation ? m_automation->CreatePropertyCondition(uia::AutomationIdPropertyId, value, condition) : uia::E_POINTER;
    if (uia::failed(created) || !condition) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyAutomationID] CreatePropertyCondition fail, automationID: "
                    << automationId;
        return false;
    }
    uia::ElementPtr result;
    if (uia::failed(element->FindFirst(uia::TreeScope_Descendants, condition, result))) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyAutomationID] FindFirst fail, automationID: " << automationId;
        return false;
    }
    if (!result)
        return false;
    found = std::move(result);
    return true;
}

bool UIAutomationHelper::findUIbyName(uia::ElementPtr element, const std::string& name, AriaRole role,
                                      uia::ElementPtr& found)
{
    if (!element) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] sourceElement is null, name: " << name;
        return false;
    }
    if (name.empty()) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] Query empty name.";
        return false;
    }
    const std::string roleText = ariaRoleName(role);
    uia::Variant nameValue, roleValue;
    if (!toBstrVariant(name, nameValue)) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] Allocate string fail, name: " << name;
        return false;
    }
    if (!toBstrVariant(roleText, roleValue)) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] Allocate string fail, role: " << roleText;
        return false;
    }
    uia::ConditionPtr condition;
    uia::HRESULT hr = uia::E_POINTER;
    if (m_automation)
        hr = role == AriaRole::Unset ? m_automation->CreatePropertyCondition(uia::NamePropertyId, nameValue, condition)
                                     : createNameAndRoleCondition(*m_automation, nameValue, roleValue, condition);
    if (uia::failed(hr) || !condition) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] CreatePropertyCondition fail, name: " << name
                    << ", ariaRole: " << roleText;
        return false;
    }
    uia::ElementPtr result;
    if (uia::failed(element->FindFirst(uia::TreeScope_Descendants, condition, result))) {
        LOL_WARNING << "[UIAutomationHelper::findUIbyName] FindFirst fail, name: " << name << ", ariaRole: " << roleText;
        return false;
    }
    if (!result)
        return false;
    found = std::move(result);
    return true;
}

std::string UIAutomationHelper::getName(uia::ElementPtr element)
{
    if (!element) {
        LOL_WARNING << "[UIAutomationHelper::getName] element is null";
        return std::string();
    }
    uia::Bstr name;
    element->get_CurrentName(name);
    std::string text = bStrToStr(name);
    if (text.size() < 2)
        text.clear();
    return text;
}

bool UIAutomationHelper::nameContains(uia::ElementPtr element, const std::string& text)
{
    if (text.empty()) {
        LOL_WARNING << "[UIAutomationHelper::nameContains] Query empty substring.";
        return false;
    }
    return getName(std::move(element)).find(text) != std::string::npos;
}

bool UIAutomationHelper::invoke(uia::ElementPtr element)
{
    if (!element) {
        LOL_WARNING << "[UIAutomationHelper::invoke] element is null";
        return false;
    }
    std::shared_ptr<uia::InvokePattern> pattern;
    const uia::HRESULT hr = element->GetCurrentPatternAs(uia::InvokePatternId, pattern);
    if (!uia::failed(hr) && pattern) {
        pattern->Invoke();
        return true;
    }
    LOL_WARNING << "[UIAutomationHelper::invoke] Invoke fail, hr: " << hr << ", element name: " << getName(element);
    return false;
}

bool UIAutomationHelper::getAllChidren(SearchScope scope, uia::ElementPtr element, uia::ConditionPtr condition,
                                       uia::ElementArrayPtr& found)
{
    if (!element) {
        LOL_WARNING << "[UIAutomationHelper::getAllChidren] rootElement is null";
        return false;
    }
    if (!condition) {
        LOL_WARNING << "[UIAutomationHelper::getAllChidren] CreateTrueCondition fail: "
                    << ", condition: " << pointerText(condition.get());
        return false;
    }
    uia::ElementArrayPtr result;
    const uia::HRESULT hr = element->FindAll(treeScopeOf(scope), condition, result);
    if (uia::failed(hr) || !result) {
        LOL_WARNING << "[UIAutomationHelper::getAllChidren] FindAll fail, hr: " << hr
                    << ", children: " << pointerText(result.get());
        return false;
    }
    found = std::move(result);
    return true;
}

} // namespace ui_automation
