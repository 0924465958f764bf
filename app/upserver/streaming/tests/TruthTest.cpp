// A share is reported on display only once frames reach the Base Unit. With a data plane that the
// test Base Unit scripts to fail (no accept, a short, unencrypted or garbled one, keys that cannot
// be used, no encryption at all) the share is reported failed within the data plane's own
// time-out, is taken back from the Base Unit, and a later share works once the data plane does.
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerDataPlane.h"
#include "PeerRewrite.h"
#include "PeerSession.h"

#include "ContentReports.h"
#include "DataPortClient.h"

#include "upserver/UPServer.h"
#include "upserver/pipeline/UPTCPCommunication.h"
#include "upserver/streaming/ShareProgress.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "testsupport/Xvfb.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using baseunitpeer::PeerDataPlane;
using baseunitpeer::PeerOptions;
using sessiontest::spinUntil;

struct TruthCase {
    const char* name;
    PeerDataPlane::Accept accept;
    // Scripts the control peer while `broken` is true (the keys it announces).
    std::function<void(PeerOptions&, std::shared_ptr<bool> broken)> script;
};

// Replaces the SALSA20 entry of the receiver notification while `broken` holds.
void keysScript(PeerOptions& o, std::shared_ptr<bool> broken, std::function<void(Json::Value& entries)> change)
{
    o.rewriteOutgoing = baseunitpeer::rewrite(
        [broken](const Json::Value& m) {
            return *broken && m.isObject() && m.get("method", "").asString() == "compositor.receiverNotification";
        },
        [change](Json::Value& m) { change(m["params"]["encryptionTypes"]); });
}

class Truth : public ::testing::TestWithParam<TruthCase> {};

TEST_P(Truth, OnlyFramesThatArriveMakeASharingAndAFailureIsToldAndUndone)
{
    const TruthCase& c = GetParam();
    sessiontest::LogText::reset();
    testsupport::Xvfb xvfb("1280x720x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();

    PeerOptions options;
    options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
    options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
    auto broken = std::make_shared<bool>(true);
    if (c.script)
        c.script(options, broken);
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString());
    dataPlane.setAccept(c.accept);
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 0));

    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<DataPortClient>(dataPlane.port()),
                    sessiontest::testCa());
    bool ready = false;
    std::vector<std::string> reports;
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    recordContentReports(server, reports);
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000));
    server.media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
    const std::string failed = "off " + std::to_string(upserver::kMediaConnectionFailed);
    const auto has = [&](const std::string& r) { return std::find(reports.begin(), reports.end(), r) != reports.end(); };

    // The data plane's own time-outs: an accept within kAcceptTimeoutMs, a new attempt
    // kReconnectionDelayMs after a failed one; what comes later is the test machine's slack.
    const int deadline = UPTCPCommunication::kAcceptTimeoutMs + UPTCPCommunication::kReconnectionDelayMs + 6000;
    server.media()->addToDisplay(false);
    ASSERT_TRUE(spinUntil([&] { return has(failed); }, deadline)) << sessiontest::LogText::all();
    EXPECT_FALSE(has("on"));
    EXPECT_FALSE(server.media()->shareProgress().isRequested());
    EXPECT_EQ(dataPlane.frameCount(), 0);
    // Taken back from the Base Unit, unless it was never asked (keys that cannot be used).
    baseunitpeer::PeerCompositor* compositor = peer.lastSession()->compositor();
    ASSERT_NE(compositor, nullptr);
    EXPECT_TRUE(spinUntil([&] { return compositor->record().shares.size() == compositor->record().unshares.size(); }, 5000));
    // No key reaches the log.
    EXPECT_FALSE(sessiontest::LogText::contains(options.encryptionKey));
    EXPECT_FALSE(sessiontest::LogText::contains(options.authenticationKey));

    // The Base Unit mends its data plane (and announces usable keys again): the next share works.
    dataPlane.setAccept(PeerDataPlane::Accept::Real);
    *broken = false;
    compositor->announceReceiver();
    ASSERT_TRUE(spinUntil([&] { return server.media()->parameters().hasKeys(); }, 5000));
    ASSERT_TRUE(spinUntil([&] { return server.media()->shareProgress().isLinkUp(); }, 15000));
    reports.clear();
    server.media()->addToDisplay(false);
    ASSERT_TRUE(spinUntil([&] { return has("on"); }, 30000)) << sessiontest::LogText::all();
    // The frame that made it "on display" went out before the report; it arrives.
    EXPECT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= 1; }, 5000)) << "on display, but no frame arrives";
    EXPECT_FALSE(has(failed));
    server.media()->removeFromDisplay();
    server.disconnectFromBaseUnit();
}

