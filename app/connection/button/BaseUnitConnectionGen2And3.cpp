#include "connection/button/BaseUnitConnectionGen2And3.h"

#include "button/DongleCryptoProviderGen3.h"
#include "button/EDSUSBConnectionClient.h"
#include "button/EDSUSBDongleConnection.h"
#include "button/LedStateControllerGen3.h"
#include "button/link/TimestampSync.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/DongleListener.h"
#include "connection/Protocol.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

namespace {

// The hybrid form's listener: the Button's events reach nobody.
class NullDongleListener : public DongleListener {
public:
    void onDongleConnectionEstablished() override {}
    void onDongleButtonPressed() override {}
    void onDongleButtonReleased() override {}
    void onDongleVersionNumberReceived(QString) override {}
    void onDongleMacAddressReceived(QString) override {}
    void onDongleSerialNumberReceived(QString) override {}
    void onDongleCorrelationIdReceived(QString) override {}
    void onDongleSSIDReceived(QString) override {}
    void onVersionOfButtonPairingDeviceChanged(QString) override {}
    void onButtonErrorStatusUpdate(int) override {}
    void onDongleConnectionBroken(bool) override {}
    void onButtonNeedsRepair() override {}
    void onQuickButtonPressed() override {}
    void onErrorReportReceived(QVariantMap) override {}
    void onSSIDNotFound(QString) override {}
    void onButtonErrorOccured(QString, QString) override {}
};

QString cleaned(QString text)
{
    return text.trimmed().remove(QLatin1Char('"'));
}

} // namespace

BaseUnitConnectionGen2And3::BaseUnitConnectionGen2And3(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                                                       std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                                       std::shared_ptr<DongleListener> dongleListener, QString dongleId,
                                                       ButtonProtocolCreators creators)
    : BaseUnitConnectionMediator(std::move(proxy), std::move(settings)), _dongleListener(std::move(dongleListener)),
      _hybridConnection(false), _dongleId(std::move(dongleId)), _creators(std::move(creators))
{
    init();
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::BaseUnitConnectionGen2And3] - Dongle";
}

BaseUnitConnectionGen2And3::BaseUnitConnectionGen2And3(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                                                       std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                                       QString address, int port, ButtonProtocolCreators creators)
    : BaseUnitConnectionMediator(std::move(proxy), std::move(settings)),
      _dongleListener(std::make_shared<NullDongleListener>()), _hybridConnection(true),
      _baseUnitAddress(QStringLiteral("%1:%2").arg(address).arg(port)), _creators(std::move(creators))
{
    init();
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::BaseUnitConnectionGen2And3] - hybrid";
}

void BaseUnitConnectionGen2And3::init()
{
    if (!_dongleListener)
        _dongleListener = std::make_shared<NullDongleListener>();
    _dongleInformation = std::make_unique<DongleInformation>(std::weak_ptr<DongleListener>(_dongleListener));
    _timeSyncTimer = new QTimer(this);
    _timeSyncTimer->setSingleShot(true);
    _timeSyncTimer->setInterval(TimestampSync::kSyncPeriodMs);
    connect(_timeSyncTimer, &QTimer::timeout, this, [this] { onTimeSyncTimer(); });
    _buttonInfoTimer = new QTimer(this);
    _buttonInfoTimer->setSingleShot(true);
    _buttonInfoTimer->setInterval(kButtonInfoTimeoutMs);
    connect(_buttonInfoTimer, &QTimer::timeout, this, [this] {
        LOL_WARNING << "[BaseUnitConnectionGen2And3] No information from Button received within 5 seconds.";
        reportDisconnected();
    });
}

BaseUnitConnectionGen2And3::~BaseUnitConnectionGen2And3()
{
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::~BaseUnitConnectionGen2And3] Begin...";
    if (m_connectionClient)
        QObject::disconnect(m_connectionClient, nullptr, this, nullptr);
    if (_dongleConnection)
        QObject::disconnect(_dongleConnection, nullptr, this, nullptr);
    // The mirroring adapter's channels use the Button link's connections: it ends first.
    closeProtocol(true);
    delete m_connectionClient;
    m_connectionClient = nullptr;
    _dongleConnection = nullptr;
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::~BaseUnitConnectionGen2And3] End...";
}

