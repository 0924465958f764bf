#include "StoreObjects.h"

#include "Table.h"

#include <algorithm>
#include <cstring>

namespace fakemapi {

std::string entryBytes(EntryKind kind, std::size_t store, std::size_t item)
{
    std::string bytes(4, '\0');
    bytes += "FK";
    bytes.push_back(static_cast<char>(kind));
    bytes.push_back(static_cast<char>(store));
    bytes.push_back(static_cast<char>(item & 0xFF));
    bytes.push_back(static_cast<char>(item >> 8));
    return bytes;
}

std::optional<Entry> parseEntry(ULONG size, const ENTRYID* id)
{
    if (size != 10 || !id)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(id);
    if (bytes[4] != 'F' || bytes[5] != 'K')
        return std::nullopt;
    return Entry{static_cast<EntryKind>(bytes[6]), bytes[7], std::size_t(bytes[8]) | (std::size_t(bytes[9]) << 8)};
}

Value binary(const std::string& bytes)
{
    Value value;
    value.type = PT_BINARY;
    value.bytes = bytes;
    return value;
}

Value number(std::uint16_t type, std::int32_t n)
{
    Value value;
    value.type = type;
    value.number = n;
    return value;
}

Value text(const std::u16string& t)
{
    Value value;
    value.type = PT_UNICODE;
    value.text = t;
    return value;
}

bool isProp(const IID& iid) { return iid == IID_IMAPIProp || iid == IID_IUnknown; }

namespace {

// Objects with properties: GetProps over a property set, names from the store's list.
template <typename Interface>
class PropObject : public Object<Interface> {
public:
    PropObject(std::shared_ptr<const Scenario> scenario, std::size_t store, Properties props)
        : m_scenario(std::move(scenario)), m_store(store), m_props(std::move(props))
    {
    }

    HRESULT GetProps(const SPropTagArray* tags, ULONG, ULONG* count, SPropValue** values) override
    {
        if (!tags || !count || !values)
            return E_INVALIDARG;
        void* buffer = nullptr;
        if (allocateBuffer(static_cast<ULONG>(sizeof(SPropValue) * std::max<ULONG>(tags->cValues, 1)), &buffer) != S_OK)
            return MAPI_E_NOT_ENOUGH_MEMORY;
        auto* out = static_cast<SPropValue*>(buffer);
        bool missing = false;
        for (ULONG i = 0; i < tags->cValues; ++i) {
            const auto found = m_props.find(tags->aulPropTag[i]);
            fillValue(out[i], tags->aulPropTag[i], found == m_props.end() ? nullptr : &found->second, buffer);
            missing = missing || found == m_props.end();
        }
        *count = tags->cValues;
        *values = out;
        return missing ? MAPI_W_ERRORS_RETURNED : S_OK;
    }

    HRESULT OpenProperty(ULONG, const IID*, ULONG, ULONG, IUnknown** object) override
    {
        if (object)
            *object = nullptr;
        return MAPI_E_NOT_FOUND;
    }

    HRESULT GetNamesFromIDs(SPropTagArray** tags, const GUID*, ULONG, ULONG* count, MAPINAMEID*** names) override
    {
        if (!tags || !count || !names || *tags)
            return E_INVALIDARG;
        const auto& named = m_scenario->stores.at(m_store).named;
        const auto n = static_cast<ULONG>(named.size());
        void* tagBuffer = nullptr;
        void* nameBuffer = nullptr;
        if (allocateBuffer(static_cast<ULONG>(CbNewSPropTagArray(n)), &tagBuffer) != S_OK)
            return MAPI_E_NOT_ENOUGH_MEMORY;
        if (allocateBuffer(static_cast<ULONG>(sizeof(MAPINAMEID*) * std::max<ULONG>(n, 1)), &nameBuffer) != S_OK) {
            freeBuffer(tagBuffer);
            return MAPI_E_NOT_ENOUGH_MEMORY;
        }
        auto* tagArray = static_cast<SPropTagArray*>(tagBuffer);
        auto* nameArray = static_cast<MAPINAMEID**>(nameBuffer);
        tagArray->cValues = n;
        for (ULONG i = 0; i < n; ++i) {
            tagArray->aulPropTag[i] = named[i].tag;
            void* entry = nullptr;
            void* guid = nullptr;
            allocateMore(sizeof(MAPINAMEID), nameBuffer, &entry);
            allocateMore(sizeof(GUID), nameBuffer, &guid);
            auto* name = static_cast<MAPINAMEID*>(entry);
            name->lpguid = static_cast<GUID*>(guid);
            name->ulKind = named[i].isString ? MNID_STRING : MNID_ID;
            if (named[i].isString)
                name->Kind.lpwstrName = copyText(named[i].name, nameBuffer);
            else
                name->Kind.lID = named[i].id;
            nameArray[i] = name;
        }
        *tags = tagArray;
        *count = n;
        *names = nameArray;
        return S_OK;
    }

protected:
    bool supports(const IID& iid) const override { return isProp(iid); }

