// Today's occurrence of a recurring series, and the body of a changed occurrence (an exception
// kept as an embedded message in an attachment of the series).

#include "calendar_service/provider/MAPIEventProvider.h"

#include "MapiHolders.h"
#include "calendar_service/Clock.h"
#include "calendar_service/mapi/PropValueText.h"
#include "calendar_service/mapi/RecurrencePatternParser.h"

#include <lol/lol.h>

#include <algorithm>

namespace calendar_service::provider {

using namespace mapi;

namespace {

// A FILETIME as system-clock time in whole milliseconds; kInvalidTime beyond a calendar date.
std::int64_t toSystemClock(FileTime time)
{
    // The cut-off comes before the arithmetic, so a value with the top bit set never turns into a
    // plausible date.
    if (time >= 0x8000000000000000ULL)
        return CalendarEvent::kInvalidTime;
    // Dividing first drops whatever is below a millisecond, the subtraction moves the FILETIME
    // epoch of 1601 to 1970, and the product goes back to 100 ns units: 116444736000015000 becomes
    // 11644473600001, then 1, then 10000.
    return (static_cast<std::int64_t>(time / 10'000) - 11'644'473'600'000LL) * 10'000;
}

// The attachment number written in an exception record's id: decimal, "-" before a negative
// number (which names the same 32-bit value). False when the text holds no number.
bool parseAttachmentNumber(const std::u16string& text, ULONG& number)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative)
        ++i;
    // Catches both an empty text and a lone "-".
    if (i >= text.size())
        return false;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        // Tested after each digit, so value fits in 32 bits before the next multiplication and the
        // 64-bit sum cannot wrap.
        if (value > 0xFFFFFFFFULL)
            return false;
    }
    // The negation wraps in 64 bits and the cast keeps the low 32, so "-1" gives 0xFFFFFFFF.
    number = static_cast<ULONG>(negative ? (0 - value) : value);
    return true;
}

} // namespace

// Takes times, subject and location from the parser, then the body from the embedded message whose
// times match. Returns false, with start, end and row untouched, when there is no occurrence or
// the item offers no IMessage; a changed body that cannot be read does not make it fail.
bool MAPIEventProvider::resolveRecurringOccurrence(IMAPIProp* item, const SPropValue* recurrence, std::int32_t offset,
                                                   std::int64_t& start, std::int64_t& end, RowPropertyMap& row)
{
    const FileTime nowUtc = m_clock.utcNow();
    std::shared_ptr<std::vector<RecurringData>> occurrences;
    {
        // Both time zone buffers must live until the parser has run; the scope frees them right
        // after, while occurrences outlives it.
        const MapiBuffer<SPropValue> definition = readProperty(item, m_pidLidAppointmentTimeZoneDefinitionRecur);
        const MapiBuffer<SPropValue> structure = readProperty(item, m_pidLidTimeZoneStruct);
        RecurrencePatternParser parser(m_clock);
        occurrences = parser.getRecurringData(recurrence, definition.get(), structure.get(), nowUtc, offset);
    }
    if (!occurrences || occurrences->empty())
        return false;
    MapiRef<IMessage> message = queryInterface<IMessage>(item, IID_IMessage);
    if (!message)
        return false;

    // Stays null unless some occurrence has a changed body, because collecting the times means
    // opening the attachments one by one.
    std::unique_ptr<EventList> exceptions;
    if (std::any_of(occurrences->begin(), occurrences->end(), [](const RecurringData& o) { return o.hasExceptionalBody; }))
        exceptions = readExceptionTimes(message.get(), offset);

    for (const RecurringData& occurrence : *occurrences) {
        // Each pass overwrites the last, so the final occurrence supplies the times compared with
        // the exceptions below. An empty subject or location leaves the row's value as it is.
        start = toSystemClock(occurrence.startTime);
        end = toSystemClock(occurrence.endTime);
        if (!occurrence.subject.empty())
            row[PR_SUBJECT_W] = occurrence.subject;
        if (!occurrence.location.empty())
            row[m_pidLidLocation] = occurrence.location;
    }
    if (exceptions) {
        for (const CalendarEvent& exception : *exceptions) {
            if (exception.startTime != start || exception.endTime != end)
                continue;
            ULONG number = 0;
            if (!parseAttachmentNumber(exception.id, number))
                continue;
            // The body must be in the row before the search, which reads it from there. Just the
            // fact that a link was found counts; link and type are dropped. Without a link, the
            // loop goes on to further exceptions with the same times.
            readExceptionBody(message.get(), number, row);
            std::u16string link;
            uclink::UCLinkType type = uclink::UCLinkType::Unknown;
            if (m_linkSearch.extractMeetingLink(row[PR_BODY_W], link, type)) {
                // The series' own link must not win over the changed occurrence's body.
                row[m_skypeTeamsMeetingUrl] = std::u16string();
                break;
            }
        }
    }
    return true;
}

