#pragma once

namespace atb::frameworks::common::types {

// Empty common base of the audio blocks; adds nothing to an object's layout.
struct ChannelTypes {
};

} // namespace atb::frameworks::common::types
