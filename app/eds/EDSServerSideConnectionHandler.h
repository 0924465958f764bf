#pragma once

// The connection factory through which the handler opens admin and data connections.
#include "connection/EDSConnectionClient.h"

#include "eds/EDSClientConnection.h"
#include "eds/EDSCursor.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QTimer;
class EDSServerP;
class EDSAbstractConnection;

// Per connection ID: whether the receiver may change the content and whether it may control the
// keyboard and mouse.
struct EDSConnectionPermissions {
    bool mvChangeContentAllowed = false;
    bool mvRemoteControlAllowed = false;
    bool operator==(const EDSConnectionPermissions& o) const
    {
        return mvChangeContentAllowed == o.mvChangeContentAllowed && mvRemoteControlAllowed == o.mvRemoteControlAllowed;
    }
};


// The network side of the screen server: keeps the receiver sessions, opens and re-opens the
// outgoing ones (3000 ms after a loss, while started), takes over accepted connections by their
// descriptor, filters sessions by per-address permissions and fans the server's frames, audio,
// cursor and messages out to every session. Lives in the server's thread with its sessions; the
// core edits the outgoing entry list directly (EDSServerP::mpSetOutgoingConnections).
class EDSServerSideConnectionHandler : public QObject {
    Q_OBJECT
public:
    using Clock = EDSClientConnection::Clock;

    struct OutgoingEntry {
        QString mvTarget;
        QString mvIdentifier;
        EDSClientConnection* mvSession = nullptr;
        QTimer* mvTimer = nullptr;
    };

    // The local addresses recognise a peer on this machine; by default those of the interfaces that are up.
    explicit EDSServerSideConnectionHandler(EDSServerP* apServer, Clock aClock = {},
                                            QList<QHostAddress> aLocalAddresses = localInterfaceAddresses());
    static QList<QHostAddress> localInterfaceAddresses();
    ~EDSServerSideConnectionHandler() override;

    virtual bool mpStart();
    virtual void mpStop();
    bool mfIsStarted() const { return mvStarted; }

    EDSConnectionClient* mfGetConnectionClient() const { return mvClient; }
    bool mfOwnsConnectionClient() const { return mvOwnsClient; }
    void mpSetConnectionClient(EDSConnectionClient* apClient, bool aOwned);
    void mpCreateOwnConnectionClient();
    EDSServerP* mpGetServer() const { return mvServer; }
    Clock mpGetClock() const { return mvClock; }

    QList<OutgoingEntry>& mfOutgoingEntries() { return mvOutgoing; }
    const QList<OutgoingEntry>& mfOutgoingEntries() const { return mvOutgoing; }

    virtual void mpMatchSessionID(QObject* apConnection, const QString& aDescriptor);
    virtual void mpRemoveConnection(EDSClientConnection* apSession);
    void mpOpenOutgoingConnection(OutgoingEntry& aEntry);
    EDSClientConnection* mpCreateSession();

    const QList<EDSClientConnection*>& mfGetSessions() const { return mvSessions; }

    bool mpHasConnectedClient() const;
    bool mpHasClientRequestingVideo() const;
    bool mpHasClientRequestingAudio() const;
    int mpGetNumberOfActiveConnections() const;
    float mpGetLowestClientFrameRate() const;
    QSize mpGetMaximumNativeResolution() const;
    QSize mpGetMaximumTargetResolution() const;
    int mpGetHighestRoundTripDelay() const;
    int mpGetHighestUnprocessedFrames() const;
    QStringList mpGetRemoteSessionIDs() const;
    bool mpSendUserMessage(const QString& aSessionID, const QString& aMessage);
    bool mpSendUserMessageToAll(const QString& aMessage);
    // A session became Connected: the codec starts over so the receiver's first frame is a key frame.
    void mpRequestEncoderRestart();

    void mpSendVideoData(const EDSScreenGrabberDataWrapper& aData);
    void mpSendAudioData(const QByteArray& aData);
    void mpSendEncoderTypeToAllClients(int aType);
    void mpSendShowStatisticsToAllClients(bool aStatistics, bool aOpenCL);
    void mpSendMessageToAllClients(const QString& aMessage);

    QString mpGetPassword() const { return mvPassword; }
    void mpSetPassword(const QString& aPassword) { mvPassword = aPassword; }
    QMap<QString, EDSConnectionPermissions> mpGetConnectionPermissions() const { return mvPermissions; }
    void mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& aPermissions);
    bool mpIsConnectionPermissionsEnabled() const { return mvPermissionsEnabled; }
    void mpSetPermissionsActive(bool aOn);
    virtual void mpUpdateConnectionPermissions();
    // Whether an address text is the permission key's address, or one of this machine's addresses
    // against the key 127.0.0.1.
    bool mpAddressMatches(const QString& aAddress, const QString& aKey) const;

public slots:
    virtual void mpOnOutgoingConnectionTimerTimeout();
    void mpOnBandwidthMeasurementDone(float aUpstreamMbps, float aDownstreamMbps);
    void mpOnConnectionEstablished();

signals:
    void sgConnectionAdded(QString aSessionID);
    void sgConnectionRemoved(QString aSessionID);
    void sgBandwidthMeasurementDone(float aUpstreamMbps, float aDownstreamMbps);
    void sgRemoteSessionIDChanged();
    void sgTargetResolutionChanged();
    void sgNativeResolutionChanged();

protected:
    // Sessions in order of creation, owned by the handler (tests of the server core add scripted ones).
    void mpAddSession(EDSClientConnection* apSession);
    QString mpCreateUniqueSessionID() const;
    const EDSConnectionPermissions* mpFindPermissions(const QString& aAddress) const;

    EDSServerP* mvServer;
    Clock mvClock;
    QList<QHostAddress> mvLocalAddresses;
    bool mvStarted = false;
    EDSConnectionClient* mvClient = nullptr;
    bool mvOwnsClient = false;
    QList<OutgoingEntry> mvOutgoing;
    QList<EDSClientConnection*> mvSessions;
    QString mvPassword;
    QMap<QString, EDSConnectionPermissions> mvPermissions;
    bool mvPermissionsEnabled = false;
};
