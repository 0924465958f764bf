// The stand-in MAPI stub: a mail client's MAPI library by installer component and qualifier,
// from the scenario's "components" table.

#include "Buffers.h"
#include "Scenario.h"

#include <cstring>

using namespace fakemapi;

// Returns 1 only when both keys are in the table and the path fits, and otherwise 0 with dllPath
// left untouched. The scenario is read again on each call, and the call is journaled before any
// check, so failed lookups show up in the journal too.
extern "C" __attribute__((visibility("default"))) std::int32_t FGetComponentPath(const char* component,
                                                                                 char* qualifier, char* dllPath,
                                                                                 std::uint32_t bufferSize,
                                                                                 std::int32_t install)
{
    const std::string wantedComponent = component ? component : "";
    const std::string wantedQualifier = qualifier ? qualifier : "";
    journal("FGetComponentPath " + wantedComponent + " " + wantedQualifier + " size=" + std::to_string(bufferSize)
            + " install=" + std::to_string(install));
    const auto scenario = loadScenario();
    const auto found = scenario->components.find(wantedComponent);
    if (found == scenario->components.end() || !dllPath)
        return 0;
    const auto path = found->second.find(wantedQualifier);
    // bufferSize must leave room for the terminator: a 10-character path needs 11 bytes, and with
    // 10 the call returns 0 instead of a cut path.
    if (path == found->second.end() || path->second.size() + 1 > bufferSize)
        return 0;
    std::memcpy(dllPath, path->second.c_str(), path->second.size() + 1);
    return 1;
}

extern "C" __attribute__((visibility("default"))) const char* FakeStubJournal()
{
    // The caller gets a bare pointer, so the text must outlive the call; it stays valid until the
    // same thread calls again.
    static thread_local std::string copy;
    copy = journalText();
    return copy.c_str();
}
