/*
 * Keeps one connection to a base unit: it holds the current variant (network, hybrid or Button),
 * reaches the protocol through it, and turns requests, Button clicks and protocol signals into one
 * on-display state. Requests go down through getProtocol(); answers come back over the signals
 * that connectProtocolSignals() wires when the variant reports a new protocol.
 * mpSetOnDisplayState() changes the state and announces it, and mpUpdateState() then brings
 * capture, audio, LED and extended desktop into line. When a share ends, reportShareOff() names
 * the cause that was noted when the take-back began. The fields have no locks, so work that starts
 * in another thread is posted to the connection's own thread before it touches them.
 */
#include "connection/BaseUnitConnection.h"

#include "connection/BaseUnitConnectionMediator.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"
#include "connection/ConnectionMetaTypes.h"
#include "connection/DongleListenerQtAdapter.h"
#include "connection/EDSAbstractConnection.h"
#include "connection/ExtendedDesktopToggle.h"
#include "connection/LedStateController.h"
#include "connection/PeripheralStateController.h"
#include "connection/SessionInterruption.h"
#include "connection/TestConnection.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

#include <QThread>
#include <QTimer>
#include <QUuid>

#include <map>

namespace {
// Marks the connection's own switch of its extension for as long as it runs (nested switches keep
// the mark).
class SwitchingExtendedDesktop {
public:
    // m_was takes the old value before the body sets the flag. With two nested guards on a false
    // flag, the outer saves false and the inner saves true, so the flag stays true when the inner
    // one ends and returns to false with the outer one.
    explicit SwitchingExtendedDesktop(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~SwitchingExtendedDesktop() { m_flag = m_was; }
    // A copy would write the saved value back a second time, at the end of its own life, and could
    // clear the mark while a switch still runs.
    SwitchingExtendedDesktop(const SwitchingExtendedDesktop&) = delete;
    SwitchingExtendedDesktop& operator=(const SwitchingExtendedDesktop&) = delete;

private:
    // Held by reference, so the flag has to outlive the guard. The guards here are locals in
    // methods of the connection that owns the flag.
    bool& m_flag;
    bool m_was;
};

// Gives the name of a state for log lines. The switch has no default, so a compiler can warn when
// a new enumerator is left out.
const char* stateName(BaseUnitConnection::OnDisplayState state)
{
    switch (state) {
    case BaseUnitConnection::NOTONDISPLAY:
        return "NOTONDISPLAY";
    case BaseUnitConnection::ONDISPLAY:
        return "ONDISPLAY";
    case BaseUnitConnection::ADDINGTODISPLAY:
        return "ADDINGTODISPLAY";
    case BaseUnitConnection::REMOVINGFROMDISPLAY:
        return "REMOVINGFROMDISPLAY";
    }
    // Reached for a number outside the enumerators, for example one cast from an integer; the log
    // then shows an empty name.
    return "";
}
} // namespace

// The connection's side of its variant's reports; called in the connection thread.
class BaseUnitConnection::MediatorListener : public client::BaseUnitConnectionProxy {
public:
    // The pointer does not own the connection. The connection holds this listener and releases its
    // variant, the one that reports here, before the listener.
    explicit MediatorListener(BaseUnitConnection* connection) : m_connection(connection) {}
    // A new protocol object starts with no signal links, so the wiring is done anew for each one
    // that is created.
    void onProtocolCreated() override { m_connection->connectProtocolSignals(); }
    void onProtocolTypeChanged(int protocolType) override
    {
        // The variant reports a plain number; toProtocolType() maps it, and a number it does not
        // know reaches receivers as NoProtocol.
        emit m_connection->sgProtocolTypeChanged(toProtocolType(protocolType));
    }
    void onUpdateState() override { m_connection->mpUpdateState(); }
    void onDisconnected(int errorCode) override { emit m_connection->sgDisconnected(errorCode); }

private:
    BaseUnitConnection* m_connection;
};

// Turns the room-dock peripheral events of a Ruz4 Uzeriv into the connection's conference
// signals. Called in the peripheral controller's thread; only emits.
class BaseUnitConnection::ButtonPeripheralListener : public donglecontroller::PeripheralStateController::Listener {
public:
    explicit ButtonPeripheralListener(BaseUnitConnection* connection) : m_connection(connection) {}
    // Checks the device type first and the status second, then picks the signal. Type 1 with
    // status 4 emits conferenceStreamStart("Button", "Microphone"); type 7 is logged as an error
    // and emits nothing.
    void onRoomdockStatusChange(int deviceType, int status) override
    {
        // Built once, on the first call. The language makes that first initialisation thread-safe,
        // which matters as this runs outside the connection's thread.
        static const std::map<int, QString> names{
            {0, QStringLiteral("Camera")}, {1, QStringLiteral("Microphone")}, {2, QStringLiteral("Speaker")}};
        const char* prefix = "[BaseUnitConnection::ButtonPeripheralListener::onRoomdockStatusChange]";
        const auto name = names.find(deviceType);
        if (name == names.end()) {
            LOL_ERROR << prefix << " Unknown device type received, type: " << deviceType;
            return;
        }
        // The cast covers both ends of the range with one comparison: -1 becomes a very large
        // unsigned number and is rejected just like 7.
        if (unsigned(status) > 6) {
            LOL_ERROR << prefix << " Unknown status received, status: " << status;
            return;
        }
        const QString kind = QStringLiteral("Button");
        switch (status) {
        case 2:
            emit m_connection->conferenceDeviceCreated(kind, name->second);
            break;
        case 3:
            emit m_connection->conferenceDeviceRemoved(kind, name->second);
            break;
        case 4:
            emit m_connection->conferenceStreamStart(kind, name->second);
            break;
        case 5:
            emit m_connection->conferenceStreamStop(kind, name->second);
            break;
        // Statuses 0, 1 and 6 are inside the accepted range but have no signal here, so they pass
        // without a log line.
        default:
            break;
        }
    }

private:
    BaseUnitConnection* m_connection;
};

// A caller can pass its own timer source, which then drives both the clock and the press timer;
// with a null pointer a QtTimerSource is created. The mediator listener gets this object while it
// is still being built, and its constructor does no more than store the pointer.
BaseUnitConnection::BaseUnitConnection(const BaseUnitConnectionSettings& settings,
                                       std::shared_ptr<client::TimerSource> timers)
    : m_autoShow(settings.autoShow), m_enableUSBAudio(settings.enableUSBAudio),
      m_settings(std::make_shared<client::BaseUnitConnectionProtocolSettings>()),
      m_timers(timers ? std::move(timers) : std::make_shared<client::QtTimerSource>()),
      m_buttonListener(std::make_shared<client::DongleListenerQtAdapter>()),
      m_extendedDesktopToggle(std::make_unique<ExtendedDesktopToggle>()),
      m_mediatorListener(std::make_shared<MediatorListener>(this))
{
    // Queued signals copy their arguments by meta type, so the registration comes before anything
    // here can emit or queue one.
    registerConnectionMetaTypes();
    LOL_DEBUG << "BaseUnitConnection::BaseUnitConnection: Creating new connection with the base unit.";
    m_settings->applyConnectionSettings(settings);
    // The clock starts at construction, not at zero. A first press 500 ms after it is therefore
    // measured as 500 ms and counts as a quick re-press.
    m_lastPressTime = m_timers->nowMs();
    m_pressTimer = m_timers->createTimer();
    // The timer fires once per start, so the callback arms it again itself: a Button held from 0
    // ms gets its timeouts at about 1500, 3000 and 4500 ms until the release stops the timer. The
    // callback captures this, so the timer has to go before the connection does.
    m_pressTimer->setCallback([this] {
        m_pressTimer->start(1500); // repeats while the Button stays down
        mpOnDongleButtonPressTimeout();
    });
    wireButtonListener();
}

void BaseUnitConnection::wireButtonListener()
{
    using A = client::DongleListenerQtAdapter;
    using C = BaseUnitConnection;
    // The raw pointer is just for the wiring. m_buttonListener keeps the adapter, and the same
    // adapter is handed to each Button variant, so these links are made once and hold across
    // changes of variant.
    A* a = m_buttonListener.get();
    connect(a, &A::sgOnDongleConnectionEstablished, this, &C::sgDongleConnectionEstablished);
    // Posted once more, so that press and release run in this thread after the queued events.
    connect(a, &A::sgOnDongleButtonPressed, this, [this] {
        // The handlers do not use the duration they are given; mpOnDongleButtonPressed() takes the
        // time from m_timers when it runs.
        QMetaObject::invokeMethod(
            this, [this] { mpOnDongleButtonPressed(std::chrono::milliseconds(0)); }, Qt::QueuedConnection);
    });
    connect(a, &A::sgOnDongleButtonReleased, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { mpOnDongleButtonReleased(std::chrono::milliseconds(0)); }, Qt::QueuedConnection);
    });
    connect(a, &A::sgOnDongleVersionNumberReceived, this, &C::sgButtonVersionNumberChanged);
    connect(a, &A::sgOnDongleMacAddressReceived, this, &C::sgMacAddressOfButtonReceived);
    connect(a, &A::sgOnDongleSerialNumberReceived, this, &C::sgSerialNumberOfButtonReceived);
    connect(a, &A::sgOnDongleSSIDReceived, this, &C::sgSSIDChanged);
    connect(a, &A::sgOnVersionOfButtonPairingDeviceChanged, this, &C::sgVersionOfButtonPairingDeviceChanged);
    connect(a, &A::sgOnButtonErrorStatusUpdate, this, &C::sgButtonErrorStatusUpdate);
    connect(a, &A::sgOnDongleConnectionBroken, this, &C::sgDongleConnectionBroken);
    connect(a, &A::sgOnButtonNeedsRepair, this, &C::sgNeedRepairButton);
    connect(a, &A::sgOnQuickButtonPressed, this, &C::sgQuickButtonPressed);
    connect(a, &A::sgOnErrorReportReceived, this, &C::sgButtonErrorReportReceived);
    connect(a, &A::sgOnSSIDNotFound, this, &C::sgOnSSIDNotFound);
    connect(a, &A::sgOnButtonErrorOccured, this, &C::sgOnButtonErrorOccured);
    // An id sent by the Button replaces the one made by renewCorrelationId(). With id "abc" and a
    // correlationIdCount of 3 the record gets "ButtonGen4-abc/3"; the other fields are written
    // back as they were read.
    connect(a, &A::sgOnDongleCorrelationIdReceived, this, [this](QString id) {
        BaseUnitConnectionSettings record = m_settings->connectionSettings();
        record.correlationId = QStringLiteral("ButtonGen4-%1/%2").arg(id).arg(record.correlationIdCount);
        m_settings->applyConnectionSettings(record);
    });
}

