// The person's choice as a share's casts use it, against the recording stand-in of the desktop's
// portal: a choice not to be remembered replaces the kept one, so the next share asks; a share goes
// on with its own cast while its captures come and go, and a new share never takes an ended one's;
// a share whose cast was lost starts anew from its own choice only; a new choice withdrawn while its
// dialog waits leaves the share's cast going.
#include <screencast/ScreenCast.h>
#include <screencast/StartCancel.h>

#include <testsupport/StandInScreenCast.h>
#include <testsupport/TempDir.h>

#include <QLocalServer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace platform::screencast;

namespace {

const CastChoice kKeptScreen{QStringLiteral("screen"), {}, QStringLiteral("stand-in-choice")};

class ScreenCastChoiceTest : public ::testing::Test {
protected:
    void start(const QStringList& extra, const CastChoice& kept = {})
    {
        portal.reset();
        remote = std::make_unique<QLocalServer>();
        ASSERT_TRUE(remote->listen(QString::fromStdString(folder.path() + "/remote-" + std::to_string(++started))));
        portal = std::make_unique<testsupport::StandInScreenCast>();
        QString error;
        portal->useNode(4242);
        ASSERT_TRUE(portal->startPortal(QStringLiteral("1280x720"), QStringList{QStringLiteral("--detail")} + extra,
                                       &error, remote->fullServerName()))
            << error.toStdString();
        ScreenCast::setBusAddress(portal->busAddress());
        ScreenCast::setChoiceStore(ScreenCast::ChoiceStore::inMemory(kept));
        ScreenCast::setControlWanted(false);
    }
    void TearDown() override
    {
        ScreenCast::shareGoes(false);
        ScreenCast::setBusAddress({});
    }
    // The stand-in's lines that start with `start` (and end with `end`), once it said nothing more
    // for a moment.
    int said(const QString& start, const QString& end = {})
    {
        portal->said(200);
        int count = 0;
        for (const QString& line : portal->said(0).split(QLatin1Char('\n')))
            count += line.startsWith(start) && line.endsWith(end);
        return count;
    }
    int dialogsShown() { return said(QStringLiteral("START"), QStringLiteral(" dialog=1")); }
    static bool eventually(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return condition();
    }

