#pragma once

#include "Object.h"
#include "Scenario.h"

#include <memory>

namespace fakemapi {

// A log-on: the stores table of the scenario read at log-on, and the stores themselves.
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

} // namespace fakemapi
