#include "singleinstance/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace singleinstance {

bool isPrivateFolder(const QString& path, bool strict)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    const mode_t forbidden = strict ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
    return (info.st_mode & forbidden) == 0;
}

QString runtimeFolder(QString* error)
{
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && isPrivateFolder(xdg, false))
        return QDir::cleanPath(xdg);

    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("lumaportal-runtime-%1").arg(::getuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("Cannot create %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    if (!isPrivateFolder(folder, true)) {
        if (error)
            *error = QStringLiteral("%1 is not a private folder of this user").arg(folder);
        return QString();
    }
    return folder;
}

QString runtimePath(const QString& name)
{
    if (QDir::isAbsolutePath(name))
        return name;
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

} // namespace singleinstance