// The order matters. The test connection works on a connection that the variant gave out, so it
// goes first; the variant goes while the listeners and settings it was built with still exist; the
// press timer goes before the members its callback would use.
BaseUnitConnection::~BaseUnitConnection()
{
    delete m_testConnection;
    m_testConnection = nullptr;
    m_variant.reset();
    m_peripheralListener.reset();
    m_pressTimer.reset();
    m_mediatorListener.reset();
    m_extendedDesktopToggle.reset(); // switches the extended desktop off if it switched it on
    m_settings.reset();
}

// Maps the adapter's number to the public type: 2 gives Unified, while 0, 4 or a negative number
// gives NoProtocol.
BaseUnitConnection::ProtocolType BaseUnitConnection::toProtocolType(int adapterKind)
{
    switch (adapterKind) {
    case 1:
        return Classic;
    case 2:
        return Unified;
    case 3:
        return Mirroring;
    default:
        return NoProtocol;
    }
}

// The variant hands out a weak reference, so the result is null without a variant, before it has a
// protocol and after that protocol is gone. Callers keep the returned pointer in a local, which
// holds the protocol alive for the length of their call; test it for null on each use.
std::shared_ptr<Protocol> BaseUnitConnection::getProtocol() const
{
    return m_variant ? m_variant->protocol().lock() : nullptr;
}

BaseUnitConnection::ProtocolType BaseUnitConnection::protocolType() const
{
    const auto protocol = getProtocol();
    return protocol ? toProtocolType(protocol->protocolType()) : NoProtocol;
}

// The enumerations are written as numbers. The finer flags, the test file name among them, are
// added when the unit asks for debug output.
bool BaseUnitConnection::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("_onDisplayState", static_cast<int>(m_onDisplayState));
    unit.addValue("_protocolType", static_cast<int>(protocolType()));
    if (m_variant)
        m_variant->dumpState(unit);
    m_settings->dumpState(unit);
    if (unit.isDebug()) {
        unit.addValue("_systemIsLocked", m_systemIsLocked);
        unit.addValue("_moderationState", m_moderationState);
        unit.addValue("_currentDesktopIsOriginalDesktop", m_currentDesktopIsOriginalDesktop);
        unit.addValue("_autoShow", m_autoShow);
        unit.addValue("_enableUSBAudio", m_enableUSBAudio);
        unit.addValue("_GStreamerSource", m_gstreamerSource);
        unit.addValue("_dongleButtonPressed", m_dongleButtonPressed);
        unit.addValue("_testConnectionFileName", m_testConnectionFileName);
    }
    return true;
}

// Expects a variant that is not null and leaves initialise() to the caller. That call must come
// afterwards: a callback such as onProtocolCreated() finds the protocol through m_variant, so the
// new variant has to be in place by then.
void BaseUnitConnection::installVariant(std::unique_ptr<client::BaseUnitConnectionMediator> variant)
{
    // The previous variant goes only after the new one is in place.
    std::unique_ptr<client::BaseUnitConnectionMediator> previous = std::move(m_variant);
    m_variant = std::move(variant);
    previous.reset();
}

// The third argument is not used. The variant is created before the current one is touched, so a
// null result leaves the existing connection as it was.
void BaseUnitConnection::mpCreateNetworkConnectionClient(QString address, quint16 port, QString)
{
    LOL_DEBUG << "Creating network connection client.";
    auto variant = client::makeVariant({client::VariantKind::Network, m_mediatorListener, m_settings, address, port, {}});
    if (!variant) {
        LOL_WARNING << "[BaseUnitConnection::mpCreateNetworkConnectionClient] No network variant is available.";
        return;
    }
    // From here the new variant stays installed whatever initialise() returns; a Button variant,
    // in contrast, is dropped again by installButtonVariant() when it fails.
    installVariant(std::move(variant));
    m_variant->initialise();
}

void BaseUnitConnection::mpCreateHybridConnectionClient(QString address, quint16 port, QString)
{
    LOL_DEBUG << "Creating hybrid connection client.";
    auto variant = client::makeVariant({client::VariantKind::Hybrid, m_mediatorListener, m_settings, address, port, {}});
    if (!variant) {
        LOL_WARNING << "[BaseUnitConnection::mpCreateHybridConnectionClient] No hybrid variant is available.";
        return;
    }
    // As for the network variant, the replacement happens after the null check, and initialise()
    // runs on the installed object.
    installVariant(std::move(variant));
    m_variant->initialise();
}

// The kind is the connectionType from the USB listing: 0, 1 and 2 give the prefixes for Gen2, Gen3
// and Gen4, and a value such as 5 gives "ButtonUnknown-".
QString BaseUnitConnection::buttonKindPrefix(int kind)
{
    static const QString gen2 = QStringLiteral("ButtonGen2-");
    static const QString gen3 = QStringLiteral("ButtonGen3-");
    static const QString gen4 = QStringLiteral("ButtonGen4-");
    switch (kind) {
    case 0:
        return gen2;
    case 1:
        return gen3;
    case 2:
        return gen4;
    default:
        return QStringLiteral("ButtonUnknown-");
    }
}

