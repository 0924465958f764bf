#pragma once

#include "battery/standby.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace standby {

// logind Inhibit("sleep:idle", who, why, "block"): the block lasts while the returned descriptor
// is open; release() closes it. Without logind only the caller's log lines remain.
class LogindSleepInhibitor : public SleepInhibitor {
public:
    explicit LogindSleepInhibitor(QDBusConnection bus);
    ~LogindSleepInhibitor() override;
    bool inhibit(const std::string& why) override;
    void release() override;
    bool isHeld() const override { return m_fd.isValid(); }

private:
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_fd;
};

} // namespace standby
