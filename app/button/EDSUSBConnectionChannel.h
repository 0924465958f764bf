#pragma once

#include <QObject>

#include <memory>

class CBlockCircularBuffer;
class EDSUSBConnection;

// The connection client's handle on one channel of the Button link: the connection on it and the
// Button's network reports for it.
class EDSUSBConnectionChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual EDSUSBConnection* mpGetConnection() = 0;
    virtual void mpLogStatus() = 0;

public slots:
    virtual void mpHandleNetworkOn() = 0;
    virtual void mpHandleNetworkOff() = 0;
};

// The one kind of channel: forwards to its connection. Holds the channel's two link buffers; does not
// own the connection.
class EDSTCPUSBConnectionChannel : public EDSUSBConnectionChannel {
public:
    EDSTCPUSBConnectionChannel(std::shared_ptr<CBlockCircularBuffer> in, std::shared_ptr<CBlockCircularBuffer> out,
                               EDSUSBConnection* connection);
    ~EDSTCPUSBConnectionChannel() override;

    EDSUSBConnection* mpGetConnection() override { return mvConnection; }
    void mpLogStatus() override;
    void mpHandleNetworkOn() override;
    void mpHandleNetworkOff() override;

private:
    EDSUSBConnection* mvConnection;
    std::shared_ptr<CBlockCircularBuffer> mvIn;
    std::shared_ptr<CBlockCircularBuffer> mvOut;
};