// Hands the caller one reference, which must be released; the callers here put it in a MapiRef.
// The attachment itself is released on return.
IMessage* MAPIEventProvider::openEmbeddedMessage(IMessage* message, ULONG attachmentNumber)
{
    IAttach* rawAttach = nullptr;
    message->OpenAttach(attachmentNumber, nullptr, MAPI_BEST_ACCESS, &rawAttach);
    MapiRef<IAttach> attach(rawAttach);
    if (!attach)
        return nullptr;
    const MapiBuffer<SPropValue> method = readProperty(attach.get(), PR_ATTACH_METHOD, MAPI_UNICODE);
    // The type is tested first because Value.l has a meaning only for PT_LONG. Attachments stored
    // by another method, such as plain files, end here.
    if (!method || propType(method->ulPropTag) != PT_LONG || method->Value.l != ATTACH_EMBEDDED_MSG)
        return nullptr;
    IUnknown* embedded = nullptr;
    if (failed(attach->OpenProperty(PR_ATTACH_DATA_OBJ, &IID_IMessage, 0, 0, &embedded))) {
        if (embedded)
            embedded->Release();
        return nullptr;
    }
    // Asked for as IMessage, the object comes as that interface.
    return static_cast<IMessage*>(embedded);
}

// Failures give an empty or shorter list, never null, so one unreadable attachment does not hide
// the others.
std::unique_ptr<EventList> MAPIEventProvider::readExceptionTimes(IMessage* message, std::int32_t offset)
{
    auto exceptions = std::make_unique<EventList>();
    IMAPITable* rawTable = nullptr;
    message->GetAttachmentTable(MAPI_UNICODE, &rawTable);
    MapiRef<IMAPITable> table(rawTable);
    if (!table)
        return exceptions;
    // QueryRows reads on from the table's current position, so that is set to the first row before
    // all rows are asked for.
    table->SeekRow(BOOKMARK_BEGINNING, 0, nullptr);
    ULONG count = 0;
    table->GetRowCount(0, &count);
    MapiRows rows(m_mapi);
    table->QueryRows(static_cast<LONG>(count), 0, rows.out());
    if (!rows)
        return exceptions;
    for (ULONG i = 0; i < rows->cRows; ++i) {
        const SRow& row = rows->aRow[i];
        const SPropValue* number = m_mapi.PpropFindProp(row.lpProps, row.cValues, PR_ATTACH_NUM);
        if (!number)
            continue;
        MapiRef<IMessage> embedded(openEmbeddedMessage(message, static_cast<ULONG>(number->Value.l)));
        if (!embedded)
            continue;
        std::int64_t start = 0;
        std::int64_t end = 0;
        if (!readTimeProperty(embedded.get(), m_pidLidCommonStart, start)
            || !readTimeProperty(embedded.get(), m_pidLidCommonEnd, end))
            continue;
        // Written as a signed number: 0xFFFFFFFF becomes "-1", which parseAttachmentNumber turns
        // back into the same 32 bits. The characters are ASCII, so widening them one by one gives
        // valid UTF-16.
        const std::string digits = std::to_string(number->Value.l);
        CalendarEvent exception(std::u16string(digits.begin(), digits.end()), 0);
        exception.setTimes(start, end, offset);
        exceptions->push_back(std::move(exception));
    }
    return exceptions;
}

void MAPIEventProvider::readExceptionBody(IMessage* message, ULONG attachmentNumber, RowPropertyMap& row)
{
    MapiRef<IMessage> embedded(openEmbeddedMessage(message, attachmentNumber));
    if (!embedded)
        return;
    const MapiBuffer<SPropValue> body = readProperty(embedded.get(), PR_BODY_W);
    // An embedded message without a body blanks the row's text, so the series' body does not pass
    // for it; one that does not open leaves the row alone.
    row[PR_BODY_W] = body ? PropValueToText(body.get()) : std::u16string();
}

} // namespace calendar_service::provider
