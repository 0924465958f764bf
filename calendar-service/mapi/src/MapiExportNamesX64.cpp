#include "calendar_service/mapi/MapiExportNames.h"

namespace calendar_service::mapi {

const MapiExportNames& x64MapiExportNames()
{
    static const MapiExportNames names = {
        "MAPIInitialize",   "MAPILogonEx",    "MAPIUninitialize", "MAPIAllocateBuffer", "MAPIAllocateMore",
        "MAPIFreeBuffer",   "FreeProws",      "HrQueryAllRows",   "HrGetOneProp",       "PpropFindProp",
    };
    return names;
}

} // namespace calendar_service::mapi
