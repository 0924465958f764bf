#pragma once

class UPStateMonitor;

// Told by a state monitor that its state changed (the connection monitor implements it).
class UPStateAsyncListener {
public:
    virtual void notifyStateChanged(UPStateMonitor* sender) = 0;

protected:
    ~UPStateAsyncListener() = default;
};
