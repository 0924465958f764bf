#include "unifiedprotocol/RecentIds.h"

namespace unifiedprotocol {

void RecentIds::insert(const std::string& id)
{
    const auto found = _where.find(id);
    if (found != _where.end()) {
        _order.splice(_order.end(), _order, found->second);
        return;
    }
    if (_capacity == 0)
        return;
    if (_where.size() >= _capacity) {
        _where.erase(_order.front());
        _order.pop_front();
    }
    _where.emplace(id, _order.insert(_order.end(), id));
}

void RecentIds::erase(const std::string& id)
{
    const auto found = _where.find(id);
    if (found == _where.end())
        return;
    _order.erase(found->second);
    _where.erase(found);
}

} // namespace unifiedprotocol
