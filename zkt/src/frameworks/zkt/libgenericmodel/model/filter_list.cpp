#include <zkt/libgenericmodel/model/filter_list.h>

#include <zkt/libgenericmodel/model/path.h>

namespace zkt::frameworks::genericmodel::model {

bool FilterList::accepts(const Path& path, ElementType type, const Filter** matched) const
{
    const Filter* includedBy = nullptr;
    if (m_rules.empty()) {
        if (matched)
            *matched = nullptr;
        return true;
    }
    const std::string text = path.toString('.');
    bool included = false;
    bool excluded = false;
    bool defaultResult = true;
    for (const Filter& rule : m_rules) {
        if (rule.mode == Filter::Include) {
            if (included)
                continue;
            defaultResult = false;
            if (rule.matches(text, type)) {
                included = true;
                includedBy = &rule;
            }
        } else if (rule.matches(text, type)) {
            // Any applicable exclude rule that matches refuses the element, whatever follows.
            excluded = true;
            includedBy = nullptr;
        }
    }
    if (matched)
        *matched = excluded ? nullptr : includedBy;
    if (excluded)
        return false;
    return included || defaultResult;
}

} // namespace zkt::frameworks::genericmodel::model
