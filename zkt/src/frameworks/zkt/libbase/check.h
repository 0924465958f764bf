#pragma once

// Throw and check forms of the toolbox. Each composes its message in a fresh string stream,
// builds the named exception with the throw site's file, line and full signature and throws
// it; a check that holds has no effect. Operands are evaluated once.
//
//   ZKT_THROW(Type, M)                  Type, message M (a stream expression: "n=" << n)
//   ZKT_NOT_IMPLEMENTED()               RuntimeError "Function '<signature>' not implemented yet."
//   ZKT_CHECK(L, op, R)                 Assert "ZKT_CHECK failed: L{l} op  R{r}. Occurred in F(), P at line N"
//   ZKT_CHECK_MSG(L, op, R, M)          Assert "ZKT_CHECK failed: L{l} op  R{r}. ExtraInfo: M. (F, P, N)"
//   ZKT_CONDITION(C)                    Assert "Condition(C) is not true. Occurred in F(), P at line N"
//   ZKT_CONDITION_MSG(C, M)             Assert "Condition(C) is not true. ExtraInfo: M. (F, P, N)"
//
// F is the plain qualified function name, P the repository-relative source path. Mixed
// signed/unsigned integer comparisons compare the values, not their converted bit patterns.

#include <zkt/libbase/exception_types.h>

#include <sstream>
#include <string>
#include <type_traits>

namespace zkt::frameworks::base::detail {

// "void ns::Matrix2dBase<T>::copyRow(int) [with T = float]" -> "ns::Matrix2dBase<float>::copyRow".
std::string plainFunctionName(const char* prettyFunction);

// The path as the compiler gave it, without the "./" and "../" steps that a build directory
// inside the source tree leaves in front of it.
constexpr const char* sourcePath(const char* file)
{
    for (;;) {
        if (file[0] == '.' && file[1] == '/')
            file += 2;
        else if (file[0] == '.' && file[1] == '.' && file[2] == '/')
            file += 3;
        else
            return file;
    }
}

template <typename L, typename R>
constexpr bool mixedIntegers()
{
    return std::is_integral_v<L> && std::is_integral_v<R> && !std::is_same_v<L, bool> &&
           !std::is_same_v<R, bool> && std::is_signed_v<L> != std::is_signed_v<R>;
}

template <typename L, typename R>
constexpr bool valueLess(const L& l, const R& r)
{
    if constexpr (mixedIntegers<L, R>()) {
        if constexpr (std::is_signed_v<L>)
            return l < 0 || static_cast<std::make_unsigned_t<L>>(l) < r;
        else
            return r >= 0 && l < static_cast<std::make_unsigned_t<R>>(r);
    } else {
        return l < r;
    }
}

template <typename L, typename R>
constexpr bool valueEqual(const L& l, const R& r)
{
    if constexpr (mixedIntegers<L, R>()) {
        if constexpr (std::is_signed_v<L>)
            return l >= 0 && static_cast<std::make_unsigned_t<L>>(l) == r;
        else
            return r >= 0 && l == static_cast<std::make_unsigned_t<R>>(r);
    } else {
        return l == r;
    }
}

// Left operand of a check: lets the comparison token stay a macro argument.
template <typename L>
struct CheckOperand {
    const L& value;
    template <typename R>
    bool operator==(const R& r) const { return valueEqual(value, r); }
    template <typename R>
    bool operator!=(const R& r) const { return !valueEqual(value, r); }
    template <typename R>
    bool operator<(const R& r) const { return valueLess(value, r); }
    template <typename R>
    bool operator>(const R& r) const { return valueLess(r, value); }
    template <typename R>
    bool operator<=(const R& r) const
    {
        if constexpr (mixedIntegers<L, R>())
            return !valueLess(r, value);
        else
            return value <= r;
    }
    template <typename R>
    bool operator>=(const R& r) const
    {
        if constexpr (mixedIntegers<L, R>())
            return !valueLess(value, r);
        else
            return value >= r;
    }
};

} // namespace zkt::frameworks::base::detail

#define ZKT_DETAIL_FILE ::zkt::frameworks::base::detail::sourcePath(__FILE__)
#define ZKT_DETAIL_FUNCTION ::zkt::frameworks::base::detail::plainFunctionName(__PRETTY_FUNCTION__)
#define ZKT_DETAIL_THROW_ASSERT(stream)                                                            \
    throw ::zkt::frameworks::base::Assert(stream, ZKT_DETAIL_FILE, __LINE__, __PRETTY_FUNCTION__, \
                                          "zkt::frameworks::base::Assert")

#define ZKT_THROW(Type, message)                                                                   \
    do {                                                                                           \
        std::ostringstream zktMessage_;                                                            \
        zktMessage_ << message;                                                                    \
        throw Type(zktMessage_, ZKT_DETAIL_FILE, __LINE__, __PRETTY_FUNCTION__, #Type);            \
    } while (false)

#define ZKT_NOT_IMPLEMENTED()                                                                      \
    ZKT_THROW(zkt::frameworks::base::RuntimeError,                                               \
              "Function '" << __PRETTY_FUNCTION__ << "' not implemented yet.")

#define ZKT_DETAIL_CHECK(left, op, right, tail)                                                    \
    do {                                                                                           \
        const auto& zktLeft_ = (left);                                                             \
        const auto& zktRight_ = (right);                                                           \
        if (!(::zkt::frameworks::base::detail::CheckOperand<                                       \
                  std::decay_t<decltype(zktLeft_)>>{zktLeft_} op zktRight_)) {                     \
            std::ostringstream zktMessage_;                                                        \
            zktMessage_ << "ZKT_CHECK failed: " #left "{" << zktLeft_ << "} " #op "  " #right "{" \
                        << zktRight_ << "}. " tail;                                                \
            ZKT_DETAIL_THROW_ASSERT(zktMessage_);                                                  \
        }                                                                                          \
    } while (false)

#define ZKT_DETAIL_TAIL_PLACE                                                                      \
    "Occurred in " << ZKT_DETAIL_FUNCTION << "(), " << ZKT_DETAIL_FILE << " at line " << __LINE__
#define ZKT_DETAIL_TAIL_EXTRA(message)                                                             \
    "ExtraInfo: " << message << ". (" << ZKT_DETAIL_FUNCTION << ", " << ZKT_DETAIL_FILE << ", "   \
                  << __LINE__ << ")"

#define ZKT_CHECK(left, op, right) ZKT_DETAIL_CHECK(left, op, right, << ZKT_DETAIL_TAIL_PLACE)
#define ZKT_CHECK_MSG(left, op, right, message)                                                    \
    ZKT_DETAIL_CHECK(left, op, right, << ZKT_DETAIL_TAIL_EXTRA(message))

#define ZKT_DETAIL_CONDITION(condition, tail)                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::ostringstream zktMessage_;                                                        \
            zktMessage_ << "Condition(" #condition ") is not true. " tail;                        \
            ZKT_DETAIL_THROW_ASSERT(zktMessage_);                                                  \
        }                                                                                          \
    } while (false)

#define ZKT_CONDITION(condition) ZKT_DETAIL_CONDITION(condition, << ZKT_DETAIL_TAIL_PLACE)
#define ZKT_CONDITION_MSG(condition, message)                                                      \
    ZKT_DETAIL_CONDITION(condition, << ZKT_DETAIL_TAIL_EXTRA(message))