void BaseUnitConnectionGen2And3::reportDisconnected()
{
    if (auto proxy = m_listener.lock())
        proxy->onDisconnected(0);
}

bool BaseUnitConnectionGen2And3::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("ConnectionType", QStringLiteral("Gen2And3Dongle"));
    unit.addValue("_baseUnitDongleAddress", _baseUnitDongleAddress);
    unit.addValue("_hybridConnection", _hybridConnection);
    bool result = true;
    if (unit.isDebug()) {
        unit.addValue("_SSID", _SSID);
        result = _dongleInformation->dumpState(unit);
    }
    return BaseUnitConnectionMediator::dumpState(unit) && result;
}

bool BaseUnitConnectionGen2And3::initialise()
{
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::initialise] Creating USB connection client.";
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::initialise] Trying to connect with dongle enumerated: " << _dongleId;
    ButtonEventCallbacks callbacks;
    callbacks.pressed = [listener = _dongleListener](int64_t) { listener->onDongleButtonPressed(); };
    callbacks.released = [listener = _dongleListener](int64_t) { listener->onDongleButtonReleased(); };
    delete m_connectionClient;
    auto* usbClient = new EDSUSBConnectionClient(nullptr, QString(), QString(), std::move(callbacks), 0, 0, _dongleId,
                                                 true);
    m_connectionClient = usbClient;
    if (usbClient->isDongleConnectionUp()) {
        LOL_INFO << "[BaseUnitConnectionGen2And3::initialise] Connection with Lumaportal Button " << _dongleId
                 << " established.";
        _dongleListener->onDongleConnectionEstablished();
        connect(usbClient, &EDSUSBConnectionClient::sgInitialized, this, [this] { onConnectionClientInitialized(); });
        connect(usbClient, &EDSUSBConnectionClient::sgInitializationFailed, this, [this] {
            LOL_WARNING << "[BaseUnitConnectionGen2And3] Initialization of communication with Lumaportal Button has failed.";
            reportDisconnected();
        });
        connect(usbClient, &EDSUSBConnectionClient::sgDongleConnectionBroken, this,
                [listener = _dongleListener](bool wasInitialized) { listener->onDongleConnectionBroken(wasInitialized); });
        return true;
    }
    delete m_connectionClient;
    m_connectionClient = nullptr;
    LOL_WARNING << "[BaseUnitConnectionGen2And3::initialise] Could not connect with Lumaportal Button " << _dongleId
                << ".";
    if (_hybridConnection)
        QTimer::singleShot(0, this, [this] { reportDisconnected(); });
    return false;
}

void BaseUnitConnectionGen2And3::onConnectionClientInitialized()
{
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::onConnectionClientInitialized]";
    auto* usbClient = static_cast<EDSUSBConnectionClient*>(m_connectionClient);
    if (!usbClient)
        return;
    _dongleConnection = usbClient->dongleConnection();
    if (!_dongleConnection)
        return;
    TimestampSync::instance().setHold(1);
    _timeSyncTimer->setInterval(TimestampSync::instance().period());
    QTimer::singleShot(0, this, [this] { onTimeSyncTimer(); });
    _dongleConnection->mpSetName(QStringLiteral("dongleconnection"));
    EDSUSBDongleConnection* d = _dongleConnection;
    connect(d, &EDSUSBDongleConnection::sgGetMfctInfoReceived, this,
            [this](QString p, QString v) { onGetMfctInfoReceived(p, v); });
    connect(d, &EDSUSBDongleConnection::sgParameterValueRetreived, this,
            [this](QString p, QString v) { onParameterValueRetreived(p, v); });
    _configConnection = connect(d, &EDSUSBDongleConnection::sgCtrlCmdReturnGetConfigListReceived, this,
                                [this](QList<ConfigCommand> c, bool ack) { onCtrlCmdReturnGetConfigListReceived(c, ack); });
    connect(d, &EDSUSBDongleConnection::sgGetBaseIPReceived, this, [this](QString ip) { onGetBaseIPReceived(ip); });
    connect(d, &EDSUSBDongleConnection::sgGetButtonErrorStatusUpdate, this,
            [this](gu8 status) { onButtonErrorStatusUpdate(status); });
    _buttonInfoTimer->start();
    d->mpSendGetConfigListCmd({QStringLiteral("network.baseIP"), QStringLiteral("pairingdevice.version"),
                               QStringLiteral("application.protocol")});
    _ledStateController = std::shared_ptr<donglecontroller::LedStateController>(usbClient->createLedStateController());
}

