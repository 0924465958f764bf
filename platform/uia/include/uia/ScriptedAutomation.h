#pragma once

#include "uia/uia.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A scriptable UI Automation: element trees per window handle, loaded from JSON, calls that can be
// made to fail, and a record of every Invoke.
//
// One tree (every member optional):
//   {"automationId": "share-button", "name": "Share", "ariaRole": "button", "controlType": 50000,
//    "rect": [left, top, right, bottom], "culture": 1033, "invokable": true, "invokeResult": 0,
//    "children": [ ...trees... ]}
// A missing "name" is an absent name; a missing "rect" makes the bounding rectangle fail.
// A desktop of trees: {"windows": {"257": tree, "0x102": tree}} (handles in decimal or 0x hex).
namespace uia {

struct ScriptedNode {
    std::u16string automationId, ariaRole; // "" when the element has none
    Bstr name;
    int32_t controlType = 0;
    int32_t culture = 0;
    bool hasRect = false;
    Rect rect;
    bool invokable = false;
    HRESULT invokeResult = S_OK;
    std::vector<std::shared_ptr<const ScriptedNode>> children;
};

// What a test scripts; shared by every automation object made over it. Fields change under
// `mutex` (the operations below take it themselves).
struct ScriptedAutomationState {
    std::mutex mutex;
    std::map<uint32_t, std::shared_ptr<const ScriptedNode>> trees; // window -> root
    // A failing HRESULT here makes that call fail (0: the call works).
    HRESULT failCreate = 0, failElementFromHandle = 0, failFindFirst = 0, failFindAll = 0;
    std::vector<std::string> invokes; // "<window> <automationId or name>" per Invoke, in order
    int created = 0;                  // automation objects made

    std::atomic<int> calls{0};        // calls into any object of this state
    std::atomic<int> overlaps{0};     // calls made while another thread was inside one

    // Parses one tree; false with a reason on malformed input (nothing changes then).
    bool setTree(uint32_t window, const std::string& json, std::string* error = nullptr);
    void removeTree(uint32_t window);
    // Adds the trees of a desktop document; false with a reason on malformed input.
    bool load(const std::string& json, std::string* error = nullptr);
    std::vector<std::string> takeInvokes();

    // Marks one call; the automation objects hold a CallScope while they run.
    class CallScope {
    public:
        explicit CallScope(ScriptedAutomationState& state);
        ~CallScope();

    private:
        ScriptedAutomationState& m_state;
        bool m_outer;
    };

private:
    std::mutex m_callMutex; // guards the two below
    int m_depth = 0;
    size_t m_caller = 0; // hash of the thread inside a call
};

// Parses one tree (the format above).
std::shared_ptr<const ScriptedNode> parseScriptedTree(const std::string& json, std::string* error = nullptr);

// An automation object over the state, failing as the state says.
HRESULT makeScriptedAutomation(std::shared_ptr<ScriptedAutomationState> state, AutomationPtr& automation);
AutomationCreator scriptedAutomationCreator(std::shared_ptr<ScriptedAutomationState> state);

} // namespace uia
