#pragma once

#include <cstdint>

namespace zkt::frameworks::base {

// Which bounds of an interval Range::isWithin counts as inside.
struct BorderTreatment {
    enum Value : int32_t {
        ExcludeBoth = 0,
        IncludeMin = 1,
        IncludeMax = 2,
        IncludeBoth = 3,
    };
};

} // namespace zkt::frameworks::base
