#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace unifiedprotocol {

// A set of ids that keeps only the most recent ones: inserting past the capacity forgets the id
// inserted (or inserted again) longest ago. A peer that names a new id with every message then
// costs bounded memory. Not thread-safe (the owner's connection thread).
class RecentIds {
public:
    explicit RecentIds(std::size_t capacity) : _capacity(capacity) {}

    // Adds the id as the most recent (again, when it was there already).
    void insert(const std::string& id);
    void erase(const std::string& id);
    std::size_t count(const std::string& id) const { return _where.count(id); }
    std::size_t size() const { return _where.size(); }

private:
    std::size_t _capacity;
    std::list<std::string> _order; // oldest first
    std::unordered_map<std::string, std::list<std::string>::iterator> _where;
};

} // namespace unifiedprotocol
