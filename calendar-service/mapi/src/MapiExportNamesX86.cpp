#include "calendar_service/mapi/MapiExportNames.h"

namespace calendar_service::mapi {

const MapiExportNames& x86MapiExportNames()
{
    static const MapiExportNames names = {
        "MAPIInitialize@4",   "MAPILogonEx@20",  "MAPIUninitialize@0", "MAPIAllocateBuffer@8",
        "MAPIAllocateMore@12", "MAPIFreeBuffer@4", "FreeProws@4",        "HrQueryAllRows@24",
        "HrGetOneProp@12",    "PpropFindProp@12",
    };
    return names;
}

} // namespace calendar_service::mapi
