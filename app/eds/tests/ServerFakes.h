#pragma once

// Sessions and a handler that tests script directly: what the network side would fill in.
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSServerSideConnectionHandler.h"

#include <QStringList>

class FakeSession : public EDSClientConnection {
public:
    void mpSendSettings() override { ++mvSettingsSent; }
    bool mpSendAdminMessage(const QString& m) override
    {
        mvAdminMessages << m;
        return true;
    }
    bool mpSendUserMessage(const QString& m) override
    {
        mvUserMessages << m;
        return mvUserMessageResult;
    }
    void mpSendVideoData(const EDSScreenGrabberDataWrapper& aData) override
    {
        ++mvVideoSent;
        if (auto* frame = dynamic_cast<EDSScreenGrabberData*>(aData.data()))
            mvVideo += frame->mvEncodedOutput;
    }
    QByteArray mvVideo;
    int mvSettingsSent = 0;
    int mvVideoSent = 0;
    bool mvUserMessageResult = true;
    QStringList mvAdminMessages;
    QStringList mvUserMessages;
};

class FakeHandler : public EDSServerSideConnectionHandler {
public:
    using EDSServerSideConnectionHandler::EDSServerSideConnectionHandler;
    FakeSession* addSession(const QString& id, bool connected, bool video)
    {
        auto* s = new FakeSession;
        s->mvSessionID = id;
        s->mvRemoteSessionID = "remote-" + id;
        s->mvState = connected ? EDSConnectionStateConnected : EDSConnectionStateConnecting;
        s->mvRequestsVideo = video;
        mpAddSession(s);
        return s;
    }
};