// Each call makes a fresh id: kind 1 gives "ButtonGen3-" followed by a random UUID in braces. The
// whole record is read, changed in one field and applied again, so the other settings keep their
// values.
void BaseUnitConnection::renewCorrelationId(const std::shared_ptr<client::BaseUnitConnectionProtocolSettings>& settings,
                                            int kind)
{
    BaseUnitConnectionSettings record = settings->connectionSettings();
    record.correlationId = buttonKindPrefix(kind) + QUuid::createUuid().toString(QUuid::WithBraces);
    settings->applyConnectionSettings(record);
}

// Tries the connected Buttons in list order and stops at the first whose variant initialises. With
// kinds 5, 0 and 2, where the kind 0 Button fails, the first is skipped as unknown, the second is
// dropped, and the third becomes the connection.
void BaseUnitConnection::mpCreateDongleConnectionClient()
{
    const QList<USBDeviceMetaData> buttons = client::findConnectedButtons();
    if (buttons.isEmpty()) {
        // Posted with a zero timer rather than called, so the caller returns before sgDisconnected
        // goes out.
        QTimer::singleShot(0, this, &BaseUnitConnection::mpOnConnectionClientInitializationFailed);
        return;
    }
    for (const USBDeviceMetaData& button : buttons) {
        // Done before the variant is built, because the variant is created with these shared
        // settings; each attempt gets its own id.
        renewCorrelationId(m_settings, button.connectionType);
        bool created = false;
        if (button.connectionType == 0 || button.connectionType == 1)
            created = mpCreateGen2And3ConnectionClient(button.devicePath, button.connectionType);
        else if (button.connectionType == 2)
            created = mpCreateDatapumpConnectionClient();
        else
            continue;
        if (!created)
            continue;
        // Emitted after a variant has initialised, so receivers hear of no id that belonged to a
        // failed attempt.
        emit correlationIdReceived(m_settings->connectionSettings().correlationId);
        // Kept in a member so that the listener lives as long as the connection uses this Button.
        // It is made anew even if the variant has no peripheral controller to give it to.
        m_peripheralListener = std::make_shared<ButtonPeripheralListener>(this);
        if (const auto peripherals = m_variant->peripheralStateController())
            peripherals->setListener(m_peripheralListener);
        return;
    }
    // Reached when there were Buttons but none led to a working variant, whether they failed or
    // had an unknown kind; an empty list has returned earlier without this message.
    emit sgUserMessage(tr("All Buttons are in use by another application."), QStringLiteral("buttoninuse"), 10000);
    LOL_ERROR << "Could not connect with any Lumaportal Button.";
    QTimer::singleShot(0, this, &BaseUnitConnection::mpOnConnectionClientInitializationFailed);
}

// Returns true with the variant installed and running. A null variant leaves the current one
// alone, but a variant that fails to initialise has already replaced its predecessor.
bool BaseUnitConnection::installButtonVariant(std::unique_ptr<client::BaseUnitConnectionMediator> variant)
{
    if (!variant)
        return false;
    installVariant(std::move(variant));
    if (m_variant->initialise())
        return true;
    // Leaves no variant at all, so getProtocol() gives null until the next attempt installs one.
    m_variant.reset();
    return false;
}

// Called for kinds 0 and 1. The device path goes into the request twice, as its last positional
// field and in the device record, next to the kind that tells the two generations apart.
bool BaseUnitConnection::mpCreateGen2And3ConnectionClient(QString buttonId, int kind)
{
    client::VariantRequest request{client::VariantKind::Button, m_mediatorListener, m_settings, {}, 0, buttonId};
    request.device.connectionType = kind;
    request.device.devicePath = buttonId;
    request.dongleListener = m_buttonListener;
    return installButtonVariant(client::makeVariant(request));
}

// Unlike the Gen2 and Gen3 request, this one carries no device path; the variant kind and
// connectionType 2 are what it is built from.
bool BaseUnitConnection::mpCreateDatapumpConnectionClient()
{
    LOL_DEBUG << "[BaseUnitConnection::mpCreateDatapumpConnectionClient] Creating data pump connection client.";
    client::VariantRequest request{client::VariantKind::ButtonGen4, m_mediatorListener, m_settings, {}, 0, {}};
    request.device.connectionType = 2;
    request.dongleListener = m_buttonListener;
    return installButtonVariant(client::makeVariant(request));
}

// A press starts the long-press timer and notes its time; whether it was a click is decided on
// release. A second press without a release in between is logged and dropped, so it neither
// restarts the timer nor moves m_lastPressTime.
void BaseUnitConnection::mpOnDongleButtonPressed(std::chrono::milliseconds)
{
    LOL_DEBUG << "[mpOnDongleButtonPressed] Dongle button pressed.";
    if (m_dongleButtonPressed) {
        LOL_ERROR << "[mpOnDongleButtonPressed] already pressed?!!";
        return;
    }
    const qint64 now = m_timers->nowMs();
    // Measured from press to press. Presses at 1000 and 1600 ms are 600 ms apart, so the second
    // one is marked and its release does not toggle the share again; a gap of exactly 900 ms is a
    // normal press.
    if (now - m_lastPressTime < 900)
        m_quickRePress = true;
    m_pressTimer->start(1500);
    m_dongleButtonPressed = true;
    m_lastPressTime = now;
    emit sgMainButtonPressed();
}

// Runs while the Button is still down, and again at each 1500 ms that it stays down, so the
// long-press signal can go out more than once for one press.
void BaseUnitConnection::mpOnDongleButtonPressTimeout()
{
    LOL_DEBUG << "[mpOnDongleButtonPressTimeout] LONG CLICK! Only me on display.";
    // Tells the release that this press has been dealt with; without it, letting go would count as
    // a single click and take the share back.
    m_longPressHandled = true;
    // The source is chosen before the share is asked for, so the request that follows is for the
    // desktop.
    setContentSourceRequest(QStringLiteral("{\"sourceType\":\"Desktop\"}"));
    mpAddToDisplay(true);
    emit sgMainButtonLongPressed();
}

// Decides what the press was. Down at 0 and up at 400 ms is a click; up at 2000 ms is not, as the
// timeout at 1500 ms has already asked for the share.
void BaseUnitConnection::mpOnDongleButtonReleased(std::chrono::milliseconds)
{
    LOL_DEBUG << "[mpOnDongleButtonReleased] Dongle button released.";
    if (!m_dongleButtonPressed) {
        LOL_ERROR << "[mpOnDongleButtonReleased] already released?!!";
        return;
    }
    m_pressTimer->stop();
    m_dongleButtonPressed = false;
    if (!m_longPressHandled && !m_quickRePress)
        onSingleClick();
    // Both marks belong to one press and are cleared after the decision, so the next press starts
    // fresh.
    m_longPressHandled = false;
    m_quickRePress = false;
}

// Toggles by where the share is heading, not just by where it is: a click while a share is being
// added takes it back, and a click while one is being removed asks for it again.
void BaseUnitConnection::onSingleClick()
{
    switch (m_onDisplayState) {
    case NOTONDISPLAY:
    case REMOVINGFROMDISPLAY:
        LOL_DEBUG << "************ SINGLE CLICK! Add me to display.";
        setContentSourceRequest(QStringLiteral("{\"sourceType\":\"Desktop\"}"));
        mpAddToDisplay(false);
        break;
    case ONDISPLAY:
    case ADDINGTODISPLAY:
        LOL_DEBUG << "************ SINGLE CLICK! Remove me from display.";
        mpRemoveFromDisplay();
        emit sgStopSharingFromButton();
        break;
    }
}

// Gives 0 when there is no variant or the variant has no LED controller.
int BaseUnitConnection::getLedState()
{
    const auto led = m_variant ? m_variant->ledStateController() : nullptr;
    return led ? led->getLedState() : 0;
}

// Null while there is no protocol, as with the getters below. The object comes from the current
// protocol, so ask again after a change of variant rather than keeping the old one.
std::shared_ptr<upserver::HostRoleControl> BaseUnitConnection::getHostRoleControl() const
{
    const auto protocol = getProtocol();
    return protocol ? protocol->getHostRoleControl() : nullptr;
}

