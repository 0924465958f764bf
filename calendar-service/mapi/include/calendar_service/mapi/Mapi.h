#pragma once

// Extended MAPI as the calendar service uses it: exactly the interfaces, records, flags, property
// tags and entry points that the service calls, with their published values. The service binds
// the entry points at run time from Outlook's MAPI library (MapiFunctions); the interfaces are
// the objects that library hands out. The test store in tests/peers/fakemapi implements the same
// header, so both sides agree on every layout here.

#include "calendar_service/mapi/PropValue.h"

#include <cstddef>
#include <cstdint>

namespace calendar_service::mapi {

using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using ULONG_PTR = std::uintptr_t;
using LPWSTR = char16_t*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT MAPI_E_NOT_ENOUGH_MEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT MAPI_E_NOT_FOUND = static_cast<HRESULT>(0x8004010Fu);
constexpr HRESULT MAPI_E_LOGON_FAILED = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT MAPI_E_CALL_FAILED = E_FAIL;
constexpr HRESULT MAPI_W_ERRORS_RETURNED = 0x00040380;
constexpr bool failed(HRESULT result) { return result < 0; }

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

constexpr IID IID_IUnknown = {0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IMAPIProp = {0x00020303, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IMAPIContainer = {0x0002030B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IMAPIFolder = {0x0002030C, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IMessage = {0x00020307, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Entry identifiers are opaque byte runs: four flag bytes, then the provider's bytes.
struct ENTRYID {
    std::uint8_t abFlags[4];
    std::uint8_t ab[1];
};

struct SPropTagArray {
    ULONG cValues;
    ULONG aulPropTag[1];
};
constexpr std::size_t CbNewSPropTagArray(ULONG count) { return offsetof(SPropTagArray, aulPropTag) + count * sizeof(ULONG); }

struct SRow {
    ULONG ulAdrEntryPad;
    ULONG cValues;
    SPropValue* lpProps;
};

struct SRowSet {
    ULONG cRows;
    SRow aRow[1];
};
constexpr std::size_t CbNewSRowSet(ULONG count) { return offsetof(SRowSet, aRow) + count * sizeof(SRow); }

struct SSortOrder {
    ULONG ulPropTag;
    ULONG ulOrder;
};

struct SSortOrderSet {
    ULONG cSorts;
    ULONG cCategories;
    ULONG cExpanded;
    SSortOrder aSort[1];
};
constexpr std::size_t CbNewSSortOrderSet(ULONG count) { return offsetof(SSortOrderSet, aSort) + count * sizeof(SSortOrder); }

struct SRestriction;

struct SAndRestriction {
    ULONG cRes;
    SRestriction* lpRes;
};

struct SOrRestriction {
    ULONG cRes;
    SRestriction* lpRes;
};

struct SPropertyRestriction {
    ULONG relop;
    ULONG ulPropTag;
    SPropValue* lpProp;
};

struct SRestriction {
    ULONG rt;
    union {
        SAndRestriction resAnd;
        SOrRestriction resOr;
        SPropertyRestriction resProperty;
    } res;
};

struct MAPINAMEID {
    GUID* lpguid;
    ULONG ulKind;
    union {
        LONG lID;
        LPWSTR lpwstrName;
    } Kind;
};

struct MAPIINIT_0 {
    ULONG ulVersion;
    ULONG ulFlags;
};

// Restrictions and sort orders.
constexpr ULONG RES_AND = 0;
constexpr ULONG RES_OR = 1;
constexpr ULONG RES_PROPERTY = 4;
constexpr ULONG RELOP_LT = 0;
constexpr ULONG RELOP_LE = 1;
constexpr ULONG RELOP_GT = 2;
constexpr ULONG RELOP_GE = 3;
constexpr ULONG RELOP_EQ = 4;
constexpr ULONG RELOP_NE = 5;
constexpr ULONG TABLE_SORT_ASCEND = 0;
constexpr ULONG TABLE_SORT_DESCEND = 1;

// Flags.
constexpr ULONG MAPI_MULTITHREAD_NOTIFICATIONS = 0x00000001;
constexpr ULONG MAPI_NO_COINIT = 0x00000008;
constexpr ULONG MAPI_NEW_SESSION = 0x00000002;
constexpr ULONG MAPI_EXTENDED = 0x00000020;
constexpr ULONG MAPI_USE_DEFAULT = 0x00000040;
constexpr ULONG MAPI_BG_SESSION = 0x00200000;
constexpr ULONG MAPI_UNICODE = 0x80000000;
constexpr ULONG MAPI_BEST_ACCESS = 0x00000010;
constexpr ULONG MDB_NO_DIALOG = 0x00000080;
constexpr ULONG MDB_WRITE = 0x00000001;
constexpr ULONG TBL_BATCH = 0x00000002;
constexpr ULONG BOOKMARK_BEGINNING = 0;
constexpr ULONG MNID_ID = 0;
constexpr ULONG MNID_STRING = 1;
constexpr LONG ATTACH_EMBEDDED_MSG = 5;
constexpr LONG asfCanceled = 0x4;

// Property tags.
constexpr ULONG PR_ENTRYID = 0x0FFF0102;
constexpr ULONG PR_DEFAULT_STORE = 0x3400000B;
constexpr ULONG PR_PROVIDER_DISPLAY_W = 0x3006001F;
constexpr ULONG PR_IPM_APPOINTMENT_ENTRYID = 0x36D00102;
constexpr ULONG PR_START_DATE = 0x00600040;
constexpr ULONG PR_END_DATE = 0x00610040;
constexpr ULONG PR_SUBJECT_W = 0x0037001F;
constexpr ULONG PR_SUBJECT_PREFIX_W = 0x003D001F;
constexpr ULONG PR_SENDER_NAME_W = 0x0C1A001F;
constexpr ULONG PR_INTERNET_MESSAGE_ID_W = 0x1035001F;
constexpr ULONG PR_ATTACH_NUM = 0x0E210003;
constexpr ULONG PR_ATTACH_METHOD = 0x37050003;
constexpr ULONG PR_ATTACH_DATA_OBJ = 0x3701000D;
constexpr std::uint16_t PT_OBJECT = 0x000D;

// The interfaces, with the methods the service calls. Objects are reference counted: every
// object handed out carries one reference, which Release gives back.
struct IUnknown {
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IMAPITable : IUnknown {
    virtual HRESULT SetColumns(const SPropTagArray* columns, ULONG flags) = 0;
    virtual HRESULT QueryColumns(ULONG flags, SPropTagArray** columns) = 0;
    virtual HRESULT GetRowCount(ULONG flags, ULONG* count) = 0;
    virtual HRESULT SeekRow(ULONG bookmark, LONG rowCount, LONG* rowsSought) = 0;
    virtual HRESULT Restrict(const SRestriction* restriction, ULONG flags) = 0;
    virtual HRESULT SortTable(const SSortOrderSet* sortOrder, ULONG flags) = 0;
    virtual HRESULT QueryRows(LONG rowCount, ULONG flags, SRowSet** rows) = 0;

protected:
    ~IMAPITable() = default;
};

struct IMAPIProp : IUnknown {
    // One value per asked tag; a tag without a value gives a PT_ERROR value.
    virtual HRESULT GetProps(const SPropTagArray* tags, ULONG flags, ULONG* count, SPropValue** values) = 0;
    virtual HRESULT OpenProperty(ULONG tag, const IID* iid, ULONG interfaceOptions, ULONG flags,
                                 IUnknown** object) = 0;
    // With *tags null: every named property of the store, tags and names at equal positions.
    virtual HRESULT GetNamesFromIDs(SPropTagArray** tags, const GUID* propertySet, ULONG flags, ULONG* count,
                                    MAPINAMEID*** names) = 0;

protected:
    ~IMAPIProp() = default;
};

struct IMAPIContainer : IMAPIProp {
    virtual HRESULT GetContentsTable(ULONG flags, IMAPITable** table) = 0;

protected:
    ~IMAPIContainer() = default;
};

struct IMAPIFolder : IMAPIContainer {
protected:
    ~IMAPIFolder() = default;
};

struct IAttach : IMAPIProp {
protected:
    ~IAttach() = default;
};

struct IMessage : IMAPIProp {
    virtual HRESULT GetAttachmentTable(ULONG flags, IMAPITable** table) = 0;
    virtual HRESULT OpenAttach(ULONG attachmentNumber, const IID* iid, ULONG flags, IAttach** attachment) = 0;

protected:
    ~IMessage() = default;
};

struct IMsgStore : IMAPIProp {
    // An empty entry identifier opens the store's root folder.
    virtual HRESULT OpenEntry(ULONG entryIdSize, const ENTRYID* entryId, const IID* iid, ULONG flags,
                              ULONG* objectType, IUnknown** object) = 0;
    virtual HRESULT GetReceiveFolder(const char* messageClass, ULONG flags, ULONG* entryIdSize, ENTRYID** entryId,
                                     char** explicitClass) = 0;

protected:
    ~IMsgStore() = default;
};

struct IMAPISession : IUnknown {
    virtual HRESULT GetMsgStoresTable(ULONG flags, IMAPITable** table) = 0;
    virtual HRESULT OpenMsgStore(ULONG_PTR uiParam, ULONG entryIdSize, const ENTRYID* entryId, const IID* iid,
                                 ULONG flags, IMsgStore** store) = 0;
    virtual HRESULT Logoff(ULONG_PTR uiParam, ULONG flags, ULONG reserved) = 0;

protected:
    ~IMAPISession() = default;
};

// The library's entry points, as the service calls them.
extern "C" {
using MAPIInitializeFunction = HRESULT(void* init);
using MAPILogonExFunction = HRESULT(ULONG_PTR uiParam, LPWSTR profileName, LPWSTR password, ULONG flags,
                                    IMAPISession** session);
using MAPIUninitializeFunction = void();
using MAPIAllocateBufferFunction = SCODE(ULONG size, void** buffer);
using MAPIAllocateMoreFunction = SCODE(ULONG size, void* object, void** buffer);
using MAPIFreeBufferFunction = ULONG(void* buffer);
using FreeProwsFunction = void(SRowSet* rows);
using HrQueryAllRowsFunction = HRESULT(IMAPITable* table, const SPropTagArray* tags, const SRestriction* restriction,
                                       const SSortOrderSet* sortOrder, LONG rowsMax, SRowSet** rows);
using HrGetOnePropFunction = HRESULT(IMAPIProp* object, ULONG tag, SPropValue** value);
using PpropFindPropFunction = SPropValue*(SPropValue* values, ULONG count, ULONG tag);
}

} // namespace calendar_service::mapi
