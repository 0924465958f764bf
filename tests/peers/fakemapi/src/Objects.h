#pragma once

#include "Restriction.h"
#include "Scenario.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fakemapi {

// Reference counting shared by every object the store hands out; each new object carries one
// reference and is counted as live until its last Release.
template <typename Interface>
class Object : public Interface {
public:
    Object();
    virtual ~Object();
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override;

protected:
    virtual bool supports(const IID& iid) const = 0;

private:
    std::atomic<ULONG> m_references{1};
};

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

class Session final : public Object<IMAPISession> {
public:
    explicit Session(std::shared_ptr<const Scenario> scenario);

    HRESULT GetMsgStoresTable(ULONG flags, IMAPITable** table) override;
    HRESULT OpenMsgStore(ULONG_PTR uiParam, ULONG entryIdSize, const ENTRYID* entryId, const IID* iid, ULONG flags,
                         IMsgStore** store) override;
    HRESULT Logoff(ULONG_PTR uiParam, ULONG flags, ULONG reserved) override;

private:
    bool supports(const IID& iid) const override;
    std::shared_ptr<const Scenario> m_scenario;
};

// Copies values into a MAPI buffer (strings and bytes chained to `root`).
void fillValue(SPropValue& out, ULONG tag, const Value* value, void* root);

} // namespace fakemapi
