// The moderation window on Qt Quick's software scene graph (offscreen platform): start, display
// notification, thumbnails while in use, PNG images for the local REST interface, stop.
#include "ClientCoreSessionFixture.h"

#include "ui/ModerationAppManager.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <unifiedprotocol/ModerationTypes.h>

#include <QBuffer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

using sessiontest::Session;

namespace {

QByteArray pngBytes(QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<unifiedprotocol::SourcesNotificationParams> share(const std::string& id, const std::string& name)
{
    unifiedprotocol::SourcesNotificationParams source;
    source.moderationSourceID = id;
    source.name = name;
    source.action = unifiedprotocol::SA_SHARE;
    return {source};
}

class Moderation : public Session {
protected:
    static void SetUpTestSuite() { QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software); }
    QString context(const char* name)
    {
        auto* engine = core().findChild<QQmlApplicationEngine*>();
        return engine ? engine->rootContext()->contextProperty(QLatin1String(name)).toString() : QString();
    }
};

} // namespace

TEST_F(Moderation, WindowFollowsStartNotificationAndStop)
{
    establish();
    core().mpOnMeetingRoomNameChanged(QString(31, QLatin1Char('r')));
    core().mpOnStartModeration();
    QQuickWindow* window = core().moderationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    EXPECT_EQ(context("meetingRoomName"), QString(30, QLatin1Char('r')) + QStringLiteral("..."));
    EXPECT_EQ(window->property("roomName").toString(), context("meetingRoomName"));
    // A second accepted start reuses the window.
    core().mpOnStartModeration();
    EXPECT_EQ(core().moderationWindow(), window);
    EXPECT_TRUE(core().moderationStartReply());

    ModerationAppManager* model = core().moderationAppManager();
    core().mpOnSourceNotificationsEvent(share("s1", "Laptop 1"));
    ASSERT_EQ(model->sourceList().size(), 1);
    // Not in use yet: the thumbnail is dropped.
    unifiedprotocol::ModerationSendThumbnailParams thumbnail;
    thumbnail.moderationSourceID = "s1";
    core().mpOnNewThumbnailReceived(thumbnail, 0, pngBytes(Qt::red, QSize(32, 18)));
    EXPECT_TRUE(model->mfGetThumbnailByIndex(0).isNull());

    window->hide();
    unifiedprotocol::DisplayNotificationsParams params;
    unifiedprotocol::ModerationDisplayParams display;
    display.displayID = "display-1";
    display.width = 1920;
    display.height = 1080;
    params.displays.push_back(display);
    core().mpOnDisplayNotificationEvent(params);
    EXPECT_EQ(context("displayCount"), QStringLiteral("one"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->property("wallpaperOneShown").toBool());
    EXPECT_EQ(window->property("displayCountText").toString(), QStringLiteral("one"));

    // In use: stored, announced, served as PNG.
    core().mpOnNewThumbnailReceived(thumbnail, 0, pngBytes(Qt::red, QSize(32, 18)));
    EXPECT_EQ(model->mfGetThumbnailByIndex(0).size(), QSize(32, 18));
    const std::vector<unsigned char> png = core().mfGetThumbnailByIndex(0);
    ASSERT_FALSE(png.empty());
    unifiedprotocol::WallpaperNotificationParams wallpaper;
    core().mpOnModerationWallpaperNotification(wallpaper, 0, pngBytes(Qt::blue, QSize(64, 36)));
    const std::vector<unsigned char> wallpaperPng = core().mfGetThumbnail(0);
    ASSERT_FALSE(wallpaperPng.empty());
    // Undecodable bytes store a null image.
    core().mpOnNewThumbnailReceived(thumbnail, 0, QByteArray("not an image"));
    EXPECT_TRUE(model->mfGetThumbnailByIndex(0).isNull());

    const std::string file = testsupport::findProgram("file");
    if (!file.empty()) {
        testsupport::TempDir dir;
        testsupport::writeFile(dir.file("thumbnail"), std::string(png.begin(), png.end()));
        testsupport::writeFile(dir.file("wallpaper"), std::string(wallpaperPng.begin(), wallpaperPng.end()));
        const auto result = testsupport::runProcess(file, {"-b", dir.file("thumbnail"), dir.file("wallpaper")});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "PNG image data, 32 x 18, 8-bit/color RGB, non-interlaced\n"
                                 "PNG image data, 64 x 36, 8-bit/color RGB, non-interlaced\n");
    } else {
        ADD_FAILURE() << "the file program is missing (scripts/install-deps installs it)";
    }

    // Stop request, then the Base Unit's reply closes the window and resets the model.
    core().mpStopModeration();
    EXPECT_FALSE(core().moderationStartReply());
    EXPECT_EQ(core().mfGetDisplayCount(), 0);
    core().mpOnStopModeration();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(model->sourceList().isEmpty());
    // A second stop sends nothing more (both flags clear).
    core().mpStopModeration();
}

