#pragma once

#include "Scenario.h"

#include <memory>
#include <optional>
#include <string>

namespace fakemapi {

// Entry identifiers of the stand-in: four flag bytes, "FK", the kind, the store and the item.
enum EntryKind : std::uint8_t { StoreEntry = 1, InboxEntry = 2, CalendarEntry = 4, ItemEntry = 5 };

struct Entry {
    EntryKind kind;
    std::size_t store;
    std::size_t item;
};

std::string entryBytes(EntryKind kind, std::size_t store, std::size_t item = 0);
std::optional<Entry> parseEntry(ULONG size, const ENTRYID* id);

Value binary(const std::string& bytes);
Value number(std::uint16_t type, std::int32_t n);
Value text(const std::u16string& t);

// A message store of the scenario, with its folders, messages and attachments.
IMsgStore* openStore(std::shared_ptr<const Scenario> scenario, std::size_t store);

} // namespace fakemapi
