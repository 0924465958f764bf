#pragma once

#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamsSession.h"

#include "codecs/EDSTimestampProxy.h"

#include <QStringList>

#include <vector>

// A session for the strategies: fixed address, no connection client, a clock that reads 0.
class FakeStreamsSession : public upserver::StreamsSession {
public:
    const QString& getAddress() const override { return address; }
    EDSConnectionClient* getConnectionClient() const override { return nullptr; }
    EDSTimestampProxy* getTimestampProxy() const override { return const_cast<EDSTimestampProxy*>(&proxy); }
    bool isButtonConnection() const override { return false; }
    bool isConnected() const override { return connected; }
    void onContentSourceEventNotifed(QString event) override { events.append(event); }
    void onDataLinkEvent(int event) override { linkEvents.push_back(event); }
    std::vector<int> linkEvents;

    QString address = QStringLiteral("127.0.0.1:6542");
    EDSTimestampProxy proxy;
    bool connected = true;
    QStringList events;
};

// Records what the strategy asks of the compositor.
class FakeCompositor : public upserver::StreamCompositor {
public:
    void addToDisplay(upserver::StreamType type, bool only) override
    {
        calls.append(QStringLiteral("add %1 %2").arg(int(type)).arg(only));
    }
    void startNegotiation(upserver::StreamType type) override { calls.append(QStringLiteral("negotiate %1").arg(int(type))); }
    void removeFromDisplay(upserver::StreamType type) override { calls.append(QStringLiteral("remove %1").arg(int(type))); }
    void setStreamDescription(upserver::StreamType type, const UPStreamDescription& d) override
    {
        calls.append(QStringLiteral("describe %1 %2x%3").arg(int(type)).arg(d.width).arg(d.height));
    }
    void sendThumbnail(int width, int height, int type, const std::vector<uint8_t>& bytes) override
    {
        calls.append(QStringLiteral("thumbnail %1x%2 type %3").arg(width).arg(height).arg(type));
        thumbnails.push_back(bytes);
    }
    QStringList calls;
    std::vector<std::vector<uint8_t>> thumbnails;
};
