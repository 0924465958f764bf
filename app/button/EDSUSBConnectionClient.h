#pragma once

#include "button/EDSUSBDongleConnection.h"
#include "connection/EDSConnectionClient.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class CBlockCircularBuffer;
class EDSUSBConnection;
class EDSUSBConnectionChannel;
class EDSTCPUSBConnectionChannel;
class IUsbLayer;
class MultiplexingLayer;
class QTimer;
class ReportLayer;
class ReportLayerCapsItf;

namespace edsusbcomm {
class LedStateControllerGen3;
class USBConnectionClientInputThread;
class USBConnectionClientOutputThread;
} // namespace edsusbcomm

// The EDS connection client over one Gen2/Gen3 Button: owns the Button's whole link (USB layer,
// report and multiplexing layers, the two report threads), its control connection on link channel 1
// and one EDSUSBConnection per mpAddConnection on channels 2 to 255. It opens the link, asks the
// Button to open or close the network connection behind each channel and routes the Button's
// per-channel network reports to the right connection.
// Threads: lives, with its channels and connections, on the Base Unit connection's thread; the
// report threads reach it through queued signals. The recursive lock guards the channel table and
// the pending set (recursive: the destructor deletes connections that come back through
// mpHandleConnectionDeletion).
class EDSUSBConnectionClient : public EDSConnectionClient {
    Q_OBJECT
public:
    static constexpr int kInitializationTimeoutMs = 10000;

    EDSUSBConnectionClient(ReportLayerCapsItf* capabilities, const QString& rootCertificate,
                           const QString& privateCertificate, ButtonEventCallbacks callbacks, uint8_t deviceBus,
                           uint8_t deviceAddress, const QString& devicePath, bool startThreads);
    ~EDSUSBConnectionClient() override;

    // A new connection on the lowest free channel from 2 up; null without a link or when 2 to 255
    // are all taken. aAddress: "host:port", or a text with "auto" to let the Button choose.
    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override;
    void mpLogStatus() override;

    bool isDongleConnectionUp() const;
    bool isUsbDeviceInUse() const { return mvDeviceInUse; }
    EDSUSBDongleConnection* dongleConnection() const { return mvDongleConnection.get(); }
    std::unique_ptr<edsusbcomm::LedStateControllerGen3> createLedStateController() const;
    QString vendorIdText() const;
    // The USB layer's product id is the Gen2 Button's.
    bool isGen2() const;

    void mpRequestNetworkOff(EDSUSBConnection* connection);
    void mpHandleConnectionDeletion(EDSUSBConnection* connection);

    void mpStartReportThreads();
    void mpSetReportFillWait(uint16_t ms);
    void mpSetDongleAuthentication(bool enabled);
    void mpRequestAudioGrabbing(gChannelID channel, bool on);

    // The Button firmware's support for the two network requests that carry an address; cleared
    // for the rest of the process when the Button says it does not know one.
    static bool command39Supported();
    static bool command44Supported();
    static void resetCommandSupport();

    // The host part of "host:port" as four octets: a strict dotted-quad IPv4 address, else 0.0.0.0.
    static bool ipv4Octets(const QString& host, uint8_t octets[4]);

signals:
    void sgInitialized();
    void sgInitializationFailed();
    void sgAuthenticated();
    void sgDongleConnectionBroken(bool aWasInitialized);

public slots:
    void mpOnDongleConnectionBroken(bool aWasInitialized);
    void mpOnNetworkOn(gChannelID aChannel);
    void mpOnNetworkOff(gChannelID aChannel);
    void mpOnDongleInitialized();
    void mpOnDongleAuthenticated();
    void mpOnDongleInitializationTimeout();
    void mpOnGetUnSupportedCmd(int cmdID);

private:
    void mpRequestNetworkChange(int channel, bool on);
    void mpRequestNetworkChangeToHost(int channel, bool on, const QString& address);
    void mpRequestNetworkChangeToHostWithMode(int channel, bool on, const QString& address, uint8_t mode);
    void mfSendNetworkRequest(uint8_t command, int channel, bool on, const QString& address, int extra);

    bool mvDeviceInUse = false;
    std::unique_ptr<MultiplexingLayer> mvMultiplexing;
    std::unique_ptr<ReportLayer> mvReportLayer;
    uint16_t mvReportFillWait = 30;
    std::unique_ptr<IUsbLayer> mvUsbLayer;
    uint8_t mvDeviceBus;
    uint8_t mvDeviceAddress;
    QString mvDevicePath;
    bool mvUsbLayerOpen = false;
    mutable std::recursive_mutex mvLock;
    QHash<int, EDSUSBConnectionChannel*> mvChannels;
    QSet<int> mvPending;
    std::unique_ptr<EDSTCPUSBConnectionChannel> mvControlChannel;
    std::atomic<bool> mvLinkInitialized{false};
    std::unique_ptr<edsusbcomm::USBConnectionClientOutputThread> mvOutputThread;
    std::unique_ptr<edsusbcomm::USBConnectionClientInputThread> mvInputThread;
    std::shared_ptr<EDSUSBDongleConnection> mvDongleConnection;
    QTimer* mvInitializationTimer;
    bool mvBrokenReported = false;
};
