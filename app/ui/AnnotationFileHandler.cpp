#include "ui/AnnotationFileHandler.h"

#include "upserver/BaseUnitFileInfo.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

constexpr int kMaximumNameLength = 64;
constexpr int kMaximumSuffix = 1000;

QString offerId(BaseUnitFileInfo& offer)
{
    QString id, title, description;
    offer.getInfo(id, title, description);
    return id;
}

} // namespace

AnnotationFileHandler::AnnotationFileHandler(Environment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment))
{
}

QString AnnotationFileHandler::defaultStorageFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Lumaportal_downloads"));
}

QString AnnotationFileHandler::shortenFileName(const QString& name)
{
    if (name.size() <= 35)
        return name;
    return name.left(10) + QStringLiteral("....") + name.right(22);
}

QString AnnotationFileHandler::safeNamePart(const QString& roomName)
{
    QString name;
    for (const QChar c : roomName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            name += QLatin1Char('_');
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            name += c;
    }
    name = name.trimmed();
    int start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('.'))
        ++start;
    name = name.mid(start).left(kMaximumNameLength);
    if (!name.isEmpty() && QChar(name.back()).isHighSurrogate())
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Lumaportal") : name;
}

bool AnnotationFileHandler::isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return QFileInfo(name).fileName() == name;
}

void AnnotationFileHandler::startFileDownload(QSharedPointer<BaseUnitFileInfo> fileInfo)
{
    if (!fileInfo)
        return;
    connect(fileInfo.data(), &BaseUnitFileInfo::sgProgress, this, &AnnotationFileHandler::onFileProgress);
    connect(fileInfo.data(), &BaseUnitFileInfo::sgCompleted, this, &AnnotationFileHandler::onFileCompleted);
    const QString id = offerId(*fileInfo);
    const QString fileName = QStringLiteral("%1_%2.pdf")
                                 .arg(safeNamePart(m_env.meetingRoomName ? m_env.meetingRoomName() : QString()),
                                      m_env.now().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")));
    fileInfo->accept();
    // The download notice is not shown; its key and text are logged.
    LOL_DEBUG << "[AnnotationFileHandler::startFileDownload] file_" << id << ": "
              << tr("%1 is being downloaded...").arg(shortenFileName(fileName));
    m_pending.insert(id, Pending{fileInfo, fileName});
}

void AnnotationFileHandler::onFileProgress(int)
{
    // Progress is not shown.
}

void AnnotationFileHandler::onFileCompleted()
{
    auto* offer = qobject_cast<BaseUnitFileInfo*>(sender());
    if (!offer)
        return;
    const QString id = offerId(*offer);
    const auto pending = m_pending.constFind(id);
    if (pending == m_pending.constEnd()) {
        LOL_ERROR << "[AnnotationFileHandler::onFileCompleted] Could not find file with ID " << id;
        return;
    }
    const QString fileName = pending->fileName;
    const QSharedPointer<BaseUnitFileInfo> keep = pending->offer; // alive until written
    QString path;
    const bool written = writeNewFile(fileName, offer->data(), path);
    removeFileInfo(id);
    if (written && m_env.fileDownloaded)
        m_env.fileDownloaded(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    else if (!written && m_env.fileNotSaved)
        m_env.fileNotSaved(QDir::toNativeSeparators(QDir::cleanPath(m_env.storageFolder)));
}

bool AnnotationFileHandler::writeNewFile(const QString& fileName, const QByteArray& data, QString& writtenPath)
{
    const QDir folder(m_env.storageFolder);
    writtenPath = folder.filePath(fileName);
    if (!isPlainFileName(fileName)) {
        LOL_ERROR << "[AnnotationFileHandler::onFileCompleted] Refused the file name " << fileName << ".";
        return false;
    }
    if (!folder.exists() && !QDir().mkpath(m_env.storageFolder)) {
        LOL_ERROR << "[AnnotationFileHandler::onFileCompleted] Could not create file " << writtenPath << ".";
        return false;
    }
    const QString base = fileName.chopped(4); // ".pdf"
    for (int n = 1; n <= kMaximumSuffix; ++n) {
        writtenPath = folder.filePath(n == 1 ? fileName : QStringLiteral("%1_%2.pdf").arg(base).arg(n));
        QFile file(writtenPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists() || QFileInfo(writtenPath).isSymLink())
                continue; // taken: the next suffix
            break;
        }
        const bool complete = file.write(data) == data.size() && file.flush();
        file.close();
        if (complete && file.error() == QFileDevice::NoError) {
            LOL_INFO << "[AnnotationFileHandler::onFileCompleted] File written to " << writtenPath << ".";
            return true;
        }
        file.remove();
        break;
    }
    LOL_ERROR << "[AnnotationFileHandler::onFileCompleted] Could not create file " << writtenPath << ".";
    return false;
}

void AnnotationFileHandler::removeFileInfo(const QString& id)
{
    if (m_pending.remove(id) == 0)
        LOL_ERROR << "[AnnotationFileHandler::removeFileInfo] Could not find file with ID " << id;
}

void AnnotationFileHandler::clearFileInfos()
{
    m_pending.clear();
}