std::shared_ptr<client::RoomDockSessionManager> BaseUnitConnection::getRoomDockSessionManager() const
{
    const auto protocol = getProtocol();
    return protocol ? protocol->getRoomDockSessionManager() : nullptr;
}

std::shared_ptr<client::SecondContentControl> BaseUnitConnection::getSecondContentControl() const
{
    const auto protocol = getProtocol();
    return protocol ? protocol->getSecondContentControl() : nullptr;
}

std::shared_ptr<client::ContentView> BaseUnitConnection::getContentViewControl() const
{
    const auto protocol = getProtocol();
    return protocol ? protocol->getContentViewControl() : nullptr;
}

// Passed on at once or dropped: without a protocol the source is not remembered for later. The
// Button handlers send a small JSON text with a sourceType.
void BaseUnitConnection::setContentSourceRequest(QString sourceInfo)
{
    if (const auto protocol = getProtocol())
        protocol->setContentSourceRequest(sourceInfo);
}

// Keeps the wish (m_extendedDesktopEnabled) apart from the extension itself (the toggle). Enabling
// without a running share just stores the wish, which mpAddToDisplay() acts on; disabling undoes
// both at once.
void BaseUnitConnection::setExtendedDesktopEnabled(bool enabled)
{
    if (!enabled) {
        activateExtendedDesktop(false);
        m_extendedDesktopEnabled = false;
        // Moving the capture back alone would leave the virtual display, and the windows on it
        // shown nowhere, until the share ends: it goes now.
        resetExtendedDesktop();
        return;
    }
    m_extendedDesktopEnabled = true;
    // Read when a share starts; a share that runs already moves to the extension now.
    if (sharing() && !m_extendedDesktopToggle->isActive())
        extendForShare(true);
}

// whileSharing has no effect on the switch; it goes out with the refusal, so receivers can tell a
// running share that stays on its screen (true) from one that is just starting (false).
void BaseUnitConnection::extendForShare(bool whileSharing)
{
    if (activateExtendedDesktop(true)) {
        setExtendedDesktopShared(true);
        return;
    }
    // A refused extension never stops sharing: the screen is shared (or stays shared), and the flag
    // goes off so that the next share does not ask again.
    m_extendedDesktopEnabled = false;
    emit sgExtendedDesktopRefused(whileSharing);
}

// Removes the extension and tells the capture reports which screens went with it. Called when the
// user disables the extension and each time mpUpdateState() runs with no share on display, so it
// must also work when there is nothing to remove.
void BaseUnitConnection::resetExtendedDesktop()
{
    const SwitchingExtendedDesktop switching(m_switchingExtendedDesktop);
    // The screens a share that goes on moves its capture off; a share that ended captures nothing.
    QList<int> virtualScreens;
    // Read before reset(): afterwards the virtual screens may no longer be in the desktop
    // configuration, and their ids would be lost.
    if (sharing())
        for (const EDSScreenInfo& screen : edscommon::desktopinterface::getDesktopConfiguration().screens)
            if (screen.virtualScreen)
                virtualScreens << screen.id;
    const bool removed = m_extendedDesktopToggle->reset();
    // Three outcomes: a share that goes on after a removal records the ids, say {3}; an ended
    // share records an empty list; a running share with nothing removed leaves the earlier record
    // alone.
    if (removed || !sharing())
        m_capturedScreenReports.screensRemoved(removed ? virtualScreens : QList<int>());
    // The protocol is told while the switching mark is still set, so a lost-screen report sent
    // during this call is taken as part of the switch.
    if (removed)
        mpDesktopConfigurationChanged();
    setExtendedDesktopShared(false);
}

// Returns early when nothing changes, so sgExtendedDesktopSharedChanged goes out once for each
// real change even though callers repeat themselves.
void BaseUnitConnection::setExtendedDesktopShared(bool shared)
{
    if (shared == m_extendedDesktopShared)
        return;
    // The capture records are updated before the signal, so a receiver that reacts to it by
    // switching again finds them in step.
    m_capturedScreenReports.switched(shared ? 0 : 1, shared ? 1 : 0);
    if (shared)
        m_capturedScreenReports.screensRemoved({});
    m_extendedDesktopShared = shared;
    LOL_INFO << (shared ? "The share shows the extended desktop." : "The share no longer shows the extended desktop.");
    emit sgExtendedDesktopSharedChanged(shared);
}

// Returns false just when an extension was wanted and there is none afterwards. Switching off
// gives true in each case, which is why the callers that switch off do not look at the result.
bool BaseUnitConnection::activateExtendedDesktop(bool enable)
{
    const SwitchingExtendedDesktop switching(m_switchingExtendedDesktop);
    if (m_extendedDesktopToggle->isActive() == enable)
        return true;
    if (m_extendedDesktopToggle->setActive(enable)) {
        mpDesktopConfigurationChanged();
        return true;
    }
    // setActive() can return false while the toggle is active all the same; that counts as
    // success, so the answer follows the toggle's state and not the return value alone.
    if (!enable || m_extendedDesktopToggle->isActive())
        return true;
    LOL_DEBUG << "BaseUnitConnection::activateExtendedDesktop cannot be enable";
    return false;
}

// The route by which the state changes. Setting the same state again does nothing, so neither the
// signal nor mpUpdateState() repeats.
void BaseUnitConnection::mpSetOnDisplayState(OnDisplayState state)
{
    if (state == m_onDisplayState)
        return;
    // Assigned first, as sharing() below, the receivers of the signal and mpUpdateState() read the
    // member. If a receiver changes the state again, mpUpdateState() acts on the newer one.
    m_onDisplayState = state;
    if (!sharing())
        m_sharingPaused = false; // a pause ends with its share
    emit sgDisplayStateChanged(state);
    mpUpdateState();
    LOL_INFO << "New 'on display' state: " << stateName(state);
}

void BaseUnitConnection::mpDisconnect()
{
    if (auto protocol = getProtocol())
        protocol->mpDisconnect();
}

// Checks run from cheap refusals to the request itself, and those that refuse leave the on-display
// state as it was. A request made while the last share is still being taken back is not refused
// for that and starts a new share.
void BaseUnitConnection::mpAddToDisplay(bool aMeOnly)
{
    const auto protocol = getProtocol();
    // Returns without a message to the user. An interrupted session still has to count as
    // connected here, or the branch that lets a share wait for it would not be reached.
    if (!protocol || !protocol->mpIsConnected() || m_systemIsLocked || !m_currentDesktopIsOriginalDesktop)
        return;
    // Has to come before the check for a running share: a paused share is still on display, and
    // that check would return without resuming it.
    if (m_sharingPaused) {
        // The request asked to share: the paused share shows again, and no second one is asked.
        LOL_INFO << "[BaseUnitConnection::mpAddToDisplay] the share is paused: the request resumes it";
        mpPauseSharingRequest(false);
        emit sgPausedShareResumedByRequest();
        return;
    }
    if (sharing()) {
        // One share at a time: the one starting or shown is the share asked for.
        LOL_INFO << "[BaseUnitConnection::mpAddToDisplay] a share is " << stateName(m_onDisplayState)
                 << " already: no second request is sent";
        return;
    }
    // While a moderator exists, a request for the whole display, such as a long press makes, is
    // dropped; a plain request still goes to the room.
    if (m_moderationState) {
        if (aMeOnly)
            return;
        LOL_INFO << "Sending request to put image on display.";
    } else {
        LOL_INFO << (aMeOnly ? "Sending request to put image on display in fullscreen mode."
                             : "Sending request to put image on display.");
    }
    // Done before the state changes, because ADDINGTODISPLAY starts the capture at once and the
    // virtual screen should exist by then.
    if (m_extendedDesktopEnabled && !m_extendedDesktopToggle->isActive())
        extendForShare(false);
    if (!platform_utils::isScreenRecordingPermissionGranted()) {
        emit sgScreenRecordingPermissionDenied();
        return;
    }
    // A new share starts with a clean record. A cause or room reason left over from the last one
    // would otherwise be reported when this share ends.
    m_removalCause = client::ShareOff::AskedByPerson;
    m_roomTookOff = false;
    m_roomReason.clear();
    if (m_interruption != client::NotInterrupted) {
        // The room cannot answer now: the request waits for the session (and ends with it if the
        // session is given up), instead of failing at once.
        LOL_INFO << "[BaseUnitConnection::mpAddToDisplay] the session is being resumed: the share is asked for once "
                    "it is back";
        // Set before the state changes: a receiver of the state signal may take the share back at
        // once, and removeFromDisplay() must then know that no request was sent.
        m_shareAwaitsSession = true;
        m_awaitedShareMeOnly = aMeOnly;
        mpSetOnDisplayState(ADDINGTODISPLAY);
        return;
    }
    protocol->mpAddToDisplay(aMeOnly);
    mpSetOnDisplayState(ADDINGTODISPLAY);
}

