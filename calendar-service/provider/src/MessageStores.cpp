/*
 * Turns a session's stores table into a list of open message stores. The table is read for entry
 * identifiers alone, and each identifier goes through a single open attempt whose failure costs
 * that store and not the rest. The table and its rows are released on return, while the opened
 * stores pass to the caller.
 */
#include "MessageStores.h"

#include "MapiHolders.h"

#include <lol/lol.h>

namespace calendar_service::util {

mapi::IMsgStore* CallOpenMsgStore(mapi::IMAPISession* session, mapi::ULONG_PTR uiParam, const mapi::SBinary& entryId,
                                  mapi::ULONG flags)
{
    if (!session || !entryId.lpb || entryId.cb == 0)
        return nullptr;
    LOL_INFO << "[util::CallOpenMsgStore] First attempt oppenmsgstore with flag:" << flags;
    mapi::IMsgStore* store = nullptr;
    // The null interface identifier asks for the standard store interface.
    const mapi::HRESULT result = session->OpenMsgStore(
        uiParam, entryId.cb, reinterpret_cast<const mapi::ENTRYID*>(entryId.lpb), nullptr, flags, &store);
    LOL_INFO << "[util::CallOpenMsgStore] First attempt oppenmsgstore result:" << result;
    LOL_INFO << "[util::CallOpenMsgStore] Done.";
    if (mapi::failed(result)) {
        // A pointer set despite a failed result is released here, since the caller sees just null.
        if (store)
            store->Release();
        return nullptr;
    }
    return store;
}

} // namespace calendar_service::util

namespace calendar_service::mapi {

std::vector<IMsgStore*> OpenAllMessageStores(MapiFunctions& functions, IMAPISession* session)
{
    std::vector<IMsgStore*> stores;
    if (!session) {
        LOL_WARNING << "[mapi::OpenAllMessageStores] MAPI Session is invalid.";
        return stores;
    }
    LOL_WARNING << "[mapi::OpenAllMessageStores] About to get msg store table.";
    IMAPITable* rawTable = nullptr;
    session->GetMsgStoresTable(0, &rawTable);
    provider::MapiRef<IMAPITable> table(rawTable);
    LOL_WARNING << "[mapi::OpenAllMessageStores] About to query all rows.";
    // Must outlive the loop below: the identifiers passed to the open call point into these rows.
    provider::MapiRows rows(functions);
    if (table) {
        SPropTagArray columns{1, {PR_ENTRYID}};
        functions.HrQueryAllRows(table.get(), &columns, nullptr, nullptr, 0, rows.out());
    }
    // Also covers a table that was not obtained, since rows is then still null.
    if (!rows || rows->cRows == 0) {
        LOL_WARNING << "[mapi::OpenAllMessageStores] pRow is empty or no column data.";
        return stores;
    }
    for (ULONG i = 0; i < rows->cRows; ++i) {
        const SRow& row = rows->aRow[i];
        IMsgStore* store = nullptr;
        // The entry identifier is the one column requested, hence index 0. Its type is checked
        // because MAPI can put an error value in a column, and bin would then be misread.
        if (row.cValues > 0 && row.lpProps && propType(row.lpProps[0].ulPropTag) == PT_BINARY)
            store = util::CallOpenMsgStore(session, 0, row.lpProps[0].Value.bin, MDB_NO_DIALOG | MDB_WRITE);
        if (!store) {
            LOL_WARNING << "[mapi::OpenAllMessageStores] DB is null.";
            // Positions in the result can differ from table rows: if the second of three fails,
            // the third store lands at index 1.
            continue;
        }
        stores.push_back(store);
    }
    return stores;
}

} // namespace calendar_service::mapi
