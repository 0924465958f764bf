// The stand-in MAPI library: the ten entry points the calendar service binds, over the scenario's
// stores, and a few functions of its own through which tests look inside.

#include "Buffers.h"
#include "Session.h"
#include "Table.h"

#include <cstdio>

using namespace fakemapi;

#define FAKEMAPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string hex(ULONG value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

} // namespace

// A null init is accepted and journaled as version 0 and flags 0; only the scenario decides
// whether the call fails.
FAKEMAPI_EXPORT HRESULT MAPIInitialize(void* init)
{
    const auto scenario = loadScenario();
    const auto* parameters = static_cast<const MAPIINIT_0*>(init);
    journal("MAPIInitialize version=" + std::to_string(parameters ? parameters->ulVersion : 0)
            + " flags=" + std::to_string(parameters ? parameters->ulFlags : 0) + (scenario->initializeFails ? " failed" : ""));
    return scenario->initializeFails ? MAPI_E_CALL_FAILED : S_OK;
}

// The new session starts with one reference, which the caller must release. It keeps the scenario
// read here, so later edits to the file do not reach a session already open. Only the presence of
// a profile or password is journaled, not its text.
FAKEMAPI_EXPORT HRESULT MAPILogonEx(ULONG_PTR uiParam, LPWSTR profileName, LPWSTR password, ULONG flags,
                                    IMAPISession** session)
{
    const auto scenario = loadScenario();
    journal("MAPILogonEx window=" + std::to_string(uiParam) + " profile=" + (profileName ? "set" : "none")
            + " password=" + (password ? "set" : "none") + " flags=" + hex(flags)
            + (scenario->logonFails ? " failed" : ""));
    if (!session)
        return E_INVALIDARG;
    *session = nullptr;
    if (scenario->logonFails)
        return MAPI_E_LOGON_FAILED;
    *session = new Session(scenario);
    return S_OK;
}

FAKEMAPI_EXPORT void MAPIUninitialize() { journal("MAPIUninitialize"); }

FAKEMAPI_EXPORT SCODE MAPIAllocateBuffer(ULONG size, void** buffer) { return allocateBuffer(size, buffer); }

FAKEMAPI_EXPORT SCODE MAPIAllocateMore(ULONG size, void* object, void** buffer)
{
    return allocateMore(size, object, buffer);
}

FAKEMAPI_EXPORT ULONG MAPIFreeBuffer(void* buffer) { return freeBuffer(buffer); }

// Each row's property array is a buffer of its own, and its pointer lives inside the row set, so
// the rows are freed before the set.
FAKEMAPI_EXPORT void FreeProws(SRowSet* rows)
{
    if (!rows)
        return;
    for (ULONG i = 0; i < rows->cRows; ++i)
        freeBuffer(rows->aRow[i].lpProps);
    freeBuffer(rows);
}

FAKEMAPI_EXPORT HRESULT HrQueryAllRows(IMAPITable* table, const SPropTagArray* tags, const SRestriction* restriction,
                                       const SSortOrderSet* sortOrder, LONG rowsMax, SRowSet** rows)
{
    if (!table || !rows)
        return E_INVALIDARG;
    *rows = nullptr;
    // The scripted failure is known only to this library's own Table, so another implementation
    // takes the normal path. It needs a restriction: the same table still answers an unrestricted
    // query.
    auto* ours = dynamic_cast<Table*>(table);
    if (ours && restriction && ours->restrictedQueryFails()) {
        journal("HrQueryAllRows restricted failed");
        return MAPI_E_CALL_FAILED;
    }
    // Columns, restriction and sort are set before the read, and the first failure skips the later
    // steps. Null tags keep the table's current columns and a null sortOrder keeps its current
    // sort, but Restrict is called even with null.
    HRESULT result = tags ? table->SetColumns(tags, TBL_BATCH) : S_OK;
    if (!failed(result))
        result = table->Restrict(restriction, TBL_BATCH);
    if (!failed(result) && sortOrder)
        result = table->SortTable(sortOrder, TBL_BATCH);
    // The table keeps a cursor between calls, so an earlier read could otherwise make this one
    // start midway.
    if (!failed(result))
        result = table->SeekRow(BOOKMARK_BEGINNING, 0, nullptr);
    // Zero or a negative rowsMax means no limit and is passed on as the largest 32-bit signed
    // value.
    if (!failed(result))
        result = table->QueryRows(rowsMax > 0 ? rowsMax : 0x7FFFFFFF, 0, rows);
    return result;
}

// On success the caller owns the returned buffer and frees it with MAPIFreeBuffer; on failure
// *value is null and there is nothing to free.
FAKEMAPI_EXPORT HRESULT HrGetOneProp(IMAPIProp* object, ULONG tag, SPropValue** value)
{
    if (!object || !value)
        return E_INVALIDARG;
    *value = nullptr;
    SPropTagArray tags{1, {tag}};
    ULONG count = 0;
    SPropValue* values = nullptr;
    const HRESULT result = object->GetProps(&tags, 0, &count, &values);
    if (failed(result) || !values)
        return failed(result) ? result : MAPI_E_NOT_FOUND;
    // GetProps can succeed as a whole and still report a missing property through a PT_ERROR tag,
    // so the tag is checked too. The buffer is freed here because the caller never sees it.
    if (count != 1 || propType(values->ulPropTag) == PT_ERROR) {
        freeBuffer(values);
        return MAPI_E_NOT_FOUND;
    }
    *value = values;
    return S_OK;
}

// Compares whole tags, type included: 0x0037001E does not find 0x0037001F. The result points into
// the caller's array and must not be freed separately.
FAKEMAPI_EXPORT SPropValue* PpropFindProp(SPropValue* values, ULONG count, ULONG tag)
{
    if (!values)
        return nullptr;
    for (ULONG i = 0; i < count; ++i) {
        if (values[i].ulPropTag == tag)
            return values + i;
    }
    return nullptr;
}

// For tests: what the store was asked, and what the caller still holds.
FAKEMAPI_EXPORT const char* FakeMapiJournal()
{
    static thread_local std::string copy;
    copy = journalText();
    return copy.c_str();
}

FAKEMAPI_EXPORT void FakeMapiClearJournal() { clearJournal(); }
FAKEMAPI_EXPORT int FakeMapiLiveObjects() { return liveObjects(); }
FAKEMAPI_EXPORT int FakeMapiLiveBuffers() { return liveBuffers(); }
