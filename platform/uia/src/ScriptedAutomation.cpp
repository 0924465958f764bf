#include "uia/ScriptedAutomation.h"

#include <lol/lol.h>

#include <QString>

#include <functional>
#include <thread>

namespace uia {

namespace {

using NodePtr = std::shared_ptr<const ScriptedNode>;

bool propertyMatches(const ScriptedNode& node, int32_t propertyId, const Variant& value)
{
    switch (propertyId) {
    case AutomationIdPropertyId: {
        const auto* text = std::get_if<std::u16string>(&value);
        return text && *text == node.automationId;
    }
    case AriaRolePropertyId: {
        const auto* text = std::get_if<std::u16string>(&value);
        return text && *text == node.ariaRole;
    }
    case NamePropertyId: {
        const auto* text = std::get_if<std::u16string>(&value);
        return text && node.name && *text == *node.name;
    }
    case ControlTypePropertyId: {
        const auto* number = std::get_if<int32_t>(&value);
        return number && *number == node.controlType;
    }
    case CulturePropertyId: {
        const auto* number = std::get_if<int32_t>(&value);
        return number && *number == node.culture;
    }
    default:
        return false;
    }
}

bool meets(const ScriptedNode& node, const Condition& condition)
{
    switch (condition.kind) {
    case Condition::True:
        return true;
    case Condition::And:
        return condition.first && condition.second && meets(node, *condition.first) && meets(node, *condition.second);
    case Condition::Property:
        return propertyMatches(node, condition.propertyId, condition.value);
    }
    return false;
}

// Document order: the node before its children, children in order.
void collectDescendants(const NodePtr& node, std::vector<NodePtr>& out)
{
    for (const NodePtr& child : node->children) {
        out.push_back(child);
        collectDescendants(child, out);
    }
}

class ScriptedElement;

class ScriptedInvokePattern : public InvokePattern {
public:
    ScriptedInvokePattern(std::shared_ptr<ScriptedAutomationState> state, uint32_t window, NodePtr node)
        : m_state(std::move(state)), m_window(window), m_node(std::move(node))
    {
    }
    HRESULT Invoke() override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        std::lock_guard<std::mutex> lock(m_state->mutex);
        std::u16string what = m_node->automationId;
        if (what.empty() && m_node->name)
            what = *m_node->name;
        m_state->invokes.push_back(std::to_string(m_window) + " " + QString::fromStdU16String(what).toStdString());
        return m_node->invokeResult;
    }

private:
    std::shared_ptr<ScriptedAutomationState> m_state;
    uint32_t m_window;
    NodePtr m_node;
};

class ScriptedElementArray : public ElementArray {
public:
    ScriptedElementArray(std::shared_ptr<ScriptedAutomationState> state, std::vector<ElementPtr> elements)
        : m_state(std::move(state)), m_elements(std::move(elements))
    {
    }
    int32_t length() override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        return int32_t(m_elements.size());
    }
    HRESULT getElement(int32_t index, ElementPtr& out) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        if (index < 0 || size_t(index) >= m_elements.size())
            return E_INVALIDARG;
        out = m_elements[size_t(index)];
        return S_OK;
    }

private:
    std::shared_ptr<ScriptedAutomationState> m_state;
    std::vector<ElementPtr> m_elements;
};

// One element: a node of a tree loaded for a window, with the chain of its ancestors (for the
// parent scopes). Trees are immutable once loaded, so an element stays valid when its window's
// tree is replaced or removed.
class ScriptedElement : public Element {
public:
    ScriptedElement(std::shared_ptr<ScriptedAutomationState> state, uint32_t window, std::vector<NodePtr> path)
        : m_state(std::move(state)), m_window(window), m_path(std::move(path))
    {
    }

    HRESULT FindFirst(int32_t scope, const ConditionPtr& condition, ElementPtr& found) override
    {
        ScriptedAutomationState::CallScope scope_(*m_state);
        if (!condition)
            return E_INVALIDARG;
        if (const HRESULT hr = failure(&ScriptedAutomationState::failFindFirst))
            return hr;
        for (const auto& candidate : scoped(scope))
            if (meets(*candidate.back(), *condition)) {
                found = std::make_shared<ScriptedElement>(m_state, m_window, candidate);
                return S_OK;
            }
        return S_OK;
    }

    HRESULT FindAll(int32_t scope, const ConditionPtr& condition, ElementArrayPtr& found) override
    {
        ScriptedAutomationState::CallScope scope_(*m_state);
        if (!condition)
            return E_INVALIDARG;
        if (const HRESULT hr = failure(&ScriptedAutomationState::failFindAll))
            return hr;
        std::vector<ElementPtr> elements;
        for (const auto& candidate : scoped(scope))
            if (meets(*candidate.back(), *condition))
                elements.push_back(std::make_shared<ScriptedElement>(m_state, m_window, candidate));
        found = std::make_shared<ScriptedElementArray>(m_state, std::move(elements));
        return S_OK;
    }

    HRESULT get_CurrentName(Bstr& name) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        name = node().name;
        return S_OK;
    }
    HRESULT get_CurrentCulture(int32_t& lcid) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        lcid = node().culture;
        return S_OK;
    }
    HRESULT get_CurrentControlType(int32_t& controlType) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        controlType = node().controlType;
        return S_OK;
    }
    HRESULT get_CurrentBoundingRectangle(Rect& rect) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        if (!node().hasRect)
            return E_FAIL;
        rect = node().rect;
        return S_OK;
    }
    HRESULT GetCurrentPatternAs(int32_t patternId, std::shared_ptr<InvokePattern>& pattern) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        if (patternId == InvokePatternId && node().invokable)
            pattern = std::make_shared<ScriptedInvokePattern>(m_state, m_window, m_path.back());
        return S_OK;
    }