// A data connection the Base Unit drops during a share is made again and the share goes on: a drop
// is reported more than once by the data plane, and only a failed attempt may end a share. The
// fixture brings a share on display against the test Base Unit.
class TruthOfADrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        sessiontest::LogText::reset();
        m_xvfb = std::make_unique<testsupport::Xvfb>("1280x720x24");
        ASSERT_TRUE(m_xvfb->isRunning());
        m_xvfb->exportDisplay();
        PeerOptions options;
        options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
        options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
        m_peer = std::make_unique<baseunitpeer::BaseUnitPeer>(options);
        ASSERT_TRUE(m_peer->listen());
        m_dataPlane = std::make_unique<PeerDataPlane>(options.encryptionKey, options.authenticationKey, QString());
        ASSERT_TRUE(m_dataPlane->listen(QHostAddress(QHostAddress::LocalHost), 0));
        m_server = std::make_unique<UPServer>(m_peer->address(), QStringLiteral("4.0.0"), false,
                                              std::make_shared<DataPortClient>(m_dataPlane->port()),
                                              sessiontest::testCa());
        QObject::connect(m_server.get(), &UPServer::sgReadyToShare, [this] { m_ready = true; });
        recordContentReports(*m_server, reports);
        m_server->connectToBaseUnit();
        ASSERT_TRUE(spinUntil([&] { return m_ready; }, 20000)) << sessiontest::LogText::all();
        m_server->media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        m_server->media()->addToDisplay(false);
        ASSERT_TRUE(spinUntil([&] { return reports == std::vector<std::string>{"on"}; }, 30000))
            << sessiontest::LogText::all();
    }

    void TearDown() override
    {
        if (m_server) {
            m_server->media()->removeFromDisplay();
            m_server->disconnectFromBaseUnit();
        }
        m_server.reset();
        m_dataPlane.reset();
        m_peer.reset();
        m_xvfb.reset();
    }

    // Waits for the connection after `connections` and for a frame on it.
    void expectConnectedAgainWithFrames(int connections)
    {
        ASSERT_TRUE(spinUntil([&] { return m_dataPlane->connectionCount() > connections; }, 20000))
            << "not connected again";
        const int frames = m_dataPlane->frameCount();
        EXPECT_TRUE(spinUntil([&] { return m_dataPlane->frameCount() > frames; }, 20000)) << "no frame after the drop";
    }

    PeerDataPlane& dataPlane() { return *m_dataPlane; }
    UPServer& server() { return *m_server; }

    std::vector<std::string> reports;

private:
    std::unique_ptr<testsupport::Xvfb> m_xvfb;
    std::unique_ptr<baseunitpeer::BaseUnitPeer> m_peer;
    std::unique_ptr<PeerDataPlane> m_dataPlane;
    std::unique_ptr<UPServer> m_server;
    bool m_ready = false;
};

TEST_F(TruthOfADrop, ADroppedDataConnectionIsMadeAgainAndTheShareGoesOn)
{
    const int connections = dataPlane().connectionCount();
    dataPlane().dropConnection();
    ASSERT_NO_FATAL_FAILURE(expectConnectedAgainWithFrames(connections));
    EXPECT_EQ(reports, std::vector<std::string>{"on"}) << "the drop ended the share"
        << sessiontest::LogText::all();
    EXPECT_TRUE(server().media()->shareProgress().isRequested());
}

