#pragma once

#include "eds/EDSThread.h"

#include <atomic>

class EDSUSBConnection;

// The two data threads of an EDSUSBConnection. Stopping sets the stop flag and waits; past 1000 ms
// an Error line is logged and the wait goes on (never terminated).

// Moves the channel's received bytes from its incoming link buffer to the connection every 10 ms.
class EDSUSBConnectionInputThread : public EDSThread {
public:
    explicit EDSUSBConnectionInputThread(EDSUSBConnection* connection);
    ~EDSUSBConnectionInputThread() override;
    void mpStart();
    void mpStop();

protected:
    void run() override;

private:
    EDSUSBConnection* mvConnection;
    std::atomic<bool> mvStop{false};
};

// Moves queued bytes into the outgoing link buffer every 250 ms (only below half its capacity).
class EDSUSBConnectionOutputThread : public EDSThread {
public:
    explicit EDSUSBConnectionOutputThread(EDSUSBConnection* connection);
    ~EDSUSBConnectionOutputThread() override;
    void mpStart();
    void mpStop();

protected:
    void run() override;

private:
    EDSUSBConnection* mvConnection;
    std::atomic<bool> mvStop{false};
};
