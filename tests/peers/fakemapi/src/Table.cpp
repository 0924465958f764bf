#include "Table.h"

#include <algorithm>

namespace fakemapi {

void fillValue(SPropValue& out, ULONG tag, const Value* value, void* root)
{
    out = SPropValue();
    if (!value || value->type != propType(tag)) {
        out.ulPropTag = propTag(PT_ERROR, propId(tag));
        out.Value.err = MAPI_E_NOT_FOUND;
        return;
    }
    out.ulPropTag = tag;
    switch (value->type) {
    case PT_LONG:
        out.Value.l = value->number;
        break;
    case PT_BOOLEAN:
        out.Value.b = static_cast<std::uint16_t>(value->number ? 1 : 0);
        break;
    case PT_SYSTIME:
        out.Value.ft.dwLowDateTime = static_cast<std::uint32_t>(value->time);
        out.Value.ft.dwHighDateTime = static_cast<std::uint32_t>(value->time >> 32);
        break;
    case PT_UNICODE:
        out.Value.lpszW = copyText(value->text, root);
        break;
    case PT_STRING8:
        out.Value.lpszA = reinterpret_cast<char*>(copyBytes(value->bytes, root));
        break;
    case PT_BINARY:
        out.Value.bin.cb = static_cast<ULONG>(value->bytes.size());
        out.Value.bin.lpb = copyBytes(value->bytes, root);
        break;
    default:
        out.ulPropTag = propTag(PT_ERROR, propId(tag));
        out.Value.err = MAPI_E_NOT_FOUND;
        break;
    }
}

Table::Table(std::string name, std::vector<Properties> rows, std::vector<ULONG> columns, bool queryRowsFails,
             bool restrictedQueryFails)
    : m_name(std::move(name)), m_rows(std::move(rows)), m_columns(std::move(columns)), m_queryRowsFails(queryRowsFails),
      m_restrictedQueryFails(restrictedQueryFails)
{
    rebuildView();
}

bool Table::supports(const IID& iid) const { return iid == IID_IUnknown; }

void Table::rebuildView()
{
    m_view.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_condition || matches(*m_condition, m_rows[i]))
            m_view.push_back(i);
    }
    std::stable_sort(m_view.begin(), m_view.end(),
                     [this](std::size_t a, std::size_t b) { return sortsBefore(m_sort, m_rows[a], m_rows[b]); });
    m_cursor = 0;
}

HRESULT Table::SetColumns(const SPropTagArray* columns, ULONG)
{
    if (!columns)
        return E_INVALIDARG;
    m_columns.assign(columns->aulPropTag, columns->aulPropTag + columns->cValues);
    return S_OK;
}

HRESULT Table::QueryColumns(ULONG, SPropTagArray** columns)
{
    void* buffer = nullptr;
    if (allocateBuffer(static_cast<ULONG>(CbNewSPropTagArray(static_cast<ULONG>(m_columns.size()))), &buffer) != S_OK)
        return MAPI_E_NOT_ENOUGH_MEMORY;
    auto* array = static_cast<SPropTagArray*>(buffer);
    array->cValues = static_cast<ULONG>(m_columns.size());
    std::copy(m_columns.begin(), m_columns.end(), array->aulPropTag);
    *columns = array;
    return S_OK;
}

HRESULT Table::GetRowCount(ULONG, ULONG* count)
{
    *count = static_cast<ULONG>(m_view.size());
    return S_OK;
}

HRESULT Table::SeekRow(ULONG bookmark, LONG rowCount, LONG* rowsSought)
{
    if (bookmark != BOOKMARK_BEGINNING)
        return E_INVALIDARG;
    m_cursor = std::min<std::size_t>(static_cast<std::size_t>(std::max<LONG>(rowCount, 0)), m_view.size());
    if (rowsSought)
        *rowsSought = static_cast<LONG>(m_cursor);
    return S_OK;
}

HRESULT Table::Restrict(const SRestriction* restriction, ULONG flags)
{
    if (!restriction) {
        m_condition.reset();
        journal("Restrict " + m_name + " none");
    } else {
        m_condition = copyRestriction(restriction);
        if (!m_condition) {
            journal("Restrict " + m_name + " malformed");
            return E_INVALIDARG;
        }
        journal("Restrict " + m_name + " flags=" + std::to_string(flags) + " " + describe(*m_condition));
    }
    rebuildView();
    return S_OK;
}

HRESULT Table::SortTable(const SSortOrderSet* sortOrder, ULONG flags)
{
    m_sort = copySortOrder(sortOrder);
    journal("SortTable " + m_name + " flags=" + std::to_string(flags) + " " + describe(m_sort));
    rebuildView();
    return S_OK;
}

HRESULT Table::QueryRows(LONG rowCount, ULONG, SRowSet** rows)
{
    *rows = nullptr;
    if (m_queryRowsFails) {
        journal("QueryRows " + m_name + " failed");
        return MAPI_E_CALL_FAILED;
    }
    const std::size_t left = m_view.size() - m_cursor;
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(std::max<LONG>(rowCount, 0)));
    void* buffer = nullptr;
    if (allocateBuffer(static_cast<ULONG>(CbNewSRowSet(static_cast<ULONG>(std::max<std::size_t>(count, 1)))), &buffer)
        != S_OK)
        return MAPI_E_NOT_ENOUGH_MEMORY;
    auto* set = static_cast<SRowSet*>(buffer);
    set->cRows = static_cast<ULONG>(count);
    for (std::size_t r = 0; r < count; ++r) {
        const Properties& row = m_rows[m_view[m_cursor + r]];
        void* props = nullptr;
        allocateBuffer(static_cast<ULONG>(sizeof(SPropValue) * std::max<std::size_t>(m_columns.size(), 1)), &props);
        auto* values = static_cast<SPropValue*>(props);
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const auto found = row.find(m_columns[c]);
            fillValue(values[c], m_columns[c], found == row.end() ? nullptr : &found->second, props);
        }
        set->aRow[r].ulAdrEntryPad = 0;
        set->aRow[r].cValues = static_cast<ULONG>(m_columns.size());
        set->aRow[r].lpProps = values;
    }
    m_cursor += count;
    *rows = set;
    return S_OK;
}

} // namespace fakemapi
