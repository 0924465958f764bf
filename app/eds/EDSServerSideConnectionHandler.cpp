#include "eds/EDSServerSideConnectionHandler.h"

#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>

void EDSClientConnection::mpSendMouse(int, int, const EDSCursor&) {}
void EDSClientConnection::mpSendResetMouseCursors() {}
void EDSClientConnection::mpSendSettings() {}
bool EDSClientConnection::mpSendUserMessage(const QString&) { return mpIsConnected(); }
bool EDSClientConnection::mpSendAdminMessage(const QString&) { return mpIsConnected(); }
void EDSClientConnection::mpSendVideoData(const EDSScreenGrabberDataWrapper&) {}
void EDSClientConnection::mpSendAudioData(const QByteArray&) {}
void EDSClientConnection::mpSendEncoderType(int) {}
void EDSClientConnection::mpSendShowStatistics(bool, bool) {}

EDSServerSideConnectionHandler::EDSServerSideConnectionHandler(EDSServerP* apServer) : mvServer(apServer) {}

EDSServerSideConnectionHandler::~EDSServerSideConnectionHandler()
{
    mpStop();
    for (OutgoingEntry& e : mvOutgoing)
        delete e.mvTimer;
    mvOutgoing.clear();
    if (mvOwnsClient)
        delete mvClient;
}

bool EDSServerSideConnectionHandler::mpStart()
{
    if (!mvStarted) {
        mvStarted = true;
        for (OutgoingEntry& e : mvOutgoing)
            if (e.mvTimer)
                e.mvTimer->start(0);
    }
    return true;
}

void EDSServerSideConnectionHandler::mpStop()
{
    for (OutgoingEntry& e : mvOutgoing) {
        if (e.mvTimer)
            e.mvTimer->stop();
        e.mvSession = nullptr;
    }
    const QList<EDSClientConnection*> sessions = mvSessions;
    for (EDSClientConnection* s : sessions)
        mpRemoveConnection(s);
    mvStarted = false;
}

void EDSServerSideConnectionHandler::mpSetConnectionClient(EDSConnectionClient* apClient, bool aOwned)
{
    mvClient = apClient;
    mvOwnsClient = aOwned;
}

void EDSServerSideConnectionHandler::mpMatchSessionID(QObject*, const QString&) {}

void EDSServerSideConnectionHandler::mpRemoveConnection(EDSClientConnection* apSession)
{
    if (!apSession || !mvSessions.removeOne(apSession))
        return;
    for (OutgoingEntry& e : mvOutgoing)
        if (e.mvSession == apSession)
            e.mvSession = nullptr;
    const QString id = apSession->mfGetSessionID();
    apSession->deleteLater();
    emit sgConnectionRemoved(id);
}

void EDSServerSideConnectionHandler::mpAddSession(EDSClientConnection* apSession)
{
    apSession->setParent(this);
    mvSessions.append(apSession);
}

bool EDSServerSideConnectionHandler::mpHasConnectedClient() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(), [](auto* s) { return s->mpIsConnected(); });
}

bool EDSServerSideConnectionHandler::mpHasClientRequestingVideo() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(),
                       [](auto* s) { return s->mpIsConnected() && s->mfRequestsVideo(); });
}

bool EDSServerSideConnectionHandler::mpHasClientRequestingAudio() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(),
                       [](auto* s) { return s->mpIsConnected() && s->mfRequestsAudio(); });
}

int EDSServerSideConnectionHandler::mpGetNumberOfActiveConnections() const
{
    return static_cast<int>(
        std::count_if(mvSessions.begin(), mvSessions.end(), [](auto* s) { return s->mpIsConnected(); }));
}

float EDSServerSideConnectionHandler::mpGetLowestClientFrameRate() const
{
    float rate = 1000.0f;
    for (auto* s : mvSessions)
        rate = std::min(rate, s->mfGetFrameRate());
    return rate;
}

static QSize largestOf(const QList<EDSClientConnection*>& sessions, QSize (EDSClientConnection::*get)() const)
{
    if (sessions.isEmpty())
        return QSize(-1, -1);
    int w = -1, h = -1;
    for (auto* s : sessions) {
        const QSize size = (s->*get)();
        w = std::max(w, size.width());
        h = std::max(h, size.height());
    }
    return QSize(w, h);
}

QSize EDSServerSideConnectionHandler::mpGetMaximumNativeResolution() const
{
    return largestOf(mvSessions, &EDSClientConnection::mfGetNativeResolution);
}

QSize EDSServerSideConnectionHandler::mpGetMaximumTargetResolution() const
{
    return largestOf(mvSessions, &EDSClientConnection::mfGetTargetResolution);
}

void EDSServerSideConnectionHandler::mpSendVideoData(const EDSScreenGrabberDataWrapper& aData)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected() && s->mfRequestsVideo())
            s->mpSendVideoData(aData);
}

void EDSServerSideConnectionHandler::mpSendAudioData(const QByteArray& aData)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected() && s->mfRequestsAudio())
            s->mpSendAudioData(aData);
}

void EDSServerSideConnectionHandler::mpSendEncoderTypeToAllClients(int aType)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected())
            s->mpSendEncoderType(aType);
}

void EDSServerSideConnectionHandler::mpSendShowStatisticsToAllClients(bool aStatistics, bool aOpenCL)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected())
            s->mpSendShowStatistics(aStatistics, aOpenCL);
}

void EDSServerSideConnectionHandler::mpSendMessageToAllClients(const QString& aMessage)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected())
            s->mpSendAdminMessage(aMessage);
}

void EDSServerSideConnectionHandler::mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& aMap)
{
    mvPermissions = aMap;
    mpUpdateConnectionPermissions();
}

void EDSServerSideConnectionHandler::mpUpdateConnectionPermissions()
{
    LOL_DEBUG << "Updating connection permissions.";
}

void EDSServerSideConnectionHandler::mpOnOutgoingConnectionTimerTimeout() {}
