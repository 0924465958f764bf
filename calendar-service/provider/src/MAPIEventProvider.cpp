// The MAPI session, the message stores and one query from request to hand-over.

#include "calendar_service/provider/MAPIEventProvider.h"

#include "MapiHolders.h"
#include "MessageStores.h"

#include <lol/lol.h>

namespace calendar_service::provider {

using namespace mapi;

MAPIEventProvider::MAPIEventProvider(MapiFunctions& functions, const Clock& clock) : m_mapi(functions), m_clock(clock)
{
    initLocalAccountDatabasesCount();
}

// MAPI may still be initialised after a log-on that failed: that is given back here as well.
MAPIEventProvider::~MAPIEventProvider()
{
    if (m_session || m_mapiInitialised)
        disconnectFromMAPI();
}

void MAPIEventProvider::setListener(std::shared_ptr<EventProviderListener> listener) { m_listener = listener; }

void MAPIEventProvider::setParameters(const std::map<std::string, std::string>& parameters)
{
    const auto found = parameters.find("multiacc");
    if (found == parameters.end())
        return;
    LOL_INFO << "[MAPIEventProvider::setParameters] Set Multi Account Parameter: " << found->second;
    m_multiAccount.exchange(found->second == "true");
}

int MAPIEventProvider::getDatabaseCount() { return m_localAccountDatabasesCount; }

void MAPIEventProvider::connectToMAPI()
{
    LOL_INFO << "[MAPIEventProvider::connectToMAPI]";
    if (!m_mapiInitialised) {
        LOL_INFO << "[MAPIEventProvider::connectToMAPI] Init MAPI Service";
        MAPIINIT_0 init{0, MAPI_MULTITHREAD_NOTIFICATIONS | MAPI_NO_COINIT};
        if (failed(m_mapi.MAPIInitialize(&init))) {
            LOL_WARNING << "[MAPIEventProvider::connectToMAPI] MAPI Service init failed.";
            return;
        }
        m_mapiInitialised = true;
    }
    LOL_DEBUG << "[MAPIEventProvider::connectToMAPI] Start to logon MAPI Service";
    IMAPISession* session = nullptr;
    m_mapi.MAPILogonEx(0, nullptr, nullptr, MAPI_BG_SESSION | MAPI_USE_DEFAULT | MAPI_EXTENDED | MAPI_NEW_SESSION,
                       &session);
    m_session = session;
}

void MAPIEventProvider::disconnectFromMAPI()
{
    LOL_INFO << "[MAPIEventProvider::disconnectFromMAPI]";
    if (IMAPISession* session = m_session) {
        session->Logoff(0, 0, 0);
        m_session = nullptr;
        session->Release();
    }
    if (m_mapiInitialised) {
        LOL_DEBUG << "[MAPIEventProvider::disconnectFromMAPI] Uninitialize MAPI service.";
        m_mapi.MAPIUninitialize();
        m_mapiInitialised = false;
    }
}

void MAPIEventProvider::initLocalAccountDatabasesCount()
{
    if (!m_session)
        connectToMAPI();
    if (!m_session)
        return;
    IMAPITable* rawTable = nullptr;
    m_session->GetMsgStoresTable(0, &rawTable);
    MapiRef<IMAPITable> table(rawTable);
    if (table) {
        SPropTagArray columns{1, {PR_ENTRYID}};
        SPropValue exchange;
        exchange.ulPropTag = PR_PROVIDER_DISPLAY_W;
        std::u16string provider = u"Microsoft Exchange Message Store";
        exchange.Value.lpszW = provider.data();
        SRestriction restriction{};
        restriction.rt = RES_PROPERTY;
        restriction.res.resProperty = {RELOP_EQ, PR_PROVIDER_DISPLAY_W, &exchange};
        MapiRows rows(m_mapi);
        m_mapi.HrQueryAllRows(table.get(), &columns, &restriction, nullptr, 0, rows.out());
        if (rows) {
            m_localAccountDatabasesCount = static_cast<int>(rows->cRows);
            LOL_WARNING << "[MAPIEventProvider::initLocalAccountDatabasesCount] Precised DB count. Use DB row count: "
                        << m_localAccountDatabasesCount;
        } else {
            ULONG count = 0;
            table->GetRowCount(0, &count);
            m_localAccountDatabasesCount = static_cast<int>(count);
            LOL_WARNING << "[MAPIEventProvider::initLocalAccountDatabasesCount] Fail to query precised DB count. Use DB "
                           "row count: "
                        << m_localAccountDatabasesCount;
        }
    }
    table.reset();
    if (m_session)
        disconnectFromMAPI();
}

void MAPIEventProvider::requestEvents(int requestId, const std::u16string& queryMode)
{
    if (m_halted) {
        LOL_ERROR << "[MAPIEventProvider::requestEvents] Force to halt MAPI";
        return;
    }
    if (!queryCalendarInfo(queryMode))
        m_halted = true;
    if (m_session)
        disconnectFromMAPI();
    if (m_halted) {
        if (auto listener = m_listener.lock())
            listener->onError(requestId, u"MAPIEventProvider::requestEvents() failed");
        return;
    }
    notifyRequestEventsReady(requestId);
}

void MAPIEventProvider::notifyRequestEventsReady(int requestId)
{
    LOL_INFO << "[MAPIEventProvider::notifyRequestEventsReady]";
    auto listener = m_listener.lock();
    if (!listener)
        return; // the list stays here until the next query replaces it
    EventListPtr events(m_readyEvents.release());
    listener->onRequestedEventsReady(requestId, std::move(events));
}

bool MAPIEventProvider::queryCalendarInfo(const std::u16string& queryMode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LOL_INFO << "[MAPIEventProvider::queryCalendarInfo]";
    if (!m_session)
        connectToMAPI();
    if (!m_session) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Cannot Logon to MAPI Service.";
        return false;
    }
    m_collectingEvents = std::make_unique<EventList>();
    bool result = false;
    if (m_multiAccount.load()) {
        LOL_INFO << "[MAPIEventProvider::queryCalendarInfo] Query multiple account databases.";
        result = queryMultiCalendar(queryMode);
    } else {
        LOL_INFO << "[MAPIEventProvider::queryCalendarInfo] Query single account database.";
        result = queryDefaultCalendar(queryMode);
    }
    LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Total queried event: " << m_collectingEvents->size();
    m_readyEvents = std::move(m_collectingEvents);
    return result;
}

