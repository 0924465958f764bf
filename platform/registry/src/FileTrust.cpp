#include "registry/FileTrust.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace registry {

namespace {

QString octal(mode_t mode)
{
    return QStringLiteral("%1").arg(uint(mode), 4, 8, QLatin1Char('0'));
}

QString mebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / double(FileTrust::kMaxBytes), 'f', 1);
}

// The folders, canonical, that hold path's name and each link met while path is resolved (of the
// file or of a folder on the way), in the order met; empty entries where one cannot be resolved.
QStringList linkFolders(const QString& path)
{
    QStringList folders{QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath()};
    QString rest = QDir::cleanPath(path);
    // As the kernel, which gives up after 40 links.
    for (int links = 0; links < 40; ++links) {
        const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString walked;
        bool relinked = false;
        for (int i = 0; i < parts.size() && !relinked; ++i) {
            walked += QLatin1Char('/') + parts.at(i);
            const QFileInfo step(walked);
            if (!step.isSymLink())
                continue;
            const QString holder = QFileInfo(step.absolutePath()).canonicalFilePath();
            if (!folders.contains(holder))
                folders << holder;
            rest = QDir::cleanPath(step.symLinkTarget() + QLatin1Char('/') + QStringList(parts.mid(i + 1)).join(QLatin1Char('/')));
            relinked = true;
        }
        if (!relinked)
            break;
    }
    return folders;
}

} // namespace

bool FileTrust::systemStat(const QString& path, FileFacts& facts)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    facts.regular = S_ISREG(st.st_mode);
    facts.directory = S_ISDIR(st.st_mode);
    facts.owner = st.st_uid;
    facts.mode = st.st_mode & 07777;
    facts.size = qint64(st.st_size);
    return true;
}

FileTrust::FileTrust(uid_t trustedOwner, Stat stat)
    : m_trustedOwner(trustedOwner)
    , m_stat(stat ? std::move(stat) : Stat(&FileTrust::systemStat))
{
}

QString FileTrust::ownerOrModeRefusal(const QString& subject, const FileFacts& facts) const
{
    // Root may write anything anyway: what root owns is trusted whoever else is (a test's user).
    if (facts.owner != m_trustedOwner && facts.owner != 0)
        return QStringLiteral("%1 is owned by uid %2, not by %3")
            .arg(subject)
            .arg(facts.owner)
            .arg(m_trustedOwner == 0 ? QStringLiteral("root") : QStringLiteral("uid %1").arg(m_trustedOwner));
    if (facts.mode & S_IWOTH)
        return QStringLiteral("%1 is writable by others (mode %2)").arg(subject, octal(facts.mode));
    if (facts.mode & S_IWGRP)
        return QStringLiteral("%1 is writable by its group (mode %2)").arg(subject, octal(facts.mode));
    return QString();
}

QString FileTrust::refusal(const QString& path) const
{
    const QFileInfo info(path);
    // Every link on the way resolved: the file and the folder that hold the bytes read.
    const QString target = info.canonicalFilePath();
    const QString link = info.isSymLink() ? QStringLiteral("a link to \"%1\": ").arg(info.symLinkTarget()) : QString();
    FileFacts facts;
    if (target.isEmpty() || !m_stat(target, facts))
        return link + QStringLiteral("no such file");
    if (!facts.regular)
        return link + QStringLiteral("not a regular file");
    // The folder the name lies in, every folder that holds a link on the way (whoever may write
    // one of them may point its link elsewhere after this check, and the file is read by its
    // name), and the target's folder.
    QStringList folders = linkFolders(info.absoluteFilePath());
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!folders.contains(targetFolder))
        folders << targetFolder;
    for (const QString& folder : folders) {
        FileFacts folderFacts;
        if (folder.isEmpty() || !m_stat(folder, folderFacts) || !folderFacts.directory)
            return link + QStringLiteral("its folder cannot be read");
        const QString why = ownerOrModeRefusal(QStringLiteral("the folder \"%1\"").arg(folder), folderFacts);
        if (!why.isEmpty())
            return link + why;
    }
    const QString why = ownerOrModeRefusal(link.isEmpty() ? QStringLiteral("it") : QStringLiteral("the target"), facts);
    if (!why.isEmpty())
        return link + why;
    if (facts.size > kMaxBytes)
        return link + QStringLiteral("%1 MiB, above the %2 MiB a settings file may hold").arg(mebibytes(facts.size), mebibytes(kMaxBytes));
    return QString();
}

} // namespace registry