    testsupport::TempDir folder;
    int started = 0;
    std::unique_ptr<QLocalServer> remote;
    std::unique_ptr<testsupport::StandInScreenCast> portal;
};

// The screen kept, then a window chosen with "Remember this selection" unticked: nothing is kept any
// more, Share promises nothing, and the next share shows the dialog (before: it restored the screen).
TEST_F(ScreenCastChoiceTest, AChoiceNotToBeRememberedReplacesTheKeptOne)
{
    start({QStringLiteral("--forget-choice")}, kKeptScreen);
    EXPECT_EQ(ScreenCast::keptChoice(), kKeptScreen);
    EXPECT_FALSE(ScreenCast::choiceAsked());
    ScreenCast::askAgain();
    EXPECT_FALSE(ScreenCast::keptChoice().made()) << "Share promised the kept choice while a new one is asked for";
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_FALSE(ScreenCast::keptChoice().made());
    EXPECT_TRUE(ScreenCast::choiceAsked());
    cast.reset();
    cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_EQ(said(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=stand-in-choice")), 0)
        << "the choice kept before was restored";
    EXPECT_EQ(dialogsShown(), 2);
}

// A kept record whose token the desktop refuses (a hand edit, a damaged settings file: "screen abc",
// refused by xdg-desktop-portal as not a UUID) is forgotten, and the same Share shows the dialog at
// once; what the person does there holds from then on (a choice kept anew, or Cancel and nothing
// kept). Before, the refusal was asked again for seconds, told as "not answering", and the record
// stayed: every later Share failed the same way.
TEST_F(ScreenCastChoiceTest, AKeptTokenTheDesktopRefusesIsForgottenAndTheDialogAsksAtOnce)
{
    const CastChoice broken{QStringLiteral("screen"), {}, QStringLiteral("abc")};
    const struct {
        const char* name;
        QStringList extra;
        ScreenCast::Loss loss;
        QString keptAfter; // the kept token after the Share
    } cases[] = {
        {"chosen in the dialog: kept anew", {}, ScreenCast::Loss::NotLost, QStringLiteral("stand-in-choice")},
        {"the dialog cancelled: nothing kept", {QStringLiteral("--cancel-at"), QStringLiteral("start")},
         ScreenCast::Loss::Cancelled, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(QStringList{QStringLiteral("--refuse-token-with"), QStringLiteral("org.freedesktop.portal.Error.InvalidArgument")} +
                  c.extra,
              broken);
        const auto asked = std::chrono::steady_clock::now();
        std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(8)) << "not asked at once";
        EXPECT_EQ(cast->loss(), c.loss) << cast->lossReason().toStdString();
        EXPECT_EQ(said(QStringLiteral("REFUSED TOKEN")), 1);
        EXPECT_EQ(said(QStringLiteral("SELECT "), QStringLiteral(" restore_token=")), 1) << "the dialog was not asked";
        EXPECT_EQ(dialogsShown(), 1);
        EXPECT_EQ(ScreenCast::keptChoice().token, c.keptAfter);
        EXPECT_EQ(ScreenCast::choiceAsked(), c.keptAfter.isEmpty());
        cast.reset();
    }
}

// A kept window that closed cannot be shown again: it is forgotten with its record, and Share
// promises nothing (the desktop's dialog asks). A choice kept since by another start stays. Before,
// the record stayed and the window went on saying "Shares a window, as chosen before".
TEST_F(ScreenCastChoiceTest, AKeptWindowThatClosedIsForgotten)
{
    start({}, {QStringLiteral("window"), {}, QStringLiteral("stand-in-choice")});
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    ASSERT_EQ(cast->sourceKind(), QStringLiteral("window"));
    EXPECT_EQ(ScreenCast::keptChoice().kind, QStringLiteral("window"));
    cast->forgetItsChoice();
    EXPECT_FALSE(ScreenCast::keptChoice().made());
    EXPECT_TRUE(ScreenCast::choiceAsked());

    const CastChoice later{QStringLiteral("screen"), {}, QStringLiteral("a-later-choice")};
    ScreenCast::setChoiceStore(ScreenCast::ChoiceStore::inMemory(later));
    cast->forgetItsChoice();
    EXPECT_EQ(ScreenCast::keptChoice(), later) << "a choice kept since was forgotten";
    cast.reset();
}

// A share's captures come and go (a reconnect, the passcode asked again, the screens changing): the
// share goes on with its cast, asking the desktop nothing. Once it ended the cast ends, and the
// next share's start asks anew, also while a capture of the ended share still holds that cast.
TEST_F(ScreenCastChoiceTest, AShareGoesOnWithItsOwnCastAndANewShareNeverTakesAnEndedOnes)
{
    start({QStringLiteral("--forget-choice")});
    ScreenCast::shareGoes(true);
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    const std::weak_ptr<ScreenCast> first = cast;
    cast.reset(); // its capture stopped
    ASSERT_FALSE(first.expired()) << "the share let go of its cast";
    EXPECT_FALSE(ScreenCast::newChoiceAsked()) << "the share going on was said to ask again";
    cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast, first.lock());
    cast.reset();
    ScreenCast::shareGoes(false);
    EXPECT_TRUE(first.expired()) << "the share ended and its cast goes on";
    EXPECT_TRUE(portal->waitSaid(QStringLiteral("\nCLOSE\n"), 20000));

    ScreenCast::shareGoes(true);
    const std::shared_ptr<ScreenCast> held = ScreenCast::acquire(60000);
    ScreenCast::shareGoes(false);
    ScreenCast::shareGoes(true);
    cast = ScreenCast::acquire(60000);
    EXPECT_NE(cast, held) << "a new share took the cast of the one that ended";
    EXPECT_EQ(dialogsShown(), 3);
}

// A share whose cast was lost while its captures were stopped (its stream ended) starts anew from its
// own choice: the dialog, where that choice was not to be remembered, and never the choice kept
// before; its own token where it was kept.
TEST_F(ScreenCastChoiceTest, AShareWhoseCastWasLostStartsAnewFromItsOwnChoiceOnly)
{
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "remembered" : "not remembered");
        start(remembered ? QStringList() : QStringList{QStringLiteral("--forget-choice")});
        ScreenCast::askAgain();
        ScreenCast::shareGoes(true);
        std::weak_ptr<ScreenCast> lost = ScreenCast::acquire(60000);
        ASSERT_FALSE(lost.expired());
        ASSERT_EQ(lost.lock()->loss(), ScreenCast::Loss::NotLost) << lost.lock()->lossReason().toStdString();
        // Whatever the settings keep meanwhile (another client's, say) is not the share's choice.
        ScreenCast::setChoiceStore(
            ScreenCast::ChoiceStore::inMemory({QStringLiteral("screen"), {}, QStringLiteral("older")}));
        // The stream's PipeWire connection ends; the next one is taken again.
        const QString name = remote->fullServerName();
        remote = std::make_unique<QLocalServer>();
        ASSERT_TRUE(eventually([&] { return lost.lock()->loss() != ScreenCast::Loss::NotLost; }));
        QLocalServer::removeServer(name);
        ASSERT_TRUE(remote->listen(name));
        EXPECT_EQ(ScreenCast::newChoiceAsked(), !remembered);
        const std::shared_ptr<ScreenCast> again = ScreenCast::acquire(60000);
        EXPECT_EQ(said(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=older")), 0);
        EXPECT_EQ(said(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=stand-in-choice")),
                  remembered ? 1 : 0);
        EXPECT_EQ(dialogsShown(), remembered ? 1 : 2);
        ScreenCast::shareGoes(false);
    }
}

// A switch (a new choice asked for while the share's cast runs) withdrawn while its dialog waits: the
// dialog closes, the share goes on with the cast it had, which is no longer superseded; nothing more
// is asked of the desktop. On GNOME only the switch's session is closed while that cast runs (its
// back end ends when the request of a dialog is closed, and every cast it made with it): the request
// is left to the portal as long as the client runs.
TEST_F(ScreenCastChoiceTest, ASwitchWithdrawnWhileItsDialogWaitsLeavesTheShareGoing)
{
    for (const char* desktop : {"sway", "GNOME"}) {
        SCOPED_TRACE(desktop);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        const bool gnome = QByteArray(desktop) == "GNOME";
        start({QStringLiteral("--hold-dialog")}, kKeptScreen);
        ScreenCast::shareGoes(true);
        std::shared_ptr<ScreenCast> shown = ScreenCast::acquire(60000);
        ASSERT_EQ(shown->loss(), ScreenCast::Loss::NotLost) << shown->lossReason().toStdString();
        ScreenCast::askAgain();
        EXPECT_TRUE(shown->superseded());
        const auto stopped = std::make_shared<StartCancel>();
        auto switched = std::async(std::launch::async, [stopped] { return ScreenCast::acquire(60000, stopped); });
        ASSERT_TRUE(portal->waitSaid(QStringLiteral("DIALOG OPEN"), 20000));
        ScreenCast::withdrawNewChoice();
        ASSERT_EQ(switched.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(switched.get(), shown);
        EXPECT_FALSE(shown->superseded());
        EXPECT_FALSE(ScreenCast::newChoiceAsked());
        EXPECT_EQ(ScreenCast::acquire(60000, stopped), shown);
        EXPECT_TRUE(portal->waitSaid(gnome ? QStringLiteral("\nCLOSE\n") : QStringLiteral("REQUEST CLOSE"), 20000));
        EXPECT_EQ(said(QStringLiteral("DIALOG OPEN")), 1);
        EXPECT_EQ(said(QStringLiteral("REQUEST CLOSE")), gnome ? 0 : 1);
        // The switch's bus goes after its request is closed (sway), or not at all (GNOME).
        if (gnome)
            EXPECT_EQ(said(QStringLiteral("GONE ")), 0) << "the switch's bus was let go of";
        else
            EXPECT_TRUE(eventually([&] { return said(QStringLiteral("GONE ")) == 1; })) << portal->said(0).toStdString();
        // The share ends, and its cast's bus goes; on GNOME the switch's stays as long as the client
        // runs (letting go of it would end a cast started later too).
        const std::weak_ptr<ScreenCast> ended = shown;
        shown.reset();
        ScreenCast::shareGoes(false);
        EXPECT_TRUE(ended.expired());
        EXPECT_TRUE(eventually([&] { return said(QStringLiteral("GONE ")) == (gnome ? 1 : 2); }))
            << portal->said(0).toStdString();
        EXPECT_EQ(said(QStringLiteral("REQUEST CLOSE")), gnome ? 0 : 1);
    }
    qunsetenv("XDG_CURRENT_DESKTOP");
}

} // namespace