// Posts the waiting share when the interruption ends. The new value is stored before the signal,
// so a receiver that asks for a share already gets the right branch in mpAddToDisplay().
void BaseUnitConnection::onSessionInterruptionChanged(int interruption)
{
    m_interruption = interruption;
    emit sgSessionInterruptionChanged(interruption);
    if (interruption == client::NotInterrupted && m_shareAwaitsSession)
        // After the session's own handling of its connect reply (or of its end) has run.
        QMetaObject::invokeMethod(this, &BaseUnitConnection::sendAwaitedShare, Qt::QueuedConnection);
}

// Checks everything again, because the call was posted and the share may have been taken back or
// the session lost meanwhile. If the session is interrupted once more, the waiting mark stays set
// and the next end of an interruption posts this again.
void BaseUnitConnection::sendAwaitedShare()
{
    const auto protocol = getProtocol();
    if (!m_shareAwaitsSession || m_onDisplayState != ADDINGTODISPLAY || !protocol || !protocol->mpIsConnected() ||
        m_interruption != client::NotInterrupted)
        return;
    // From here the room knows of the share, so a later take-back has to be sent to it; with the
    // mark still set, removeFromDisplay() would end the share locally.
    m_shareAwaitsSession = false;
    LOL_INFO << "[BaseUnitConnection::sendAwaitedShare] the session is back: the share asked for meanwhile is sent";
    protocol->mpAddToDisplay(m_awaitedShareMeOnly);
}

void BaseUnitConnection::mpRemoveFromDisplay() { removeFromDisplay(client::ShareOff::AskedByPerson); }

// Takes back a share that is shown or starting, and does nothing in the other two states. The
// first cause therefore stands: if the user stops sharing and the screen locks before the room
// answers, the report says AskedByPerson.
void BaseUnitConnection::removeFromDisplay(int cause)
{
    const auto protocol = getProtocol();
    if (!protocol || (m_onDisplayState != ONDISPLAY && m_onDisplayState != ADDINGTODISPLAY))
        return;
    m_removalCause = cause;
    if (m_shareAwaitsSession) {
        // Never sent: nothing to take back from the room.
        m_shareAwaitsSession = false;
        // Read before the change, as the report needs the state that was left; here that is the
        // waiting ADDINGTODISPLAY.
        const OnDisplayState before = m_onDisplayState;
        // Goes straight to NOTONDISPLAY: REMOVINGFROMDISPLAY waits for an answer, and a request
        // that was not sent gets none.
        mpSetOnDisplayState(NOTONDISPLAY);
        reportShareOff(before, cause, 0);
        return;
    }
    protocol->mpRemoveFromDisplay();
    // Moves the capture off the extension for now; the virtual display itself goes when the state
    // reaches NOTONDISPLAY and mpUpdateState() resets it.
    activateExtendedDesktop(false);
    emit sgShareTakenBack(cause);
    // The share is not reported as off yet. That happens when the room answers or the session
    // ends, with the cause stored above.
    mpSetOnDisplayState(REMOVINGFROMDISPLAY);
    LOL_INFO << "Sending request to remove image from display.";
}

// Callers change the state first and pass the one it had before. The room's reason is added for
// TakenOffByRoom alone, so a reason that arrived during a take-back of our own is dropped.
void BaseUnitConnection::reportShareOff(OnDisplayState before, int cause, int code)
{
    client::ShareOff off;
    off.stateBefore = before;
    off.cause = cause;
    off.code = code;
    if (cause == client::ShareOff::TakenOffByRoom)
        off.roomReason = m_roomReason;
    // Cleared after the reason was copied and before the signal is emitted: a receiver may ask for
    // a new share right there, and clearing later would wipe the mark that it waits for the
    // session.
    m_roomTookOff = false;
    m_roomReason.clear();
    m_shareAwaitsSession = false;
    LOL_INFO << "[BaseUnitConnection::reportShareOff] the share left the display (" << stateName(before)
             << "): " << client::shareOffCauseName(cause) << ", code " << code;
    emit sgShareOff(off);
}

// This setter and the ones below write to the settings object that is shared with the variants, so
// they work before there is a connection and the values carry over to the next variant.
void BaseUnitConnection::mpSetUserName(QString aUserName) { m_settings->setUserName(aUserName); }
void BaseUnitConnection::mpSetMaximumFrameRate(uint rate) { m_settings->setMaximumFrameRate(rate); }
void BaseUnitConnection::mpSetMaximumCPULoad(uint load) { m_settings->setMaximumCPULoad(load); }
void BaseUnitConnection::mpSetMaximumResolution(QSize size) { m_settings->setMaximumResolution(size); }
void BaseUnitConnection::mpSetVideoJPEGQuality(uint quality) { m_settings->setVideoJPEGQuality(quality); }
void BaseUnitConnection::mpSetCodecType(EDSCodecType type) { m_settings->setCodecType(type); }
void BaseUnitConnection::mpSetCapturingEngineType(EDSCapturingEngineType type)
{
    m_settings->setCapturingEngineType(type);
}
void BaseUnitConnection::mpSetFrameRateControlEnabled(bool enabled) { m_settings->setFrameRateControlEnabled(enabled); }
void BaseUnitConnection::mpSetAVSyncTestEnabled(bool enabled) { m_settings->setAVSyncTestEnabled(enabled); }
void BaseUnitConnection::mpSetSenderSideScalingEnabled(bool enabled)
{
    m_settings->setSenderSideScalingEnabled(enabled);
}
void BaseUnitConnection::mpSetEncoderSettings(EDSEncoderSettings settings) { m_settings->setEncoderSettings(settings); }

// The flag is set before the take-back, so that a share asked for from one of its signals is
// refused and the LED is chosen for a locked system. Unlocking does not bring the share back.
void BaseUnitConnection::mpSetSystemIsLocked(bool aIsLocked)
{
    if (aIsLocked == m_systemIsLocked)
        return;
    m_systemIsLocked = aIsLocked;
    if (aIsLocked) {
        LOL_DEBUG << "System is locked, requesting remove from display";
        removeFromDisplay(client::ShareOff::ScreenLocked);
    }
    // Needed although a take-back updates the state too: with no share running, or on unlock,
    // nothing else would change the LED.
    mpUpdateState();
}

// Keeps no flag, unlike the lock: once the computer is awake, a share can be asked for without a
// further call.
void BaseUnitConnection::mpTakeBackForSleep()
{
    LOL_INFO << "[BaseUnitConnection::mpTakeBackForSleep] the computer goes to sleep (" << stateName(m_onDisplayState)
             << ")";
    removeFromDisplay(client::ShareOff::ComputerSleeps);
}

