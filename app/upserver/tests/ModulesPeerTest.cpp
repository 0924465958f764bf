// Moderation and whiteboard files of a connected session against the in-process test Base Unit on
// loopback TLS: the peer's moderation half answers and notifies, and its file offers travel through
// the whiteboard module and the resource module (Base Unit sending, client receiving).
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerFiles.h"
#include "PeerModeration.h"
#include "PeerSharingFeatures.h"
#include "SessionFixture.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "upserver/ContentViewControl.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/UPServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using baseunitpeer::BaseUnitPeer;
using baseunitpeer::PeerOptions;
using sessiontest::spinFor;
using sessiontest::spinUntil;

namespace {

// Recorded lines in order.
std::vector<std::string>& operator<<(std::vector<std::string>& v, std::string line)
{
    // Taking the string by value lets literals and built strings convert and then be moved in;
    // returning the vector allows chained calls.
    v.push_back(std::move(line));
    return v;
}

// A session that reached "ready to share" against the peer (with the options of the case).
class ConnectedSession : public sessiontest::Session {
protected:
    // SetUp calls this once the object is fully built, so a derived fixture's override takes
    // effect; called from a constructor it would not.
    virtual PeerOptions options() { return PeerOptions(); }
    void SetUp() override
    {
        start(options());
        ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
        // Checked once here so that features() can dereference the last session without a null
        // check of its own.
        ASSERT_TRUE(peer->lastSession() && peer->lastSession()->sharingFeatures());
    }
    void TearDown() override
    {
        // The session goes first, while its peer still exists. Both go before the members of a
        // derived fixture are destroyed, so a signal raised during shutdown still finds the
        // `events` vector its slot writes to.
        server.reset();
        peer.reset();
    }
    baseunitpeer::PeerSharingFeatures* features() { return peer->lastSession()->sharingFeatures(); }
};

using WhiteBoardFiles = ConnectedSession;

TEST_F(WhiteBoardFiles, AcceptedFileArrivesWholeUnderAnotherResourceId)
{
    // Reaching "ready" does not mean the file half exists yet, so it is awaited separately, with
    // files() tested for null before ready() is called on it.
    ASSERT_TRUE(spinUntil([&] { return features()->files() && features()->files()->ready(); }, 5000));
    QList<QSharedPointer<BaseUnitFileInfo>> offers;
    QObject::connect(server.get(), &UPServer::sgFileAvailable, [&](QSharedPointer<BaseUnitFileInfo> f) { offers << f; });

    // The fixed seed gives the same 25000 bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<char> bytes(25000);
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    features()->files()->offerFile("wb-1", "Whiteboard 1", "annotated", bytes);
    ASSERT_TRUE(spinUntil([&] { return offers.size() == 1; }, 5000));
    QList<int> progress;
    int completions = 0;
    // Connected between the offer and accept(), so that no progress step is missed.
    QObject::connect(offers[0].data(), &BaseUnitFileInfo::sgProgress, [&](int v) { progress << v; });
    QObject::connect(offers[0].data(), &BaseUnitFileInfo::sgCompleted, [&] { ++completions; });

    offers[0]->accept();
    ASSERT_TRUE(spinUntil([&] { return completions > 0; }, 10000));
    // Keeps the events running a little longer, so that a second completion or a repeated request
    // would show up in the counts below.
    spinFor(100);
    EXPECT_EQ(features()->files()->requestedFiles(), std::vector<std::string>({"wb-1"}));
    // 25000 bytes make three segments: 10000 of 25000 is 40 percent, 20000 is 80, and the last
    // 5000 bytes bring it to 100.
    EXPECT_EQ(progress, QList<int>({40, 80, 100})); // 10000-byte segments
    EXPECT_EQ(completions, 1);

    testsupport::TempDir dir;
    const std::string path = dir.path() + "/wb-1.bin";
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    const auto sum = testsupport::runProcess("sha256sum", {path}, std::string(), 10000);
    ASSERT_EQ(sum.exitCode, 0) << sum.error;
    // The sent bytes are hashed by the external tool and the received ones by Qt, so the two sums
    // come from separate paths. The tool prints 64 hex digits followed by the file name, hence the
    // substr above the comparison's other side.
    const QByteArray received = QCryptographicHash::hash(offers[0]->data(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(sum.output.substr(0, 64), received.toStdString());
}

TEST_F(WhiteBoardFiles, RejectedFileIsNeverAskedForAndGoesWithItsLastHolder)
{
    ASSERT_TRUE(spinUntil([&] { return features()->files() && features()->files()->ready(); }, 5000));
    QList<QSharedPointer<BaseUnitFileInfo>> offers;
    QObject::connect(server.get(), &UPServer::sgFileAvailable, [&](QSharedPointer<BaseUnitFileInfo> f) { offers << f; });
    features()->files()->offerFile("wb-2", "Whiteboard 2", "", std::vector<char>(300, 'r'));
    ASSERT_TRUE(spinUntil([&] { return offers.size() == 1; }, 5000));
    int removed = 0;
    // The slot hangs on the raw pointer and captures no shared one; a captured copy would keep the
    // file alive and sgRemoved would not come when the list is cleared.
    QObject::connect(offers[0].data(), &BaseUnitFileInfo::sgRemoved, [&] { ++removed; });
    offers[0]->reject();
    spinFor(200);
    EXPECT_TRUE(features()->files()->requestedFiles().empty());
    // Rejecting alone does not remove the file, because `offers` still holds it.
    EXPECT_EQ(removed, 0);
    // Drops the last reference. No events are processed before the next check, so sgRemoved has to
    // be raised during this call.
    offers.clear();
    EXPECT_EQ(removed, 1);
}

class ModerationAgainstPeer : public ConnectedSession {
protected:
    void SetUp() override
    {
        ConnectedSession::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the lines below would use a session that may not exist.
        if (HasFatalFailure())
            return;
        // The two ends come up independently: the peer's moderation half and the session's own
        // handler are both needed before a test can start.
        ASSERT_TRUE(spinUntil([&] { return features()->moderation() && server->getModerationProtocolHandler(); }, 5000));
        // A borrowed pointer, for use while `server` lives.
        handler = server->getModerationProtocolHandler().get();
        // Each signal becomes one text line in `events`. The tests compare the whole vector, which
        // checks the order and number of signals as well as their values.
        QObject::connect(handler, &UPModerationProtocolHandler::sgStartModerationAccepted, [this] { events << "accepted"; });
        QObject::connect(handler, &UPModerationProtocolHandler::sgStartModerationDeclined,
                         [this](int code) { events << "declined " + std::to_string(code); });
        QObject::connect(handler, &UPModerationProtocolHandler::sgStopModerationReply, [this] { events << "stopped"; });
        QObject::connect(handler, &UPModerationProtocolHandler::sgDisplayNotificationEvent,
                         [this](unifiedprotocol::DisplayNotificationsParams p) {
                             events << "displays " + std::to_string(p.displays.size());
                         });
        QObject::connect(handler, &UPModerationProtocolHandler::sgModerationSourceThumbnail,
                         [this](unifiedprotocol::ModerationSendThumbnailParams p, QByteArray image) {
                             events << "thumbnail " + p.moderationSourceID + " " + std::to_string(image.size());
                         });
        QObject::connect(handler, &UPModerationProtocolHandler::sgIsModeratorExist,
                         [this](bool exists) { events << (exists ? "moderator" : "no moderator"); });
    }
    // Serves the waits only; it ignores order and duplicates, which the final comparisons of
    // `events` cover.
    bool seen(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }

    UPModerationProtocolHandler* handler = nullptr;
    std::vector<std::string> events;
};

TEST_F(ModerationAgainstPeer, StartStopAndDecline)
{
    handler->stopModeration(); // "0" before any start: the module refuses, nothing goes out
    handler->startModeration();
    ASSERT_TRUE(spinUntil([&] { return seen("accepted"); }, 5000));
    handler->stopModeration();
    ASSERT_TRUE(spinUntil([&] { return seen("stopped"); }, 5000));
    handler->stopModeration(); // the reply emptied the id
    // Set after the first start was accepted, so it affects just the second one.
    features()->moderation()->setStartDeclineCode(6003);
    handler->startModeration();
    ASSERT_TRUE(spinUntil([&] { return seen("declined 6003"); }, 5000));
    spinFor(100);
    // stopModeration() was called three times, yet one stop reached the peer: the one made while
    // the id "moderation-1" from the accepted start was held.
    EXPECT_EQ(features()->moderation()->requests(), std::vector<std::string>({"start", "stop moderation-1", "start"}));
    EXPECT_EQ(events, std::vector<std::string>({"accepted", "stopped", "declined 6003"}));
}

TEST_F(ModerationAgainstPeer, NotificationsAndThumbnailRequests)
{
    features()->moderation()->sendDisplays(3); // dropped
    features()->moderation()->sendDisplays(2);
    features()->moderation()->sendState(unifiedprotocol::ES_ENABLED);
    // One request is seen from both ends: the session reports the source and 2048 image bytes in
    // `events`, and the peer records the session's answer as "thumbnail OK".
    features()->moderation()->requestThumbnail("src-1", std::vector<char>(2048, 'j'));
    ASSERT_TRUE(spinUntil([&] { return !features()->moderation()->requests().empty(); }, 5000));
    spinFor(100);
    // The first line is "displays 2", which shows that the notification with three displays raised
    // no signal.
    EXPECT_EQ(events, std::vector<std::string>({"displays 2", "moderator", "thumbnail src-1 2048"}));
    EXPECT_EQ(features()->moderation()->requests(), std::vector<std::string>({"thumbnail OK"}));
}

// The content view through the session's control and the compositor handler to the peer's
// compositor: granted, refused for too many views (3200), refused otherwise.
struct ViewCase {
    const char* name;
    // The code the peer refuses with; 0 lets it grant the view.
    int refuseCode;
    // The exact signals expected between the start request and the stop, in order.
    std::vector<std::string> events;
    bool startedAfterStart;
};

class ContentViewAgainstPeer : public ConnectedSession, public ::testing::WithParamInterface<ViewCase> {
protected:
    PeerOptions options() override
    {
        PeerOptions o;
        o.contentView = true;
        // GetParam() is usable here because options() runs from SetUp, when the parameter is
        // already set.
        o.refuseContentViewCode = GetParam().refuseCode;
        return o;
    }
};

TEST_P(ContentViewAgainstPeer, StartAndStop)
{
    upserver::ContentViewControl* control = server->getContentViewControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(spinUntil([&] { return control->isContentViewAvailable(); }, 5000));
    std::vector<std::string> events;
    QObject::connect(control, &upserver::ContentViewControl::actualContentViewDescriptionChanged,
                     [&](uint h, uint v, uint f) {
                         events << "actual " + std::to_string(h) + "x" + std::to_string(v) + "@" + std::to_string(f);
                     });
    QObject::connect(control, &upserver::ContentViewControl::maximumAmountReached, [&](QString) { events << "maximum"; });
    // A reference, not a copy, so the waits below see what the peer records later.
    const auto& record = peer->lastSession()->compositor()->record();
    control->startContentView();
    ASSERT_TRUE(spinUntil([&] { return !record.contentViewStarts.empty(); }, 5000));
    // The wait above ends when the request reaches the peer; its answer still has to travel back
    // before `events` and the started state can be judged.
    spinFor(100);
    // The same request is expected in every case, since the peer's grant or refusal comes after
    // it.
    EXPECT_EQ(record.contentViewStarts[0].horResolution, 1920u);
    EXPECT_EQ(record.contentViewStarts[0].verResolution, 1080u);
    EXPECT_EQ(record.contentViewStarts[0].frameRate, 30u);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(control->isContentViewStarted(), GetParam().startedAfterStart);
    control->stopContentView();
    // The stop is expected at the peer even in the refused cases, where the control did not count
    // the view as started.
    ASSERT_TRUE(spinUntil([&] { return record.contentViewStops == 1; }, 5000));
    EXPECT_FALSE(control->isContentViewStarted());
}

// With 3200 the control raises maximumAmountReached, while 1004 raises neither connected signal
// and merely leaves the view not started. The names become test name suffixes, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ContentViewAgainstPeer,
                         ::testing::Values(ViewCase{"Granted", 0, {"actual 1920x1080@30"}, true},
                                           ViewCase{"TooManyViews", 3200, {"maximum"}, false},
                                           ViewCase{"OtherRefusal", 1004, {}, false}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

} // namespace