bool MAPIEventProvider::queryDefaultCalendar(const std::u16string& queryMode)
{
    MapiRef<IMsgStore> store;
    if (m_session) {
        LOL_INFO << "[MAPIEventProvider::openMAPIDatabase] Open the default message store.";
        store.reset(openMAPIDatabase());
    }
    if (!store) {
        LOL_WARNING << "[MAPIEventProvider::queryDefaultCalendar] Cannot open default MAPI databases.";
        return false;
    }
    const bool result = queryCalendarInfo(store.get(), queryMode);
    if (!result)
        LOL_WARNING << "[MAPIEventProvider::queryDefaultCalendar] Unable to query calendar from default database.";
    return result;
}

IMsgStore* MAPIEventProvider::openMAPIDatabase()
{
    IMAPITable* rawTable = nullptr;
    m_session->GetMsgStoresTable(0, &rawTable);
    MapiRef<IMAPITable> table(rawTable);
    if (!table)
        return nullptr;
    SPropTagArray columns{1, {PR_ENTRYID}};
    SPropValue isDefault;
    isDefault.ulPropTag = PR_DEFAULT_STORE;
    isDefault.Value.b = 1;
    SRestriction restriction{};
    restriction.rt = RES_PROPERTY;
    restriction.res.resProperty = {RELOP_EQ, PR_DEFAULT_STORE, &isDefault};
    MapiRows rows(m_mapi);
    m_mapi.HrQueryAllRows(table.get(), &columns, &restriction, nullptr, 0, rows.out());
    if (!rows || rows->cRows == 0 || rows->aRow[0].cValues == 0 || !rows->aRow[0].lpProps)
        return nullptr;
    const SPropValue& entryId = rows->aRow[0].lpProps[0];
    if (propType(entryId.ulPropTag) != PT_BINARY)
        return nullptr;
    return util::CallOpenMsgStore(m_session, 0, entryId.Value.bin, MDB_NO_DIALOG);
}

