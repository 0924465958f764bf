/*
 * Copies a caller's restrictions and sort orders into owned structures, applies them to rows and
 * renders them as single-line text. A restriction becomes a tree of Condition nodes whose values
 * come from valueOf, and matches walks that tree recursively. Filtering and sorting share one
 * compare function, so both agree on which values are comparable and in what order. Nothing is
 * kept between calls.
 */
#include "Restriction.h"

#include <cstdio>

namespace fakemapi {

namespace {

// -1, 0 or 1; nullopt when the two cannot be compared.
std::optional<int> compare(const Value& a, const Value& b)
{
    // Types must be identical: a PT_LONG 1 and a PT_BOOLEAN true do not compare as equal, they do
    // not compare at all.
    if (a.type != b.type)
        return std::nullopt;
    switch (a.type) {
    case PT_LONG:
    case PT_BOOLEAN:
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case PT_SYSTIME:
        return a.time < b.time ? -1 : a.time > b.time ? 1 : 0;
    case PT_UNICODE:
        // Text is ordered by UTF-16 code unit with no case folding or locale, so "B" comes before
        // "a".
        return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
    case PT_STRING8:
    case PT_BINARY:
        // std::string orders its characters as unsigned bytes, so 0x80 sorts after 0x7F.
        return a.bytes < b.bytes ? -1 : a.bytes > b.bytes ? 1 : 0;
    // PT_ERROR ends up here, so even two error values are not equal to each other.
    default:
        return std::nullopt;
    }
}

const char* relopName(ULONG relop)
{
    static const char* names[] = {"LT", "LE", "GT", "GE", "EQ", "NE"};
    return relop < 6 ? names[relop] : "?";
}

std::string valueText(const Value& value)
{
    switch (value.type) {
    case PT_LONG:
        return std::to_string(value.number);
    case PT_BOOLEAN:
        return value.number ? "true" : "false";
    case PT_SYSTIME:
        return std::to_string(value.time);
    case PT_UNICODE:
        return "\"" + narrowed(value.text) + "\"";
    // PT_STRING8 and PT_BINARY values print as null as well, although compare can order them.
    default:
        return "null";
    }
}

} // namespace

std::string hexTag(ULONG tag)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", tag);
    return text;
}

Value valueOf(const SPropValue& value)
{
    Value result;
    result.type = propType(value.ulPropTag);
    switch (result.type) {
    case PT_LONG:
        result.number = value.Value.l;
        break;
    case PT_BOOLEAN:
        result.number = value.Value.b ? 1 : 0;
        break;
    case PT_SYSTIME:
        // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
        // High 1 and low 5 give 4294967301.
        result.time = (std::uint64_t(value.Value.ft.dwHighDateTime) << 32) | value.Value.ft.dwLowDateTime;
        break;
    case PT_UNICODE:
        // A string cannot be constructed from a null pointer, so null becomes empty text.
        result.text = value.Value.lpszW ? std::u16string(value.Value.lpszW) : std::u16string();
        break;
    case PT_STRING8:
        result.bytes = value.Value.lpszA ? std::string(value.Value.lpszA) : std::string();
        break;
    case PT_BINARY:
        // Copied by count and not up to a terminator, so zero bytes inside the value survive.
        if (value.Value.bin.lpb)
            result.bytes.assign(reinterpret_cast<const char*>(value.Value.bin.lpb), value.Value.bin.cb);
        break;
    default:
        result.type = PT_ERROR;
        break;
    }
    return result;
}

