#pragma once

// A control message passed by pointer along an element chain.
struct UPElementMessage {
    enum Direction { TowardsSource = 0, TowardsSink = 1 };
    enum Type { RestartEncoder = 0, FrameCredit = 1 };

    int direction = TowardsSource; // other values are handled by the receiver but never forwarded
    int type = RestartEncoder;
};
