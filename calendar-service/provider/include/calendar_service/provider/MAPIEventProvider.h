#pragma once

#include "calendar_service/CalendarEventProvider.h"
#include "calendar_service/RowPropertyMap.h"
#include "calendar_service/mapi/Mapi.h"
#include "calendar_service/uclink/MeetingLinkSearch.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace calendar_service::provider {

template <typename T>
class MapiBuffer;

// The meetings of the user's Outlook calendars through Extended MAPI: those going on now or
// starting within the next 15 minutes, today's occurrence of each recurring series included.
// Every query initialises MAPI, logs on, reads the default store (or every store with multiacc)
// and logs off again. The first query that fails halts the provider for good.
// Threads: requestEvents on one thread at a time, holding `m_mutex` for the whole query;
// setParameters and getDatabaseCount from any thread.
class MAPIEventProvider final : public CalendarEventProvider {
public:
    MAPIEventProvider(mapi::MapiFunctions& mapi, const Clock& clock);
    ~MAPIEventProvider() override;

    void requestEvents(int requestId, const std::u16string& queryMode) override;
    void setListener(std::shared_ptr<EventProviderListener> listener) override;
    void setParameters(const std::map<std::string, std::string>& parameters) override;
    int getDatabaseCount() override;

    // The offset written in a time-zone description such as "(UTC-03:30) Newfoundland", as hours x
    // 100 + minutes, negative when the sign before the hour digits is "-". A description without
    // a readable "hh:mm" gives 0.
    static std::int32_t timeZoneOffsetFromDescription(const std::u16string& description);

private:
    // Session and stores.
    void connectToMAPI();
    void disconnectFromMAPI();
    void initLocalAccountDatabasesCount();
    void notifyRequestEventsReady(int requestId);
    bool queryCalendarInfo(const std::u16string& queryMode);
    bool queryDefaultCalendar(const std::u16string& queryMode);
    bool queryMultiCalendar(const std::u16string& queryMode);
    mapi::IMsgStore* openMAPIDatabase();
    std::vector<mapi::IMsgStore*> openAllMAPIDatabases();
    bool queryCalendarInfo(mapi::IMsgStore* store, const std::u16string& queryMode);
    mapi::IMAPIFolder* openMAPIFolder(mapi::IMsgStore* store);
    mapi::IMAPITable* openContentTable(mapi::IMAPIFolder* folder);
    mapi::IMAPIProp* openRowItem(mapi::IMsgStore* store, const mapi::SRow& row);
    mapi::IMAPIFolder* folderOf(mapi::IMsgStore* store, const mapi::SBinary& entryId);

    // Rows to meetings.
    void initPropTagValues(mapi::IMAPIProp* item);
    mapi::SRestriction* createRestriction(const std::u16string& queryMode);
    mapi::SSortOrderSet* createStartDateSortOrder();
    std::unique_ptr<EventList> queryEvents(const std::u16string& queryMode, mapi::IMsgStore* store,
                                           mapi::IMAPITable* table);
    std::unique_ptr<EventList> queryRecurringEvents(mapi::IMsgStore* store, mapi::IMAPITable* table);
    std::unique_ptr<EventList> readRows(mapi::IMsgStore* store, mapi::IMAPITable* table);
    void keepWindow(EventList& events) const;
    bool parseCalendarRowData(mapi::IMsgStore* store, const mapi::SRow& row, EventList& events);
    MapiBuffer<mapi::SPropValue> readProperty(mapi::IMAPIProp* item, mapi::ULONG tag, mapi::ULONG flags = 0);
    bool readTimeProperty(mapi::IMAPIProp* item, mapi::ULONG tag, std::int64_t& time);
    bool resolveRecurringOccurrence(mapi::IMAPIProp* item, const mapi::SPropValue* recurrence, std::int32_t offset,
                                    std::int64_t& start, std::int64_t& end, RowPropertyMap& row);
    std::unique_ptr<EventList> readExceptionTimes(mapi::IMessage* message, std::int32_t offset);
    void readExceptionBody(mapi::IMessage* message, mapi::ULONG attachmentNumber, RowPropertyMap& row);
    mapi::IMessage* openEmbeddedMessage(mapi::IMessage* message, mapi::ULONG attachmentNumber);

    mapi::MapiFunctions& m_mapi;
    const Clock& m_clock;

    // The store's tags of the named properties; 0 until found. Kept from store to store.
    bool m_tagsResolved = false;
    mapi::ULONG m_pidLidLocation = 0;
    mapi::ULONG m_pidLidTimeZoneDescription = 0;
    mapi::ULONG m_pidLidCommonStart = 0;
    mapi::ULONG m_pidLidCommonEnd = 0;
    mapi::ULONG m_pidLidRecurring = 0;
    mapi::ULONG m_pidLidAppointmentStateFlags = 0;
    mapi::ULONG m_pidLidAppointmentRecur = 0;
    mapi::ULONG m_skypeTeamsMeetingUrl = 0;
    mapi::ULONG m_pidLidAppointmentTimeZoneDefinitionRecur = 0;
    mapi::ULONG m_pidLidTimeZoneStruct = 0;

    int m_localAccountDatabasesCount = 0; // written by the constructor only
    std::mutex m_mutex;
    bool m_mapiInitialised = false;
    bool m_halted = false;
    std::atomic<bool> m_multiAccount{false};
    mapi::IMAPISession* m_session = nullptr;
    std::weak_ptr<EventProviderListener> m_listener;
    std::unique_ptr<EventList> m_collectingEvents;
    std::unique_ptr<EventList> m_readyEvents;
    uclink::MeetingLinkSearch m_linkSearch;
};

} // namespace calendar_service::provider