    std::shared_ptr<const Scenario> m_scenario;
    std::size_t m_store;
    Properties m_props;
};

class Message;

class Attach final : public PropObject<IAttach> {
public:
    Attach(std::shared_ptr<const Scenario> scenario, std::size_t store, const Attachment& attachment, ULONG number)
        : PropObject(std::move(scenario), store,
                     {{PR_ATTACH_METHOD, fakemapi::number(PT_LONG, attachment.method)},
                      {PR_ATTACH_NUM, fakemapi::number(PT_LONG, static_cast<std::int32_t>(number))}}),
          m_attachment(attachment)
    {
    }

    HRESULT OpenProperty(ULONG tag, const IID* iid, ULONG, ULONG, IUnknown** object) override;

private:
    Attachment m_attachment;
};

class Message final : public PropObject<IMessage> {
public:
    Message(std::shared_ptr<const Scenario> scenario, std::size_t store, std::shared_ptr<const Item> item)
        : PropObject(std::move(scenario), store, item->props), m_item(std::move(item))
    {
    }

    HRESULT GetAttachmentTable(ULONG, IMAPITable** table) override
    {
        std::vector<Properties> rows;
        for (std::size_t i = 0; i < m_item->attachments.size(); ++i)
            rows.push_back({{PR_ATTACH_NUM, number(PT_LONG, static_cast<std::int32_t>(i))}});
        *table = new Table("attachments", std::move(rows), {PR_ATTACH_NUM});
        return S_OK;
    }

    HRESULT OpenAttach(ULONG attachmentNumber, const IID*, ULONG, IAttach** attachment) override
    {
        *attachment = nullptr;
        if (attachmentNumber >= m_item->attachments.size())
            return MAPI_E_NOT_FOUND;
        *attachment = new Attach(m_scenario, m_store, m_item->attachments[attachmentNumber], attachmentNumber);
        return S_OK;
    }

private:
    bool supports(const IID& iid) const override { return iid == IID_IMessage || isProp(iid); }

    std::shared_ptr<const Item> m_item;
};

HRESULT Attach::OpenProperty(ULONG tag, const IID* iid, ULONG, ULONG, IUnknown** object)
{
    *object = nullptr;
    if (tag != PR_ATTACH_DATA_OBJ || !iid || !(*iid == IID_IMessage) || m_attachment.method != ATTACH_EMBEDDED_MSG
        || !m_attachment.message)
        return MAPI_E_NOT_FOUND;
    *object = static_cast<IMessage*>(new Message(m_scenario, m_store, m_attachment.message));
    return S_OK;
}

class Folder final : public PropObject<IMAPIFolder> {
public:
    Folder(std::shared_ptr<const Scenario> scenario, std::size_t store, Properties props, bool isCalendar)
        : PropObject(std::move(scenario), store, std::move(props)), m_isCalendar(isCalendar)
    {
    }

