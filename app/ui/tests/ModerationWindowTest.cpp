// The moderation window on a private X server with the real view model and a recording request
// sink: the model's signals build the grid and the displays, mouse gestures become requests, the
// close of the window stops moderation. Pictures land in <build>/ui_shots/<renderer>/moderation-*.png.
#include "ui/ColorImageProvider.h"
#include "ui/ModerationAppManager.h"

#include "QtPrinters.h"
#include "UiWindow.h"

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>

#include <unifiedprotocol/ModerationTypes.h>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// Q_INIT_RESOURCE declares a function at the place where it is used, so it has to be expanded
// outside any namespace; that is why this helper stands before the anonymous one.
static void initModerationResources()
{
    Q_INIT_RESOURCE(moderation);
}

namespace {

using testsupport::spinUntil;

// Picks the picture folder, so that runs with different backends do not overwrite each other. Any
// value but "software", an unset variable included, counts as "opengl".
QString renderer() { return qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software") ? "software" : "opengl"; }

using uitest::findItem;

// Returns encoded file bytes rather than an image. The label's height follows the picture: 483 / 5
// gives 96 pixels at the default size.
QByteArray picture(const char* format, QColor colour, const QString& label, QSize size = QSize(869, 483))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 5);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The model's callbacks append to `requests`, so the list is declared before the model: it exists
// when the callbacks are made and outlives them at destruction.
struct Window {
    QQmlApplicationEngine engine;
    // Handed to the engine by addImageProvider, which takes ownership; the raw pointer stays
    // usable as long as the engine lives and must not be deleted here.
    ColorImageProvider* provider = new ColorImageProvider;
    QStringList requests;
    ModerationAppManager model;
    QQuickWindow* window = nullptr;

