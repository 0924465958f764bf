/*
 * Finds the first occurrence of a needle in time linear in both lengths, where a naive search can
 * cost their product.
 */
#include "TextSearch.h"

#include <vector>

namespace calendar_service::uclink::text {

// Knuth-Morris-Pratt: the failure table says how much of the needle still matches after a mismatch.
std::size_t findLinear(const std::u16string& text, const std::u16string& part, std::size_t from)
{
    if (part.empty())
        return from <= text.size() ? from : std::u16string::npos;
    if (from >= text.size() || text.size() - from < part.size())
        return std::u16string::npos;
    std::vector<std::size_t> failure(part.size(), 0);
    for (std::size_t i = 1, k = 0; i < part.size(); ++i) {
        while (k > 0 && part[i] != part[k])
            k = failure[k - 1];
        if (part[i] == part[k])
            ++k;
        failure[i] = k;
    }
    // For "aab" the table is 0, 1, 0. In "aaab" the third "a" drops k from 2 to 1, then matches
    // again, and the result is 1.
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != part[k])
            k = failure[k - 1];
        if (text[i] == part[k])
            ++k;
        if (k == part.size())
            return i + 1 - part.size();
    }
    return std::u16string::npos;
}

} // namespace calendar_service::uclink::text
