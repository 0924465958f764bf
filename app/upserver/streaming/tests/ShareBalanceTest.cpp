// Every source the room is told of is taken back: shares asked twice, stopped and asked again, taken
// back while on their way, and the session closed while a share starts or shows, against the
// in-process test Base Unit on a thread of its own (a closing session waits there for its answers)
// and its data-plane half on a private X server. The Base Unit's record is read as the session
// returns from its close: each unshare reached it before the connection closed.
#include "PeerDataPlane.h"

#include "ContentReports.h"
#include "DataPortClient.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/RoomRecord.h"
#include "upserver/tests/SessionTestSupport.h"

#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using sessiontest::spinUntil;

using Told = sessiontest::RoomRecord;

Told told(baseunitpeer::PeerThread& peer) { return Told::of(peer); }

struct Step {
    const char* what;
    std::function<void(UPServer&)> act;
    // What must hold before the next step (waited for); null: nothing.
    std::function<bool(const Told&, const std::vector<std::string>& reports)> until;
};

struct BalanceCase {
    const char* name;
    std::vector<Step> steps;
};

class ShareBalance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(ShareBalance, EverySourceTheRoomWasToldOfIsTakenBackBeforeTheSessionCloses)
{
    const BalanceCase& c = GetParam();
    logToConsoleWhenAsked();
    sessiontest::LogText::reset();
    testsupport::Xvfb xvfb("1280x720x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();

    baseunitpeer::PeerOptions options;
    options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
    options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
    baseunitpeer::PeerThread peer(options);
    ASSERT_TRUE(peer.start());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString());
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 0));
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<DataPortClient>(dataPlane.port()),
                    sessiontest::testCa());
    // What is checked is that the close takes back every source and reads the answers, not how
    // soon a busy machine's peer answers: the bound (2 s in use) is widened here.
    server.setCloseAnswersWait(20000);
    bool ready = false;
    std::vector<std::string> reports;
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    recordContentReports(server, reports);
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000)) << "not ready to share";
    server.media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));

    for (const Step& s : c.steps) {
        s.act(server);
        if (s.until)
            ASSERT_TRUE(spinUntil([&] { return s.until(told(peer), reports); }, 20000))
                << s.what << ": " << told(peer).text();
    }
    server.disconnectFromBaseUnit();
    const Told end = told(peer); // read as the close returns: nothing is waited for any more
    EXPECT_FALSE(end.shared.empty());
    EXPECT_TRUE(end.balanced()) << end.text();
    EXPECT_FALSE(sessiontest::LogText::contains("did not answer every share and unshare request"));
}

const auto add = [](UPServer& s) { s.media()->addToDisplay(false); };
const auto removeShare = [](UPServer& s) { s.media()->removeFromDisplay(); };
const auto nothing = [](UPServer&) {};
const auto shownOnce = [](const Told&, const std::vector<std::string>& r) {
    return !r.empty() && r.back() == "on";
};
const auto grants = [](size_t n) {
    return [n](const Told& t, const std::vector<std::string>&) { return t.shared.size() >= n; };
};
const auto shownAfterGrants = [](size_t n, size_t unshares) {
    return [n, unshares](const Told& t, const std::vector<std::string>& r) {
        return t.shared.size() >= n && t.unshared.size() >= unshares && !r.empty() && r.back() == "on";
    };
};

const std::vector<BalanceCase> kBalanceCases{
    {"closed_while_the_share_starts", {{"share", add, nullptr}}},
    {"stopped_while_on_its_way_then_closed", {{"share", add, nullptr}, {"stop at once", removeShare, nullptr}}},
    {"closed_while_shown", {{"share", add, shownOnce}}},
    {"stopped_then_closed", {{"share", add, shownOnce}, {"stop", removeShare, grants(1)}}},
    {"asked_twice_while_on_its_way",
     {{"share", add, nullptr}, {"share again at once", add, shownAfterGrants(2, 1)}, {"then stop", removeShare, nullptr}}},
    {"asked_again_while_shown", {{"share", add, shownOnce}, {"share again", add, shownAfterGrants(2, 1)}}},
    {"stopped_and_asked_again_at_once",
     {{"share", add, shownOnce},
      {"stop", removeShare, nullptr},
      {"share again at once", add, shownAfterGrants(2, 1)},
      {"it stays shown", nothing,
       [](const Told& t, const std::vector<std::string>& r) {
           // The newest share is the one the room shows: nothing the stop sent takes it back.
           return std::find(t.unshared.begin(), t.unshared.end(), "s0:shared-2") == t.unshared.end() && !r.empty() &&
                  r.back() == "on";
       }}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, ShareBalance, ::testing::ValuesIn(kBalanceCases),
                         [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

} // namespace
