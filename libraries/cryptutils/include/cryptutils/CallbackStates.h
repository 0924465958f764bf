#pragma once

namespace cryptutils {

// Tag carried by every asynchronous provider request and returned unchanged with its result, so
// that a box knows which step the result belongs to.
enum class CallbackStates {
    ServerNegotiationReply = 0,
    ClientVerify = 1,
    ServerVerifyReply = 2,
    ClientPerform = 3,
    ServerPerformReply = 4,
    ServerCheckVerify = 5,
    ClientCheckVerifyReply = 6,
    ClientCheckNegotiationReply = 7,
    ServerCheckPerform = 8,
    ClientCheckPerformReply = 9,
};

} // namespace cryptutils
