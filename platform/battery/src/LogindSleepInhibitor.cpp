#include "battery/LogindSleepInhibitor.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDBusMessage>
#include <QDBusReply>

namespace standby {

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection bus) : m_bus(std::move(bus)) {}

LogindSleepInhibitor::~LogindSleepInhibitor() { release(); }

bool LogindSleepInhibitor::inhibit(const std::string& why)
{
    if (isHeld())
        return true;
    if (!m_bus.isConnected()) {
        LOL_DEBUG << "[LogindSleepInhibitor::inhibit] no system bus";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep:idle") << QStringLiteral("lumaportal") << QString::fromStdString(why)
         << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 3000);
    if (!reply.isValid()) {
        LOL_DEBUG << "[LogindSleepInhibitor::inhibit] logind refused: " << reply.error().message();
        return false;
    }
    // The reply's descriptor is our own duplicate; it is closed when m_fd lets it go.
    m_fd = reply.value();
    return m_fd.isValid();
}

void LogindSleepInhibitor::release() { m_fd = QDBusUnixFileDescriptor(); }

} // namespace standby

std::unique_ptr<standby::SleepInhibitor> make_standby()
{
    return std::make_unique<standby::LogindSleepInhibitor>(QDBusConnection::systemBus());
}