private:
    const ScriptedNode& node() const { return *m_path.back(); }

    HRESULT failure(HRESULT ScriptedAutomationState::*which) const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return (*m_state).*which;
    }

    // The paths (root first) of the elements of a scope, in document order.
    std::vector<std::vector<NodePtr>> scoped(int32_t scope) const
    {
        std::vector<std::vector<NodePtr>> out;
        if (scope & (TreeScope_Parent | TreeScope_Ancestors)) {
            const size_t levels = (scope & TreeScope_Ancestors) ? m_path.size() - 1 : std::min<size_t>(1, m_path.size() - 1);
            for (size_t up = 1; up <= levels; ++up)
                out.emplace_back(m_path.begin(), m_path.end() - long(up));
        }
        if (scope & TreeScope_Element)
            out.push_back(m_path);
        if (scope & (TreeScope_Children | TreeScope_Descendants))
            appendBelow(m_path, (scope & TreeScope_Descendants) != 0, out);
        return out;
    }

    static void appendBelow(const std::vector<NodePtr>& path, bool deep, std::vector<std::vector<NodePtr>>& out)
    {
        for (const NodePtr& child : path.back()->children) {
            std::vector<NodePtr> childPath = path;
            childPath.push_back(child);
            out.push_back(childPath);
            if (deep)
                appendBelow(childPath, true, out);
        }
    }

    std::shared_ptr<ScriptedAutomationState> m_state;
    uint32_t m_window;
    std::vector<NodePtr> m_path;
};

class ScriptedAutomation : public Automation {
public:
    explicit ScriptedAutomation(std::shared_ptr<ScriptedAutomationState> state) : m_state(std::move(state)) {}

    HRESULT ElementFromHandle(uint32_t window, ElementPtr& element) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        NodePtr root;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            if (m_state->failElementFromHandle)
                return m_state->failElementFromHandle;
            auto it = m_state->trees.find(window);
            if (it == m_state->trees.end())
                return UIA_E_ELEMENTNOTAVAILABLE;
            root = it->second;
        }
        element = std::make_shared<ScriptedElement>(m_state, window, std::vector<NodePtr>{root});
        return S_OK;
    }
    HRESULT CreatePropertyCondition(int32_t propertyId, const Variant& value, ConditionPtr& condition) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        auto made = std::make_shared<Condition>();
        made->kind = Condition::Property;
        made->propertyId = propertyId;
        made->value = value;
        condition = made;
        return S_OK;
    }
    HRESULT CreateAndCondition(const ConditionPtr& first, const ConditionPtr& second, ConditionPtr& condition) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        if (!first || !second)
            return E_POINTER;
        auto made = std::make_shared<Condition>();
        made->kind = Condition::And;
        made->first = first;
        made->second = second;
        condition = made;
        return S_OK;
    }
    HRESULT CreateTrueCondition(ConditionPtr& condition) override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        condition = std::make_shared<Condition>();
        return S_OK;
    }
    HRESULT RemoveAllEventHandlers() override
    {
        ScriptedAutomationState::CallScope scope(*m_state);
        return S_OK;
    }

private:
    std::shared_ptr<ScriptedAutomationState> m_state;
};

} // namespace

ScriptedAutomationState::CallScope::CallScope(ScriptedAutomationState& state) : m_state(state), m_outer(false)
{
    const size_t me = std::hash<std::thread::id>()(std::this_thread::get_id());
    bool overlap = false;
    {
        std::lock_guard<std::mutex> lock(m_state.m_callMutex);
        overlap = m_state.m_depth > 0 && m_state.m_caller != me;
        if (m_state.m_depth == 0)
            m_state.m_caller = me;
        ++m_state.m_depth;
    }
    ++m_state.calls;
    if (overlap) {
        ++m_state.overlaps;
        LOL_ERROR << "[ScriptedAutomation] called from a second thread while another thread is inside a call";
    }
}

ScriptedAutomationState::CallScope::~CallScope()
{
    std::lock_guard<std::mutex> lock(m_state.m_callMutex);
    --m_state.m_depth;
}

void ScriptedAutomationState::removeTree(uint32_t window)
{
    std::lock_guard<std::mutex> lock(mutex);
    trees.erase(window);
}

bool ScriptedAutomationState::setTree(uint32_t window, const std::string& json, std::string* error)
{
    NodePtr root = parseScriptedTree(json, error);
    if (!root)
        return false;
    std::lock_guard<std::mutex> lock(mutex);
    trees[window] = std::move(root);
    return true;
}

std::vector<std::string> ScriptedAutomationState::takeInvokes()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> out;
    out.swap(invokes);
    return out;
}

HRESULT makeScriptedAutomation(std::shared_ptr<ScriptedAutomationState> state, AutomationPtr& automation)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->failCreate)
        return state->failCreate;
    ++state->created;
    automation = std::make_shared<ScriptedAutomation>(state);
    return S_OK;
}

AutomationCreator scriptedAutomationCreator(std::shared_ptr<ScriptedAutomationState> state)
{
    return [state](AutomationPtr& automation) { return makeScriptedAutomation(state, automation); };
}

} // namespace uia