// Returns nullopt both for a null restriction and for one that cannot be represented, so a caller
// that needs to tell them apart has to check the pointer itself.
std::optional<Condition> copyRestriction(const SRestriction* restriction)
{
    if (!restriction)
        return std::nullopt;
    Condition condition;
    condition.rt = restriction->rt;
    switch (restriction->rt) {
    case RES_AND:
    case RES_OR: {
        const ULONG count = restriction->rt == RES_AND ? restriction->res.resAnd.cRes : restriction->res.resOr.cRes;
        const SRestriction* children =
            restriction->rt == RES_AND ? restriction->res.resAnd.lpRes : restriction->res.resOr.lpRes;
        for (ULONG i = 0; i < count; ++i) {
            auto child = copyRestriction(children + i);
            // One child that cannot be copied rejects the whole tree; leaving it out would
            // silently change which rows match.
            if (!child)
                return std::nullopt;
            condition.children.push_back(std::move(*child));
        }
        return condition;
    }
    case RES_PROPERTY:
        condition.relop = restriction->res.resProperty.relop;
        condition.tag = restriction->res.resProperty.ulPropTag;
        if (!restriction->res.resProperty.lpProp)
            return std::nullopt;
        condition.value = valueOf(*restriction->res.resProperty.lpProp);
        // The value carries a tag of its own; a node whose two tags differ is recorded as such.
        if (restriction->res.resProperty.lpProp->ulPropTag != condition.tag)
            condition.value.type = PT_ERROR;
        return condition;
    default:
        return std::nullopt;
    }
}

bool matches(const Condition& condition, const Properties& row)
{
    switch (condition.rt) {
    case RES_AND:
        // An AND with no children holds for any row, which is also what a default Condition does;
        // an OR with no children holds for none.
        for (const Condition& child : condition.children) {
            if (!matches(child, row))
                return false;
        }
        return true;
    case RES_OR:
        for (const Condition& child : condition.children) {
            if (matches(child, row))
                return true;
        }
        return false;
    case RES_PROPERTY: {
        const auto found = row.find(condition.tag);
        if (found == row.end())
            return false;
        const auto order = compare(found->second, condition.value);
        // Values that cannot be compared fail every operator, RELOP_NE included. A node marked
        // PT_ERROR by copyRestriction therefore matches no row.
        if (!order)
            return false;
        switch (condition.relop) {
        case RELOP_LT: return *order < 0;
        case RELOP_LE: return *order <= 0;
        case RELOP_GT: return *order > 0;
        case RELOP_GE: return *order >= 0;
        case RELOP_EQ: return *order == 0;
        case RELOP_NE: return *order != 0;
        default: return false;
        }
    }
    default:
        return false;
    }
}

std::string describe(const Condition& condition)
{
    if (condition.rt == RES_PROPERTY)
        return "{\"tag\":\"" + hexTag(condition.tag) + "\",\"op\":\"" + relopName(condition.relop)
               + "\",\"value\":" + valueText(condition.value) + "}";
    // Whatever is not a property or AND node prints as "or"; copyRestriction produces only those
    // three kinds.
    std::string text = condition.rt == RES_AND ? "{\"and\":[" : "{\"or\":[";
    for (std::size_t i = 0; i < condition.children.size(); ++i)
        text += (i ? "," : "") + describe(condition.children[i]);
    return text + "]}";
}

std::vector<SortKey> copySortOrder(const SSortOrderSet* sortOrder)
{
    std::vector<SortKey> keys;
    if (!sortOrder)
        return keys;
    for (ULONG i = 0; i < sortOrder->cSorts; ++i)
        keys.push_back({sortOrder->aSort[i].ulPropTag, sortOrder->aSort[i].ulOrder == TABLE_SORT_DESCEND});
    return keys;
}

std::string describe(const std::vector<SortKey>& keys)
{
    std::string text = "[";
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += std::string(i ? "," : "") + "{\"tag\":\"" + hexTag(keys[i].tag) + "\",\"order\":\""
                + (keys[i].descending ? "descend" : "ascend") + "\"}";
    return text + "]";
}

bool sortsBefore(const std::vector<SortKey>& keys, const Properties& a, const Properties& b)
{
    for (const SortKey& key : keys) {
        const auto va = a.find(key.tag);
        const auto vb = b.find(key.tag);
        const bool hasA = va != a.end();
        const bool hasB = vb != b.end();
        // This is decided before the direction is looked at, so rows without the value lead in
        // descending order too.
        if (hasA != hasB)
            return !hasA;
        if (!hasA)
            continue;
        const auto order = compare(va->second, vb->second);
        // A tie, or a pair that cannot be compared, leaves the decision to the next key.
        if (!order || *order == 0)
            continue;
        return key.descending ? *order > 0 : *order < 0;
    }
    // Full ties must give false in both directions, as standard sorts require; a stable sort then
    // keeps such rows in place.
    return false;
}

} // namespace fakemapi
