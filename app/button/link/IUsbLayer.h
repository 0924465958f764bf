#pragma once

#include <QString>

#include <cstdint>

// The device through which the Button link reads and writes reports. The input and output report
// threads call one object at the same time.
class IUsbLayer {
public:
    enum ReceiveReportResult { ReportReceived = 0, NoReport = 1, ReceiveError = 2 };

    virtual ~IUsbLayer() = default;
    virtual bool isOpen() = 0;
    // 0 opened; 1 not opened; 2 a Button was found but could not be opened (in use elsewhere).
    virtual int openError() = 0;
    virtual bool mpClose() = 0;
    // Non-blocking: NoReport when nothing is waiting. length: the buffer's size in, the report's out.
    virtual ReceiveReportResult mfReceiveReport(char* buffer, uint16_t& length) = 0;
    // Remembers whether it succeeded (lastSendResult).
    virtual void mfSendReport(const char* report, uint16_t length) = 0;
    // Received body length (without the report-ID byte); report length to send (with it).
    virtual uint16_t maxInputReportLength() = 0;
    virtual uint16_t maxOutputReportLength() = 0;
    virtual QString productIdText() = 0;
    virtual QString vendorIdText() = 0;
    virtual bool lastSendResult(bool& ok) = 0;
};
