#pragma once

#include "Scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace fakemapi {

// A restriction as the store keeps it after Restrict (the caller's memory may go right after).
struct Condition {
    ULONG rt = RES_AND;
    std::vector<Condition> children; // RES_AND, RES_OR
    ULONG relop = RELOP_EQ;          // RES_PROPERTY
    ULONG tag = 0;
    Value value;
};

std::optional<Condition> copyRestriction(const SRestriction* restriction);
// A property node holds when the row has a value under its tag that compares as asked; a row
// without the value never matches (as MAPI treats missing properties).
bool matches(const Condition& condition, const Properties& row);
// {"and":[...]}, {"or":[...]}, {"tag":"0x...","op":"GE","value":...} on one line.
std::string describe(const Condition& condition);

struct SortKey {
    ULONG tag = 0;
    bool descending = false;
};
std::vector<SortKey> copySortOrder(const SSortOrderSet* sortOrder);
std::string describe(const std::vector<SortKey>& keys);
// Rows without the value come first; equal rows keep their order.
bool sortsBefore(const std::vector<SortKey>& keys, const Properties& a, const Properties& b);

Value valueOf(const SPropValue& value);
std::string hexTag(ULONG tag);

} // namespace fakemapi
