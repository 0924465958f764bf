#pragma once

#include <QObject>
#include <QSemaphore>
#include <QThread>

class USBChannel;
class USBSetupThreadWorker;

// The thread in which a USBChannel's EDS connection is made, lives and is deleted: its worker
// asks the connection client for the connection and reports the outcome to the channel's flags;
// the event loop then runs the connection's own events until quitAndWait.
class USBSetupThread : public QThread {
    Q_OBJECT
public:
    explicit USBSetupThread(USBChannel* channel);
    ~USBSetupThread() override;

    // Starts the thread, waits until its worker exists, then has the worker connect (in the thread).
    void startAndConnect();
    // Ends the event loop and waits (10 ms steps) until the thread has finished.
    void quitAndWait();

protected:
    void run() override;

private:
    USBChannel* m_channel;
    USBSetupThreadWorker* m_worker = nullptr;
    QSemaphore m_started;
};

class USBSetupThreadWorker : public QObject {
    Q_OBJECT
public:
    explicit USBSetupThreadWorker(USBChannel* channel);

public slots:
    void mpConnect();
    void mpOnConnected();
    void mpOnDisconnected();

private:
    void release();

    USBChannel* m_channel;
};
