/*
 * Subscribes to two D-Bus signals, logind's PrepareForSleep and UPower's PropertiesChanged, and
 * turns them into power events for one listener. The constructor connects the two slots and the
 * destructor disconnects them. Each slot maps its signal's arguments to event values and hands
 * them to notify(), which delivers straight away in the thread the slot runs on. No event is
 * queued or kept, so one that comes before addListener() is lost.
 */
#include "power/DBusPowerEventObserver.h"

#include <lol/lol.h>

namespace system_event {

namespace {
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kUPowerService = QStringLiteral("org.freedesktop.UPower");
const QString kUPowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString kUPowerInterface = QStringLiteral("org.freedesktop.UPower");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

DBusPowerEventObserver::DBusPowerEventObserver(QDBusConnection bus) : m_bus(std::move(bus))
{
    // Without a bus the object is still usable: it accepts a listener but has no subscription that
    // could feed it.
    if (!m_bus.isConnected()) {
        LOL_INFO << "[DBusPowerEventObserver::DBusPowerEventObserver] no system bus: power events are not reported";
        return;
    }
    const bool sleep = m_bus.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"),
                                     this, SLOT(onPrepareForSleep(bool)));
    const bool upower = m_bus.connect(kUPowerService, kUPowerPath, kProperties, QStringLiteral("PropertiesChanged"),
                                      this, SLOT(onUPowerPropertiesChanged(QString, QVariantMap, QStringList)));
    // Both subscriptions are needed to count as watching; if just one succeeds, it stays connected
    // and still delivers its events.
    m_watching = sleep && upower;
    LOL_DEBUG << "[DBusPowerEventObserver::DBusPowerEventObserver] logind " << (sleep ? "watched" : "not watched")
              << ", UPower " << (upower ? "watched" : "not watched");
}

DBusPowerEventObserver::~DBusPowerEventObserver()
{
    if (!m_bus.isConnected())
        return;
    // A disconnect has to name the same service, path, interface, signal and slot as the connect
    // it undoes.
    m_bus.disconnect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                     SLOT(onPrepareForSleep(bool)));
    m_bus.disconnect(kUPowerService, kUPowerPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(onUPowerPropertiesChanged(QString, QVariantMap, QStringList)));
    LOL_DEBUG << "[DBusPowerEventObserver::~DBusPowerEventObserver] unsubscribed";
}

void DBusPowerEventObserver::addListener(std::weak_ptr<EventListener> listener) { m_listener = std::move(listener); }

// logind sends true just before the machine sleeps and false after it wakes.
void DBusPowerEventObserver::onPrepareForSleep(bool start) { notify(start ? Suspending : Resumed); }

void DBusPowerEventObserver::onUPowerPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                       const QStringList&)
{
    // The signal names the interface whose properties changed, and another interface on this path
    // may have a property of the same name.
    if (interface != kUPowerInterface)
        return;
    // One change can carry both values; report the power source first, as they were read.
    const auto battery = changed.constFind(QStringLiteral("OnBattery"));
    // The map holds just the properties that changed, so a missing key means no event, not false.
    if (battery != changed.constEnd())
        notify(battery->toBool() ? OnBattery : OnAcPower);
    const auto lid = changed.constFind(QStringLiteral("LidIsClosed"));
    if (lid != changed.constEnd())
        notify(lid->toBool() ? LidClosed : LidOpened);
}

void DBusPowerEventObserver::notify(PowerEvent event)
{
    // The locked pointer keeps the listener alive until its callback returns, even if its last
    // other owner lets go meanwhile.
    auto listener = m_listener.lock();
    if (!listener) {
        LOL_DEBUG << "[DBusPowerEventObserver::notify] no listener, dropped " << powerEventName(event);
        return;
    }
    listener->onPowerEvent(event);
}

} // namespace system_event

std::unique_ptr<system_event::PowerEventObserver> make_power()
{
    return std::make_unique<system_event::DBusPowerEventObserver>(QDBusConnection::systemBus());
}
