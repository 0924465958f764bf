#pragma once

namespace calendar_service::mapi {

// The export names under which the MAPI library offers the ten entry points the service calls.
// The x86 library decorates them with the size of their arguments; the x64 one does not.
struct MapiExportNames {
    const char* MAPIInitialize;
    const char* MAPILogonEx;
    const char* MAPIUninitialize;
    const char* MAPIAllocateBuffer;
    const char* MAPIAllocateMore;
    const char* MAPIFreeBuffer;
    const char* FreeProws;
    const char* HrQueryAllRows;
    const char* HrGetOneProp;
    const char* PpropFindProp;
};

// Each lives in a source file of its own, so a program carries only the table it names.
const MapiExportNames& x86MapiExportNames();
const MapiExportNames& x64MapiExportNames();

} // namespace calendar_service::mapi
