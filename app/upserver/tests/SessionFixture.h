#pragma once
// The session against the in-process test Base Unit: a recording fixture shared by the session tests.
#include "BaseUnitPeer.h"
#include "SessionTestSupport.h"

#include "connection/EDSNetworkConnectionClient.h"
#include "clock/TimerSource.h"
#include "testsupport/Process.h"
#include "upserver/AudioGrabber.h"
#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/UPServer.h"

#include <lol/lol.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sessiontest {

using baseunitpeer::BaseUnitPeer;
using baseunitpeer::PeerOptions;
using baseunitpeer::PeerSession;

// A grabber that allows a connect or resume attempt the given time (the watchdog's limit).
struct TimeoutGrabber : upserver::NullAudioGrabber {
    explicit TimeoutGrabber(int64_t ms) : timeoutMs(ms) {}
    int64_t getConnectTimeout() override { return timeoutMs; }
    int64_t timeoutMs;
};

// A session and the peer, with every session signal recorded as one line in order.
class Session : public ::testing::Test {
protected:
    // The session first: closing, it takes back what the room shows and reads the room's answers,
    // each recorded below, so the records and the peer outlive it.
    ~Session() override { server.reset(); }
    void start(PeerOptions options, bool passcodeEnabled = true, QString address = QString())
    {
        LogText::install();
        peer = std::make_unique<BaseUnitPeer>(options);
        ASSERT_TRUE(peer->listen());
        server = std::make_unique<UPServer>(address.isEmpty() ? peer->address() : address, QStringLiteral("4.0.0"),
                                            false, std::make_shared<EDSNetworkConnectionClient>(), testCa(), nullptr,
                                            timers);
        server->setPasscodeAuthenticationEnabled(passcodeEnabled);
        server->setAttemptInterval(20);
        // The peer runs on this thread: it reads the goodbye only once the close has returned, so
        // the close does not wait for it to close its side (PeerThread rows check that wait).
        server->setGoodbyeWait(0);
        UPServer* s = server.get();
        auto rec = [this](std::string line) { events.push_back(std::move(line)); };
        QObject::connect(s, &UPServer::sgAuthenticationAskForPasscode, [this, rec](int type, int length) {
            rec("ask " + std::to_string(type) + " " + std::to_string(length));
            if (onAsk)
                onAsk(length);
        });
        QObject::connect(s, &UPServer::sgAuthenticationSucceeded, [rec] { rec("authenticated"); });
        QObject::connect(s, &UPServer::sgAuthenticationFailed,
                         [rec](unifiedprotocol::ErrorCodes c) { rec("failed " + std::to_string(int(c))); });
        QObject::connect(s, &UPServer::sgConnected, [rec] { rec("connected"); });
        QObject::connect(s, &UPServer::sgDisconnected,
                         [rec](unifiedprotocol::ErrorCodes c) { rec("disconnected " + std::to_string(int(c))); });
        QObject::connect(s, &UPServer::sgSessionIDChanged, [rec](QString id) { rec(id.isEmpty() ? "session-empty" : "session"); });
        QObject::connect(s, &UPServer::sgBaseUnitProductNameChanged, [rec](QString n) { rec("product " + n.toStdString()); });
        QObject::connect(s, &UPServer::sgBaseUnitVersionNumberChanged, [rec](QString v) { rec("version " + v.toStdString()); });
        QObject::connect(s, &UPServer::sgMeetingRoomNameChanged, [rec](QString v) { rec("room " + v.toStdString()); });
        QObject::connect(s, &UPServer::sgBaseUnitNumberOfStreamsChanged, [rec](int n) { rec("streams " + std::to_string(n)); });
        QObject::connect(s, &UPServer::sgVersionOfHardwareChanged, [rec](QString v) { rec("hardware " + v.toStdString()); });
        QObject::connect(s, &UPServer::sgReadyToShare, [rec] { rec("ready"); });
        QObject::connect(s, &UPServer::sgAuthenticationPasscodeExpired, [rec] { rec("expired"); });
        QObject::connect(s, &UPServer::sgSessionInterruptionChanged,
                         [rec](int i) { rec("interruption " + std::to_string(i)); });
        // The compositor's signals, in their own list.
        QObject::connect(s, &UPServer::sgCompositorProtocolHandlerCreated, [this](UPCompositorProtocolHandler* h) {
            auto crec = [this](std::string line) { compositorEvents.push_back(std::move(line)); };
            QObject::connect(h, &UPCompositorProtocolHandler::sgIsOnDisplay,
                             [crec](upserver::StreamType t) { crec("on-display " + std::to_string(int(t))); });
            QObject::connect(h, &UPCompositorProtocolHandler::sgIsNotOnDisplay,
                             [crec](upserver::StreamType t, unifiedprotocol::ErrorCodes c) {
                                 crec("not-on-display " + std::to_string(int(t)) + " " + std::to_string(int(c)));
                             });
            QObject::connect(h, &UPCompositorProtocolHandler::sgTakeBackAnswered,
                             [crec](upserver::StreamType t) { crec("take-back-answered " + std::to_string(int(t))); });
            QObject::connect(h, &UPCompositorProtocolHandler::sgActualStreamDescriptionChanged,
                             [crec](upserver::StreamType t, UPStreamDescription d) {
                                 crec("description " + std::to_string(int(t)) + " " + std::to_string(d.width) + "x" +
                                      std::to_string(d.height));
                             });
            QObject::connect(h, &UPCompositorProtocolHandler::sgKeysReceived, [this](QString e, QString a) {
                keys.push_back({e.toStdString(), a.toStdString()});
            });
            QObject::connect(h, &UPCompositorProtocolHandler::multistreamAvailable,
                             [crec](bool m) { crec(m ? "multistream" : "single-stream"); });
        });
        if (beforeConnect)
            beforeConnect();
        server->connectToBaseUnit();
    }

    bool has(const std::string& line) const
    {
        for (const auto& e : events)
            if (e == line)
                return true;
        return false;
    }
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // The events without the fact lines that are not asserted on.
    std::vector<std::string> sequence() const { return events; }

    std::unique_ptr<BaseUnitPeer> peer;
    std::unique_ptr<UPServer> server;
    std::vector<std::string> events;
    std::vector<std::string> compositorEvents;
    std::vector<std::pair<std::string, std::string>> keys;
    std::function<void(int)> onAsk;
    std::function<void()> beforeConnect;
    std::shared_ptr<client::TimerSource> timers; // the session's clock when set (else real time)
};

} // namespace sessiontest
