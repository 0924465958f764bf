// The stand-in installer library: Outlook's executable by qualified-component category and
// qualifier, from the scenario's "installer" table.

#include "Buffers.h"
#include "Scenario.h"

using namespace fakemapi;

namespace {
constexpr std::uint32_t kSuccess = 0;
constexpr std::uint32_t kMoreData = 234;
constexpr std::uint32_t kUnknownComponent = 1607;
constexpr std::uint32_t kIndexAbsent = 1611;
} // namespace

// Supports the usual two calls: one with a null pathBuffer to learn the length, then one with a
// buffer that has room for that length plus the terminator. An unknown category and an unknown
// qualifier give different codes.
extern "C" __attribute__((visibility("default"))) std::uint32_t MsiProvideQualifiedComponentW(
    const char16_t* category, const char16_t* qualifier, std::uint32_t installMode, char16_t* pathBuffer,
    std::uint32_t* pathLength)
{
    const std::u16string wantedCategory = category ? category : u"";
    const std::u16string wantedQualifier = qualifier ? qualifier : u"";
    journal("MsiProvideQualifiedComponentW " + narrowed(wantedCategory) + " " + narrowed(wantedQualifier) + " mode="
            + std::to_string(installMode) + (pathBuffer ? " buffer=" + std::to_string(pathLength ? *pathLength : 0) : " length"));
    const auto scenario = loadScenario();
    const auto found = scenario->installer.find(wantedCategory);
    if (found == scenario->installer.end())
        return kUnknownComponent;
    const auto path = found->second.find(wantedQualifier);
    if (path == found->second.end())
        return kIndexAbsent;
    const std::u16string& text = path->second;
    // Without a length the buffer's capacity is unknown, so nothing is written; with neither
    // pointer the call only tests that the entry exists.
    if (!pathLength)
        return pathBuffer ? kMoreData : kSuccess;
    if (!pathBuffer) {
        *pathLength = static_cast<std::uint32_t>(text.size());
        return kSuccess;
    }
    // On entry the length includes the terminator, on return it does not: a 20-character path
    // needs 21, and passing 20 yields kMoreData with 20 stored.
    if (*pathLength <= text.size()) {
        *pathLength = static_cast<std::uint32_t>(text.size());
        return kMoreData;
    }
    // u16string::copy writes no terminator, hence the separate store after it.
    text.copy(pathBuffer, text.size());
    pathBuffer[text.size()] = u'\0';
    *pathLength = static_cast<std::uint32_t>(text.size());
    return kSuccess;
}

extern "C" __attribute__((visibility("default"))) const char* FakeMsiJournal()
{
    // One copy per thread keeps the returned pointer valid until that thread's next call.
    static thread_local std::string copy;
    copy = journalText();
    return copy.c_str();
}
