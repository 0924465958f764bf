/*
 * Picks the folder in two stages: $XDG_RUNTIME_DIR, made first if missing, then a per-user folder
 * in the temporary folder. A candidate is returned only after isPrivateFolder() has passed it,
 * whether it was found or just made. The reason for refusing the first stage is kept and becomes
 * the start of the error if the second fails too. Nothing is cached, so each call looks at the
 * file system and may create folders.
 */
#include "singleinstance/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace singleinstance {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes `path` and every missing folder above it, each 0700 (mkdir -p); the folders that exist are
// left as they are. Empty on success, else why not ("<folder that failed>: <reason>").
QString makeFolders(const QString& path)
{
    // For "/run/user/1000" this tries /run, /run/user and /run/user/1000 in turn.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (const QString& part : parts) {
        prefix += QLatin1Char('/') + part;
        const QByteArray encoded = QFile::encodeName(prefix);
        if (::mkdir(encoded.constData(), 0700) == 0) {
            ::chmod(encoded.constData(), 0700); // whatever the umask took away
            continue;
        }
        // EEXIST also covers another process making the folder at the same moment. It does not
        // prove that a folder is there: a plain file in the way makes the next mkdir() fail, and
        // one at the last place is left for isPrivateFolder() to refuse.
        if (errno != EEXIST)
            return prefix == path ? errnoText(errno) : QStringLiteral("%1: %2").arg(prefix, errnoText(errno));
    }
    return QString();
}

} // namespace

bool isPrivateFolder(const QString& path, bool strict)
{
    struct stat info {};
    // lstat() looks at a link itself instead of its target, so a link to a suitable folder is
    // refused.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // Mode 0755 passes when strict is false and fails when it is true; 0775 fails both.
    const mode_t forbidden = strict ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
    return (info.st_mode & forbidden) == 0;
}

RuntimeFolderChoice chooseRuntimeFolder()
{
    RuntimeFolderChoice choice;
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (xdg.isEmpty()) {
        choice.xdgRefused = QStringLiteral("XDG_RUNTIME_DIR is not set");
    } else if (!QDir::isAbsolutePath(xdg)) {
        choice.xdgRefused = QStringLiteral("XDG_RUNTIME_DIR is not an absolute path: %1").arg(xdg);
    } else {
        // Cleaning drops a trailing slash, which would make lstat() follow a link, and gives
        // makeFolders() a path its prefix can equal.
        const QString folder = QDir::cleanPath(xdg);
        struct stat info {};
        if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
            const QString why = makeFolders(folder);
            if (why.isEmpty())
                choice.xdgMade = folder;
            else
                choice.xdgRefused =
                    QStringLiteral("XDG_RUNTIME_DIR names %1, which does not exist and cannot be made: %2").arg(folder, why);
        }
        if (choice.xdgRefused.isEmpty()) {
            if (isPrivateFolder(folder, false)) {
                choice.folder = folder;
                return choice;
            }
            choice.xdgRefused =
                QStringLiteral("XDG_RUNTIME_DIR names %1, which is not a folder of this user that only it may write to")
                    .arg(folder);
        }
    }

    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lumaportal-runtime-%1").arg(::getuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        choice.error = QStringLiteral("%1; nor can %2 be made: %3").arg(choice.xdgRefused, folder, errnoText(errno));
        return choice;
    }
    // The temporary folder is shared between users, so a folder already carrying this name may be
    // someone else's. Hence the strict check, even after a successful mkdir().
    if (!isPrivateFolder(folder, true)) {
        choice.error = QStringLiteral("%1; and %2 is not a private folder of this user").arg(choice.xdgRefused, folder);
        return choice;
    }
    choice.folder = folder;
    return choice;
}

QString runtimeFolder(QString* error)
{
    const RuntimeFolderChoice choice = chooseRuntimeFolder();
    if (error)
        *error = choice.error;
    return choice.folder;
}

QString runtimePath(const QString& name)
{
    // Answered before a folder is chosen, so an absolute name creates nothing and works even when
    // no runtime folder is available.
    if (QDir::isAbsolutePath(name))
        return name;
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

} // namespace singleinstance
