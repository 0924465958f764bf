#pragma once

#include <cstdint>

// A control message passed by pointer along an element chain.
struct UPElementMessage {
    enum Direction { TowardsSource = 0, TowardsSink = 1 };
    // RefinementQuery (towards the sink): a capturing element that found its picture unchanged asks
    // whether the encoder still refines the last picture; the encoding element consumes it and
    // answers in `refining` and `lastEncodedFrame` (the frame number its answer is about).
    enum Type { RestartEncoder = 0, FrameCredit = 1, RefinementQuery = 2 };

    int direction = TowardsSource; // other values are handled by the receiver but never forwarded
    int type = RestartEncoder;
    bool answered = false;
    bool refining = false;
    uint32_t lastEncodedFrame = 0;
};
