#include "button/EDSUSBConnectionClient.h"

#include "button/EDSUSBConnection.h"
#include "button/EDSUSBConnectionChannel.h"
#include "button/LedStateControllerGen3.h"
#include "button/USBReportThreads.h"
#include "button/link/ButtonIds.h"
#include "button/link/ByteOrder.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/Functions.h"
#include "button/link/IUsbLayer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

#include <string>

namespace {

// Process-wide: what the Button firmware understands. Written on the client's thread only.
std::atomic<bool> g_command39Supported{true};
std::atomic<bool> g_command44Supported{true};

constexpr uint32_t kControlBufferSize = 1048576;
constexpr uint32_t kEdsInBufferSize = 1048576;
constexpr uint32_t kEdsOutBufferSize = 10485760;
constexpr uint32_t kBlockSize = 4096;

QString idText(uint16_t id)
{
    return QStringLiteral("0x") + QString::number(id, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

} // namespace

bool EDSUSBConnectionClient::command39Supported() { return g_command39Supported; }
bool EDSUSBConnectionClient::command44Supported() { return g_command44Supported; }

void EDSUSBConnectionClient::resetCommandSupport()
{
    g_command39Supported = true;
    g_command44Supported = true;
}

EDSUSBConnectionClient::EDSUSBConnectionClient(ReportLayerCapsItf* capabilities, const QString& rootCertificate,
                                               const QString& privateCertificate, ButtonEventCallbacks callbacks,
                                               uint8_t deviceBus, uint8_t deviceAddress, const QString& devicePath,
                                               bool startThreads)
    : mvDeviceBus(deviceBus), mvDeviceAddress(deviceAddress), mvDevicePath(devicePath),
      mvInitializationTimer(new QTimer(this))
{
    LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::EDSUSBConnectionClient] Root cert: %1, private cert: %2")
                     .arg(rootCertificate, privateCertificate);
    mvInitializationTimer->setSingleShot(true);
    mvInitializationTimer->setInterval(kInitializationTimeoutMs);
    connect(mvInitializationTimer, &QTimer::timeout, this, &EDSUSBConnectionClient::mpOnDongleInitializationTimeout);
    LOL_DEBUG << QStringLiteral("Starting timer checking that usb dongle communication is established within %1 ms.")
                     .arg(kInitializationTimeoutMs);
    mvInitializationTimer->start();

    LOL_DEBUG << "Opening USB layer.";
    const std::wstring path = devicePath.toStdWString();
    mvUsbLayer = Functions::createUsbLayer(deviceBus, deviceAddress, devicePath.isEmpty() ? nullptr : path.c_str());
    mvUsbLayerOpen = mvUsbLayer && mvUsbLayer->isOpen();
    if (!mvUsbLayerOpen) {
        LOL_DEBUG << "Could not open USB layer";
        if (mvUsbLayer && mvUsbLayer->openError() == 2) {
            mvDeviceInUse = true;
            LOL_ERROR << "Could not connect with USB because the device is in use by another application.";
        }
        return;
    }
    LOL_DEBUG << "USB layer opened.";
    mvMultiplexing = std::make_unique<MultiplexingLayer>();
    mvReportLayer = std::make_unique<ReportLayer>(mvUsbLayer->maxInputReportLength(), mvUsbLayer->maxOutputReportLength(),
                                                  mvMultiplexing.get(), capabilities);
    mvReportLayer->setFillWait(mvReportFillWait);
    mvReportLayer->setResetPending(true);

    auto in = std::make_shared<CBlockCircularBuffer>(kControlBufferSize, "usbInBuffer_Dongle", kBlockSize);
    auto out = std::make_shared<CBlockCircularBuffer>(kControlBufferSize, "usbOutBuffer_Dongle", kBlockSize);
    mvMultiplexing->addChannel(1, in, out, 1);
    mvDongleConnection = std::make_shared<EDSUSBDongleConnection>(
        this, in, out, QStringLiteral("lumaportal_usb_to_button_connection"), false, rootCertificate,
        privateCertificate, std::move(callbacks));
    EDSUSBDongleConnection* control = mvDongleConnection.get();
    connect(control, &EDSUSBDongleConnection::sgNetworkOff, this, &EDSUSBConnectionClient::mpOnNetworkOff);
    connect(control, &EDSUSBDongleConnection::sgNetworkOn, this, &EDSUSBConnectionClient::mpOnNetworkOn);
    connect(control, &EDSUSBDongleConnection::sgGetUnSupportedCmd, this, &EDSUSBConnectionClient::mpOnGetUnSupportedCmd);
    connect(control, &EDSUSBDongleConnection::sgAuthenticated, this, &EDSUSBConnectionClient::mpOnDongleAuthenticated);
    mvControlChannel = std::make_unique<EDSTCPUSBConnectionChannel>(in, out, control);

    mvInputThread = std::make_unique<edsusbcomm::USBConnectionClientInputThread>(
        mvReportLayer.get(), mvUsbLayer.get(), mvMultiplexing.get(), &mvLinkInitialized, deviceBus, deviceAddress);
    connect(mvInputThread.get(), &edsusbcomm::USBConnectionClientInputThread::sgDongleInitialized, this,
            &EDSUSBConnectionClient::mpOnDongleInitialized);
    connect(mvInputThread.get(), &edsusbcomm::USBConnectionClientInputThread::sgDongleConnectionBroken, this,
            &EDSUSBConnectionClient::mpOnDongleConnectionBroken);
    if (startThreads)
        mvInputThread->mpStart();
    mvOutputThread = std::make_unique<edsusbcomm::USBConnectionClientOutputThread>(
        mvReportLayer.get(), mvUsbLayer.get(), mvMultiplexing.get(), &mvLinkInitialized, deviceBus, deviceAddress);
    connect(mvOutputThread.get(), &edsusbcomm::USBConnectionClientOutputThread::sgDongleConnectionBroken, this,
            &EDSUSBConnectionClient::mpOnDongleConnectionBroken);
    if (startThreads)
        mvOutputThread->mpStart();
}

EDSUSBConnectionClient::~EDSUSBConnectionClient()
{
    LOL_DEBUG << "EDSUSBConnectionClient::~EDSUSBConnectionClient (begin)";
    // Never terminated: a thread that does not end within 1000 ms is logged and waited for.
    if (mvOutputThread && !mvOutputThread->mpStop())
        LOL_WARNING << "USB communication output thread did not end within 1000 ms.";
    if (mvInputThread && !mvInputThread->mpStop())
        LOL_WARNING << "USB communication input thread did not end within 1000 ms.";
    {
        std::lock_guard<std::recursive_mutex> lock(mvLock);
        while (!mvChannels.isEmpty()) {
            const auto it = mvChannels.begin();
            LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::~EDSUSBConnectionClient] Deleting channel %1").arg(it.key());
            EDSUSBConnection* connection = it.value() ? it.value()->mpGetConnection() : nullptr;
            if (connection) {
                delete connection; // comes back through mpHandleConnectionDeletion
            } else {
                delete it.value();
                mvChannels.erase(it);
            }
        }
    }
    mvControlChannel.reset();
    // The control connection may outlive this client (shared); it must not call back into it.
    if (mvDongleConnection)
        mvDongleConnection->mpDetachClient();
    mvMultiplexing.reset();
    mvReportLayer.reset();
    mvUsbLayer.reset();
    mvInputThread.reset();
    mvOutputThread.reset();
    LOL_DEBUG << "EDSUSBConnectionClient::~EDSUSBConnectionClient (end)";
    mvDongleConnection.reset();
}