// Drops while frames flow, one after the other, and drops of new connections right after their
// accept has gone out (the client has just switched encryption on and asks for a key frame): each
// is followed by a new connection, and the share stays on display throughout.
TEST_F(TruthOfADrop, RepeatedDropsWhileFramesFlowAndRightAfterTheAcceptLeaveTheShareOn)
{
    for (int round = 0; round < 3; ++round) {
        const int connections = dataPlane().connectionCount();
        dataPlane().dropConnection();
        ASSERT_NO_FATAL_FAILURE(expectConnectedAgainWithFrames(connections));
        ASSERT_EQ(reports, std::vector<std::string>{"on"}) << "drop " << round + 1 << " ended the share"
        << sessiontest::LogText::all();
    }
    const int connections = dataPlane().connectionCount();
    dataPlane().dropAfterAccept(2);
    dataPlane().dropConnection();
    // Two connections dropped at their accept, then the one that stays.
    ASSERT_NO_FATAL_FAILURE(expectConnectedAgainWithFrames(connections + 2));
    EXPECT_EQ(reports, std::vector<std::string>{"on"}) << "a drop at the accept ended the share"
        << sessiontest::LogText::all();
    EXPECT_TRUE(server().media()->shareProgress().isRequested());
}

// The data plane gives up during a share (its new connection gets no accept): the share's last
// picture may still show at the Base Unit, so the share is taken back and is off the display only
// once the Base Unit answered that take-back, never at the failure itself.
TEST_F(TruthOfADrop, APictureThatNoLongerReachesTheBaseUnitIsOffOnlyOnceTheTakeBackIsAnswered)
{
    dataPlane().setAccept(PeerDataPlane::Accept::Withhold);
    dataPlane().dropConnection();
    const int deadline = UPTCPCommunication::kAcceptTimeoutMs + UPTCPCommunication::kReconnectionDelayMs + 10000;
    ASSERT_TRUE(spinUntil([&] { return reports.size() >= 3; }, deadline)) << sessiontest::LogText::all();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], "on");
    EXPECT_EQ(reports[1], "lost") << "told off the display before the Base Unit answered its take-back";
    EXPECT_EQ(reports[2].rfind("off ", 0), 0u);
    EXPECT_NE(reports[2], "off " + std::to_string(upserver::kMediaConnectionFailed));
    EXPECT_FALSE(server().media()->shareProgress().isRequested());
}

INSTANTIATE_TEST_SUITE_P(
    DataPlaneFaults, Truth,
    ::testing::Values(
        TruthCase{"AcceptWithheld", PeerDataPlane::Accept::Withhold, nullptr},
        TruthCase{"AcceptShort", PeerDataPlane::Accept::Short, nullptr},
        TruthCase{"AcceptUnencrypted", PeerDataPlane::Accept::Unencrypted, nullptr},
        TruthCase{"AcceptGarbled", PeerDataPlane::Accept::Garbled, nullptr},
        TruthCase{"KeysNotBase64", PeerDataPlane::Accept::Real,
                  [](PeerOptions& o, std::shared_ptr<bool> broken) {
                      keysScript(o, broken, [](Json::Value& entries) {
                          for (Json::Value& entry : entries)
                              entry["encryptionKey"] = "%%not base64%%";
                      });
                  }},
        TruthCase{"KeysOfTheWrongLength", PeerDataPlane::Accept::Real,
                  [](PeerOptions& o, std::shared_ptr<bool> broken) {
                      keysScript(o, broken, [](Json::Value& entries) {
                          for (Json::Value& entry : entries)
                              entry["authenticationKey"] = QByteArray(24, 'k').toBase64().toStdString();
                      });
                  }},
        TruthCase{"OnlyNullEncryption", PeerDataPlane::Accept::Real,
                  [](PeerOptions& o, std::shared_ptr<bool> broken) {
                      keysScript(o, broken, [](Json::Value& entries) {
                          entries = Json::Value(Json::arrayValue);
                          entries.append(Json::Value(Json::objectValue));
                          entries[0]["type"] = "NULL";
                      });
                  }}),
    [](const ::testing::TestParamInfo<TruthCase>& info) { return std::string(info.param.name); });

} // namespace