// Works like the lock. Both conditions have to hold before mpAddToDisplay() accepts a request and
// before the LED shows ready.
void BaseUnitConnection::mpSetCurrentDesktopIsOriginalDesktop(bool value)
{
    if (value == m_currentDesktopIsOriginalDesktop)
        return;
    m_currentDesktopIsOriginalDesktop = value;
    if (!value) {
        LOL_DEBUG << "Current desktop is not original desktop, requesting remove from display";
        removeFromDisplay(client::ShareOff::DesktopSwitched);
    }
    mpUpdateState();
}

// Dropped when there is no connected session; the message is not kept for later.
void BaseUnitConnection::mpShowMessageOnDisplay(QString aTitle, QString aMessage)
{
    const auto protocol = getProtocol();
    if (protocol && protocol->mpIsConnected())
        protocol->mpShowMessageOnDisplay(aTitle, aMessage);
}

// Calls the protocol if there is one and otherwise drops the call. The local pointer keeps the
// protocol alive during the call, and the do/while makes the macro a single statement, so it is
// safe after an if without braces.
#define FORWARD(call)                                                                                                  \
    do {                                                                                                               \
        if (auto protocol = getProtocol())                                                                             \
            protocol->call;                                                                                            \
    } while (false)

void BaseUnitConnection::mpBackupComposition() { FORWARD(mpBackupComposition()); }
void BaseUnitConnection::mpOnDesktopConfigChanged() { FORWARD(mpOnDesktopConfigChanged()); }
void BaseUnitConnection::mpBitrateChangeRequest(float aTarget) { FORWARD(mpBitrateChangeRequest(aTarget)); }
void BaseUnitConnection::mpStartModeration() { FORWARD(mpStartModeration()); }
void BaseUnitConnection::mpStopModeration() { FORWARD(mpStopModeration()); }
void BaseUnitConnection::mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params)
{
    FORWARD(mpRegisterSourcesForThumbnails(params));
}
void BaseUnitConnection::mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params)
{
    FORWARD(mpUnRegisterSourcesForThumbnails(params));
}
void BaseUnitConnection::mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params)
{
    FORWARD(mpAddSourceToModerationDisplay(params));
}
void BaseUnitConnection::mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params)
{
    FORWARD(mpRemoveSourceFromModerationDisplay(params));
}
// Not to be mixed up with mpOnDesktopConfigChanged() above, which reaches a different protocol
// method. This is the one called after the extended desktop was made or removed.
void BaseUnitConnection::mpDesktopConfigurationChanged() { FORWARD(mpDesktopConfigurationChanged()); }
// A pause needs a running share, while a resume is passed on in any state. The on-display state
// stays as it is, so the mark is what tells mpAddToDisplay() that the share is paused.
void BaseUnitConnection::mpPauseSharingRequest(bool enable)
{
    if (enable && !sharing()) {
        LOL_INFO << "[BaseUnitConnection::mpPauseSharingRequest] no share is going (" << stateName(m_onDisplayState)
                 << "): nothing is paused";
        return;
    }
    m_sharingPaused = enable;
    FORWARD(mpPauseSharingRequest(enable));
}

#undef FORWARD

void BaseUnitConnection::mpSendCloseMessageToDongle()
{
    LOL_DEBUG << "Sending close message to dongle.";
    if (m_variant)
        if (const auto led = m_variant->ledStateController())
            led->setLedStateClientExited();
}

bool BaseUnitConnection::isLayoutAvailable()
{
    return false; // no second-content control until the sharing session provides one
}

// Asks the protocol again instead of relying on the signal, because the call may have been posted
// from another thread and the session may be gone by the time it runs; in that case receivers get
// sgDisconnected(0).
void BaseUnitConnection::mpOnBaseUnitConnected()
{
    const auto protocol = getProtocol();
    if (protocol && protocol->mpIsConnected()) {
        // The share is asked for before sgConnected goes out, so receivers of that signal can
        // already find the state ADDINGTODISPLAY.
        if (m_autoShow) {
            LOL_DEBUG << "Due to 'autoshow' command line flag, the image is shown automatically.";
            mpAddToDisplay(false);
        }
        emit sgConnected();
    } else {
        emit sgDisconnected(0);
    }
    mpUpdateState();
}

// Ends a share together with its session. The old state is kept first, as the report depends on it
// and mpSetOnDisplayState() overwrites it.
void BaseUnitConnection::mpOnBaseUnitDisconnected()
{
    LOL_INFO << "[BaseUnitConnection::mpOnBaseUnitDisconnected]";
    const OnDisplayState before = m_onDisplayState;
    mpSetOnDisplayState(NOTONDISPLAY);
    // The session's end code tells who ended it (the room, where it ended a resumed session).
    const auto protocol = getProtocol();
    const int code = protocol ? protocol->sessionEndCode() : 0;
    // A take-back of this client's own asking ended with the session; a share whose picture was lost
    // ended with it as one shown does.
    const bool ownTakeBack = before == REMOVINGFROMDISPLAY && m_removalCause != client::ShareOff::PictureLost;
    // Examples: a shown share gives ConnectionLost with the session's end code; a take-back asked
    // by the person gives AskedByPerson with code 0; a take-back for a lost picture gives
    // ConnectionLost with the end code.
    if (before != NOTONDISPLAY)
        reportShareOff(before, ownTakeBack ? m_removalCause : int(client::ShareOff::ConnectionLost),
                       ownTakeBack ? 0 : code);
    // The variant hears of the end last, when the end code has been read from its protocol and the
    // share has been reported.
    if (m_variant)
        m_variant->onBaseUnitDisconnected();
}

void BaseUnitConnection::mpOnAuthenticationSucceeded()
{
    LOL_INFO << "[BaseUnitConnection::mpOnAuthenticationSucceeded]";
    emit sgAuthenticationSucceeded();
}

void BaseUnitConnection::mpOnAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode)
{
    LOL_INFO << "[BaseUnitConnection::mpOnAuthenticationFailed]";
    if (m_variant)
        if (const auto led = m_variant->ledStateController())
            led->setLedStateAuthenticationFailed();
    emit sgAuthenticationFailed(errorCode);
}

void BaseUnitConnection::mpOnProtocolGivingUpOnConnection(int errorCode) { emit sgDisconnected(errorCode); }

void BaseUnitConnection::mpOnConnectionClientInitializationFailed()
{
    LOL_WARNING << "Initialization of communication with Lumaportal Button has failed.";
    emit sgDisconnected(0);
}

// Clearing the pointer ends the test for the rest of the class: while it is set, mpUpdateState()
// holds the capture stopped and mpDoPerformanceTest() refuses a second test.
void BaseUnitConnection::mpOnTestConnectionDisconnected()
{
    // Runs inside the test connection's own signal, itself inside its socket's: delete it later.
    if (m_testConnection) {
        // Unlinked before the delayed deletion, so a late signal of this old test cannot clear the
        // pointer to a newer one.
        disconnect(m_testConnection, nullptr, this, nullptr);
        m_testConnection->deleteLater();
    }
    m_testConnection = nullptr;
}

void BaseUnitConnection::mpReplyForAuthenticationPasscode(QString aPasscode)
{
    LOL_INFO << "[BaseUnitConnection::mpReplyForAuthenticationPasscode]";
    if (const auto protocol = getProtocol())
        protocol->replyForAuthenticationPasscode(aPasscode);
}

// Stops the capture at once and opens the test connection a second later, so that the two do not
// compete for the bandwidth being measured.
void BaseUnitConnection::mpDoPerformanceTest(QString aFileName)
{
    if (m_testConnection)
        return;
    if (auto protocol = getProtocol()) {
        LOL_DEBUG << "Closing screen grabber for bandwidth test.";
        protocol->stopScreenCapturing();
    }
    m_testConnectionFileName = aFileName;
    // m_testConnection is still null during this second, so another call is accepted; both then
    // start, the second start replaces the first test, and both use the file name given last.
    QTimer::singleShot(1000, this, &BaseUnitConnection::mpStartTestConnection);
}