namespace {

enum class End { Loss, Disconnect, ExitFromCommand, ExitFromApplication };

struct EndCase {
    End end;
    bool moderation;  // the moderation window is in use
    bool viewActive;  // the content view runs
    QStringList viewStops;
    QStringList secondContent;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << int(c.end) << (c.moderation ? " moderation" : "") << (c.viewActive ? " view" : "");
}

class SessionEnd : public Moderation, public ::testing::WithParamInterface<EndCase> {};

} // namespace

// How a loss, the user's disconnect and the exits leave the session's parts: the moderation window
// closes when it was in use, the content view stops (once, with the reason of whoever ends it) only
// when it ran, the second content is taken off the display on disconnect and exit while the
// session is still there.
TEST_P(SessionEnd, StopsModerationContentViewAndSecondContent)
{
    const EndCase c = GetParam();
    BaseUnitConnectionThread* thread = establish();
    ASSERT_NE(thread, nullptr);
    QQuickWindow* window = nullptr;
    if (c.moderation) {
        core().mpOnStartModeration();
        core().mpOnSourceNotificationsEvent(share("s1", "Laptop 1"));
        unifiedprotocol::DisplayNotificationsParams params;
        params.displays.resize(1);
        params.displays[0].displayID = "display-1";
        core().mpOnDisplayNotificationEvent(params);
        window = core().moderationWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_TRUE(core().mfIsModerationEnabled());
    }
    if (c.viewActive)
        contentView->startContentView();
    secondContent->calls.clear();
    QSignalSpy stopped(&core(), &ClientCore::contentViewStopped);
    QSignalSpy lost(&core(), &ClientCore::baseUnitConnectionLost);

    switch (c.end) {
    case End::Loss: emit thread->sgDisconnected(0); break;
    case End::Disconnect: core().mpSafeDisconnectFromBaseUnit(); break;
    case End::ExitFromCommand: core().mpExitFromCommand(); break;
    case End::ExitFromApplication: core().mpOnExitFromApplication(); break;
    }

    QStringList viewStops;
    for (const QList<QVariant>& arguments : stopped)
        viewStops << arguments.at(0).toString();
    EXPECT_EQ(viewStops, c.viewStops);
    EXPECT_EQ(contentView->stops, c.viewStops.size());
    EXPECT_EQ(secondContent->calls, c.secondContent);
    EXPECT_EQ(lost.count(), c.end == End::Loss ? 1 : 0);
    const bool ended = c.end != End::ExitFromCommand;
    EXPECT_EQ(core().mfGetAppState() == IClientCore::INACTIVE, ended);
    if (c.moderation) {
        EXPECT_EQ(window->isVisible(), !ended);
        EXPECT_EQ(core().mfIsModerationEnabled(), !ended);
        EXPECT_EQ(core().moderationAppManager()->sourceList().isEmpty(), ended);
        // The start reply outlives the session's end.
        EXPECT_TRUE(core().moderationStartReply());
    } else {
        EXPECT_EQ(core().moderationWindow(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEnd,
    ::testing::Values(EndCase{End::Loss, false, false, {}, {}},
                      EndCase{End::Loss, true, true, {"BaseUnitConnectionLost"}, {}},
                      EndCase{End::Loss, true, false, {}, {}},
                      EndCase{End::Loss, false, true, {"BaseUnitConnectionLost"}, {}},
                      EndCase{End::Disconnect, false, false, {}, {"remove"}},
                      EndCase{End::Disconnect, true, true, {"ClearBaseUnitConnection"}, {"remove"}},
                      EndCase{End::ExitFromCommand, false, true, {}, {"remove"}},
                      // Not on display: the exit disconnects first, so its own removal finds no session.
                      EndCase{End::ExitFromApplication, false, true, {"ClearBaseUnitConnection"}, {"remove"}}));
