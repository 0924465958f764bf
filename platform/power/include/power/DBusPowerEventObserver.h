#pragma once

#include "power/power.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace system_event {

// Power events from the system bus: logind's PrepareForSleep(true/false) gives Suspending/Resumed,
// UPower's OnBattery and LidIsClosed property changes give OnBattery/OnAcPower and
// LidClosed/LidOpened. Without these services (or without a bus) nothing is reported. The bus
// delivers on the thread this object lives on, which calls the listener directly.
class DBusPowerEventObserver : public QObject, public PowerEventObserver {
    Q_OBJECT
public:
    explicit DBusPowerEventObserver(QDBusConnection bus);
    ~DBusPowerEventObserver() override;

    void addListener(std::weak_ptr<EventListener> listener) override;
    // True when both signal subscriptions were accepted by the bus.
    bool isWatching() const { return m_watching; }

private slots:
    void onPrepareForSleep(bool start);
    void onUPowerPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void notify(PowerEvent event);

    QDBusConnection m_bus;
    std::weak_ptr<EventListener> m_listener;
    bool m_watching = false;
};

} // namespace system_event
