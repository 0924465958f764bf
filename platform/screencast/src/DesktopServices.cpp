/*
 * Picks the desktop's screen-sharing services from the portal's files, and reads from /proc
 * whether a process is at work. For the first, the files become PortalFile entries that are
 * matched against the desktop names. For the second, each look sums up a process's threads, and
 * two looks are compared. The services of this process are worked out at the first call and kept,
 * so a later change of the environment or the files is not seen.
 */
#include "DesktopServices.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace platform::screencast {
namespace {

const QString kScreenCastBackEnd = QStringLiteral("org.freedesktop.impl.portal.ScreenCast");

struct PortalFile {
    QString name; // the file's base name: "wlr"
    QString busName;
    QStringList interfaces;
    QStringList useIn;
};

QStringList listOf(const QString& value)
{
    QStringList items;
    // Empty items are dropped, so a closing ';' adds none: "sway;wlroots;" gives two items.
    for (const QString& item : value.split(QLatin1Char(';')))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

QList<PortalFile> portalFiles(const QString& folder)
{
    QList<PortalFile> files;
    // By name, as the portal sorts them.
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.portal")}, QDir::Files, QDir::Name)) {
        // Read by hand: QSettings takes the ';' between the interfaces for a comment.
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        PortalFile portal;
        portal.name = info.completeBaseName();
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // The numbers passed to mid() are the lengths of the keys with their '=' (9, 11 and
            // 6). A key counts only at the very start of a line and without a space before the
            // '='; if it comes twice, the last one holds.
            if (line.startsWith(QLatin1String("DBusName=")))
                portal.busName = line.mid(9).trimmed();
            else if (line.startsWith(QLatin1String("Interfaces=")))
                portal.interfaces = listOf(line.mid(11));
            else if (line.startsWith(QLatin1String("UseIn=")))
                portal.useIn = listOf(line.mid(6));
        }
        if (!portal.busName.isEmpty() && portal.interfaces.contains(kScreenCastBackEnd))
            files << portal;
    }
    return files;
}

// A process's threads, each as /proc tells it: true when `read` found every one.
template <typename Read>
bool eachThread(qint64 pid, Read read)
{
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No thread listed means the process is gone or its entry cannot be read, which must not pass
    // for a complete look.
    if (tasks.isEmpty())
        return false;
    bool all = true;
    // read() stands before the && so that it runs for the remaining threads too after one has
    // failed; swapped, their run time would be missing from the sum.
    for (const QString& task : tasks)
        all = read(QStringLiteral("/proc/%1/task/%2/").arg(pid).arg(task)) && all;
    return all;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<DesktopService> screenSharingServices(const QString& folder, const QString& currentDesktop)
{
    QList<DesktopService> services{{QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("xdg-desktop-portal"), false}};
    const QList<PortalFile> files = portalFiles(folder);
    const PortalFile* chosen = nullptr;
    // The desktops' order outranks the files': with "ubuntu:GNOME", a file for GNOME is taken only
    // if none names ubuntu.
    for (const QString& desktop : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const PortalFile& file : files)
            if (file.useIn.contains(desktop, Qt::CaseInsensitive)) {
                chosen = &file;
                break;
            }
        if (chosen)
            break;
    }
    if (!chosen && !files.isEmpty())
        chosen = &files.first();
    if (chosen)
        services.append({chosen->busName, QStringLiteral("xdg-desktop-portal-") + chosen->name, true});
    return services;
}

const QList<DesktopService>& screenSharingServices()
{
    static const QList<DesktopService> services = [] {
        QString folder = qEnvironmentVariable("XDG_DESKTOP_PORTAL_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral("/usr/share/xdg-desktop-portal/portals");
        return screenSharingServices(folder, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    }();
    return services;
}

bool workedBetween(const ProcessLook& before, const ProcessLook& after)
{
    constexpr uint64_t kWorkedNs = 2000000;
    // From 5000000 ns, a second look at 7000000 counts as work and one at 6999999 does not, unless
    // a thread was found working at either look.
    return before.working || after.working || after.ranNs >= before.ranNs + kWorkedNs;
}

ProcessLook lookAtProcess(qint64 pid)
{
    ProcessLook look;
    if (pid <= 0)
        return look;
    look.seen = eachThread(pid, [&look](const QString& task) {
        // "pid (name) state ...": the name may hold spaces and parentheses.
        const QByteArray stat = readAll(task + QStringLiteral("stat"));
        // The last parenthesis ends the name: in "7 (a) b) S" it is at index 7, and the state S
        // two further on.
        const int close = stat.lastIndexOf(')');
        if (close < 0 || close + 2 >= stat.size())
            return false;
        const char state = stat.at(close + 2);
        if (state == 'R' || state == 'D')
            look.working = true;
        // "run time, time waiting for a processor, time slices", in ns.
        const QList<QByteArray> schedule = readAll(task + QStringLiteral("schedstat")).split(' ');
        // Text that is no number reads as 0, so a missing schedstat adds nothing and does not fail
        // the look; only stat decides that.
        if (!schedule.isEmpty())
            look.ranNs += schedule.first().toULongLong();
        if (!readAll(task + QStringLiteral("children")).trimmed().isEmpty())
            look.runsChild = true;
        return true;
    });
    return look;
}

} // namespace platform::screencast
