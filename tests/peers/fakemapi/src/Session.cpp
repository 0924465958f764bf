/*
 * Serves a logged-on session from the single scenario snapshot it was given at logon.
 * GetMsgStoresTable lists the stores with entry ids built from their positions, and OpenMsgStore
 * parses such an id back into a position to open that store. The snapshot is passed on to opened
 * stores, so they see the same data as the session.
 */
#include "Session.h"

#include "StoreObjects.h"
#include "Table.h"

namespace fakemapi {

Session::Session(std::shared_ptr<const Scenario> scenario) : m_scenario(std::move(scenario)) {}

// Asking QueryInterface for any other interface ends in E_NOINTERFACE.
bool Session::supports(const IID& iid) const { return iid == IID_IUnknown; }

HRESULT Session::GetMsgStoresTable(ULONG flags, IMAPITable** table)
{
    journal("GetMsgStoresTable flags=" + std::to_string(flags));
    *table = nullptr;
    // This flag fails the table itself; the restricted-query flag passed to Table below lets the
    // table open and fails only HrQueryAllRows with a restriction.
    if (m_scenario->storesTableFails)
        return MAPI_E_CALL_FAILED;
    std::vector<Properties> rows;
    for (std::size_t i = 0; i < m_scenario->stores.size(); ++i) {
        const Store& store = m_scenario->stores[i];
        rows.push_back({{PR_ENTRYID, binary(entryBytes(StoreEntry, i))},
                        {PR_DEFAULT_STORE, number(PT_BOOLEAN, store.isDefault ? 1 : 0)},
                        {PR_PROVIDER_DISPLAY_W, text(store.provider)}});
    }
    *table = new Table("stores", std::move(rows), {PR_ENTRYID, PR_DEFAULT_STORE, PR_PROVIDER_DISPLAY_W}, false,
                       m_scenario->restrictedStoresQueryFails);
    return S_OK;
}

HRESULT Session::OpenMsgStore(ULONG_PTR, ULONG entryIdSize, const ENTRYID* entryId, const IID*, ULONG flags,
                              IMsgStore** store)
{
    *store = nullptr;
    const auto entry = parseEntry(entryIdSize, entryId);
    // The kind is checked because ids of other objects may parse too, and the position because it
    // indexes the store list directly.
    if (!entry || entry->kind != StoreEntry || entry->store >= m_scenario->stores.size()) {
        journal("OpenMsgStore unknown flags=" + std::to_string(flags));
        return MAPI_E_NOT_FOUND;
    }
    const Store& wanted = m_scenario->stores[entry->store];
    journal("OpenMsgStore " + wanted.name + " flags=" + std::to_string(flags) + (wanted.openFails ? " failed" : ""));
    if (wanted.openFails)
        return MAPI_E_CALL_FAILED;
    *store = openStore(m_scenario, entry->store);
    return S_OK;
}

// Only journals the call; the session object lives on until its last Release.
HRESULT Session::Logoff(ULONG_PTR uiParam, ULONG flags, ULONG reserved)
{
    journal("Logoff " + std::to_string(uiParam) + " " + std::to_string(flags) + " " + std::to_string(reserved));
    return S_OK;
}

} // namespace fakemapi
