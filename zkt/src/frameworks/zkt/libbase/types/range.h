#pragma once

#include <zkt/libbase/types/border_treatment.h>
#include <zkt/libbase/types/variant.h>

#include <cstdint>
#include <set>

namespace zkt::frameworks::base {

// The values of one type that are allowed: any (None), a closed interval (Interval: the
// minimum and the maximum), or a finite set (Enumeration). The smallest held value is the
// minimum and the largest the maximum in every kind. Over Variant all values share one kind;
// only the value type's less-than is used. A plain value without a lock.
template <typename T>
class Range {
public:
    enum Kind : int32_t {
        None = 0,
        Interval = 1,
        Enumeration = 2,
    };

    Range() = default;
    // InvalidArgument "Given value types are not compatible." or "Maximum smaller than minimum!".
    Range(const T& minimum, const T& maximum);
    // InvalidArgument "Enumeration values are empty." or "Given value types are not compatible.".
    explicit Range(const std::set<T>& values);

    Kind getKind() const { return m_kind; }
    const std::set<T>& getValues() const { return m_values; }
    // Assert for a None range, which holds no value.
    T getMinimum() const;
    T getMaximum() const;

    // Moves a value above the maximum to the maximum and one below the minimum to the minimum;
    // a value between two members of an enumeration stays. InvalidArgument for another type.
    void clip(T& value) const;
    // InvalidArgument for another type; RuntimeError "Unknown BorderTreatment value." for a
    // border outside the enumeration (intervals only).
    bool isWithin(const T& value, BorderTreatment::Value border) const;

private:
    Kind m_kind = None;
    std::set<T> m_values;
};

extern template class Range<Variant>;
extern template class Range<unsigned int>;

} // namespace zkt::frameworks::base
