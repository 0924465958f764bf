#pragma once

// The connection factory through which the handler opens admin and data connections.
#include "connection/EDSConnectionClient.h"

#include "eds/EDSCursor.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QTimer;
class EDSServerP;
class EDSClientConnection;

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


// 3 = Connected; the other states belong to the network side.
enum EDSConnectionState : int {
    EDSConnectionStateIdle = 0,
    EDSConnectionStateConnecting = 1,
    EDSConnectionStateAuthenticating = 2,
    EDSConnectionStateConnected = 3
};

// One receiver session as the server core sees it. The network side fills the state and the values
// the receiver reported and sends what the operations hand it.
class EDSClientConnection : public QObject {
    Q_OBJECT
public:
    explicit EDSClientConnection(QObject* parent = nullptr) : QObject(parent) {}
    ~EDSClientConnection() override = default;

    virtual EDSConnectionState mfGetState() const { return mvState; }
    bool mpIsConnected() const { return mfGetState() == EDSConnectionStateConnected; }
    virtual QString mfGetSessionID() const { return mvSessionID; }
    virtual QString mfGetRemoteSessionID() const { return mvRemoteSessionID; }
    virtual QSize mfGetNativeResolution() const { return mvNativeResolution; }
    virtual QSize mfGetTargetResolution() const { return mvTargetResolution; }
    virtual float mfGetFrameRate() const { return mvFrameRate; }
    virtual bool mfRequestsVideo() const { return mvRequestsVideo; }
    virtual bool mfRequestsAudio() const { return mvRequestsAudio; }

    virtual void mpSendMouse(int aX, int aY, const EDSCursor& acCursor);
    virtual void mpSendResetMouseCursors();
    // Builds the settingsChanged notification from the server's queries and sends it while Connected.
    virtual void mpSendSettings();
    virtual bool mpSendUserMessage(const QString& aMessage);
    // A control message over the session's admin connection.
    virtual bool mpSendAdminMessage(const QString& aMessage);
    virtual void mpSendVideoData(const EDSScreenGrabberDataWrapper& aData);
    virtual void mpSendAudioData(const QByteArray& aData);
    virtual void mpSendEncoderType(int aType);
    virtual void mpSendShowStatistics(bool aStatistics, bool aOpenCL);

    // Set by the network side.
    EDSConnectionState mvState = EDSConnectionStateIdle;
    QString mvSessionID;
    QString mvRemoteSessionID;
    QSize mvNativeResolution{-1, -1};
    QSize mvTargetResolution{-1, -1};
    float mvFrameRate = 1000.0f;
    bool mvRequestsVideo = false;
    bool mvRequestsAudio = false;
};

// The server side of the receivers' connections. The core edits the outgoing entry list directly.
class EDSServerSideConnectionHandler : public QObject {
    Q_OBJECT
public:
    struct OutgoingEntry {
        QString mvTarget;
        QString mvIdentifier;
        EDSClientConnection* mvSession = nullptr;
        QTimer* mvTimer = nullptr;
    };

    explicit EDSServerSideConnectionHandler(EDSServerP* apServer);
    ~EDSServerSideConnectionHandler() override;

    virtual bool mpStart();
    virtual void mpStop();
    bool mfIsStarted() const { return mvStarted; }

    EDSConnectionClient* mfGetConnectionClient() const { return mvClient; }
    bool mfOwnsConnectionClient() const { return mvOwnsClient; }
    void mpSetConnectionClient(EDSConnectionClient* apClient, bool aOwned);

    QList<OutgoingEntry>& mfOutgoingEntries() { return mvOutgoing; }
    const QList<OutgoingEntry>& mfOutgoingEntries() const { return mvOutgoing; }

    virtual void mpMatchSessionID(QObject* apConnection, const QString& aDescriptor);
    virtual void mpRemoveConnection(EDSClientConnection* apSession);

    const QList<EDSClientConnection*>& mfGetSessions() const { return mvSessions; }

    bool mpHasConnectedClient() const;
    bool mpHasClientRequestingVideo() const;
    bool mpHasClientRequestingAudio() const;
    int mpGetNumberOfActiveConnections() const;
    float mpGetLowestClientFrameRate() const;
    QSize mpGetMaximumNativeResolution() const;
    QSize mpGetMaximumTargetResolution() const;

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
    void mpSetConnectionPermissionsEnabled(bool aOn) { mvPermissionsEnabled = aOn; }
    virtual void mpUpdateConnectionPermissions();

public slots:
    virtual void mpOnOutgoingConnectionTimerTimeout();

signals:
    void sgConnectionAdded(QString aSessionID);
    void sgConnectionRemoved(QString aSessionID);
    void sgBandwidthMeasurementDone(float aUpstreamMbps, float aDownstreamMbps);
    void sgRemoteSessionIDChanged();
    void sgTargetResolutionChanged();
    void sgNativeResolutionChanged();

protected:
    // For the network side (and tests): sessions in order of creation, owned by the handler.
    void mpAddSession(EDSClientConnection* apSession);

    EDSServerP* mvServer;
    bool mvStarted = false;
    EDSConnectionClient* mvClient = nullptr;
    bool mvOwnsClient = false;
    QList<OutgoingEntry> mvOutgoing;
    QList<EDSClientConnection*> mvSessions;
    QString mvPassword;
    QMap<QString, EDSConnectionPermissions> mvPermissions;
    bool mvPermissionsEnabled = false;
};
