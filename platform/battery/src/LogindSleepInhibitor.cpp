#include "battery/LogindSleepInhibitor.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDBusMessage>
#include <QDBusReply>

namespace standby {

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection bus, QString what, QString mode)
    : m_bus(std::move(bus)), m_what(std::move(what)), m_mode(std::move(mode))
{
}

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
    call << m_what << QStringLiteral("lumaportal") << QString::fromStdString(why) << m_mode;
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 3000);
    if (!reply.isValid()) {
        LOL_DEBUG << "[LogindSleepInhibitor::inhibit] logind refused the " << m_mode << " of " << m_what << ": "
                  << reply.error().message();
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

std::unique_ptr<standby::SleepInhibitor> make_sleep_delay()
{
    return std::make_unique<standby::LogindSleepInhibitor>(QDBusConnection::systemBus(), QStringLiteral("sleep"),
                                                           QStringLiteral("delay"));
}