void BaseUnitConnection::mpStartTestConnection()
{
    // The variant may have been dropped in the second since the test was asked for.
    if (!m_variant) {
        LOL_DEBUG << "Not opening connection for bandwidth test: there is no connection.";
        return;
    }
    LOL_DEBUG << "Opening connection for bandwidth test.";
    EDSAbstractConnection* connection = m_variant->addConnection(QStringLiteral("testconnection"));
    if (!connection)
        return;
    auto* test = new TestConnection(connection, m_testConnectionFileName);
    // The slot may run inside the old test's own signal: let it finish before it goes.
    if (m_testConnection) {
        disconnect(m_testConnection, nullptr, this, nullptr);
        m_testConnection->deleteLater();
    }
    m_testConnection = test;
    connect(test, &TestConnection::sgDisconnected, this, &BaseUnitConnection::mpOnTestConnectionDisconnected);
}

// The two messages share the key "projectorstatus"; a status other than these two is ignored.
void BaseUnitConnection::mpOnProjectorStatusChanged(QString aStatus)
{
    if (aStatus == QLatin1String("poweringUp"))
        emit sgUserMessage(tr("The projector is warming up ..."), QStringLiteral("projectorstatus"), 10000);
    else if (aStatus == QLatin1String("poweringDown"))
        emit sgUserMessage(tr("The projector is powering down ..."), QStringLiteral("projectorstatus"), 10000);
}

void BaseUnitConnection::mpOnModeratorExist(bool isModeratorExist)
{
    // Stored before the signal, as mpAddToDisplay() reads it to decide whether a request for the
    // whole display may go out.
    m_moderationState = isModeratorExist;
    emit sgIsModeratorExist(isModeratorExist);
}

// Content is the one stream type that moves the state; the others are just passed on. The state is
// set from the room's report, so it can become ONDISPLAY without a request from this side.
void BaseUnitConnection::mpIsOnDisplay(upserver::StreamType streamType)
{
    if (streamType == upserver::Content)
        mpSetOnDisplayState(ONDISPLAY);
    emit sgIsOnDisplay(streamType);
}

// Finds the cause from what came before. If the room took off a shown share,
// sgContentTakenOffByRoom has set the mark and the report says TakenOffByRoom with its reason;
// without the mark it says Reported. Either way the error code goes along.
void BaseUnitConnection::mpIsNotOnDisplay(upserver::StreamType streamType, Protocol::ErrorCodes errorCode)
{
    if (streamType == upserver::Content) {
        const OnDisplayState before = m_onDisplayState;
        mpSetOnDisplayState(NOTONDISPLAY);
        // A share that has already been reported off, for example when the session ended first, is
        // in NOTONDISPLAY by now and is not reported twice; the plain signal below still goes out.
        if (before != NOTONDISPLAY) {
            int cause = m_roomTookOff ? int(client::ShareOff::TakenOffByRoom) : int(client::ShareOff::Reported);
            if (before == REMOVINGFROMDISPLAY)
                cause = m_removalCause; // this client's own taking back, answered
            reportShareOff(before, cause, int(errorCode));
        }
    }
    emit sgIsNotOnDisplay(streamType, errorCode);
}

// The session took the shown share back because its picture no longer reaches the room: the room may
// still show the last picture until it answers the take-back (or ends the session), so the share is
// being taken back, not off the display yet. Any other state has its own take-back or end already.
void BaseUnitConnection::mpOnContentPictureLost()
{
    if (m_onDisplayState != ONDISPLAY)
        return;
    LOL_WARNING << "[BaseUnitConnection::mpOnContentPictureLost] the share's picture no longer reaches the room: "
                   "taken back, the room's answer ends it";
    // No request goes to the protocol from here, since the session has done the taking back. The
    // cause is stored for the answer, and mpOnBaseUnitDisconnected() treats it as a lost
    // connection if the session ends first.
    m_removalCause = client::ShareOff::PictureLost;
    activateExtendedDesktop(false);
    emit sgShareTakenBack(m_removalCause);
    mpSetOnDisplayState(REMOVINGFROMDISPLAY);
}

// The take-back answered while a share asked for since goes on at the room's side (one this
// connection did not ask for: the second content): the take-back's phase ends with the answer, as any
// answered take-back; whatever is shown next reports itself.
void BaseUnitConnection::mpOnContentTakeBackAnswered()
{
    // If the not-on-display report arrived first, it has already ended the take-back, and this
    // answer must not report the share again.
    if (m_onDisplayState != REMOVINGFROMDISPLAY)
        return;
    LOL_INFO << "[BaseUnitConnection::mpOnContentTakeBackAnswered] the room answered the take-back: not on display";
    mpSetOnDisplayState(NOTONDISPLAY);
    // The state is written out because the member has just changed; the guard above has made sure
    // that this was the value before.
    reportShareOff(REMOVINGFROMDISPLAY, m_removalCause, 0);
}

// Derives capture, audio and LED from the current state, not from what changed, so it can be
// called at any time and repeated.
void BaseUnitConnection::mpUpdateState()
{
    const auto protocol = getProtocol();
    const auto led = m_variant ? m_variant->ledStateController() : nullptr;
    // Without a connected session the LED is all that is set here; there is no session to stop or
    // start a capture on.
    if (!protocol || !protocol->mpIsConnected()) {
        if (led)
            led->setLedStateDefault();
        return;
    }
    // A running test overrides the state: the capture stays stopped even for a share on display,
    // and the LED is left as it is.
    if (m_testConnection) {
        protocol->stopScreenCapturing();
        return;
    }
    switch (m_onDisplayState) {
    case NOTONDISPLAY:
        // Done in NOTONDISPLAY and not while the share is being removed, so the virtual display
        // stays until the take-back is answered or the session ends.
        resetExtendedDesktop();
        // fall through
    case REMOVINGFROMDISPLAY:
        protocol->stopScreenCapturing();
        protocol->stopAudio();
        if (led) {
            // Ready is shown under the same lock and desktop conditions that mpAddToDisplay()
            // demands, so the LED does not invite a press that would be refused.
            if (!m_systemIsLocked && m_currentDesktopIsOriginalDesktop)
                led->setLedStateReadyToShare();
            else
                led->setLedStateClientUnreachable();
        }
        break;
    case ONDISPLAY:
    case ADDINGTODISPLAY: {
        // True for a Button variant with USB audio enabled. On a network variant with the same
        // setting, capture starts with false here while startAudio() below still runs.
        const bool buttonAudio = m_variant && m_variant->isButtonConnection() && m_enableUSBAudio;
        // Already called when the share is asked for, so pictures can be ready before the room
        // confirms; the step from ADDINGTODISPLAY to ONDISPLAY calls it again.
        protocol->startScreenCapturing(float(m_settings->maximumFrameRate()), buttonAudio);
        if (m_enableUSBAudio)
            protocol->startAudio();
        if (led)
            led->setLedStateSharing();
        break;
    }
    }
}

