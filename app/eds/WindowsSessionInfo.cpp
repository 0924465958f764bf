#include "eds/WindowsSessionInfo.h"

#include <lol/lol.h>
#include <screen/DisplayWatcher.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

WindowsSessionInfo::WindowsSessionInfo(QObject* parent) : QObject(parent)
{
    mvDisplayWatcher = new platform::screen::DisplayWatcher(this);
    if (mvDisplayWatcher->isActive()) {
        connect(mvDisplayWatcher, &platform::screen::DisplayWatcher::displaysChanged, this,
                &WindowsSessionInfo::mpHandleDisplayChange);
        mvWatching = true;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                               QStringLiteral("org.freedesktop.login1.Manager"), bus);
        manager.setTimeout(1000);
        const QDBusReply<QDBusObjectPath> session =
            manager.call(QStringLiteral("GetSessionByPID"), static_cast<uint>(::getpid()));
        if (session.isValid()) {
            const QString path = session.value().path();
            bus.connect(QStringLiteral("org.freedesktop.login1"), path, QStringLiteral("org.freedesktop.login1.Session"),
                        QStringLiteral("Lock"), this, SLOT(onLogindLock()));
            bus.connect(QStringLiteral("org.freedesktop.login1"), path, QStringLiteral("org.freedesktop.login1.Session"),
                        QStringLiteral("Unlock"), this, SLOT(onLogindUnlock()));
            LOL_DEBUG << "The application will be able to catch session change notifications.";
            mvWatching = true;
            return;
        }
    }
    LOL_WARNING << "The application will NOT be able to catch session change notifications.";
}

WindowsSessionInfo::~WindowsSessionInfo() = default;

void WindowsSessionInfo::onLogindLock()
{
    mpHandleSessionChange(SessionLock);
}

void WindowsSessionInfo::onLogindUnlock()
{
    mpHandleSessionChange(SessionUnlock);
}

void WindowsSessionInfo::mpHandleSessionChange(int code)
{
    switch (code) {
    case ConsoleConnect: LOL_INFO << "The console has been connected."; emit sgConsoleConnected(); break;
    case ConsoleDisconnect: LOL_INFO << "The console has been disconnected."; emit sgConsoleDisconnected(); break;
    case SessionLogon: LOL_INFO << "The system has been logged in."; emit sgLoggedIn(); break;
    case SessionLogoff: LOL_INFO << "The system has been logged out."; emit sgLoggedOut(); break;
    case SessionLock: LOL_INFO << "The system has been locked."; emit sgLocked(); break;
    case SessionUnlock: LOL_INFO << "The system has been unlocked."; emit sgUnlocked(); break;
    default: break;
    }
}

void WindowsSessionInfo::mpHandleDisplayChange()
{
    LOL_DEBUG << "The desktop configuration has changed - sending signal";
    emit sgDesktopConfigChanged();
}

void WindowsSessionInfo::mpHandleDeviceChange(int code)
{
    if (code != kDevNodesChanged)
        return;
    LOL_INFO << "A device has been added to or removed from the system.";
    emit sgDeviceChanged();
}

void WindowsSessionInfo::mpHandleCompositionChange(bool enabled)
{
    emit sgCompositionChanged(enabled);
}
