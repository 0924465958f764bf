/*
 * Opens a display driver's device by path and sends it control requests that query an adapter,
 * plug a monitor or unplug one. Construction just stores the path, so Create has to succeed before
 * a request can reach the driver, and Destroy drops the handle again. Each request leaves its
 * result code in m_lastError, while opening and closing leave a text in m_status.
 */
#include "edswindowsdriver/DNSDeviceControl.h"

#include <lol/lol.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

using namespace platform::virtualdisplay;

DNSDeviceBase::~DNSDeviceBase() = default; // closes a valid handle

DNSDeviceControl::DNSDeviceControl(std::string path)
{
    m_path = std::move(path);
}

// Cutting to 255 characters comes before trimming, so blanks exposed by the cut go too.
// "Denied.\r\n" with code 5 becomes "Denied. (Error code 5)". A blank message gives an empty
// string without the code, which Create tests for.
std::string DNSDeviceControl::errorText(uint32_t code)
{
    std::string text = errorMessage(code);
    if (text.size() > 255)
        text.resize(255);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (text.empty())
        return std::string();
    return text + " (Error code " + std::to_string(code) + ")";
}

void DNSDeviceControl::log(uint32_t level, const std::string& message)
{
    const std::string text = "[ExtendedDesktopDriver][" + std::to_string(getpid()) + ":" +
                             std::to_string(long(syscall(SYS_gettid))) + "]" + message;
    if (level == LevelError)
        LOL_ERROR << text;
    else if (level == LevelInfo)
        LOL_INFO << text;
    else
        LOL_DEBUG << text;
}

bool DNSDeviceControl::Create()
{
    // A second Create returns false and leaves the open handle and m_status as they are.
    if (m_handle)
        return false;
    uint32_t error = 0;
    m_handle = DeviceHandle::open(m_path, error);
    if (m_handle) {
        m_status = "Open.";
        return true;
    }
    m_status = errorText(error);
    log(LevelError, "[Create] CreateFile failed! " + m_status);
    if (m_status.empty())
        m_status = "Open error!";
    return false;
}

bool DNSDeviceControl::Destroy()
{
    if (!m_handle) {
        log(LevelError, "[Destroy] Device already closed!");
        return false;
    }
    m_handle.reset();
    m_status = "Closed.";
    return true;
}

// The return value tells whether the request worked, and active what it answered. On failure
// active is false.
bool DNSDeviceControl::IoctlDesktopDuplicationAdapterIsActive(uint32_t adapterIndex, bool& active)
{
    log(LevelInfo, "[IoctlDesktopDuplicationAdapterIsActive] AdapterIndex: " + std::to_string(adapterIndex));
    uint32_t reply = 0, returned = 0;
    // Without a handle nothing is sent and 6 becomes the error code.
    m_lastError = m_handle ? m_handle->ioControl(0x224202, &adapterIndex, 4, &reply, 4, returned) : 6;
    active = m_lastError == 0 && reply != 0;
    if (m_lastError) {
        log(LevelError, "[IoctlDesktopDuplicationAdapterIsActive] DeviceIoControl failed! " + errorText(m_lastError));
        return false;
    }
    return true;
}

bool DNSDeviceControl::IoctlMonitorPlug(void* description, uint32_t size, bool& alreadyPlugged)
{
    alreadyPlugged = false;
    uint32_t index = 0;
    // Bytes 4 to 7 hold the monitor index, read here just for the log line; a shorter block logs
    // index 0.
    if (size >= 8)
        std::memcpy(&index, static_cast<uint8_t*>(description) + 4, 4);
    log(LevelInfo, "[IoctlMonitorPlug] Request to plug in monitor index " + std::to_string(index));
    uint32_t returned = 0;
    m_lastError = m_handle ? m_handle->ioControl(0x224082, nullptr, 0, description, size, returned) : 6;
    // An existing monitor counts as success and logs no error, though m_lastError keeps the code.
    if (m_lastError == ErrorAlreadyExists) {
        alreadyPlugged = true;
        return true;
    }
    if (m_lastError) {
        log(LevelError, "[IoctlMonitorPlug] DeviceIoControl failed! " + errorText(m_lastError));
        return false;
    }
    return true;
}

bool DNSDeviceControl::IoctlMonitorUnplug(uint32_t adapterIndex, uint32_t monitorIndex)
{
    log(LevelInfo, "[IoctlMonitorUnplug] Request to unplug monitor index " + std::to_string(monitorIndex));
    uint32_t record[3] = {adapterIndex, monitorIndex, 0};
    uint32_t returned = 0;
    m_lastError = m_handle ? m_handle->ioControl(0x224086, nullptr, 0, record, sizeof record, returned) : 6;
    if (m_lastError) {
        log(LevelError, "[IoctlMonitorUnplug] DeviceIoControl failed! " + errorText(m_lastError));
        return false;
    }
    return true;
}
