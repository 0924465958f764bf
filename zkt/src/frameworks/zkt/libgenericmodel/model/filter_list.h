#pragma once

#include <zkt/libgenericmodel/model/element_type.h>
#include <zkt/libgenericmodel/model/filter.h>

#include <vector>

namespace zkt::frameworks::genericmodel::model {

class Path;

// An ordered list of include and exclude rules. An empty list accepts everything; with any
// Include rule an element needs one that matches it; an element that any applicable Exclude
// rule matches is refused.
class FilterList {
public:
    FilterList() = default;
    explicit FilterList(std::vector<Filter> rules) : m_rules(std::move(rules)) {}

    void append(Filter rule) { m_rules.push_back(std::move(rule)); }
    const std::vector<Filter>& getRules() const { return m_rules; }
    bool isEmpty() const { return m_rules.empty(); }

    // matched (when given) receives the Include rule that let the element in, or null.
    bool accepts(const Path& path, ElementType type, const Filter** matched) const;
    bool accepts(const Path& path, ElementType type) const { return accepts(path, type, nullptr); }

private:
    std::vector<Filter> m_rules;
};

} // namespace zkt::frameworks::genericmodel::model
