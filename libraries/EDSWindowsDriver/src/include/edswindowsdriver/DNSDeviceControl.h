#pragma once

#include <virtualdisplay/ControlDevice.h>

#include <cstdint>
#include <memory>
#include <string>

class DNSDeviceBase {
public:
    virtual ~DNSDeviceBase();
    virtual void log(uint32_t level, const std::string& message) = 0;

protected:
    std::unique_ptr<platform::virtualdisplay::DeviceHandle> m_handle;
    std::string m_path;
    std::string m_status;
};

// The hook driver's control device as the WDDM wrapper drives it.
class DNSDeviceControl : public DNSDeviceBase {
public:
    enum : uint32_t { LevelError = 0x10000, LevelInfo = 0x4000000 };

    explicit DNSDeviceControl(std::string path);
    bool Create();
    bool Destroy();
    bool isOpen() const { return m_handle != nullptr; }
    std::string status() const { return m_status; }
    // The system's message, then " (Error code <n>)"; empty when the system has no text for the code.
    static std::string errorText(uint32_t code);

    bool IoctlDesktopDuplicationAdapterIsActive(uint32_t adapterIndex, bool& active);
    bool IoctlMonitorPlug(void* description, uint32_t size, bool& alreadyPlugged);
    bool IoctlMonitorUnplug(uint32_t adapterIndex, uint32_t monitorIndex);
    void log(uint32_t level, const std::string& message) override;

private:
    uint32_t m_lastError = 0;
};
