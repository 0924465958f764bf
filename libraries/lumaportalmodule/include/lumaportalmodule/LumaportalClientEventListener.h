#pragma once

struct BaseUnitNotificationParams;

// Implemented by the sharing session; called on the connection thread.
class LumaportalClientEventListener {
public:
    // The record is valid only during the call.
    virtual void baseUnitNotificationEvent(const BaseUnitNotificationParams& params) = 0;
    virtual ~LumaportalClientEventListener() = default;
};