    HRESULT GetContentsTable(ULONG flags, IMAPITable** table) override
    {
        const Store& store = m_scenario->stores.at(m_store);
        journal("GetContentsTable " + store.name + " flags=" + std::to_string(flags));
        *table = nullptr;
        if (m_isCalendar && store.contentsTableFails)
            return MAPI_E_CALL_FAILED;
        std::vector<Properties> rows;
        if (m_isCalendar) {
            for (std::size_t i = 0; i < store.items.size(); ++i) {
                Properties row = store.items[i]->props;
                row[PR_ENTRYID] = binary(entryBytes(ItemEntry, m_store, i));
                rows.push_back(std::move(row));
            }
        }
        *table = new Table("calendar " + store.name, std::move(rows), {PR_ENTRYID, PR_SUBJECT_W},
                           m_isCalendar && store.queryRowsFails);
        return S_OK;
    }

private:
    bool supports(const IID& iid) const override
    {
        return iid == IID_IMAPIFolder || iid == IID_IMAPIContainer || isProp(iid);
    }

    bool m_isCalendar;
};

class MsgStore final : public PropObject<IMsgStore> {
public:
    MsgStore(std::shared_ptr<const Scenario> scenario, std::size_t store) : PropObject(std::move(scenario), store, {}) {}

    HRESULT GetReceiveFolder(const char* messageClass, ULONG flags, ULONG* entryIdSize, ENTRYID** entryId,
                             char** explicitClass) override
    {
        journal(std::string("GetReceiveFolder ") + (messageClass ? messageClass : "(null)") + " flags="
                + std::to_string(flags));
        if (explicitClass)
            *explicitClass = nullptr;
        const std::string bytes = entryBytes(InboxEntry, m_store);
        void* buffer = nullptr;
        if (allocateBuffer(static_cast<ULONG>(bytes.size()), &buffer) != S_OK)
            return MAPI_E_NOT_ENOUGH_MEMORY;
        std::memcpy(buffer, bytes.data(), bytes.size());
        *entryIdSize = static_cast<ULONG>(bytes.size());
        *entryId = static_cast<ENTRYID*>(buffer);
        return S_OK;
    }

    HRESULT OpenEntry(ULONG entryIdSize, const ENTRYID* entryId, const IID*, ULONG flags, ULONG* objectType,
                      IUnknown** object) override
    {
        *object = nullptr;
        if (objectType)
            *objectType = 0;
        const Store& store = m_scenario->stores.at(m_store);
        const std::string calendarId = entryBytes(CalendarEntry, m_store);
        Properties folderProps;
        if (entryIdSize == 0) {
            journal("OpenEntry " + store.name + " root flags=" + std::to_string(flags));
            if (store.hasCalendar && store.appointmentFolderOnRoot)
                folderProps[PR_IPM_APPOINTMENT_ENTRYID] = binary(calendarId);
            *object = static_cast<IMAPIFolder*>(new Folder(m_scenario, m_store, folderProps, false));
            return S_OK;
        }
        const auto entry = parseEntry(entryIdSize, entryId);
        if (!entry || entry->store != m_store)
            return MAPI_E_NOT_FOUND;
        switch (entry->kind) {
        case InboxEntry:
            journal("OpenEntry " + store.name + " inbox flags=" + std::to_string(flags));
            if (store.hasCalendar && !store.appointmentFolderOnRoot)
                folderProps[PR_IPM_APPOINTMENT_ENTRYID] = binary(calendarId);
            *object = static_cast<IMAPIFolder*>(new Folder(m_scenario, m_store, folderProps, false));
            return S_OK;
        case CalendarEntry:
            journal("OpenEntry " + store.name + " calendar flags=" + std::to_string(flags));
            if (!store.hasCalendar)
                return MAPI_E_NOT_FOUND;
            *object = static_cast<IMAPIFolder*>(new Folder(m_scenario, m_store, {}, true));
            return S_OK;
        case ItemEntry:
            if (entry->item >= store.items.size())
                return MAPI_E_NOT_FOUND;
            *object = static_cast<IMessage*>(new Message(m_scenario, m_store, store.items[entry->item]));
            return S_OK;
        default:
            return MAPI_E_NOT_FOUND;
        }
    }
};

} // namespace

IMsgStore* openStore(std::shared_ptr<const Scenario> scenario, std::size_t store)
{
    return new MsgStore(std::move(scenario), store);
}

} // namespace fakemapi
