// A calendar contents table to meeting records: the named-property tags of the store, the
// restriction and sort order, rows to records and the time window.

#include "calendar_service/provider/MAPIEventProvider.h"

#include "MapiHolders.h"
#include "RestrictionBuilder.h"
#include "calendar_service/Clock.h"
#include "calendar_service/mapi/PropValueText.h"

#include <lol/lol.h>

#include <algorithm>
#include <cstring>

namespace calendar_service::provider {

using namespace mapi;

namespace {

constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ULL;
constexpr FileTime kFifteenMinutes = 15 * kFileTimePerMinute;
constexpr std::int64_t kWindow = 9'000'000'000; // 900 s in 100-ns units

// Named properties by numeric id, with the type their tags are given.
struct NamedId {
    std::int32_t id;
    std::uint16_t type;
};
constexpr NamedId kLocation{0x8208, PT_UNICODE};
constexpr NamedId kAppointmentRecur{0x8216, PT_BINARY};
constexpr NamedId kAppointmentStateFlags{0x8217, PT_LONG};
constexpr NamedId kRecurring{0x8223, PT_BOOLEAN};
constexpr NamedId kTimeZoneStruct{0x8233, PT_BINARY};
constexpr NamedId kTimeZoneDescription{0x8234, PT_UNICODE};
constexpr NamedId kTimeZoneDefinitionRecur{0x8260, PT_BINARY};
constexpr NamedId kCommonStart{0x8516, PT_SYSTIME};
constexpr NamedId kCommonEnd{0x8517, PT_SYSTIME};
constexpr const char16_t* kSkypeTeamsMeetingUrl = u"SkypeTeamsMeetingUrl";

ULONG withType(ULONG tag, std::uint16_t type) { return (tag & 0xFFFF0000u) | type; }

} // namespace

std::int32_t MAPIEventProvider::timeZoneOffsetFromDescription(const std::u16string& description)
{
    const std::size_t colon = description.find(u':');
    if (colon == std::u16string::npos || colon < 2 || colon + 1 >= description.size())
        return 0;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // The hour: the two characters before ":", either two digits (the sign then stands before
    // them) or a sign and one digit.
    const char16_t first = description[colon - 2];
    const char16_t second = description[colon - 1];
    if (!isDigit(second))
        return 0;
    int hours = 0;
    char16_t sign = 0;
    if (isDigit(first)) {
        hours = (first - u'0') * 10 + (second - u'0');
        sign = colon >= 3 ? description[colon - 3] : 0;
    } else if (first == u'+' || first == u'-' || first == u' ' || first == u'\t') {
        hours = second - u'0';
        sign = first;
    } else {
        return 0;
    }
    // The minutes: up to two digits right after ":".
    int minutes = 0;
    std::size_t digits = 0;
    for (std::size_t i = colon + 1; i < description.size() && digits < 2 && isDigit(description[i]); ++i, ++digits)
        minutes = minutes * 10 + (description[i] - u'0');
    if (digits == 0)
        return 0;
    const std::int32_t offset = hours * 100 + minutes;
    return sign == u'-' ? -offset : offset;
}

void MAPIEventProvider::initPropTagValues(IMAPIProp* item)
{
    LOL_DEBUG << "[MAPIEventProvider::initPropTagValues] Starts";
    if (!item) {
        LOL_DEBUG << "[MAPIEventProvider::initPropTagValues] MAPIProp is null.";
        return;
    }
    MapiBuffer<SPropTagArray> tags(m_mapi);
    MapiBuffer<MAPINAMEID*> names(m_mapi);
    ULONG count = 0;
    if (failed(item->GetNamesFromIDs(tags.out(), nullptr, 0, &count, names.out())) || !tags || !names)
        count = 0;
    count = tags ? std::min(count, tags->cValues) : 0;
    const struct {
        NamedId name;
        ULONG* member;
    } numbered[] = {
        {kLocation, &m_pidLidLocation},
        {kAppointmentRecur, &m_pidLidAppointmentRecur},
        {kAppointmentStateFlags, &m_pidLidAppointmentStateFlags},
        {kRecurring, &m_pidLidRecurring},
        {kTimeZoneStruct, &m_pidLidTimeZoneStruct},
        {kTimeZoneDescription, &m_pidLidTimeZoneDescription},
        {kTimeZoneDefinitionRecur, &m_pidLidAppointmentTimeZoneDefinitionRecur},
        {kCommonStart, &m_pidLidCommonStart},
        {kCommonEnd, &m_pidLidCommonEnd},
    };
    for (ULONG i = 0; i < count; ++i) {
        const MAPINAMEID* name = names.get()[i];
        if (!name)
            continue;
        const ULONG tag = tags->aulPropTag[i];
        if (name->ulKind == MNID_STRING) {
            if (name->Kind.lpwstrName && std::u16string(name->Kind.lpwstrName) == kSkypeTeamsMeetingUrl)
                m_skypeTeamsMeetingUrl = withType(tag, PT_UNICODE);
            continue;
        }
        for (const auto& entry : numbered) {
            if (name->Kind.lID == entry.name.id)
                *entry.member = withType(tag, entry.name.type);
        }
    }
    // "SkypeTeamsMeetingUrl" exists only where a meeting add-in once set it: without it, items
    // simply have no such text.
    m_tagsResolved = std::all_of(std::begin(numbered), std::end(numbered),
                                 [](const auto& entry) { return *entry.member != 0; });

    LOL_DEBUG << "[MAPIEventProvider::initPropTagValues] Init Prop Tag Value:";
    const struct {
        const char* label;
        ULONG value;
    } lines[] = {
        {"pidLidCommonStart", m_pidLidCommonStart},
        {"pidLidCommonEnd", m_pidLidCommonEnd},
        {"pidLidLocation", m_pidLidLocation},
        {"pidLidTimeZoneDescription", m_pidLidTimeZoneDescription},
        {"skypeTeamsMeetingUrl", m_skypeTeamsMeetingUrl},
        {"pidLidRecurring", m_pidLidRecurring},
        {"pidLidAppointmentRecur", m_pidLidAppointmentRecur},
        {"pidLidAppointmentStateFlags", m_pidLidAppointmentStateFlags},
        {"pidLidAppointmentTimeZoneDefinitionRecur", m_pidLidAppointmentTimeZoneDefinitionRecur},
        {"pidLidTimeZoneStruct", m_pidLidTimeZoneStruct},
    };
    for (const auto& line : lines)
        LOL_DEBUG << "[MAPIEventProvider::initPropTagValues] " << line.label << ":" << line.value;
}

SRestriction* MAPIEventProvider::createRestriction(const std::u16string& queryMode)
{
    if (!m_tagsResolved) {
        LOL_WARNING << "[MAPIEventProvider::createRestriction] Create restriction failed due to property table is not "
                       "inited.";
        return nullptr;
    }
    RestrictionBuilder builder(m_mapi);
    if (queryMode == u"ongoingandnear") {
        const FileTime t1 = m_clock.utcNow();
        const FileTime t2 = t1 + kFifteenMinutes;
        const FileTime t3 = m_clock.utcNow();
        SRestriction* top = builder.group(builder.root(), RES_AND, 2);
        if (!top)
            return nullptr;
        SRestriction* when = builder.group(&top[0], RES_OR, 2);
        if (SRestriction* near = when ? builder.group(builder.group(&when[0], RES_AND, 1), RES_OR, 2) : nullptr) {
            builder.bothOf(&near[0], RELOP_GE, m_pidLidCommonStart, t1, RELOP_LE, m_pidLidCommonStart, t2);
            builder.bothOf(&near[1], RELOP_GE, PR_START_DATE, t1, RELOP_LE, PR_START_DATE, t2);
        }
        if (SRestriction* ongoing = when ? builder.group(builder.group(&when[1], RES_AND, 1), RES_OR, 2) : nullptr) {
            builder.bothOf(&ongoing[0], RELOP_LE, m_pidLidCommonStart, t3, RELOP_GE, m_pidLidCommonEnd, t3);
            builder.bothOf(&ongoing[1], RELOP_LE, PR_START_DATE, t3, RELOP_GE, PR_END_DATE, t3);
        }
        if (SRestriction* single = builder.group(&top[1], RES_OR, 1))
            builder.property(single, RELOP_EQ, m_pidLidRecurring, RestrictionBuilder::booleanValue(false));
        return builder.release();
    }
    if (queryMode == u"recurring") {
        builder.property(builder.root(), RELOP_EQ, m_pidLidRecurring, RestrictionBuilder::booleanValue(true));
        return builder.release();
    }
    return nullptr;
}

SSortOrderSet* MAPIEventProvider::createStartDateSortOrder()
{
    if (!m_tagsResolved) {
        LOL_WARNING << "[MAPIEventProvider::createStartDateSortOrder] Create sortOrder failed due to property table is "
                       "not inited.";
        return nullptr;
    }
    void* memory = nullptr;
    if (failed(m_mapi.MAPIAllocateBuffer(static_cast<ULONG>(CbNewSSortOrderSet(2)), &memory)) || !memory) {
        LOL_WARNING << "[MAPIEventProvider::createStartDateSortOrder] Create sortOrder failed due to memory allocation "
                       "failed.";
        return nullptr;
    }
    auto* sortOrder = static_cast<SSortOrderSet*>(memory);
    sortOrder->cSorts = 2;
    sortOrder->cCategories = 0;
    sortOrder->cExpanded = 0;
    sortOrder->aSort[0] = {m_pidLidCommonStart, TABLE_SORT_ASCEND};
    sortOrder->aSort[1] = {PR_START_DATE, TABLE_SORT_ASCEND};
    return sortOrder;
}

std::unique_ptr<EventList> MAPIEventProvider::queryEvents(const std::u16string& queryMode, IMsgStore* store,
                                                          IMAPITable* table)
{
    MapiBuffer<SRestriction> restriction(m_mapi, createRestriction(queryMode));
    MapiBuffer<SSortOrderSet> sortOrder(m_mapi, createStartDateSortOrder());
    if (!restriction || !sortOrder) {
        LOL_WARNING << "[MAPIEventProvider::queryEvents] Cannot create restriction or sortOrder";
        return std::make_unique<EventList>();
    }
    table->Restrict(restriction.get(), TBL_BATCH);
    table->SortTable(sortOrder.get(), TBL_BATCH);
    return readRows(store, table);
}

std::unique_ptr<EventList> MAPIEventProvider::queryRecurringEvents(IMsgStore* store, IMAPITable* table)
{
    MapiBuffer<SRestriction> restriction(m_mapi, createRestriction(u"recurring"));
    if (!restriction) {
        LOL_WARNING << "[MAPIEventProvider::queryRecurringEvents] Cannot create recurring restriction";
        return std::make_unique<EventList>();
    }
    table->SeekRow(BOOKMARK_BEGINNING, 0, nullptr);
    table->Restrict(restriction.get(), TBL_BATCH);
    return readRows(store, table);
}

// Every row of the restricted table as a record, then the time window.
std::unique_ptr<EventList> MAPIEventProvider::readRows(IMsgStore* store, IMAPITable* table)
{
    auto events = std::make_unique<EventList>();
    ULONG count = 0;
    table->GetRowCount(0, &count);
    MapiRows rows(m_mapi);
    table->QueryRows(static_cast<LONG>(count), 0, rows.out());
    if (!rows)
        return events;
    for (ULONG i = 0; i < rows->cRows; ++i)
        parseCalendarRowData(store, rows->aRow[i], *events);
    if (!events->empty())
        keepWindow(*events);
    return events;
}

void MAPIEventProvider::keepWindow(EventList& events) const
{
    const std::int64_t w0 = static_cast<std::int64_t>(m_clock.utcNow() - kFileTimeOf1970);
    const std::int64_t w1 = w0 + kWindow;
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&](const CalendarEvent& e) {
                                    const bool ongoing = e.startTime <= w0 && e.endTime >= w0;
                                    const bool near = w0 <= e.startTime && e.startTime <= w1;
                                    return !ongoing && !near;
                                }),
                 events.end());
}