    Window()
        : model(ModerationAppManager::Requests{
                    [this](const unifiedprotocol::AddSourceToDisplayParams& p) {
                        // One line per request, for example "add src-4 display-1 tile", so a test
                        // can compare order and content with a plain string list.
                        requests << QStringLiteral("add %1 %2 %3").arg(QString::fromStdString(p.moderationSourceID),
                                                                      QString::fromStdString(p.displayID),
                                                                      p.fullscreen ? "full" : "tile");
                    },
                    [this](const unifiedprotocol::RemoveSourceFromDisplayParams& p) {
                        requests << QStringLiteral("remove %1 %2").arg(QString::fromStdString(p.moderationSourceID),
                                                                      QString::fromStdString(p.displayID));
                    },
                    [](const unifiedprotocol::RegisterSourcesForThumbnailsParams&) {},
                    [this] { requests << QStringLiteral("stop"); }},
                &engine)
    {
        // Must run before load(), which reads the document from qrc.
        initModerationResources();
        // The context properties are set before the document loads, so its bindings find them at
        // their first evaluation.
        engine.rootContext()->setContextProperty(QStringLiteral("moderationAppManager"), &model);
        engine.rootContext()->setContextProperty(QStringLiteral("displayCount"), QStringLiteral("zero"));
        engine.rootContext()->setContextProperty(QStringLiteral("meetingRoomName"), QString());
        engine.addImageProvider(QStringLiteral("imageProviderSourceList"), provider);
        model.setImageProvider(provider);
        engine.load(QUrl(QStringLiteral("qrc:/qml/moderation.qml")));
        // A document that fails to load leaves no root object; `window` then stays null, and the
        // test has to check it before calling any helper.
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (window) {
            model.mpSetMeetingRoomName(QStringLiteral("Board Room"));
            window->setProperty("transitionAnimationDuration", 0); // pictures without half-way tiles
            window->setGeometry(0, 0, 1920, 1080);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
    }
    QQuickItem* item(const QString& name) { return findItem(window->contentItem(), name); }
    // Waits for the next drawn frame (views lay out their delegates when they are polished).
    void frame()
    {
        int frames = 0;
        // Connected before update() so the swap cannot be missed, and disconnected before
        // returning because the lambda refers to the local counter.
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++frames; });
        window->update();
        spinUntil([&] { return frames > 0; }, 10000);
        QObject::disconnect(connection);
    }
    QPoint centre(const QString& name)
    {
        QQuickItem* i = item(name);
        // A missing item gives (-1, -1), a point outside the window, so a gesture aimed at it
        // fails the request check instead of crashing.
        return i ? i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint() : QPoint(-1, -1);
    }
    void share(const QByteArray& id, const QString& name)
    {
        model.mpUpdateSourceList({unifiedprotocol::SourcesNotificationParams{id.toStdString(), name.toStdString(),
                                                                             unifiedprotocol::SA_SHARE}});
    }
    // The source must have been shared before, since its list index is used unchecked. The picture
    // is stored once under that index; a display is notified only if it already holds the source,
    // so displays() has to come first.
    void thumbnail(const QByteArray& id, QColor colour)
    {
        const int c = model.findSourceIndex(id);
        provider->setThumbnail(picture("JPEG", colour, QString::fromLatin1(id)), c);
        model.mpNotifyThumbnailReady(0, c, 1);
        const int d = model.findSourceIndexOnDisplayOne(id);
        if (d >= 0)
            model.mpNotifyThumbnailReady(1, d, c);
        const int e = model.findSourceIndexOnDisplayTwo(id);
        if (e >= 0)
            model.mpNotifyThumbnailReady(2, e, c);
    }
    // The core's display notification: each display with its ids and one full rectangle per id.
    void displays(const QList<QList<QByteArray>>& lists)
    {
        model.mpSetScreen(lists.size());
        emit model.signalClearSourceOnDisplay();
        if (lists.isEmpty())
            model.mpSetDisplayResolution(0, 0, 0);
        // Displays count from 1 but the lists from 0: {{"src-1"}} fills display 1 as "display-1"
        // from lists[0]. An empty list gets no layout and has its wallpaper switched on instead.
        for (int k = 1; k <= lists.size(); ++k) {
            model.mpSetDisplayResolution(1920, 1080, k);
            model.mpSetDisplayId(QByteArray("display-") + QByteArray::number(k), k);
            model.mpUpdateSourcesOnDisplay(lists[k - 1], k);
            // Only a single rectangle is passed, so a display with several sources needs its own
            // mpUpdateDisplayLayout call afterwards.
            if (!lists[k - 1].isEmpty())
                model.mpUpdateDisplayLayout(1920, 1080, k, {QRectF(0, 0, 1, 1)});
            model.mpShowWallpaper(k, lists[k - 1].isEmpty() ? 1 : 0);
        }
    }
    void shot(const QString& name)
    {
        frame();
        const QString folder = QStringLiteral("%1/ui_shots/%2").arg(QString::fromStdString(testsupport::binaryDir()), renderer());
        QDir().mkpath(folder);
        window->grabWindow().save(folder + "/moderation-" + name + ".png");
    }
    void drag(QPoint from, QPoint to)
    {
        frame();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        // Moves in ten steps, because a drag starts only after the pointer has travelled some
        // distance with the button down. From (100, 100) to (200, 300) the first move goes to
        // (110, 120) and the tenth to the target.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }
};

// One window serves all steps, so each builds on the state left by the one before. `requests` is
// compared as a whole and cleared after each gesture, which also catches surplus requests.
TEST(ModerationWindow, BuildsFromTheModelAndTurnsGesturesIntoRequests)
{
    Window w;
    ASSERT_TRUE(w.window);
    EXPECT_EQ(w.window->title(), "Moderation - Board Room");
    ASSERT_TRUE(w.item("noSourceText"));
    EXPECT_TRUE(w.item("noSourceText")->isVisible());
    w.shot("empty");

    const QColor colours[] = {QColor("#8E24AA"), QColor("#3949AB"), QColor("#00897B"), QColor("#F4511E"), QColor("#6D4C41")};
    for (int i = 1; i <= 5; ++i)
        w.share("src-" + QByteArray::number(i), QStringLiteral("Laptop %1").arg(i));
    w.provider->setWallpaper(picture("PNG", QColor("#0D47A1"), "Wallpaper", QSize(1920, 1080)));
    emit w.model.signalUpdateWallpaper();
    w.displays({{"src-1"}});
    for (int i = 1; i <= 5; ++i)
        w.thumbnail("src-" + QByteArray::number(i), colours[i - 1]);
    w.frame();
    EXPECT_FALSE(w.item("noSourceText")->isVisible());
    // Two rows for five sources; newest first.
    ASSERT_TRUE(w.item("gridCell4"));
    EXPECT_EQ(w.window->property("sourceListHeightMultiplier").toInt(), 2);
    QQuickItem* displayOne = w.item("displayOne");
    ASSERT_TRUE(displayOne && displayOne->isVisible());
    // 540 / 1.2 is 450, the height also expected in the thumbnail size below; 960 is the middle of
    // the 1920 pixel wide window.
    EXPECT_NEAR(displayOne->height(), 540 / 1.2, 1);
    EXPECT_NEAR(displayOne->x() + displayOne->width() / 2, 960, 1);
    EXPECT_EQ(w.model.thumbnailSize(), QSize(810, 450)); // the display area the window reported
    ASSERT_TRUE(w.item("tile1_0"));
    w.shot("one-display");

    // A grid source dragged onto display one.
    w.drag(w.centre("gridCell1"), w.centre("displayOne"));
    EXPECT_EQ(w.requests, QStringList{"add src-4 display-1 tile"});
    w.requests.clear();
    // The tile: double-click, then dragged off its display.
    w.frame();
    QTest::mouseDClick(w.window, Qt::LeftButton, Qt::NoModifier, w.centre("tile1_0"));
    EXPECT_EQ(w.requests, QStringList{"add src-1 display-1 full"});
    w.requests.clear();
    // The sink only records, so no request changes the model: src-1 is still the tile on display
    // one here and in the next step.
    w.drag(w.centre("tile1_0"), w.centre("gridCell2"));
    EXPECT_EQ(w.requests, QStringList{"remove src-1 display-1"});
    w.requests.clear();
    // Released inside its display: nothing.
    w.frame();
    const QPoint tile = w.centre("tile1_0");
    w.drag(tile, tile + QPoint(60, 40));
    EXPECT_TRUE(w.requests.isEmpty());

    // Two displays side by side.
    w.displays({{"src-1", "src-3"}, {"src-2"}});
    w.model.mpUpdateDisplayLayout(1920, 1080, 1, {QRectF(0, 0, 0.5, 1), QRectF(0.5, 0, 0.5, 1)});
    // Sent again because the display lists were rebuilt: src-3 is now at index 1 on display one.
    w.thumbnail("src-1", colours[0]);
    w.thumbnail("src-3", colours[2]);
    w.thumbnail("src-2", colours[1]);
    w.frame();
    QQuickItem* displayTwo = w.item("displayTwo");
    ASSERT_TRUE(displayTwo && displayTwo->isVisible());
    EXPECT_LT(displayOne->x() + displayOne->width(), 960);
    EXPECT_GT(displayTwo->x(), 960);
    w.shot("two-displays");
    // A tile moved to the other display.
    w.drag(w.centre("tile1_1"), w.centre("displayTwo"));
    // The removal has to come before the addition.
    EXPECT_EQ(w.requests, (QStringList{"remove src-3 display-1", "add src-3 display-2 tile"}));
    w.requests.clear();

    // Closed by the core after moderation stopped: nothing is asked.
    w.model.closeWindow(w.window);
    EXPECT_TRUE(w.requests.isEmpty());
    EXPECT_FALSE(w.window->isVisible());
    w.window->show();
    // Closed by the user: moderation stops and the window's lists empty.
    w.share("src-9", QStringLiteral("Laptop 9"));
    QCloseEvent close;
    QCoreApplication::sendEvent(w.window, &close);
    EXPECT_EQ(w.requests, QStringList{"stop"});
    // The stop request is there as soon as sendEvent returns, while the grid's cells may go only
    // once the event loop runs, hence the wait.
    EXPECT_TRUE(spinUntil([&] { return !w.item("gridCell0"); }, 5000));
}

} // namespace
