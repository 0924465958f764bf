#include "connection/button/BaseUnitConnectionDongleGen4.h"

#include "button/gen4/Dongle.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/DongleListener.h"
#include "connection/Protocol.h"
#include "connection/button/ButtonObserver.h"
#include "connection/button/DatapumpConnectionClient.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

namespace client {

namespace {
const char* const kTag = "[BaseUnitConnectionDongleGen4::mpCreateDatapumpConnectionClient]";

// Messages of the Button's error reports that the user is told of, besides the report itself.
enum class ReportKind { None, SSIDNotFound, ButtonError };
ReportKind reportKind(const QString& message)
{
    static const QStringList buttonErrors{
        QStringLiteral("Sharing TCP sockets not open"),
        QStringLiteral("Button disconnected because of Wifi noise threshold"),
        QStringLiteral("Wi-Fi network authentication failure"),
        QStringLiteral("Wi-Fi network configuration mismatch"),
        QStringLiteral("Button recovered after bootloop"),
    };
    if (message == QLatin1String("Wi-Fi Network SSID Not Found"))
        return ReportKind::SSIDNotFound;
    if (buttonErrors.contains(message, Qt::CaseSensitive))
        return ReportKind::ButtonError;
    return ReportKind::None;
}
} // namespace

BaseUnitConnectionDongleGen4::BaseUnitConnectionDongleGen4(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                                                           std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                                           std::shared_ptr<DongleListener> dongleListener,
                                                           ButtonProtocolCreators creators)
    : BaseUnitConnectionMediator(std::move(proxy), std::move(settings)),
      m_dongleListener(std::move(dongleListener)),
      m_dongleInformation(std::make_unique<DongleInformation>(std::weak_ptr<DongleListener>(m_dongleListener))),
      m_baseUnitAddress(QString::fromLatin1(kBaseUnitAddress)), m_creators(std::move(creators))
{
}

// The protocol is closed (mediator) before the connection client goes, whose destruction shuts the
// data pump down and then the dongle manager. The pending retry goes with this object.
BaseUnitConnectionDongleGen4::~BaseUnitConnectionDongleGen4()
{
    if (m_retryTimer)
        m_retryTimer->stop();
    m_dongleInformation.reset();
    m_buttonObserver.reset();
    m_dongleListener.reset();
}

std::shared_ptr<donglecontroller::Dongle> BaseUnitConnectionDongleGen4::dongle() const
{
    auto* client = dynamic_cast<DatapumpComm::DatapumpConnectionClient*>(m_connectionClient);
    return client ? client->dongle().lock() : nullptr;
}

bool BaseUnitConnectionDongleGen4::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("ConnectionType", "Gen4Dongle");
    bool result = true;
    if (unit.isDebug())
        result = m_dongleInformation->dumpState(unit);
    return BaseUnitConnectionMediator::dumpState(unit) && result;
}

bool BaseUnitConnectionDongleGen4::initialise() { return mpCreateDatapumpConnectionClient(); }

bool BaseUnitConnectionDongleGen4::mpCreateDatapumpConnectionClient()
{
    if (m_listener.expired())
        return false;
    m_dongleListener->onDongleConnectionEstablished();

    EDSConnectionClient* previous = m_connectionClient;
    m_connectionClient = new DatapumpComm::DatapumpConnectionClient;
    delete previous;

    const auto button = dongle();
    const auto status = button ? button->getStatus().lock() : nullptr;
    if (!status || !status->isConnected()) {
        LOL_ERROR << kTag << " Could not connect with the Lumaportal Button.";
        m_dongleListener->onDongleConnectionBroken(false);
        return false;
    }
    const auto info = button->getDongleInfo().lock();
    const int pairing = info ? info->getPairingState() : 0;
    if (pairing == 2) {
        LOL_ERROR << kTag << " The button is not paired";
        info->logManufacturingInfo();
        m_dongleListener->onButtonNeedsRepair();
        return true;
    }
    if (pairing != 1) {
        LOL_ERROR << kTag << " The pairing state is unknown.";
        m_dongleListener->onDongleConnectionBroken(false);
        return false;
    }

    m_buttonObserver = std::make_shared<DatapumpComm::ButtonObserver>();
    if (auto buttons = button->getButtons().lock())
        buttons->setListener(m_buttonObserver);
    info->setListener(m_buttonObserver);

    using O = DatapumpComm::ButtonObserver;
    std::shared_ptr<DongleListener> listener = m_dongleListener;
    connect(m_buttonObserver.get(), &O::onMainButtonPressedEvent, [listener] { listener->onDongleButtonPressed(); });
    connect(m_buttonObserver.get(), &O::onMainButtonReleasedEvent, [listener] { listener->onDongleButtonReleased(); });
    connect(m_buttonObserver.get(), &O::onQuickButtonPressedEvent, [listener] { listener->onQuickButtonPressed(); });
    connect(m_buttonObserver.get(), &O::onErrorReportReceivedEvent, this,
            &BaseUnitConnectionDongleGen4::onErrorReportReceived);
    m_buttonObserver->startForwarding();

    m_dongleInformation->setSerialNumber(QString::fromStdString(info->getSerialNumber()));
    m_dongleInformation->setDongleVersionNumber(QString::fromStdString(info->getVersionNumber()));
    m_dongleInformation->setDongleMacAddress(QString::fromStdString(info->getMacAddress()));
    m_dongleInformation->setCorrelationId(QString::fromStdString(info->getConnectionInfoEntry4()));

    const auto data = button->getBaseUnitConnection().lock();
    if (data && data->isConnected())
        startProtocol();
    else
        startRetryTimer();
    return true;
}

