#pragma once

#include "battery/standby.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace standby {

// logind Inhibit(what, "lumaportal", why, mode): "sleep:idle" and "block" keep the machine awake,
// "sleep" and "delay" make an announced sleep wait for release(). The lock lasts while the returned
// descriptor is open; release() closes it. Without logind only the log lines remain.
class LogindSleepInhibitor : public SleepInhibitor {
public:
    explicit LogindSleepInhibitor(QDBusConnection bus, QString what = QStringLiteral("sleep:idle"),
                                  QString mode = QStringLiteral("block"));
    ~LogindSleepInhibitor() override;
    bool inhibit(const std::string& why) override;
    void release() override;
    bool isHeld() const override { return m_fd.isValid(); }

private:
    QDBusConnection m_bus;
    QString m_what;
    QString m_mode;
    QDBusUnixFileDescriptor m_fd;
};

} // namespace standby
