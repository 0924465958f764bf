#pragma once

#include <zkt/libbase/check.h>
#include <zkt/libbase/types/range.h>

namespace zkt::frameworks::base {

namespace detail {

template <typename T>
bool haveSameValueType(const T&, const T&)
{
    return true;
}

inline bool haveSameValueType(const Variant& a, const Variant& b) { return a.getType() == b.getType(); }

} // namespace detail

template <typename T>
Range<T>::Range(const T& minimum, const T& maximum) : m_kind(Interval)
{
    if (!detail::haveSameValueType(minimum, maximum))
        ZKT_THROW(InvalidArgument, "Given value types are not compatible.");
    if (maximum < minimum)
        ZKT_THROW(InvalidArgument, "Maximum smaller than minimum!");
    m_values.insert(minimum);
    m_values.insert(maximum);
}

template <typename T>
Range<T>::Range(const std::set<T>& values) : m_kind(Enumeration), m_values(values)
{
    if (values.empty())
        ZKT_THROW(InvalidArgument, "Enumeration values are empty.");
    for (const T& value : values)
        if (!detail::haveSameValueType(*values.begin(), value))
            ZKT_THROW(InvalidArgument, "Given value types are not compatible.");
}

template <typename T>
T Range<T>::getMinimum() const
{
    ZKT_CONDITION_MSG(!m_values.empty(), "A range of kind None has no minimum");
    return *m_values.begin();
}

template <typename T>
T Range<T>::getMaximum() const
{
    ZKT_CONDITION_MSG(!m_values.empty(), "A range of kind None has no maximum");
    return *m_values.rbegin();
}

template <typename T>
void Range<T>::clip(T& value) const
{
    if (m_kind == None)
        return;
    const T& minimum = *m_values.begin();
    const T& maximum = *m_values.rbegin();
    if (!detail::haveSameValueType(value, minimum))
        ZKT_THROW(InvalidArgument, "Given value types are not compatible.");
    if (maximum < value)
        value = maximum;
    else if (value < minimum)
        value = minimum;
}

template <typename T>
bool Range<T>::isWithin(const T& value, BorderTreatment::Value border) const
{
    if (m_kind == None)
        return true;
    const T& minimum = *m_values.begin();
    const T& maximum = *m_values.rbegin();
    if (!detail::haveSameValueType(value, minimum))
        ZKT_THROW(InvalidArgument, "Given value types are not compatible.");
    if (m_kind != Interval) {
        for (const T& member : m_values)
            if (!(member < value) && !(value < member))
                return true;
        return false;
    }
    switch (border) {
    case BorderTreatment::ExcludeBoth: return minimum < value && value < maximum;
    case BorderTreatment::IncludeMin: return !(value < minimum) && value < maximum;
    case BorderTreatment::IncludeMax: return minimum < value && !(maximum < value);
    case BorderTreatment::IncludeBoth: return !(value < minimum) && !(maximum < value);
    default: ZKT_THROW(RuntimeError, "Unknown BorderTreatment value.");
    }
}

} // namespace zkt::frameworks::base
