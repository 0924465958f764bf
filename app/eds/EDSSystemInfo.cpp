/*
 * Reads facts about the user, the desktop and the system from the password database, Qt,
 * environment variables and libc, and returns each as text or an enum value. The functions keep no
 * state, so a changed environment shows in the next call. Where a source has nothing to give, a
 * fallback or an empty string is returned.
 */
#include "eds/EDSSystemInfo.h"

#include <lol/lol.h>

#include <QSysInfo>

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace edscommon {

QString getUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(4096);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // Only the first comma-separated GECOS field is the name: "Full Name,Room 4" gives "Full
        // Name".
        const QString gecos = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "").section(QLatin1Char(','), 0, 0);
        if (!gecos.isEmpty()) {
            LOL_DEBUG << "Username returned using GetUserNameEx";
            return gecos;
        }
        const QString account = QString::fromLocal8Bit(found->pw_name ? found->pw_name : "");
        if (!account.isEmpty()) {
            LOL_DEBUG << "Username returned using GetUserName";
            return account;
        }
    }
    const char* env = std::getenv("USERNAME");
    LOL_DEBUG << "Username returned using USERNAME environment variable";
    return env ? QString::fromLatin1(env) : QString();
}

QString getOperatingSystemVersion()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QStringLiteral("Unknown...") : name;
}

WindowManager getWindowManager()
{
    const QString desktop = QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP"));
    // The value may be a list, so a substring is enough: "ubuntu:GNOME" gives GNome. A value
    // holding both names gives Unity, which is tested first.
    if (desktop.contains(QLatin1String("Unity"), Qt::CaseInsensitive))
        return Unity;
    if (desktop.contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return GNome;
    return Unknown;
}

QString getWindowManagerName()
{
    switch (getWindowManager()) {
    case Unity: return QStringLiteral("Unity");
    case GNome: return QStringLiteral("GNome");
    case Windows: return QStringLiteral("Windows");
    case OSX: return QStringLiteral("OSX");
    default: return QStringLiteral("Unknown");
    }
}

QString getSystemErrorMessage(int code)
{
    char buffer[256] = {};
    // This strerror_r returns the text, which need not be in buffer, so the returned pointer is
    // the one to read.
    const char* text = strerror_r(code, buffer, sizeof(buffer));
    const QString message = QString::fromLocal8Bit(text);
    return message.startsWith(QLatin1String("Unknown error")) ? QString() : message;
}

} // namespace edscommon