bool EDSUSBConnectionClient::isDongleConnectionUp() const { return mvUsbLayer && mvUsbLayerOpen; }

QString EDSUSBConnectionClient::vendorIdText() const { return mvUsbLayer ? mvUsbLayer->vendorIdText() : QString(); }

std::unique_ptr<edsusbcomm::LedStateControllerGen3> EDSUSBConnectionClient::createLedStateController() const
{
    return std::make_unique<edsusbcomm::LedStateControllerGen3>(mvDongleConnection);
}

bool EDSUSBConnectionClient::isGen2() const
{
    return mvUsbLayer && mvUsbLayer->productIdText() == idText(buttonIds().gen2ProductId);
}

EDSAbstractConnection* EDSUSBConnectionClient::mpAddConnection(QString aDescriptor, QString aAddress)
{
    LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpAddConnection] Descriptor: <<%1>>").arg(aDescriptor);
    if (!mvMultiplexing) {
        LOL_ERROR << "[EDSUSBConnectionClient::mpAddConnection] No Button link.";
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    int channel = 2;
    while (channel <= 255 && mvChannels.contains(channel))
        ++channel;
    if (channel > 255) {
        // The channel travels as one byte: past 255 there is no channel to give.
        LOL_ERROR << "[EDSUSBConnectionClient::mpAddConnection] Channels 2 to 255 are all in use; no connection for "
                  << aDescriptor;
        return nullptr;
    }
    auto in = std::make_shared<CBlockCircularBuffer>(kEdsInBufferSize, "usbInBuffer_EDS", kBlockSize);
    auto out = std::make_shared<CBlockCircularBuffer>(kEdsOutBufferSize, "usbOutBuffer_EDS", kBlockSize);
    mvMultiplexing->addChannel(uint8_t(channel), in, out, 1);

    const bool automatic = aAddress.contains(QLatin1String("auto"));
    const bool gen2 = isGen2();
    if (!gen2 && g_command44Supported && !automatic) {
        mpRequestNetworkChangeToHostWithMode(channel, true, aAddress, 2);
    } else {
        if (gen2)
            g_command44Supported = false;
        if (g_command39Supported && !automatic)
            mpRequestNetworkChangeToHost(channel, true, aAddress);
        else
            mpRequestNetworkChange(channel, true);
    }
    mvMultiplexing->resetChannel(uint8_t(channel), true);

    auto* connection = new EDSUSBConnection(this, in, out, aDescriptor, aAddress);
    auto* channelObject = new EDSTCPUSBConnectionChannel(in, out, connection);
    LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpAddConnection] Adding channel %1").arg(channel);
    mvChannels.insert(channel, channelObject);
    mvPending.insert(channel);
    return connection;
}

