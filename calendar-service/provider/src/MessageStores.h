#pragma once

#include "calendar_service/mapi/Mapi.h"

#include <vector>

namespace calendar_service::mapi {
class MapiFunctions;
}

namespace calendar_service::mapi {

// Every message store of the session in the order of its stores table, opened with
// MDB_NO_DIALOG | MDB_WRITE; a store that does not open is left out. The caller owns one
// reference to each.
std::vector<IMsgStore*> OpenAllMessageStores(MapiFunctions& functions, IMAPISession* session);

} // namespace calendar_service::mapi

namespace calendar_service::util {

// One attempt to open the store of an entry identifier; null when it fails or either is missing.
mapi::IMsgStore* CallOpenMsgStore(mapi::IMAPISession* session, mapi::ULONG_PTR uiParam, const mapi::SBinary& entryId,
                                  mapi::ULONG flags);

} // namespace calendar_service::util