bool MAPIEventProvider::queryMultiCalendar(const std::u16string& queryMode)
{
    std::vector<MapiRef<IMsgStore>> stores;
    for (IMsgStore* store : openAllMAPIDatabases())
        stores.emplace_back(store);
    if (stores.empty()) {
        LOL_WARNING << "[MAPIEventProvider::queryMultiCalendar] Cannot open MAPI databases.";
        return false;
    }
    bool any = false;
    for (const auto& store : stores) {
        if (queryCalendarInfo(store.get(), queryMode))
            any = true;
        else
            LOL_WARNING << "[MAPIEventProvider::queryMultiCalendar] Unable to query calendar from one database.";
    }
    return any;
}

std::vector<IMsgStore*> MAPIEventProvider::openAllMAPIDatabases()
{
    if (!m_session)
        return {};
    LOL_INFO << "[MAPIEventProvider::openAllMAPIDatabases] Open all message stores.";
    std::vector<IMsgStore*> stores = OpenAllMessageStores(m_mapi, m_session);
    LOL_INFO << "[MAPIEventProvider::openAllMAPIDatabases] Total " << stores.size() << " message stores opened.";
    return stores;
}

bool MAPIEventProvider::queryCalendarInfo(IMsgStore* store, const std::u16string& queryMode)
{
    if (!store) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Cannot open MAPI calendar folder.";
        return false;
    }
    MapiRef<IMAPIFolder> folder(openMAPIFolder(store));
    if (!folder) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Cannot open MAPI calendar folder.";
        return false;
    }
    MapiRef<IMAPITable> table(openContentTable(folder.get()));
    if (!table) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Cannot open MAPI content table.";
        return false;
    }
    LOL_DEBUG << "[MAPIEventProvider::queryCalendarInfo] Start to query columns.";
    MapiBuffer<SPropTagArray> columns(m_mapi);
    table->QueryColumns(0, columns.out());
    if (!columns) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] IMAPITable->QueryColumns() failed";
        return false;
    }
    table->SetColumns(columns.get(), TBL_BATCH);
    columns.reset();
    table->SeekRow(BOOKMARK_BEGINNING, 0, nullptr);

    m_tagsResolved = false;
    LOL_DEBUG << "[MAPIEventProvider::queryCalendarInfo] Start to generate MAPI property tables.";
    {
        MapiRows first(m_mapi);
        table->QueryRows(1, 0, first.out());
        if (!first) {
            LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] IMAPITable->QueryRows() failed.";
            return false;
        }
        if (first->cRows == 0) {
            LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] IMAPITable->QueryRows() Empty database, ignored.";
            return true;
        }
        MapiRef<IMAPIProp> item(openRowItem(store, first->aRow[0]));
        initPropTagValues(item.get());
    }
    if (!m_tagsResolved) {
        LOL_WARNING << "[MAPIEventProvider::queryCalendarInfo] Unable to generate MAPI property tables.";
        return false;
    }
    std::unique_ptr<EventList> events = queryEvents(queryMode, store, table.get());
    std::unique_ptr<EventList> recurring = queryRecurringEvents(store, table.get());
    m_collectingEvents->insert(m_collectingEvents->end(), events->begin(), events->end());
    m_collectingEvents->insert(m_collectingEvents->end(), recurring->begin(), recurring->end());
    LOL_INFO << "[MAPIEventProvider::queryCalendarInfo] Query event: " << events->size();
    LOL_INFO << "[MAPIEventProvider::queryCalendarInfo] Query recurring event: " << recurring->size();
    return true;
}

