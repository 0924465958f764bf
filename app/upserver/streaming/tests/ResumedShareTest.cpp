// A person shares, the Base Unit closes the connection, the session resumes it, and the person shares
// again right away: the room must show the new share. Whole shares on a private X server against the
// in-process test Base Unit and its data-plane half; what the first connection had started for its
// share (a set-up still unanswered, a data connection, a shared source) must not spoil the next one.
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerDataPlane.h"
#include "PeerSession.h"

#include "ContentReports.h"
#include "DataPortClient.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sessiontest::spinUntil;
using sessiontest::testCa;

struct ResumeCase {
    const char* name;
    int withheldSetups; // the Base Unit leaves this many set-ups unanswered (the first shares')
    int closes;         // times the Base Unit closes the connection, each followed by a new share
    bool shareAtClose;  // the person shares again while the close is on its way (sent on the lost channel)
    bool closesMedia;   // the Base Unit closes the data connection with the control connection
    bool shareWhileResuming = false; // the person shares while the client resumes (before its connect reply)
};

class ResumedShare : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumedShare, TheShareAskedAfterTheResumeReachesTheRoom)
{
    const ResumeCase c = GetParam();
    logToConsoleWhenAsked();
    testsupport::Xvfb xvfb("1280x720x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::runProcess("xsetroot", {"-solid", "orange"}, "", 5000);

    testsupport::TempDir dir;
    const std::string file = dir.file("out.h264");
    baseunitpeer::PeerOptions options;
    options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
    options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
    options.withholdSetupReplies = c.withheldSetups;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString::fromStdString(file));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 0));
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<DataPortClient>(dataPlane.port()),
                    testCa());
    server.setAttemptInterval(c.shareWhileResuming ? 300 : 20); // room to share while it resumes
    bool ready = false;
    int connects = 0;
    std::vector<std::string> shown; // the session's reports of the content stream, in order
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    QObject::connect(&server, &UPServer::sgConnected, [&] { ++connects; });
    recordContentReports(server, shown);
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000)) << "not ready to share";
    baseunitpeer::PeerSession* owner = peer.lastSession();
    ASSERT_NE(owner, nullptr);
    const auto compositor = [&] { return owner->compositor(); };
    ASSERT_NE(compositor(), nullptr);

    const auto share = [&] {
        server.media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        server.media()->addToDisplay(false);
    };
    share();
    if (c.withheldSetups > 0) {
        // The Base Unit has the set-up and answers nothing: the share is on its way when it closes.
        ASSERT_TRUE(spinUntil([&] { return compositor()->record().setups.size() >= 1; }, 15000)) << "no set-up";
    } else {
        ASSERT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= 1; }, 20000)) << "no frames before the close";
    }

    for (int close = 1; close <= c.closes; ++close) {
        const size_t sharesBefore = compositor()->record().shares.size();
        owner->drop();
        if (c.closesMedia)
            dataPlane.dropConnection();
        if (c.shareWhileResuming) {
            ASSERT_TRUE(spinUntil([&] { return server.connectionState() == UPServer::Resuming; }, 20000))
                << "close " << close << ": the client did not see the close";
            share();
        }
        if (c.shareAtClose)
            share(); // the client has not seen the close yet: its requests go out on the lost channel
        ASSERT_TRUE(spinUntil([&] { return owner->record().resumes == close && connects == close + 1; }, 20000))
            << "close " << close << ": not resumed";
        // At once after the resumption, as a person would: a share again.
        shown.clear();
        share();
        ASSERT_TRUE(spinUntil([&] { return compositor()->record().shares.size() > sharesBefore; }, 15000))
            << "close " << close << ": no share asked of the Base Unit";
        const size_t framesBefore = dataPlane.records().size();
        const int connectionsBefore = dataPlane.connectionCount();
        const auto keyFrameSince = [&](size_t from) {
            const auto& records = dataPlane.records();
            for (size_t i = from; i < records.size(); ++i)
                if (records[i].type == 1)
                    return true;
            return false;
        };
        // A share starts with a key frame; the screen changes, and the change reaches the room too (a
        // still screen sends nothing once its picture has converged).
        EXPECT_TRUE(spinUntil([&] { return keyFrameSince(framesBefore); }, 20000))
            << "close " << close << ": no key frame of the new share (" << dataPlane.records().size() - framesBefore
            << " frames), data connections " << dataPlane.connectionCount() - connectionsBefore;
        const size_t framesAtChange = dataPlane.records().size();
        testsupport::runProcess("xsetroot", {"-solid", close % 2 ? "navy" : "orange"}, "", 5000);
        EXPECT_TRUE(spinUntil([&] { return dataPlane.records().size() > framesAtChange; }, 20000))
            << "close " << close << ": the changed screen sent nothing";
        EXPECT_TRUE(spinUntil([&] { return !shown.empty() && shown.back() == "on"; }, 5000))
            << "close " << close << ": not on display";
        // The room still shows it: nothing the first connection left takes it back.
        const std::string lastShared = "shared-" + std::to_string(compositor()->record().shares.size());
        const auto& unshares = compositor()->record().unshares;
        EXPECT_EQ(std::find(unshares.begin(), unshares.end(), lastShared), unshares.end())
            << "close " << close << ": " << lastShared << " was unshared";
        std::string reports;
        for (const auto& r : shown)
            reports += r + "; ";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("on")), long(shown.size()))
            << "close " << close << ": " << reports;
    }
    server.disconnectFromBaseUnit();

    const auto decode = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 60000);
    EXPECT_EQ(decode.output + decode.error, "");
}

INSTANTIATE_TEST_SUITE_P(Closes, ResumedShare,
                         ::testing::Values(ResumeCase{"WhileSharing", 0, 1, false, false},
                                           ResumeCase{"WhileTheSetUpIsPending", 1, 1, false, false},
                                           ResumeCase{"TwiceInARow", 0, 2, false, false},
                                           ResumeCase{"TwiceInARowWhileTheSetUpIsPending", 1, 2, false, false},
                                           ResumeCase{"WithAShareOnTheLostChannel", 0, 1, true, false},
                                           ResumeCase{"WithAShareOnTheLostChannelWhileTheSetUpIsPending", 1, 1, true, false},
                                           ResumeCase{"TwiceInARowWithSharesOnTheLostChannel", 0, 2, true, false},
                                           ResumeCase{"WithTheDataConnection", 0, 1, false, true},
                                           ResumeCase{"WithTheDataConnectionWhileTheSetUpIsPending", 1, 1, false, true},
                                           ResumeCase{"WithTheDataConnectionAndAShareOnTheLostChannel", 0, 1, true, true},
                                           ResumeCase{"WithTheDataConnectionTwiceInARow", 0, 2, true, true},
                                           ResumeCase{"WithAShareWhileResuming", 0, 1, false, false, true},
                                           ResumeCase{"WithAShareWhileResumingWhileTheSetUpIsPending", 1, 1, false, false, true},
                                           ResumeCase{"WithSharesWhileResumingTwiceInARow", 0, 2, false, true, true}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

} // namespace
