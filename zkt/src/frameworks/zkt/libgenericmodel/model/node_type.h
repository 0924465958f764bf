#pragma once

#include <cstdint>

namespace zkt::frameworks::genericmodel::model {

// The kind of element an object notification concerns.
enum class NodeType : int32_t {
    Object = 0,
    Method = 1,
    Parameter = 2,
    Signal = 3,
    File = 4,
};

enum class ChangeType : int32_t {
    Added = 0,
    Removed = 1,
    // The children or the whole content of the object were replaced at once.
    Replaced = 2,
    ConstraintsChanged = 3,
};

} // namespace zkt::frameworks::genericmodel::model
