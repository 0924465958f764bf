#pragma once

#include "calendar_service/mapi/Mapi.h"
#include "calendar_service/mapi/MapiExportNames.h"

#include <atomic>
#include <cstdint>

namespace calendar_service::platform {
class DynamicLibraries;
}

namespace calendar_service::mapi {

class MapiLibraryLoader;

// The ten MAPI entry points the service calls, bound by name from the library the loader finds.
// A binding looks its export up again whenever the loader has been offered another library since
// (its load generation moved) or no library is set; while an export cannot be had, the call
// returns the fallback given below without calling anything. One object serves the process.
class MapiFunctions {
public:
    MapiFunctions(MapiLibraryLoader& loader, platform::DynamicLibraries& libraries, const MapiExportNames& names);
    MapiFunctions(const MapiFunctions&) = delete;
    MapiFunctions& operator=(const MapiFunctions&) = delete;

    HRESULT MAPIInitialize(MAPIINIT_0* init);                        // E_FAIL
    HRESULT MAPILogonEx(ULONG_PTR uiParam, LPWSTR profileName, LPWSTR password, ULONG flags,
                        IMAPISession** session);                     // E_FAIL
    void MAPIUninitialize();                                         // nothing
    SCODE MAPIAllocateBuffer(ULONG size, void** buffer);             // E_FAIL
    SCODE MAPIAllocateMore(ULONG size, void* object, void** buffer); // E_FAIL
    ULONG MAPIFreeBuffer(void* buffer);                              // 0
    void FreeProws(SRowSet* rows);                                   // nothing
    HRESULT HrQueryAllRows(IMAPITable* table, const SPropTagArray* tags, const SRestriction* restriction,
                           const SSortOrderSet* sortOrder, LONG rowsMax, SRowSet** rows); // E_FAIL
    HRESULT HrGetOneProp(IMAPIProp* object, ULONG tag, SPropValue** value);             // E_FAIL
    SPropValue* PpropFindProp(SPropValue* values, ULONG count, ULONG tag);              // null

    const MapiExportNames& names() const { return m_names; }

private:
    struct Binding {
        std::atomic<void*> address{nullptr};
        std::atomic<std::uint32_t> generation{0}; // 0: never bound (the loader starts at 1)
    };
    void* resolve(Binding& binding, const char* name);

    MapiLibraryLoader& m_loader;
    platform::DynamicLibraries& m_libraries;
    const MapiExportNames& m_names;
    Binding m_initialize, m_logonEx, m_uninitialize, m_allocateBuffer, m_allocateMore, m_freeBuffer, m_freeProws,
        m_queryAllRows, m_getOneProp, m_findProp;
};

} // namespace calendar_service::mapi
