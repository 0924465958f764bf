#pragma once

#include "button/link/ButtonIds.h"
#include "button/link/IUsbLayer.h"

#include <mutex>
#include <string>

struct hid_device_;

// The Gen2/Gen3 Button through the exported HID functions: opened once by the constructor (the
// Gen2 product id first, then Gen3), closed by the destructor. Every device operation but mpClose
// runs under one lock, so a read and a write never overlap on the handle.
class HIDApiUsbLayer : public IUsbLayer {
public:
    HIDApiUsbLayer(uint8_t deviceBus, uint8_t deviceAddress, const wchar_t* devicePath, ButtonIds ids = buttonIds());
    ~HIDApiUsbLayer() override;

    bool isOpen() override { return m_isOpen; }
    int openError() override { return m_openError; }
    bool mpClose() override;
    ReceiveReportResult mfReceiveReport(char* buffer, uint16_t& length) override;
    void mfSendReport(const char* report, uint16_t length) override;
    uint16_t maxInputReportLength() override;
    uint16_t maxOutputReportLength() override;
    QString productIdText() override { return m_productIdText; }
    QString vendorIdText() override { return m_vendorIdText; }
    bool lastSendResult(bool& ok) override;

    // Live objects in the process (only one should exist).
    static int liveCount();

private:
    bool mfOpenDevice();
    // A device length query under the lock; 0 without a device, whenUnknown when it answers 0.
    uint16_t reportLength(int (*query)(hid_device_*), uint16_t whenUnknown);

    bool m_isOpen = false;
    int m_openError = 0;
    bool m_lastSendOk = false;
    hid_device_* m_device = nullptr;
    std::mutex m_lock;
    uint8_t m_deviceBus;
    uint8_t m_deviceAddress;
    const wchar_t* m_devicePath;
    ButtonIds m_ids;
    QString m_productIdText = QStringLiteral("0");
    QString m_vendorIdText = QStringLiteral("0");
};
