#pragma once

#include <bunita/src/generic/log.h>
#include <bunita/src/hid/hid_report_parser.h>
#include <bunita/src/model/model_subscribers.h>

#include <zkt/libconcurrency/task_base.h>
#include <zkt/libconcurrency/task_loop.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bunita::hid {

// A speakerphone's USB HID control interface.
class HidDeviceInterface {
public:
    virtual ~HidDeviceInterface() = default;
    virtual bool open(const std::string& deviceName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() = 0;
    // 0: one report in buffer, length set; 1: nothing now; 2: the device failed.
    virtual int read(uint8_t* buffer, uint32_t& length) = 0;
    virtual void write(const uint8_t* bytes, uint32_t length) = 0;
    virtual std::vector<uint8_t> reportDescriptor() = 0;
    // True when the device handles a volume key itself.
    virtual bool consumesVolumeKeys() = 0;
};

// Polls the device on "BunitaHidLoop": volume keys become model signals, other reports go to
// the model raw; the host's output reports set the lamps and are written to the device.
class HidCore {
public:
    HidCore(std::shared_ptr<HidDeviceInterface> device, HidReportParser* parser);
    ~HidCore();
    HidCore(const HidCore&) = delete;
    HidCore& operator=(const HidCore&) = delete;

    bool initDevice(const std::string& deviceName);
    void reset();
    void handleInputReport(const uint8_t* bytes, uint32_t length);
    bool hasControl(const uint8_t* bytes, uint32_t length, HidControlType type) const;

private:
    void subscribeOutputReports();
    void pollInput();
    void onOutputReport(const std::any& value);

    bool m_sizeMismatchLogged = false;
    std::shared_ptr<HidDeviceInterface> m_device;
    model::ModelSubscriberList m_subscriptions;
    HidReportParser* m_parser;
    std::vector<HidControlType> m_decodedControls;
    ThreadRegistrar m_threadRegistrar;
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_inputTask;
    std::unique_ptr<zkt::frameworks::concurrency::TaskLoop> m_loop;
};

// Owns the allocator, the parser and the core; the device is attached by the host.
class HidHolder {
public:
    HidHolder();
    ~HidHolder();
    bool initDevice(const std::string& deviceName);
    void resetDevice();
    // Replaces the device (the core is rebuilt around it); call while no device is in use.
    void setDevice(std::shared_ptr<HidDeviceInterface> device);

private:
    std::shared_ptr<RdSpeakerphoneProtocolAllocator> m_allocator;
    std::unique_ptr<HidCore> m_core;
    std::shared_ptr<HidDeviceInterface> m_device;
    HidReportParser* m_parser = nullptr;
};

} // namespace bunita::hid