MapiBuffer<SPropValue> MAPIEventProvider::readProperty(IMAPIProp* item, ULONG tag, ULONG flags)
{
    MapiBuffer<SPropValue> value(m_mapi);
    if (!item || tag == 0)
        return value;
    SPropTagArray tags{1, {tag}};
    ULONG count = 0;
    if (failed(item->GetProps(&tags, flags, &count, value.out())) || count < 1 || !value
        || propType(value->ulPropTag) == PT_ERROR)
        value.reset();
    return value;
}

bool MAPIEventProvider::readTimeProperty(IMAPIProp* item, ULONG tag, std::int64_t& time)
{
    time = CalendarEvent::kInvalidTime;
    const MapiBuffer<SPropValue> value = readProperty(item, tag);
    if (!value || propType(value->ulPropTag) != PT_SYSTIME)
        return false;
    const std::uint64_t fileTime = (std::uint64_t(value->Value.ft.dwHighDateTime) << 32) | value->Value.ft.dwLowDateTime;
    if (fileTime >= 0x8000000000000000ULL) // beyond what a calendar date can say
        return false;
    time = (static_cast<std::int64_t>(fileTime / 10'000) - 11'644'473'600'000LL) * 10'000;
    return true;
}

bool MAPIEventProvider::parseCalendarRowData(IMsgStore* store, const SRow& row, EventList& events)
{
    if (!m_tagsResolved) {
        LOL_WARNING << "[MAPIEventProvider::parseCalendarRowData] failed due to property table is not inited.";
        return false;
    }
    MapiRef<IMAPIProp> item(openRowItem(store, row));
    if (!item)
        return false;

    RowPropertyMap texts;
    for (ULONG tag : {PR_INTERNET_MESSAGE_ID_W, PR_SENDER_NAME_W, PR_SUBJECT_W, m_pidLidLocation,
                      m_pidLidTimeZoneDescription, m_skypeTeamsMeetingUrl, m_pidLidAppointmentStateFlags,
                      PR_SUBJECT_PREFIX_W, PR_BODY_W}) {
        const MapiBuffer<SPropValue> value = readProperty(item.get(), tag);
        texts[tag] = value ? PropValueToText(value.get()) : std::u16string();
    }

    if (const MapiBuffer<SPropValue> flags = readProperty(item.get(), m_pidLidAppointmentStateFlags)) {
        if (propType(flags->ulPropTag) == PT_LONG && (flags->Value.l & asfCanceled))
            return false;
    } else {
        LOL_WARNING << "[MAPIEventProvider::isCancelledEvent] Cannot found PidLidAppointmentStateFlags.";
    }
    if (texts[PR_SUBJECT_PREFIX_W] == u"Canceled: ")
        return false;

    std::int64_t start = CalendarEvent::kInvalidTime;
    std::int64_t end = CalendarEvent::kInvalidTime;
    if (!readTimeProperty(item.get(), m_pidLidCommonStart, start)) {
        LOL_INFO << "[MAPIEventProvider::parseEventTimeInfo] Cannot find pidLidCommonStart property, fall back to "
                    "PR_START_DATE.";
        if (!readTimeProperty(item.get(), PR_START_DATE, start))
            LOL_WARNING << "[MAPIEventProvider::parseEventTimeInfo] Cannot find PR_START_DATE property, this event is "
                           "lack of data.";
    }
    if (!readTimeProperty(item.get(), m_pidLidCommonEnd, end)) {
        LOL_INFO << "[MAPIEventProvider::parseEventTimeInfo] Cannot find pidLidCommonEnd property, fall back to "
                    "PR_END_DATE.";
        readTimeProperty(item.get(), PR_END_DATE, end);
    }

    const std::int32_t offset = timeZoneOffsetFromDescription(texts[m_pidLidTimeZoneDescription]);
    if (const MapiBuffer<SPropValue> recurrence = readProperty(item.get(), m_pidLidAppointmentRecur)) {
        if (!resolveRecurringOccurrence(item.get(), recurrence.get(), offset, start, end, texts))
            return false;
    }

    uclink::UCLinkType type = uclink::UCLinkType::Unknown;
    const bool linked = m_linkSearch.parseOnlineMeetingLink(texts, m_skypeTeamsMeetingUrl, type);
    if (!linked && texts[m_pidLidLocation].empty())
        return false; // nothing to join and nowhere to go

    CalendarEvent event(texts[PR_INTERNET_MESSAGE_ID_W], 0);
    event.setTexts(texts[PR_SENDER_NAME_W], texts[PR_SUBJECT_W], texts[m_pidLidLocation]);
    event.setTimes(start, end, offset);
    event.setOnlineLink(texts[m_skypeTeamsMeetingUrl], uclink::ucLinkTypeName(type));
    events.push_back(std::move(event));
    return true;
}

} // namespace calendar_service::provider
