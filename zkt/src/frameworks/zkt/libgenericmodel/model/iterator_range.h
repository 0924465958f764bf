#pragma once

namespace zkt::frameworks::genericmodel::model {

// The first and past-the-end positions of a sequence, usable in a range-for.
template <typename Iterator>
struct IteratorRange {
    Iterator first;
    Iterator second;

    Iterator begin() const { return first; }
    Iterator end() const { return second; }
};

} // namespace zkt::frameworks::genericmodel::model
