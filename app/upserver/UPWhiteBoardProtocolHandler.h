#pragma once

#include "upserver/BaseUnitFileInfo.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <unifiedprotocol/WhiteBoardLimits.h>
#include <unifiedprotocol/WhiteBoardModuleClient.h>

#include <memory>

class UPServer;
namespace client {
class OneShotTimer;
class TimerSource;
} // namespace client

// The session's listener of the whiteboard module: turns the Base Unit's file offers into
// shared WhiteBoardFileInfo records (sgFileAvailable), asks for a file when the user accepts it
// and fills the record with the segments the resource receiver delivers (onDataReceived).
//
// A file is offered by "fileID" but its bytes arrive by "resourceID", which the Base Unit names in
// its reply to "whiteboard.startSendingFile". Each request carries a number (its user data) that
// remembers the file, so the reply's resource id is mapped back to that file; segments are looked
// up by resource id first, then by file id (Base Units that use one id for both).
// At most whiteboardlimits::kFilesInTransfer offers are held incomplete at once; complete ones are
// let go at the next offer (the file handler keeps each until written). An incomplete file whose
// bytes stop for kStalledFileMs (counted from its offer, then from its last segment) is dropped
// with one log line, so a Base Unit that offers and never sends cannot hold the slots until the
// session ends. Connection thread only.
class UPWhiteBoardProtocolHandler : public QObject,
                                    public unifiedprotocol::WhiteBoardModuleClient::WhiteBoardModuleClientEventListener {
    Q_OBJECT
public:
    // The resource receiver gives up the file's resource after the same time without a segment.
    static constexpr int kStalledFileMs = unifiedprotocol::whiteboardlimits::kStalledTransferMs;

    // `timers`: where the stall check takes its time from (real time when null).
    UPWhiteBoardProtocolHandler(UPServer* session, unifiedprotocol::WhiteBoardModuleClient* module,
                                std::shared_ptr<client::TimerSource> timers = nullptr);
    ~UPWhiteBoardProtocolHandler() override;

    void startSendingFileReplyEvent(const unifiedprotocol::StartSendingFileReply& reply,
                                    unifiedprotocol::UserData userData) override;
    void moduleDeletedEvent() override;
    void fileAvailableNotificationEvent(const unifiedprotocol::FileAvailableNotificationParams& params) override;
    void fileRemovedNotificationEvent(const unifiedprotocol::FileRemovedNotificationParams& params) override;

    int fileCount() const { return m_files.size(); }

signals:
    void sgFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);

public slots:
    void onDataReceived(QString resourceID, QByteArray segment, uint totalSize);
    void onFileAccepted();
    void onFileRejected();

private:
    void forgetTransfersOf(const QString& fileID);
    // Drops the incomplete files without a byte for kStalledFileMs; arms the check for the next.
    void dropStalledFiles();
    void armStallCheck();

    UPServer* m_session;
    unifiedprotocol::WhiteBoardModuleClient* m_module;
    QMap<QString, QSharedPointer<BaseUnitFileInfo>> m_files; // by file id
    QHash<QString, QString> m_resourceToFile;                // reply's resource id -> file id
    QHash<unifiedprotocol::UserData, QString> m_requests;     // pending request number -> file id
    unifiedprotocol::UserData m_lastRequest = 0;
    bool m_filesLimitLogged = false; // filesInTransfer of WhiteBoardLimits.h, once per session
    std::shared_ptr<client::TimerSource> m_timers;
    std::unique_ptr<client::OneShotTimer> m_stallTimer;
    QHash<QString, qint64> m_lastProgressMs; // by file id: its offer or its last segment
};
