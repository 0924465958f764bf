/*
 * Builds the in-memory scenario from a JSON file and converts text between UTF-8 and UTF-16 for
 * the rest of the library. loadScenario walks the stores, installer and components sections, and
 * the helpers turn nested JSON into items and values according to the type held in each property
 * tag. The helpers let exceptions from bad input pass up to loadScenario, which then returns an
 * empty scenario instead of a partly filled one. No result is cached, so each call reflects the
 * file as it is at that moment.
 */
#include "Scenario.h"

#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace fakemapi {

namespace {

// FILETIME counts from 1601 and Unix time from 1970; the gap is 134774 days of 86400 seconds.
constexpr std::int64_t kSeconds1601To1970 = 11644473600;

std::uint64_t parseTime(const Json::Value& json)
{
    // A plain number is taken as a finished FILETIME and not converted.
    if (json.isUInt64())
        return json.asUInt64();
    const std::string text = json.asString();
    std::tm parts{};
    int milliseconds = 0;
    // Text that does not yield all six fields gives time 0 and raises no error.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour,
                    &parts.tm_min, &parts.tm_sec)
        != 6)
        return 0;
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        milliseconds = std::atoi(text.substr(dot + 1, 3).c_str());
    // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
    const std::int64_t seconds = static_cast<std::int64_t>(timegm(&parts)) + kSeconds1601To1970;
    // FILETIME ticks last 100 nanoseconds, so a second is 10,000,000 of them and a millisecond
    // 10,000. For example, 1970-01-01T00:00:00.250Z gives 116444736002500000.
    return static_cast<std::uint64_t>(seconds) * 10'000'000 + static_cast<std::uint64_t>(milliseconds) * 10'000;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // Takes two digits per byte, so "0A0B" gives 0x0A and 0x0B, and an odd last digit is ignored.
    // A pair that does not start with a hex digit makes stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Base 16 accepts the "0x" prefix used in the scenario's keys; text that is not a number throws.
ULONG parseTag(const std::string& text) { return static_cast<ULONG>(std::stoul(text, nullptr, 16)); }

// The tag alone decides how the JSON is read: 0x0037001F ends in the PT_UNICODE type, so its value
// is read as text. A tag of an unsupported type yields a PT_ERROR value, which compares with
// nothing.
Value valueOf(ULONG tag, const Json::Value& json)
{
    Value value;
    value.type = propType(tag);
    switch (value.type) {
    case PT_LONG:
        value.number = json.asInt();
        break;
    case PT_BOOLEAN:
        value.number = json.asBool() ? 1 : 0;
        break;
    case PT_SYSTIME:
        value.time = parseTime(json);
        break;
    case PT_UNICODE:
        value.text = widened(json.asString());
        break;
    case PT_STRING8:
        value.bytes = json.asString();
        break;
    case PT_BINARY:
        value.bytes = fromHex(json.asString());
        break;
    default:
        value.type = PT_ERROR;
        break;
    }
    return value;
}

std::shared_ptr<Item> itemOf(const Json::Value& json)
{
    auto item = std::make_shared<Item>();
    const Json::Value& props = json["props"];
    for (const std::string& key : props.getMemberNames()) {
        const ULONG tag = parseTag(key);
        item->props[tag] = valueOf(tag, props[key]);
    }
    for (const Json::Value& attachment : json["attachments"]) {
        Attachment a;
        a.method = attachment.get("method", ATTACH_EMBEDDED_MSG).asInt();
        // An attachment without a message keeps a null pointer. With one, itemOf calls itself, so
        // embedded messages can carry attachments of their own.
        if (attachment.isMember("message"))
            a.message = itemOf(attachment["message"]);
        item->attachments.push_back(std::move(a));
    }
    return item;
}

// Only the exact string "fail" scripts a failure; a missing key or another string leaves the step
// working.
bool fails(const Json::Value& json, const char* key) { return json.get(key, "").asString() == "fail"; }

} // namespace

std::u16string widened(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        int length = 1;
        // The lead byte gives the sequence length, and the bounds test keeps the reads inside the
        // string. The index moves on by at least one byte each time, so the loop ends on malformed
        // input as well.
        if (c >= 0xF0 && i + 3 < utf8.size() + 0) {
            code = ((c & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) | ((utf8[i + 2] & 0x3F) << 6) | (utf8[i + 3] & 0x3F);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            code = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            length = 2;
        }
        // Codes above 0xFFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which splits
        // into 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string narrowed(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two-byte form: 0xE9 becomes 0xC3 0xA9, the top bits in the first byte and the low
            // six in the second.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::shared_ptr<const Scenario> loadScenario()
{
    auto scenario = std::make_shared<Scenario>();
    const char* path = std::getenv("FAKEMAPI_SCENARIO");
    if (!path)
        return scenario;
    std::ifstream file(path);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string error;
    // A file that cannot be opened or parsed, or whose root is not an object, gives the same empty
    // scenario as an unset variable, with no message.
    if (!file || !Json::parseFromStream(builder, file, &root, &error) || !root.isObject())
        return scenario;
    try {
        scenario->initializeFails = fails(root, "initialize");
        scenario->logonFails = fails(root, "logon");
        scenario->storesTableFails = fails(root, "storesTable");
        scenario->restrictedStoresQueryFails = fails(root, "restrictedStoresQuery");
        // A missing section reads as a JSON null, which iterates as empty, so each section is
        // optional.
        for (const Json::Value& json : root["stores"]) {
            Store store;
            store.name = json.get("name", "").asString();
            store.isDefault = json.get("default", false).asBool();
            store.provider = widened(json.get("provider", "").asString());
            store.openFails = fails(json, "open");
            store.hasCalendar = json.get("calendar", true).asBool();
            store.appointmentFolderOnRoot = json.get("appointmentFolderOn", "inbox").asString() == "root";
            store.contentsTableFails = fails(json, "contentsTable");
            store.queryRowsFails = fails(json, "queryRows");
            for (const Json::Value& named : json["named"]) {
                NamedProperty property;
                property.tag = parseTag(named["tag"].asString());
                // The presence of "name" makes the property a string-named one; otherwise it is
                // identified by its numeric "id".
                if (named.isMember("name")) {
                    property.isString = true;
                    property.name = widened(named["name"].asString());
                } else {
                    property.id = named["id"].asInt();
                }
                store.named.push_back(property);
            }
            for (const Json::Value& item : json["items"])
                store.items.push_back(itemOf(item));
            scenario->stores.push_back(std::move(store));
        }
        const Json::Value& installer = root["installer"];
        for (const std::string& category : installer.getMemberNames()) {
            // Keys and paths are widened because the installer lookup works in UTF-16; the
            // components table stays in bytes for FGetComponentPath.
            for (const std::string& qualifier : installer[category].getMemberNames())
                scenario->installer[widened(category)][widened(qualifier)] =
                    widened(installer[category][qualifier].asString());
        }
        const Json::Value& components = root["components"];
        for (const std::string& component : components.getMemberNames()) {
            for (const std::string& qualifier : components[component].getMemberNames())
                scenario->components[component][qualifier] = components[component][qualifier].asString();
        }
    } catch (const std::exception&) {
        // JSON conversions and number parsing throw on wrong types, possibly after some stores
        // were added, so a new empty scenario replaces the partial one.
        return std::make_shared<Scenario>();
    }
    return scenario;
}

} // namespace fakemapi
