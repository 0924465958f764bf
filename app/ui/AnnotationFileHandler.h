#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <functional>

class BaseUnitFileInfo;
class ClientCore;

// Stores the files the Base Unit offers (the annotated whiteboard of the room) as PDF files in the
// user's Documents folder, "Lumaportal_downloads", and announces each one once it is completely
// written. The file name comes from the room's name, reduced to one safe file-name component, and
// the local time of the offer; a name already taken gets a suffix ("_2", "_3", ...), files are
// only ever created new; a file that cannot be written is told with the folder it was to go to.
// One process-wide instance; GUI thread only (the offers' signals arrive
// queued from the session's thread).
class AnnotationFileHandler : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<QString()> meetingRoomName;
        // A file was written; its local-file URL.
        std::function<void(const QUrl&)> fileDownloaded;
        QString storageFolder;
        std::function<QDateTime()> now;
        // A file could not be written; the folder it was to go to.
        std::function<void(const QString&)> fileNotSaved;
    };

    // The process-wide instance, bound to the first core that asks (a later core takes it over).
    // Defined with the client core, which it reads.
    static AnnotationFileHandler& instance(ClientCore* core);

    explicit AnnotationFileHandler(Environment environment, QObject* parent = nullptr);

    void startFileDownload(QSharedPointer<BaseUnitFileInfo> fileInfo);
    void removeFileInfo(const QString& id);
    void clearFileInfos();
    int pendingCount() const { return m_pending.size(); }
    QString pendingFileName(const QString& id) const { return m_pending.value(id).fileName; }

    // Names over 35 characters: the first 10, "....", the last 22.
    static QString shortenFileName(const QString& name);
    // The room name as one file-name component: no separators, colons, control characters or
    // leading dots, at most 64 characters; "Lumaportal" when nothing is left.
    static QString safeNamePart(const QString& roomName);
    // True for a name that stays inside the folder it is joined to: not empty, not "." or "..", no
    // path separator, drive colon or control character, at most 255 bytes as UTF-8. Checked on
    // every name before a file is created, whatever made it.
    static bool isPlainFileName(const QString& name);
    // "<Documents>/Lumaportal_downloads".
    static QString defaultStorageFolder();

public slots:
    void onFileProgress(int progress);
    void onFileCompleted();

private:
    struct Pending {
        QSharedPointer<BaseUnitFileInfo> offer;
        QString fileName;
    };
    bool writeNewFile(const QString& fileName, const QByteArray& data, QString& writtenPath);

    Environment m_env;
    QMap<QString, Pending> m_pending;
};