void BaseUnitConnectionGen2And3::onTimeSyncTimer()
{
    _timeSyncTimer->start();
    if (_dongleConnection)
        _dongleConnection->mpSendTimeSync();
}

void BaseUnitConnectionGen2And3::onGetMfctInfoReceived(QString aParam, QString aValue)
{
    if (aParam == QLatin1String("GetMACAddress"))
        _dongleInformation->setDongleMacAddress(aValue);
    else if (aParam == QLatin1String("GetSerial"))
        _dongleInformation->setSerialNumber(aValue);
    else if (aParam == QLatin1String("GetVersionNumber"))
        _dongleInformation->setDongleVersionNumber(aValue);
    if (_dongleInformation->isComplete() && m_protocol)
        m_protocol->mpSetDongleProperties(_dongleInformation->dongleMacAddress(), _dongleInformation->serialNumber(),
                                          _dongleInformation->dongleVersionNumber());
}

void BaseUnitConnectionGen2And3::onButtonErrorStatusUpdate(quint8 status)
{
    _dongleListener->onButtonErrorStatusUpdate(status);
    if (m_protocol && m_protocol->protocolType() == 2 && status == 2)
        _dongleListener->onSSIDNotFound(QString());
}

void BaseUnitConnectionGen2And3::onParameterValueRetreived(QString aParam, QString aValue)
{
    if (aParam != QLatin1String("ssid"))
        return;
    _SSID = aValue;
    _dongleListener->onDongleSSIDReceived(_SSID);
}

void BaseUnitConnectionGen2And3::onCtrlCmdReturnGetConfigListReceived(QList<ConfigCommand> aConfigReturn, bool)
{
    _buttonInfoTimer->stop();
    LOL_DEBUG << "[BaseUnitConnectionGen2And3::onCtrlCmdReturnGetConfigListReceived] Running ... ";
    if (_configConnection)
        QObject::disconnect(_configConnection);
    _configConnection = {};
    QString baseIp;
    int kind = 1;
    int port = 9876;
    for (const ConfigCommand& entry : aConfigReturn) {
        const QString key = cleaned(entry.name);
        QString value = cleaned(entry.value);
        if (key == QLatin1String("network.baseIP")) {
            if (value == QLatin1String("auto")) {
                LOL_DEBUG << "Parameter 'network.baseIP' set to 'auto', falling back to default value '192.168.2.1' ...";
                value = QString::fromLatin1(kAutoBaseUnitAddress);
            }
            baseIp = value;
        } else if (key == QLatin1String("pairingdevice.version")) {
            _dongleListener->onVersionOfButtonPairingDeviceChanged(value);
        } else if (key == QLatin1String("application.protocol")) {
            LOL_DEBUG << QStringLiteral("[BaseUnitConnectionGen2And3]: protocol is %1").arg(value);
            if (value == QLatin1String("reflexia")) {
                kind = 3;
                port = 3268;
            } else if (value == QLatin1String("unified")) {
                kind = 2;
                port = 6542;
            } else {
                kind = 1;
                port = 9876;
            }
        }
    }
    if (!_hybridConnection) {
        _baseUnitDongleAddress = baseIp;
        _baseUnitAddress = QStringLiteral("0.0.0.0:%1").arg(port);
        LOL_DEBUG << QStringLiteral("Base unit address is %1").arg(_baseUnitAddress);
    }
    if (!createProtocol(kind, "[BaseUnitConnectionGen2And3::onCtrlCmdReturnGetConfigListReceived]"))
        return;
    if (auto proxy = m_listener.lock())
        proxy->onProtocolTypeChanged(m_protocol->protocolType());
    m_protocol->mpSetUserName(m_settings->connectionSettings().userName);
    requestIdentity();
    m_settings->setProtocol(m_protocol);
    if (auto proxy = m_listener.lock())
        proxy->onProtocolCreated();
    connectProtocol();
    if (auto proxy = m_listener.lock())
        proxy->onUpdateState();
}

