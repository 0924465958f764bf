#pragma once

class UPStateAsyncListener;

// An object whose state the process-wide connection monitor watches and reports. Every operation
// has a harmless default, so a monitor overrides only what it tracks; the listener is not owned.
class UPStateMonitor {
public:
    virtual ~UPStateMonitor() = default;
    virtual void addRef() {}
    virtual void release() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void setAsyncListener(UPStateAsyncListener* listener) { m_listener = listener; }
    virtual void clearAsyncListener() { m_listener = nullptr; }
    virtual bool needsTick() { return false; }
    virtual void deactivate() {}
    virtual bool isActive() { return false; }
    virtual bool hasStateChanged() { return false; }
    virtual void onTick() {}

    UPStateAsyncListener* asyncListener() const { return m_listener; }

protected:
    UPStateAsyncListener* m_listener = nullptr;
};
