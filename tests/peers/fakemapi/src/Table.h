#pragma once

#include "Object.h"
#include "Restriction.h"
#include "Scenario.h"

#include <optional>
#include <string>
#include <vector>

namespace fakemapi {

// The rows of a table over property sets, with MAPI's column, restriction, sort and cursor state.
class Table final : public Object<IMAPITable> {
public:
    Table(std::string name, std::vector<Properties> rows, std::vector<ULONG> columns, bool queryRowsFails = false,
          bool restrictedQueryFails = false);

    HRESULT SetColumns(const SPropTagArray* columns, ULONG flags) override;
    HRESULT QueryColumns(ULONG flags, SPropTagArray** columns) override;
    HRESULT GetRowCount(ULONG flags, ULONG* count) override;
    HRESULT SeekRow(ULONG bookmark, LONG rowCount, LONG* rowsSought) override;
    HRESULT Restrict(const SRestriction* restriction, ULONG flags) override;
    HRESULT SortTable(const SSortOrderSet* sortOrder, ULONG flags) override;
    HRESULT QueryRows(LONG rowCount, ULONG flags, SRowSet** rows) override;

    bool restrictedQueryFails() const { return m_restrictedQueryFails; }

private:
    bool supports(const IID& iid) const override;
    void rebuildView();

    std::string m_name;
    std::vector<Properties> m_rows;
    std::vector<ULONG> m_columns;
    bool m_queryRowsFails;
    bool m_restrictedQueryFails;
    std::optional<Condition> m_condition;
    std::vector<SortKey> m_sort;
    std::vector<std::size_t> m_view;
    std::size_t m_cursor = 0;
};

// Copies values into a MAPI buffer (strings and bytes chained to `root`).
void fillValue(SPropValue& out, ULONG tag, const Value* value, void* root);

} // namespace fakemapi