// Meant to run once for each protocol object: Qt would link each signal a second time on a
// repeated call, and the handlers would then run twice. Qt removes the links when the protocol is
// destroyed.
void BaseUnitConnection::connectProtocolSignals()
{
    const auto protocol = getProtocol();
    if (!protocol)
        return;
    Protocol* p = protocol.get();
    // Handled where the adapter emits it, unless that is not this connection's thread (an adapter
    // of kind 3 runs on its own): then the handler is posted here, so the state stays one-threaded.
    connect(
        p, &Protocol::sgBaseUnitConnected, p,
        [this] {
            // The direct link makes this lambda run in the emitting thread, so comparing that with
            // the connection's own thread tells whether the handler can be called on the spot.
            if (QThread::currentThread() == thread())
                mpOnBaseUnitConnected();
            else
                QMetaObject::invokeMethod(this, &BaseUnitConnection::mpOnBaseUnitConnected, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(p, &Protocol::sgBaseUnitDisconnected, this, &BaseUnitConnection::mpOnBaseUnitDisconnected);
    connect(p, &Protocol::sgConnectionError, this, &BaseUnitConnection::sgConnectionError);
    connect(p, &Protocol::sgAuthenticationAskForPasscode, this, &BaseUnitConnection::sgAuthenticationAskForPasscode);
    connect(p, &Protocol::sgAuthenticationSucceeded, this, &BaseUnitConnection::mpOnAuthenticationSucceeded);
    connect(p, &Protocol::sgAuthenticationFailed, this, &BaseUnitConnection::mpOnAuthenticationFailed);
    connect(p, &Protocol::sgAuthenticationPasscodeExpired, this, &BaseUnitConnection::sgAuthenticationPasscodeExpired);
    connect(p, &Protocol::sgSessionInterruptionChanged, this, &BaseUnitConnection::onSessionInterruptionChanged);
    // Queued like the not-on-display report it comes before, so that it is known when that comes.
    connect(
        p, &Protocol::sgContentTakenOffByRoom, this,
        [this](QString reason) {
            // Only noted here; the not-on-display report that follows uses both values and
            // reportShareOff() clears them.
            m_roomTookOff = true;
            m_roomReason = reason;
        },
        Qt::QueuedConnection);
    connect(p, &Protocol::sgContentTakeBackAnswered, this, &BaseUnitConnection::mpOnContentTakeBackAnswered,
            Qt::QueuedConnection);
    // Queued like the reports it comes between (on display before it, the answer after it).
    connect(p, &Protocol::sgContentPictureLost, this, &BaseUnitConnection::mpOnContentPictureLost,
            Qt::QueuedConnection);
    // Signals linked straight to signals pass through unchanged; those that touch the connection's
    // state go to a handler first.
    connect(p, &Protocol::sgReadyToShare, this, &BaseUnitConnection::sgReadyToShare);
    connect(p, &Protocol::sgUpdateState, this, &BaseUnitConnection::mpUpdateState);
    connect(p, &Protocol::sgGivingUpOnConnection, this, &BaseUnitConnection::mpOnProtocolGivingUpOnConnection);
    // Queued reports are handled from the event loop in the order they were posted, so on display,
    // picture lost, taken off and not on display keep their sequence.
    connect(p, &Protocol::sgIsOnDisplay, this, &BaseUnitConnection::mpIsOnDisplay, Qt::QueuedConnection);
    connect(p, &Protocol::sgIsNotOnDisplay, this, &BaseUnitConnection::mpIsNotOnDisplay, Qt::QueuedConnection);
    connect(p, &Protocol::sgConnectionIDChanged, this, &BaseUnitConnection::sgConnectionIDAvailable);
    connect(p, &Protocol::sgUserMessage, this, &BaseUnitConnection::sgUserMessage);
    connect(p, &Protocol::sgMeetingRoomNameChanged, this, &BaseUnitConnection::sgMeetingRoomNameChanged);
    connect(p, &Protocol::sgNativeResolutionChanged, this, &BaseUnitConnection::sgNativeResolutionChanged);
    // The capture moving because this connection made or removed its extension is no loss: the
    // user switched, and is told so by the switch itself. Reports sent while the switch runs are
    // its own; those that come later are judged against the capture they name and the desktop now.
    connect(p, &Protocol::sgCapturedScreenLost, this, [this](EDSExtendedDesktopMode mode) {
        if (m_switchingExtendedDesktop)
            return;
        // Handed over as a function, so the desktop's capture mode is read when isLoss() asks for
        // it and not when the signals are wired.
        const auto desktopCaptureMode = [] {
            return edscommon::desktopinterface::getDesktopConfiguration().captureMode;
        };
        if (!m_capturedScreenReports.isLoss(int(mode), desktopCaptureMode)) {
            LOL_DEBUG << "Capture mode " << int(mode) << " reported after this connection's switch: no loss.";
            return;
        }
        emit sgCapturedScreenLost(mode);
    });
    connect(p, &Protocol::sgBaseUnitVersionNumberChanged, this, &BaseUnitConnection::sgBaseUnitVersionNumberChanged);
    connect(p, &Protocol::sgBaseUnitProductNameChanged, this, &BaseUnitConnection::sgBaseUnitProductNameChanged);
    connect(p, &Protocol::sgVersionOfButtonFirmwareOnBaseUnitChanged, this,
            &BaseUnitConnection::sgVersionOfButtonFirmwareOnBaseUnitChanged);
    connect(p, &Protocol::sgVersionOfClientSoftwareOnBaseUnitChanged, this,
            &BaseUnitConnection::sgVersionOfClientSoftwareOnBaseUnitChanged);
    connect(p, &Protocol::sgBaseUnitNumberOfStreamsChanged, this, &BaseUnitConnection::sgBaseUnitNumberOfStreamsChanged);
    connect(p, &Protocol::sgBaseUnitSerialNumberChanged, this, &BaseUnitConnection::sgBaseUnitSerialNumberChanged);
    connect(p, &Protocol::sgBaseUnitIPAddressesChanged, this, &BaseUnitConnection::sgBaseUnitIPAddressesChanged);
    connect(p, &Protocol::sgSonicHandoffSupportChanged, this, &BaseUnitConnection::sgSonicHandoffSupportChanged);
    connect(p, &Protocol::sgVersionOfHardwareChanged, this, &BaseUnitConnection::sgVersionOfHardwareChanged);
    connect(p, &Protocol::sgProjectorStatusChanged, this, &BaseUnitConnection::mpOnProjectorStatusChanged);
    connect(p, &Protocol::sgStartModerationAccepted, this, &BaseUnitConnection::sgStartModerationAccepted);
    connect(p, &Protocol::sgStartModerationDeclined, this, &BaseUnitConnection::sgStartModerationDeclined);
    connect(p, &Protocol::sgStopModerationReply, this, &BaseUnitConnection::sgStopModerationReply);
    connect(p, &Protocol::sgSourceNotificationsEvent, this, &BaseUnitConnection::sgSourceNotificationsEvent);
    connect(p, &Protocol::sgDisplayNotificationEvent, this, &BaseUnitConnection::sgDisplayNotificationEvent);
    connect(p, &Protocol::sgNewThumbnailReceived, this, &BaseUnitConnection::sgNewThumbnailReceived);
    connect(p, &Protocol::sgModerationWallpaperNotification, this,
            &BaseUnitConnection::sgModerationWallpaperNotification);
    connect(p, &Protocol::sgModerationModuleNegotiated, this, &BaseUnitConnection::sgModerationModuleNegotiated);
    connect(p, &Protocol::sgFileAvailable, this, &BaseUnitConnection::sgFileAvailable);
    // Goes through the handler and not straight to the signal, so that the moderation state is
    // stored before receivers hear of it.
    connect(p, &Protocol::sgIsModeratorExist, this, &BaseUnitConnection::mpOnModeratorExist);
    connect(p, &Protocol::sgShowNextSlide, this, &BaseUnitConnection::sgShowNextSlide);
    connect(p, &Protocol::sgShowPreviousSlide, this, &BaseUnitConnection::sgShowPreviousSlide);
    // The capture engine may notice the screen this connection's switch-off removed before the media
    // has moved the capture to the first screen: that ends nothing, the share goes on there.
    connect(p, &Protocol::sgContentSourceEventNotify, this, [this](QString event) {
        if (m_capturedScreenReports.isRemovedScreenGone(event)) {
            LOL_INFO << "The removed extended screen left the capture; the share goes on with the first screen.";
            return;
        }
        emit sgContentSourceEventNotify(event);
    });
    connect(p, &Protocol::sgRoomDockStatusUpdate, this, &BaseUnitConnection::sgRoomDockStatusUpdate);
    connect(p, &Protocol::numberOfDisplaysChanged, this, &BaseUnitConnection::numberOfDisplaysChanged);
    connect(p, &Protocol::displayInfoReceived, this, &BaseUnitConnection::displayInfoReceived);
    connect(p, &Protocol::peripheralInfoUpdated, this, &BaseUnitConnection::peripheralInfoUpdated);
    connect(p, &Protocol::roomDockStatusUpdated, this, &BaseUnitConnection::roomDockStatusUpdated);
}
