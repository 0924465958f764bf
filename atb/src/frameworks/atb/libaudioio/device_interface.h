#pragma once

#include <atb/libaudioio/types.h>

#include <cstdint>
#include <exception>
#include <functional>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2dBase;
template <typename T>
class Matrix2d;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioio {

// One opened audio device: it owns the period buffers (one row per channel, one column per
// frame), runs an audio thread and calls the user's callbacks on it once per period while
// started. Handed out by a SystemInterface as a shared pointer.
class DeviceInterface {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;
    using Buffer = zkt::frameworks::math::Matrix2d<float>;
    using DuplexCallback = std::function<void(Matrix& input, Matrix& output)>;
    using PeriodCallback = std::function<void()>;
    using ErrorCallback = std::function<void(std::exception&)>;

    virtual ~DeviceInterface() = default;

    // The processing callbacks: a period callback, when set, is called instead of the duplex one.
    virtual void setDuplexCallback(DuplexCallback callback) = 0;
    virtual void setPeriodCallback(PeriodCallback callback) = 0;
    virtual Buffer* getInputBuffer() = 0;
    virtual Buffer* getOutputBuffer() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual unsigned int getPeriodSize() = 0;
    virtual SampleRate::Value getSampleRate() = 0;
    virtual unsigned int getNumberOfOutputChannels() = 0;
    virtual unsigned int getNumberOfInputChannels() = 0;
    virtual unsigned int getOutputBufferChannels() = 0;
    virtual unsigned int getInputBufferChannels() = 0;
    // Called on the device's thread when the device fails.
    virtual void setErrorCallback(ErrorCallback callback) = 0;
    virtual unsigned int getUnderrunCount() = 0;
    virtual int32_t getState() = 0;
};

} // namespace atb::frameworks::audioio