void BaseUnitConnectionGen2And3::onGetBaseIPReceived(QString)
{
    if (!m_protocol)
        return;
    const int kind = m_protocol->protocolType();
    const int port = kind == 3 ? 3268 : kind == 2 ? 6542 : 9876;
    if (!_hybridConnection) {
        _baseUnitAddress = QStringLiteral("%1:%2").arg(QStringLiteral("0.0.0.0")).arg(port);
        LOL_DEBUG << QStringLiteral("Base unit address is %1").arg(_baseUnitAddress);
    }
    if (!createProtocol(kind == 2 || kind == 3 ? kind : 1, "[BaseUnitConnectionGen2And3::onGetBaseIPReceived]"))
        return;
    if (auto proxy = m_listener.lock())
        proxy->onProtocolTypeChanged(m_protocol->protocolType());
    m_protocol->mpSetUserName(m_settings->connectionSettings().userName);
    requestIdentity();
    m_settings->setProtocol(m_protocol);
    if (auto proxy = m_listener.lock()) {
        proxy->onProtocolTypeChanged(m_protocol->protocolType());
        proxy->onProtocolCreated();
    }
    m_protocol->mpSetTimestampProvider(&_timestampProvider);
    connectProtocol();
    if (auto proxy = m_listener.lock())
        proxy->onUpdateState();
}

bool BaseUnitConnectionGen2And3::createProtocol(int kind, const char* logPrefix)
{
    ButtonProtocolRequest request;
    request.connectionClient = m_connectionClient;
    request.dongleConnection = _dongleConnection;
    if (_dongleConnection)
        request.cryptoProvider = std::make_shared<edsusbcomm::DongleCryptoProviderGen3>(_dongleConnection);
    request.baseUnitAddress = _baseUnitAddress;
    request.carriedByButton = !_hybridConnection;
    request.settings = m_settings->connectionSettings();
    const char* name = kind == 3 ? ": creating Reflexia protocol with baseunit address ... "
                       : kind == 2 ? ": creating Unified protocol with baseunit address ... "
                                   : ": creating Classic protocol with baseunit address ... ";
    LOL_DEBUG << logPrefix << name << _baseUnitAddress;
    const ButtonProtocolCreator& creator = kind == 3 ? _creators.mirroring : kind == 2 ? _creators.unified : _creators.classic;
    std::shared_ptr<Protocol> protocol = creator ? creator(request) : nullptr;
    // A protocol of kind 3 runs on a thread of its own: close it there, with its thread, before
    // it is replaced (released here it would die on the wrong thread and leave its thread running).
    closeProtocol();
    if (!protocol) {
        LOL_ERROR << logPrefix << " No protocol adapter of kind " << kind << " is available.";
        reportDisconnected();
        return false;
    }
    m_protocol = std::move(protocol);
    return true;
}

void BaseUnitConnectionGen2And3::requestIdentity()
{
    if (!_dongleConnection)
        return;
    _dongleConnection->mpSendGetParameterMessage(QStringLiteral("ssid"));
    _dongleConnection->mpSendControlCommand(26);
    _dongleConnection->mpSendControlCommand(29);
    _dongleConnection->mpSendControlCommand(28);
}

std::shared_ptr<donglecontroller::LedStateController> BaseUnitConnectionGen2And3::ledStateController()
{
    return _ledStateController ? _ledStateController : BaseUnitConnectionMediator::ledStateController();
}

EDSAbstractConnection* BaseUnitConnectionGen2And3::addConnection(QString descriptor)
{
    return m_connectionClient ? m_connectionClient->mpAddConnection(descriptor, _baseUnitAddress) : nullptr;
}

} // namespace client
