#include "calendar_service/mapi/MapiFunctions.h"

#include "calendar_service/mapi/MapiLibraryLoader.h"

namespace calendar_service::mapi {

MapiFunctions::MapiFunctions(MapiLibraryLoader& loader, platform::DynamicLibraries& libraries,
                             const MapiExportNames& names)
    : m_loader(loader), m_libraries(libraries), m_names(names)
{
}

// The address to call, or null when the call must fall back.
void* MapiFunctions::resolve(Binding& binding, const char* name)
{
    if (binding.generation.load() != m_loader.loadGeneration() || !m_loader.GetMAPIHandle()) {
        LibraryHandle library = m_loader.GetPrivateMAPI();
        binding.address.store(library ? m_libraries.symbol(library, name) : nullptr);
        binding.generation.store(m_loader.loadGeneration());
    }
    void* address = binding.address.load();
    return address && m_loader.GetMAPIHandle() ? address : nullptr;
}

template <typename Function>
static Function* as(void* address)
{
    return reinterpret_cast<Function*>(address);
}

HRESULT MapiFunctions::MAPIInitialize(MAPIINIT_0* init)
{
    void* f = resolve(m_initialize, m_names.MAPIInitialize);
    return f ? as<MAPIInitializeFunction>(f)(init) : E_FAIL;
}

HRESULT MapiFunctions::MAPILogonEx(ULONG_PTR uiParam, LPWSTR profileName, LPWSTR password, ULONG flags,
                                   IMAPISession** session)
{
    void* f = resolve(m_logonEx, m_names.MAPILogonEx);
    return f ? as<MAPILogonExFunction>(f)(uiParam, profileName, password, flags, session) : E_FAIL;
}

void MapiFunctions::MAPIUninitialize()
{
    if (void* f = resolve(m_uninitialize, m_names.MAPIUninitialize))
        as<MAPIUninitializeFunction>(f)();
}

SCODE MapiFunctions::MAPIAllocateBuffer(ULONG size, void** buffer)
{
    void* f = resolve(m_allocateBuffer, m_names.MAPIAllocateBuffer);
    return f ? as<MAPIAllocateBufferFunction>(f)(size, buffer) : E_FAIL;
}

SCODE MapiFunctions::MAPIAllocateMore(ULONG size, void* object, void** buffer)
{
    void* f = resolve(m_allocateMore, m_names.MAPIAllocateMore);
    return f ? as<MAPIAllocateMoreFunction>(f)(size, object, buffer) : E_FAIL;
}

ULONG MapiFunctions::MAPIFreeBuffer(void* buffer)
{
    void* f = resolve(m_freeBuffer, m_names.MAPIFreeBuffer);
    return f ? as<MAPIFreeBufferFunction>(f)(buffer) : 0;
}

void MapiFunctions::FreeProws(SRowSet* rows)
{
    if (void* f = resolve(m_freeProws, m_names.FreeProws))
        as<FreeProwsFunction>(f)(rows);
}

HRESULT MapiFunctions::HrQueryAllRows(IMAPITable* table, const SPropTagArray* tags, const SRestriction* restriction,
                                      const SSortOrderSet* sortOrder, LONG rowsMax, SRowSet** rows)
{
    void* f = resolve(m_queryAllRows, m_names.HrQueryAllRows);
    return f ? as<HrQueryAllRowsFunction>(f)(table, tags, restriction, sortOrder, rowsMax, rows) : E_FAIL;
}

HRESULT MapiFunctions::HrGetOneProp(IMAPIProp* object, ULONG tag, SPropValue** value)
{
    void* f = resolve(m_getOneProp, m_names.HrGetOneProp);
    return f ? as<HrGetOnePropFunction>(f)(object, tag, value) : E_FAIL;
}

SPropValue* MapiFunctions::PpropFindProp(SPropValue* values, ULONG count, ULONG tag)
{
    void* f = resolve(m_findProp, m_names.PpropFindProp);
    return f ? as<PpropFindPropFunction>(f)(values, count, tag) : nullptr;
}

} // namespace calendar_service::mapi