void EDSUSBConnectionClient::mpLogStatus()
{
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    for (EDSUSBConnectionChannel* channel : mvChannels)
        if (channel)
            channel->mpLogStatus();
    if (mvDongleConnection)
        mvDongleConnection->mpLogStatus();
}

void EDSUSBConnectionClient::mpRequestNetworkChange(int channel, bool on)
{
    if (channel < 2 || !mvDongleConnection)
        return;
    LOL_DEBUG << QStringLiteral("Requesting network connection change from dongle:  <<%1 -> %2>>").arg(channel).arg(on ? 1 : 0);
    QByteArray message(5, '\0');
    message[0] = char(8);
    writeU32BE(message.data() + 1, 2);
    message.append(char(channel)).append(char(on ? 1 : 0));
    mvDongleConnection->mpWrite(message);
}

bool EDSUSBConnectionClient::ipv4Octets(const QString& host, uint8_t octets[4])
{
    const QStringList parts = host.split(QLatin1Char('.'));
    bool ok = parts.size() == 4;
    for (int i = 0; ok && i < 4; ++i) {
        const QString& part = parts[i];
        ok = !part.isEmpty() && part.size() <= 3;
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int value = ok ? part.toInt() : -1;
        ok = ok && value >= 0 && value <= 255;
        octets[i] = ok ? uint8_t(value) : 0;
    }
    if (!ok)
        octets[0] = octets[1] = octets[2] = octets[3] = 0;
    return ok;
}

void EDSUSBConnectionClient::mfSendNetworkRequest(uint8_t command, int channel, bool on, const QString& address,
                                                   int extra)
{
    if (channel < 2 || !mvDongleConnection)
        return;
    const QStringList parts = address.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return;
    const QString host = parts[0];
    bool portOk = false;
    uint32_t port = parts[1].toUInt(&portOk, 10);
    if (!portOk || port > 0xFFFF)
        port = 0;
    uint8_t octets[4];
    if (!ipv4Octets(host, octets))
        LOL_WARNING << "[EDSUSBConnectionClient] " << host << " is not an IPv4 address; the Button gets 0.0.0.0";
    LOL_DEBUG << QStringLiteral("Requesting network connection change from dongle:  <<%1 -> %2>> to %3 on port %4")
                     .arg(channel)
                     .arg(on ? 1 : 0)
                     .arg(host)
                     .arg(port);
    QByteArray payload;
    payload.append(char(channel)).append(char(on ? 1 : 0));
    for (uint8_t o : octets)
        payload.append(char(o));
    payload.append(char(port >> 8)).append(char(port & 0xFF));
    if (extra >= 0)
        payload.append(char(0)).append(char(extra));
    QByteArray message(5, '\0');
    message[0] = char(command);
    writeU32BE(message.data() + 1, uint32_t(payload.size()));
    message.append(payload);
    mvDongleConnection->mpWrite(message);
}

void EDSUSBConnectionClient::mpRequestNetworkChangeToHost(int channel, bool on, const QString& address)
{
    mfSendNetworkRequest(39, channel, on, address, -1);
}

void EDSUSBConnectionClient::mpRequestNetworkChangeToHostWithMode(int channel, bool on, const QString& address,
                                                                  uint8_t mode)
{
    mfSendNetworkRequest(44, channel, on, address, mode);
}

void EDSUSBConnectionClient::mpRequestNetworkOff(EDSUSBConnection* connection)
{
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    for (auto it = mvChannels.begin(); it != mvChannels.end(); ++it) {
        if (it.value() && it.value()->mpGetConnection() == connection) {
            mvPending.remove(it.key());
            mpRequestNetworkChange(it.key(), false);
            return;
        }
    }
}

