// Which of the desktop's services a share asks (the portal's own choice of back end by UseIn), and
// when one of them counts as hung: never while it works or runs its dialog, only after a silence
// long enough and in two rounds at least.
#include "DesktopServices.h"
#include "ServiceSilence.h"

#include <testsupport/TempDir.h>

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace platform::screencast;

namespace {

void writePortal(const std::string& folder, const char* name, const char* busName, const char* interfaces,
                 const char* useIn)
{
    QFile file(QString::fromStdString(folder + "/" + name + ".portal"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[portal]\nDBusName=%1\nInterfaces=%2\nUseIn=%3\n")
                   .arg(QLatin1String(busName), QLatin1String(interfaces), QLatin1String(useIn))
                   .toUtf8());
}

// The portals folder of a machine with GNOME and sway installed, as Debian lays it out.
TEST(DesktopServices, TheBackEndThatCastsIsTheOneThePortalPicksForThisDesktop)
{
    testsupport::TempDir folder;
    writePortal(folder.path(), "gnome", "org.freedesktop.impl.portal.desktop.gnome",
                "org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;"
                "org.freedesktop.impl.portal.RemoteDesktop;",
                "gnome");
    writePortal(folder.path(), "gtk", "org.freedesktop.impl.portal.desktop.gtk",
                "org.freedesktop.impl.portal.FileChooser;", "gnome");
    writePortal(folder.path(), "wlr", "org.freedesktop.impl.portal.desktop.wlr",
                "org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;",
                "wlroots;sway;Wayfire;river;phosh;Hyprland;");
    const struct {
        const char* desktop;
        const char* backEnd; // its program
    } cases[] = {
        {"sway", "xdg-desktop-portal-wlr"},
        {"GNOME", "xdg-desktop-portal-gnome"},       // UseIn in any case
        {"ubuntu:GNOME", "xdg-desktop-portal-gnome"}, // the desktops in turn
        {"Hyprland", "xdg-desktop-portal-wlr"},
        {"KDE", "xdg-desktop-portal-gnome"}, // none named: the first that casts, as the portal falls back
        {"", "xdg-desktop-portal-gnome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        const QList<DesktopService> services =
            screenSharingServices(QString::fromStdString(folder.path()), QLatin1String(c.desktop));
        ASSERT_EQ(services.size(), 2);
        EXPECT_EQ(services[0].program, QStringLiteral("xdg-desktop-portal"));
        EXPECT_FALSE(services[0].backEnd);
        EXPECT_EQ(services[1].program, QLatin1String(c.backEnd));
        EXPECT_TRUE(services[1].backEnd);
    }
    testsupport::TempDir none;
    EXPECT_EQ(screenSharingServices(QString::fromStdString(none.path()), QStringLiteral("sway")).size(), 1)
        << "no back end installed: the portal alone";
}

TEST(DesktopServices, ThisProcessIsSeenWorkingAStoppedChildIsNot)
{
    const ProcessLook self = lookAtProcess(::getpid());
    EXPECT_TRUE(self.seen);
    EXPECT_TRUE(self.working) << "this thread runs as it looks";
    EXPECT_FALSE(lookAtProcess(0).seen);
}

using Clock = ServiceSilence::Clock;

ServiceLook look(const char* program, bool answered, bool working = false, bool dialog = false, bool seen = true)
{
    ServiceLook l;
    l.program = QLatin1String(program);
    l.answered = answered;
    l.working = working;
    l.runsDialog = dialog;
    l.seen = seen;
    return l;
}

// Rounds of one second each, back to back, judged by a ServiceSilence with a 3-s bound, the portal
// answering and the back end ("b") looking as `rounds` say: the first round (1-based) after which
// `found` (given that round's hung service, the silence and the round's end) names the back end;
// 0: none does.
int firstRound(const std::vector<ServiceLook>& rounds,
               const std::function<QString(const QString&, const ServiceSilence&, Clock::time_point)>& found)
{
    ServiceSilence silence(3000);
    const Clock::time_point start{};
    for (size_t i = 0; i < rounds.size(); ++i) {
        const Clock::time_point done = start + std::chrono::seconds(i + 1);
        const QString hung = silence.judge({look("portal", true), rounds[i]}, start + std::chrono::seconds(i), done);
        const QString named = found(hung, silence, done);
        if (!named.isEmpty()) {
            EXPECT_EQ(named, QStringLiteral("b"));
            return int(i) + 1;
        }
    }
    return 0;
}

struct RoundsCase {
    const char* name;
    std::vector<ServiceLook> rounds; // the back end's look in each round, the portal answering
    int atRound;                     // when the back end is named, 1-based; 0: never
};

// When (if ever) a service counts as hung.
TEST(ServiceSilence, HungOnlyWhenSilentAndIdleLongEnoughInTwoRoundsAtLeast)
{
    const RoundsCase cases[] = {
        {"silent and idle: hung after the bound", {look("b", false), look("b", false), look("b", false)}, 3},
        {"silent but working (a loaded laptop): never",
         {look("b", false, true), look("b", false, true), look("b", false, true), look("b", false, true)},
         0},
        {"working once in between starts the silence again",
         {look("b", false), look("b", false), look("b", false, true), look("b", false), look("b", false),
          look("b", false)},
         6},
        {"an answer in between starts it again",
         {look("b", false), look("b", false), look("b", true), look("b", false), look("b", false), look("b", false)},
         6},
        {"its dialog runs: never", {look("b", false, false, true), look("b", false, false, true), look("b", false, false, true)},
         0},
        {"its process unseen: after the long bound",
         std::vector<ServiceLook>(21, look("b", false, false, false, false)), 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstRound(c.rounds, [](const QString& hung, const ServiceSilence&, Clock::time_point) { return hung; }),
                  c.atRound);
    }
}

// A call no person answers is bounded by answers, not by work: a service that answers no ping in
// every round for the bound is mute, whether it works (spins) or not; an answer starts the count
// again, and a dialog that runs stops it. Rounds of one second each, back to back, an 8-s bound.
TEST(ServiceSilence, MuteCountsRoundsWithoutAnAnswerWhateverTheServiceDoes)
{
    const RoundsCase cases[] = {
        {"spinning: mute after the bound", std::vector<ServiceLook>(10, look("b", false, true)), 8},
        {"silent and idle: mute as well", std::vector<ServiceLook>(10, look("b", false)), 8},
        {"answering while it works: never", std::vector<ServiceLook>(10, look("b", true, true)), 0},
        {"an answer in between starts it again",
         {look("b", false, true), look("b", false, true), look("b", false, true), look("b", true, true),
          look("b", false, true), look("b", false, true), look("b", false, true), look("b", false, true),
          look("b", false, true), look("b", false, true), look("b", false, true), look("b", false, true),
          look("b", false, true)},
         12},
        {"its dialog runs: never", std::vector<ServiceLook>(10, look("b", false, false, true)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstRound(c.rounds, [](const QString&, const ServiceSilence& silence, Clock::time_point done) {
                      return silence.muteFor(8000, done);
                  }),
                  c.atRound);
    }
}

// While any back end runs its dialog, the portal's silence is not judged either: the person
// chooses, and the answer comes once the portal runs again.
TEST(ServiceSilence, NothingIsHungWhileADialogRuns)
{
    ServiceSilence silence(1000);
    const Clock::time_point start{};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(silence.judge({look("portal", false), look("wlr", false, false, true)},
                                start + std::chrono::seconds(i), start + std::chrono::seconds(i + 1)),
                  QString());
    EXPECT_TRUE(silence.dialogShows());
    // The dialog gone, the portal silent and idle: hung once silent long enough (two rounds).
    EXPECT_EQ(silence.judge({look("portal", false), look("wlr", true)}, start + std::chrono::seconds(5),
                            start + std::chrono::seconds(6)),
              QString());
    EXPECT_EQ(silence.judge({look("portal", false), look("wlr", true)}, start + std::chrono::seconds(6),
                            start + std::chrono::seconds(7)),
              QStringLiteral("portal"));
}

} // namespace
