#pragma once

// The stand-in MAPI store's world, read from the JSON file named by FAKEMAPI_SCENARIO:
// {
//   "initialize": "fail",                 // optional scripted failures of the whole library
//   "logon": "fail",
//   "storesTable": "fail",
//   "restrictedStoresQuery": "fail",      // HrQueryAllRows with a restriction on the stores table
//   "stores": [{
//       "name": "Primary", "default": true, "provider": "Microsoft Exchange Message Store",
//       "open": "fail", "calendar": false, "appointmentFolderOn": "inbox" | "root",
//       "contentsTable": "fail", "queryRows": "fail",
//       "named": [{"id": 33302, "tag": "0x80010040"}, {"name": "SkypeTeamsMeetingUrl", "tag": "0x8002001F"}],
//       "items": [{"props": {"0x0037001F": "Subject", "0x80010040": "2024-03-05T10:00:00Z", "0x80030102": "0A0B"},
//                  "attachments": [{"method": 5, "message": {"props": {...}}}]}]
//   }],
//   "installer": {"{category}": {"outlook.exe": "/folder/OUTLOOK.EXE"}},
//   "components": {"{component id}": {"1033": "/folder/olmapi32.dll"}}
// }
// Property values follow the tag's type: text for PT_UNICODE and PT_STRING8, a number for PT_LONG,
// true/false for PT_BOOLEAN, "YYYY-MM-DDThh:mm:ss[.mmm]Z" (or a FILETIME number) for PT_SYSTIME and
// hexadecimal digits for PT_BINARY.

#include "calendar_service/mapi/Mapi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fakemapi {

using namespace calendar_service::mapi;

struct Value {
    std::uint16_t type = PT_ERROR;
    std::int32_t number = 0;      // PT_LONG, PT_BOOLEAN
    std::uint64_t time = 0;       // PT_SYSTIME
    std::u16string text;          // PT_UNICODE
    std::string bytes;            // PT_STRING8, PT_BINARY
};

using Properties = std::map<ULONG, Value>;

struct Item;

struct Attachment {
    std::int32_t method = ATTACH_EMBEDDED_MSG;
    std::shared_ptr<Item> message;
};

struct Item {
    Properties props;
    std::vector<Attachment> attachments;
};

struct NamedProperty {
    bool isString = false;
    std::int32_t id = 0;
    std::u16string name;
    ULONG tag = 0;
};

struct Store {
    std::string name;
    bool isDefault = false;
    std::u16string provider;
    bool openFails = false;
    bool hasCalendar = true;
    bool appointmentFolderOnRoot = false;
    bool contentsTableFails = false;
    bool queryRowsFails = false;
    std::vector<NamedProperty> named;
    std::vector<std::shared_ptr<Item>> items;
};

struct Scenario {
    bool initializeFails = false;
    bool logonFails = false;
    bool storesTableFails = false;
    bool restrictedStoresQueryFails = false;
    std::vector<Store> stores;
    std::map<std::u16string, std::map<std::u16string, std::u16string>> installer;
    std::map<std::string, std::map<std::string, std::string>> components;
};

// A fresh read of the file named by FAKEMAPI_SCENARIO; an empty world when it is unset or broken.
std::shared_ptr<const Scenario> loadScenario();

std::u16string widened(const std::string& utf8);
std::string narrowed(const std::u16string& text);

} // namespace fakemapi