void EDSUSBConnectionClient::mpHandleConnectionDeletion(EDSUSBConnection* connection)
{
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    for (auto it = mvChannels.begin(); it != mvChannels.end(); ++it) {
        if (it.value() && it.value()->mpGetConnection() == connection) {
            const int channel = it.key();
            mpRequestNetworkChange(channel, false);
            if (mvMultiplexing)
                mvMultiplexing->removeChannel(uint8_t(channel));
            delete it.value();
            LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpHandleConnectionDeletion] Deleting channel %1").arg(channel);
            mvPending.remove(channel);
            mvChannels.erase(it);
            return;
        }
    }
}

void EDSUSBConnectionClient::mpStartReportThreads()
{
    if (mvInputThread)
        mvInputThread->mpStart();
    if (mvOutputThread)
        mvOutputThread->mpStart();
}

void EDSUSBConnectionClient::mpSetReportFillWait(uint16_t ms)
{
    mvReportFillWait = ms;
    if (mvReportLayer)
        mvReportLayer->setFillWait(ms);
}

void EDSUSBConnectionClient::mpSetDongleAuthentication(bool enabled)
{
    if (mvDongleConnection)
        mvDongleConnection->mpSetAuthenticationEnabled(enabled);
}

void EDSUSBConnectionClient::mpRequestAudioGrabbing(gChannelID channel, bool on)
{
    if (channel > 1 && mvDongleConnection)
        mvDongleConnection->mpSendAudioGrabbingRequest(channel, on ? 1 : 0);
}

void EDSUSBConnectionClient::mpOnDongleConnectionBroken(bool aWasInitialized)
{
    // Both report threads notice a lost Button; the owner hears of it once.
    if (mvBrokenReported)
        return;
    mvBrokenReported = true;
    LOL_INFO << "Connection with dongle broken.";
    if (mvInputThread)
        mvInputThread->mpStop();
    if (mvOutputThread)
        mvOutputThread->mpStop();
    emit sgDongleConnectionBroken(aWasInitialized);
}

void EDSUSBConnectionClient::mpOnNetworkOn(gChannelID aChannel)
{
    LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpOnNetworkOn] for channel %1").arg(aChannel);
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    const auto it = mvChannels.constFind(aChannel);
    if (it == mvChannels.constEnd()) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpOnNetworkOn] channel ID %1 out of bounds.").arg(aChannel);
        return;
    }
    if (!it.value()) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpOnNetworkOn] no valid connection for channel %1").arg(aChannel);
        return;
    }
    mvPending.remove(aChannel);
    QMetaObject::invokeMethod(it.value(), "mpHandleNetworkOn", Qt::AutoConnection);
}

void EDSUSBConnectionClient::mpOnNetworkOff(gChannelID aChannel)
{
    LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpOnNetworkOff] for channel %1").arg(aChannel);
    std::lock_guard<std::recursive_mutex> lock(mvLock);
    const auto it = mvChannels.constFind(aChannel);
    if (it == mvChannels.constEnd()) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpOnNetworkOff] Channel ID %1 out of bounds.").arg(aChannel);
        return;
    }
    if (!it.value()) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpHandleNetworkOff] no valid connection for channel %1").arg(aChannel);
        return;
    }
    if (mvPending.contains(aChannel)) {
        LOL_DEBUG << QStringLiteral("[EDSUSBConnectionClient::mpHandleNetworkOff] ignored because of pending "
                                    "mpHandleNetworkOn for channel %1")
                         .arg(aChannel);
        return;
    }
    QMetaObject::invokeMethod(it.value(), "mpHandleNetworkOff", Qt::AutoConnection);
}

void EDSUSBConnectionClient::mpOnDongleInitialized()
{
    LOL_INFO << "[EDSUSBConnectionClient::mpOnDongleInitialized] Communication with Lumaportal Button initialized.";
    mvInitializationTimer->stop();
    if (!mvDongleConnection)
        return;
    mvDongleConnection->mpConnect();
    if (!mvDongleConnection->mpIsAuthenticationEnabled()) {
        emit sgInitialized();
        return;
    }
    mvInitializationTimer->start();
    mvDongleConnection->mpStartAuthentication();
}

void EDSUSBConnectionClient::mpOnDongleAuthenticated()
{
    LOL_INFO << "Communication with Lumaportal Button authenticated.";
    mvInitializationTimer->stop();
    emit sgInitialized();
}

void EDSUSBConnectionClient::mpOnDongleInitializationTimeout()
{
    LOL_DEBUG << QStringLiteral("Timer that checks if dongle communication is established has expired (after %1 ms).")
                     .arg(kInitializationTimeoutMs);
    emit sgInitializationFailed();
}

void EDSUSBConnectionClient::mpOnGetUnSupportedCmd(int cmdID)
{
    if (cmdID == 39)
        g_command39Supported = false;
    else if (cmdID == 44)
        g_command44Supported = false;
    else
        return;
    emit sgDongleConnectionBroken(false);
}