void BaseUnitConnectionDongleGen4::startRetryTimer()
{
    if (!m_retryTimer) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setSingleShot(true);
        m_retryTimer->setTimerType(Qt::CoarseTimer);
        connect(m_retryTimer, &QTimer::timeout, this, &BaseUnitConnectionDongleGen4::retryDataConnection);
    }
    m_retryTimer->start(kRetryIntervalMs);
}

void BaseUnitConnectionDongleGen4::retryDataConnection()
{
    if (!m_connectionClient)
        return;
    const auto button = dongle();
    if (button && button->ensureDataConnectionToBaseUnit())
        startProtocol();
    else
        startRetryTimer();
}

void BaseUnitConnectionDongleGen4::startProtocol()
{
    const auto button = dongle();
    ButtonProtocolRequest request;
    request.connectionClient = m_connectionClient;
    request.cryptoProvider = button ? button->getCryptoProvider().lock() : nullptr;
    request.baseUnitAddress = m_baseUnitAddress;
    request.carriedByButton = true;
    request.gen4Audio = true;
    request.settings = m_settings->connectionSettings();
    if (!m_creators.unified) {
        LOL_ERROR << "[BaseUnitConnectionDongleGen4::startProtocol] No UnifiedProtocol adapter can be made.";
        return;
    }
    m_protocol = m_creators.unified(request);
    if (!m_protocol)
        return;
    m_protocol->mpSetUserName(request.settings.userName);
    if (auto proxy = m_listener.lock()) {
        proxy->onProtocolTypeChanged(m_protocol->protocolType());
        proxy->onProtocolCreated();
    }
    connectProtocol();
    if (auto proxy = m_listener.lock())
        proxy->onUpdateState();
}

void BaseUnitConnectionDongleGen4::onErrorReportReceived(QVariantMap aProperties)
{
    // Without the Button (gone while the report travelled) there is no room name to tell.
    const auto button = dongle();
    const auto info = button ? button->getDongleInfo().lock() : nullptr;
    if (info)
        info->logConnectionInfo();
    m_dongleListener->onErrorReportReceived(aProperties);
    const QString room = info ? QString::fromStdString(info->getMeetingRoomName()) : QString();
    const QString message = aProperties.value(QStringLiteral("Message")).toString();
    switch (reportKind(message)) {
    case ReportKind::SSIDNotFound:
        m_dongleListener->onSSIDNotFound(room);
        break;
    case ReportKind::ButtonError:
        m_dongleListener->onButtonErrorOccured(room, message);
        break;
    case ReportKind::None:
        break;
    }
}

std::shared_ptr<donglecontroller::LedStateController> BaseUnitConnectionDongleGen4::ledStateController()
{
    const auto button = dongle();
    const auto led = button ? button->getLedStateController().lock() : nullptr;
    return led ? led : BaseUnitConnectionMediator::ledStateController();
}

std::shared_ptr<donglecontroller::PeripheralStateController> BaseUnitConnectionDongleGen4::peripheralStateController()
{
    const auto button = dongle();
    const auto peripherals = button ? button->getPeripheralStateController().lock() : nullptr;
    return peripherals ? peripherals : BaseUnitConnectionMediator::peripheralStateController();
}

EDSAbstractConnection* BaseUnitConnectionDongleGen4::addConnection(QString descriptor)
{
    return m_connectionClient ? m_connectionClient->mpAddConnection(descriptor, m_baseUnitAddress) : nullptr;
}

} // namespace client
