#pragma once

#include <cstdint>

namespace zkt::frameworks::genericmodel::model {

// The kind of element a filter rule applies to (numbered unlike NodeType).
enum class ElementType : int32_t {
    Object = 0,
    Parameter = 1,
    Method = 2,
    Signal = 3,
    File = 4,
    Any = 5,
};

} // namespace zkt::frameworks::genericmodel::model
