#include "button/link/HIDApiUsbLayer.h"

#include "button/link/LogFormatted.h"

#include <hid/hidapi_exports.h>
#include <lol/Levels.h>

#include <cstdio>

namespace {

int g_liveLayers = 0; // touched only from the creating thread

const char* const kOpenFunction = "bool __thiscall HIDApiUsbLayer::mfOpenDevice(void)";

QString idText(uint16_t id)
{
    return QStringLiteral("0x") + QString::number(id, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

} // namespace

HIDApiUsbLayer::HIDApiUsbLayer(uint8_t deviceBus, uint8_t deviceAddress, const wchar_t* devicePath, ButtonIds ids)
    : m_deviceBus(deviceBus), m_deviceAddress(deviceAddress), m_devicePath(devicePath), m_ids(ids)
{
    if (++g_liveLayers > 1) {
        std::fputs("ERROR\n", stdout);
        std::fflush(stdout);
    }
    if (mfOpenDevice()) {
        m_isOpen = true;
        m_lastSendOk = false;
    } else {
        logFormatted(lol::Info, "HIDApiUsbLayer - impossible to open connection for device %d - %d\n", m_deviceBus,
                     m_deviceAddress);
    }
    m_devicePath = nullptr;
}

HIDApiUsbLayer::~HIDApiUsbLayer()
{
    --g_liveLayers;
    mpClose();
}

int HIDApiUsbLayer::liveCount()
{
    return g_liveLayers;
}

bool HIDApiUsbLayer::mfOpenDevice()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_device) {
        logFormatted(lol::Info, "%s - handle already in use\n", kOpenFunction);
        hid_close(m_device);
        m_device = nullptr;
    }
    unsigned int errorCode = 0;
    uint16_t product = m_ids.gen2ProductId;
    m_device = hid_open(m_ids.vendorId, product, nullptr, m_deviceBus, m_deviceAddress, &errorCode, m_devicePath);
    if (!m_device) {
        m_openError = errorCode == 1 ? 2 : 1;
        logFormatted(lol::Info,
                     "%s - impossible to open connection for device PID %d - %d - %d - errorCode: %d\n",
                     kOpenFunction, product, m_deviceBus, m_deviceAddress, errorCode);
        // The error code of the first attempt carries over (not reset).
        product = m_ids.gen3ProductId;
        m_device = hid_open(m_ids.vendorId, product, nullptr, m_deviceBus, m_deviceAddress, &errorCode, m_devicePath);
        if (!m_device) {
            m_openError = errorCode == 1 ? 2 : 1;
            logFormatted(lol::Info,
                         "%s - impossible to open connection for device PID %d - %d - %d - errorCode: %d\n",
                         kOpenFunction, product, m_deviceBus, m_deviceAddress, errorCode);
            return false;
        }
    }
    m_openError = 0;
    m_vendorIdText = idText(m_ids.vendorId);
    m_productIdText = idText(product);
    hid_set_nonblocking(m_device, 1);
    return true;
}

bool HIDApiUsbLayer::mpClose()
{
    if (!m_device)
        return false;
    logFormatted(lol::Info, "%s - closing connection for %d - %d\n", "bool __thiscall HIDApiUsbLayer::mpClose(void)",
                 m_deviceBus, m_deviceAddress);
    hid_close(m_device);
    m_device = nullptr;
    return true;
}

IUsbLayer::ReceiveReportResult HIDApiUsbLayer::mfReceiveReport(char* buffer, uint16_t& length)
{
    static const char* const function =
        "enum IUsbLayer::ReceiveReportResult __thiscall HIDApiUsbLayer::mfReceiveReport(char *,unsigned short &)";
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_device) {
        logFormatted(lol::Error, "%s - error - handle to usb device is null\n", function);
        return ReceiveError;
    }
    const int got = hid_read(m_device, reinterpret_cast<unsigned char*>(buffer), length);
    if (got < 0) {
        logFormatted(lol::Error, "%s - error - hid_read returned error flag: %d\n", function, got);
        return ReceiveError;
    }
    length = uint16_t(got);
    return got > 0 ? ReportReceived : NoReport;
}

void HIDApiUsbLayer::mfSendReport(const char* report, uint16_t length)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastSendOk = m_device && hid_write(m_device, reinterpret_cast<const unsigned char*>(report), length) >= 0;
}

uint16_t HIDApiUsbLayer::reportLength(int (*query)(hid_device_*), uint16_t whenUnknown)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_device)
        return 0;
    const int length = query(m_device);
    return length == 0 ? whenUnknown : uint16_t(length);
}

uint16_t HIDApiUsbLayer::maxInputReportLength()
{
    return reportLength(&hid_get_max_input_report_length, 1024);
}

uint16_t HIDApiUsbLayer::maxOutputReportLength()
{
    return reportLength(&hid_get_max_output_report_length, 4096);
}

bool HIDApiUsbLayer::lastSendResult(bool& ok)
{
    ok = m_lastSendOk;
    return true;
}
