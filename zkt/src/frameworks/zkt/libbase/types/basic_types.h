#pragma once

namespace zkt::frameworks::base::types {

// Empty common base of many toolbox and audio classes; adds nothing to an object's layout.
struct BasicTypes {
};

} // namespace zkt::frameworks::base::types
