#pragma once

#include "eds/EDSThread.h"

#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <cstdint>
#include <deque>

class IUsbLayer;
class MultiplexingLayer;
class ReportLayer;

namespace edsusbcomm {

// Threads are never terminated: stopping sets the stop flag and waits 1000 ms; past that an Error
// line is logged and the wait goes on (device calls end by their own time-outs).
bool stopLinkThread(QThread* thread, std::atomic<bool>& stopFlag, const char* name);

// Builds data reports from the multiplexing layer into two buffers that the output thread takes in
// turn: one is filled while the other is written.
class USBReportGenerationThread : public EDSThread {
public:
    struct ReportBuffer {
        explicit ReportBuffer(size_t size) : data(new char[size]()) {}
        ~ReportBuffer() { delete[] data; }
        char* data;
        uint32_t newBytes = 0;
        uint32_t resentBytes = 0;
    };

    explicit USBReportGenerationThread(ReportLayer* reportLayer);
    ~USBReportGenerationThread() override;

    void mpStart();
    // Sets the stop flag, wakes the thread and waits for it.
    void mpStop();
    void setStopFlag() { mvStop = true; }
    // Blocks until a report is ready.
    ReportBuffer* takeReady();
    void giveBack(ReportBuffer* buffer);

protected:
    void run() override;

private:
    ReportLayer* mvReportLayer;
    std::atomic<bool> mvStop{false};
    std::deque<ReportBuffer*> mvFree;
    QMutex mvFreeMutex;
    std::deque<ReportBuffer*> mvReady;
    QMutex mvReadyMutex;
    QSemaphore mvFreeSemaphore;
    QSemaphore mvReadySemaphore;
};

// Polls the Button for reports, hands them to the report layer and notices the Button's reset
// acknowledgement, which opens the link.
class USBConnectionClientInputThread : public EDSThread {
    Q_OBJECT
public:
    USBConnectionClientInputThread(ReportLayer* reportLayer, IUsbLayer* usbLayer, MultiplexingLayer* multiplexing,
                                   std::atomic<bool>* linkInitialized, uint8_t deviceBus, uint8_t deviceAddress);
    ~USBConnectionClientInputThread() override;

    void mpStart();
    // True when the thread ended within 1000 ms.
    bool mpStop();

signals:
    void sgDongleInitialized();
    void sgDongleConnectionBroken(bool aWasInitialized);

protected:
    void run() override;

private:
    std::atomic<bool> mvStop{false};
    std::atomic<bool>* mvLinkInitialized;
    ReportLayer* mvReportLayer;
    IUsbLayer* mvUsbLayer;
    MultiplexingLayer* mvMultiplexing;
    char* mvBuffer;
    uint8_t mvDeviceBus;
    uint8_t mvDeviceAddress;
};

// Sends reset reports until the link is open, then the data reports of the generation thread.
class USBConnectionClientOutputThread : public EDSThread {
    Q_OBJECT
public:
    USBConnectionClientOutputThread(ReportLayer* reportLayer, IUsbLayer* usbLayer, MultiplexingLayer* multiplexing,
                                    std::atomic<bool>* linkInitialized, uint8_t deviceBus, uint8_t deviceAddress);
    ~USBConnectionClientOutputThread() override;

    // Returns once the thread has found the device open or given up waiting for it.
    void mpStart();
    bool mpStop();
    bool finished() const { return mvFinished; }

signals:
    void sgDongleConnectionBroken(bool aWasInitialized);

protected:
    void run() override;

private:
    std::atomic<bool> mvStop{false};
    std::atomic<bool>* mvLinkInitialized;
    ReportLayer* mvReportLayer;
    IUsbLayer* mvUsbLayer;
    MultiplexingLayer* mvMultiplexing;
    char* mvResetBuffer;
    USBReportGenerationThread* mvGenerationThread = nullptr;
    QSemaphore mvStartSemaphore;
    uint8_t mvDeviceBus;
    uint8_t mvDeviceAddress;
    std::atomic<bool> mvFinished{false};
};

} // namespace edsusbcomm