IMAPIFolder* MAPIEventProvider::folderOf(IMsgStore* store, const SBinary& entryId)
{
    IUnknown* object = nullptr;
    ULONG objectType = 0;
    store->OpenEntry(entryId.cb, reinterpret_cast<const ENTRYID*>(entryId.lpb), nullptr, MAPI_BEST_ACCESS, &objectType,
                     &object);
    MapiRef<IUnknown> opened(object);
    return queryInterface<IMAPIFolder>(opened.get(), IID_IMAPIFolder).release();
}

IMAPIFolder* MAPIEventProvider::openMAPIFolder(IMsgStore* store)
{
    LOL_INFO << "[MAPIEventProvider::openMAPIFolder] Open the default calendar folder.";
    MapiBuffer<SPropValue> appointments(m_mapi);
    {
        ULONG size = 0;
        MapiBuffer<ENTRYID> received(m_mapi);
        MapiRef<IMAPIFolder> inbox;
        if (!failed(store->GetReceiveFolder("IPM.Note", 0, &size, received.out(), nullptr)) && received && size > 0) {
            const std::vector<std::uint8_t> inboxId(reinterpret_cast<const std::uint8_t*>(received.get()),
                                                    reinterpret_cast<const std::uint8_t*>(received.get()) + size);
            received.reset();
            SBinary id{static_cast<ULONG>(inboxId.size()), const_cast<std::uint8_t*>(inboxId.data())};
            inbox.reset(folderOf(store, id));
        }
        if (inbox)
            m_mapi.HrGetOneProp(inbox.get(), PR_IPM_APPOINTMENT_ENTRYID, appointments.out());
    }
    if (!appointments) {
        MapiRef<IMAPIFolder> root(folderOf(store, SBinary{}));
        if (root)
            m_mapi.HrGetOneProp(root.get(), PR_IPM_APPOINTMENT_ENTRYID, appointments.out());
    }
    if (!appointments || propType(appointments->ulPropTag) != PT_BINARY || appointments->Value.bin.cb == 0
        || !appointments->Value.bin.lpb)
        return nullptr;
    const std::vector<std::uint8_t> calendarId(appointments->Value.bin.lpb,
                                               appointments->Value.bin.lpb + appointments->Value.bin.cb);
    appointments.reset();
    return folderOf(store, SBinary{static_cast<ULONG>(calendarId.size()), const_cast<std::uint8_t*>(calendarId.data())});
}

IMAPITable* MAPIEventProvider::openContentTable(IMAPIFolder* folder)
{
    LOL_INFO << "[MAPIEventProvider::openContentTable] Open content table.";
    MapiRef<IMAPIContainer> container = queryInterface<IMAPIContainer>(folder, IID_IMAPIContainer);
    if (!container)
        return nullptr;
    IMAPITable* table = nullptr;
    if (failed(container->GetContentsTable(MAPI_UNICODE, &table)) && table) {
        table->Release();
        table = nullptr;
    }
    return table;
}

IMAPIProp* MAPIEventProvider::openRowItem(IMsgStore* store, const SRow& row)
{
    std::vector<std::uint8_t> entryId;
    if (const SPropValue* value = m_mapi.PpropFindProp(row.lpProps, row.cValues, PR_ENTRYID);
        value && value->ulPropTag == PR_ENTRYID && value->Value.bin.lpb)
        entryId.assign(value->Value.bin.lpb, value->Value.bin.lpb + value->Value.bin.cb);
    IUnknown* object = nullptr;
    ULONG objectType = 0;
    store->OpenEntry(static_cast<ULONG>(entryId.size()),
                     entryId.empty() ? nullptr : reinterpret_cast<const ENTRYID*>(entryId.data()), nullptr,
                     MAPI_BEST_ACCESS, &objectType, &object);
    MapiRef<IUnknown> opened(object);
    return queryInterface<IMAPIProp>(opened.get(), IID_IMAPIProp).release();
}

} // namespace calendar_service::provider
