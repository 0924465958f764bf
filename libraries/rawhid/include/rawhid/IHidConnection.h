#pragma once

#include <cstdint>
#include <functional>

namespace rawhid {

// Payload of one input report: valid only during the call; length 1 .. inputPayloadSize().
using DataCallback = std::function<void(const uint8_t* data, int length)>;
// The end of reception: true when a read failed, false when the connection was stopped.
using StoppedCallback = std::function<void(bool error)>;

// One HID interface of the Button with a worker that keeps reading its input reports.
class IHidConnection {
public:
    virtual ~IHidConnection() = default;
    // The device's report lengths minus the report id byte (0 without an open device).
    virtual int inputPayloadSize() = 0;
    virtual int outputPayloadSize() = 0;
    // Starts the worker; false without an open device or when callbacks are set already.
    virtual bool start(DataCallback onData, StoppedCallback onStopped) = 0;
    // Sends length bytes cut into output reports; true when all went out (or length is 0).
    virtual bool send(const uint8_t* data, uint32_t length) = 0;
    // Closes the device and drops the callbacks; does not wait for the worker.
    virtual void stop() = 0;
};

} // namespace rawhid
