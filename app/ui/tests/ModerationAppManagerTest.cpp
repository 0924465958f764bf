// The moderation view model: the grid and its thumbnail rates as sources come and go, the displays'
// tiles and layouts, the moderator's gestures as requests, and the image provider's ids and formats.
#include "ui/ColorImageProvider.h"
#include "ui/ModerationAppManager.h"

#include "QtPrinters.h"

#include <unifiedprotocol/ModerationTypes.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

using unifiedprotocol::SourcesNotificationParams;

// Every signal and request of the model, in order, as text.
struct Rig {
    // Members are built in this order and destroyed in reverse. The model takes a pointer to the
    // engine and its callbacks write to the log, so both must be declared before it and outlive
    // it.
    QQmlEngine engine;
    ColorImageProvider* provider = new ColorImageProvider; // the engine owns it
    QStringList log;
    ModerationAppManager model;

    Rig()
        : model(ModerationAppManager::Requests{
                    [this](const unifiedprotocol::AddSourceToDisplayParams& p) {
                        // The form of arg with two strings fills both places in one pass, so a "%"
                        // inside an id could not be taken for a later place marker.
                        log << QStringLiteral("add %1 %2 %3 %4 %5")
                                   .arg(QString::fromStdString(p.moderationSourceID), QString::fromStdString(p.displayID))
                                   .arg(p.positionX)
                                   .arg(p.positionY)
                                   .arg(p.fullscreen ? "full" : "tile");
                    },
                    [this](const unifiedprotocol::RemoveSourceFromDisplayParams& p) {
                        log << QStringLiteral("remove %1 %2").arg(QString::fromStdString(p.moderationSourceID),
                                                                 QString::fromStdString(p.displayID));
                    },
                    [this](const unifiedprotocol::RegisterSourcesForThumbnailsParams& p) {
                        // One request becomes one log line, its entries joined by spaces. A test
                        // can so tell a single request for two sources from two requests for one
                        // source each.
                        QStringList entries;
                        for (const auto& e : p.sources)
                            entries << QStringLiteral("%1:%2x%3@%4")
                                           .arg(QString::fromStdString(e.moderationSourceID))
                                           .arg(e.horResolution)
                                           .arg(e.verResolution)
                                           .arg(e.timeInterval);
                        log << "register " + entries.join(' ');
                    },
                    [this] { log << QStringLiteral("stop"); }},
                &engine)
    {
        // The engine takes ownership here and deletes the provider when it is destroyed. The raw
        // pointer in the rig and the one handed to the model are only borrowed, so nothing else
        // may delete it.
        engine.addImageProvider(QStringLiteral("imageProviderSourceList"), provider);
        model.setImageProvider(provider);
        auto* m = &model;
        // These connections have no receiver object, so the lambdas run directly inside the emit.
        // That keeps signals and requests in one true order in the log, which the tests compare
        // line by line.
        QObject::connect(m, &ModerationAppManager::signalSourceListRowCount, [this](int r) { log << QStringLiteral("rows %1").arg(r); });
        QObject::connect(m, &ModerationAppManager::signalAddSource, [this](const QString& n) { log << "grid+ " + n; });
        QObject::connect(m, &ModerationAppManager::signalRemoveSource, [this](int k) { log << QStringLiteral("grid- %1").arg(k); });
        QObject::connect(m, &ModerationAppManager::signalStartFadeAnimation,
                         [this](int d, int p) { log << QStringLiteral("fade %1 %2").arg(d).arg(p); });
        QObject::connect(m, &ModerationAppManager::signalAddSourceToDisplay, [this](int i, int d, float x, float y, float w, float h) {
            // The signal carries the tile index first and the display second, but the text puts
            // the display first: "tile+ 1 0" is tile 0 of display 1. The "tile-" and "fade" lines
            // read the same way.
            log << QStringLiteral("tile+ %1 %2 (%3 %4 %5 %6)").arg(d).arg(i).arg(x).arg(y).arg(w).arg(h);
        });
        QObject::connect(m, &ModerationAppManager::signalRemoveSourceFromDisplay,
                         [this](int i, int d) { log << QStringLiteral("tile- %1 %2").arg(d).arg(i); });
        QObject::connect(m, &ModerationAppManager::signalSourceOnDisplay, [this](int g) { log << QStringLiteral("on %1").arg(g); });
        QObject::connect(m, &ModerationAppManager::signalNewThumbnailReady,
                         [this](int t, int i, int o) { log << QStringLiteral("thumb %1 %2 %3").arg(t).arg(i).arg(o); });
        QObject::connect(m, &ModerationAppManager::signalDisplayResolutionUpdate,
                         [this](float w, float h, int s) { log << QStringLiteral("resolution %1 %2 %3").arg(w).arg(h).arg(s); });
        // Builds one slot per display, because the two layout signals do not carry the display
        // number. The inner lambda must copy d, since the parameter is gone once the outer call
        // returns.
        auto layout = [this](int d) {
            return [this, d](float x, float y, float w, float h, int j) {
                log << QStringLiteral("layout %1 %2 (%3 %4 %5 %6)").arg(d).arg(j).arg(x).arg(y).arg(w).arg(h);
            };
        };
        QObject::connect(m, &ModerationAppManager::signalUpdateDisplayOneLayout, layout(1));
        QObject::connect(m, &ModerationAppManager::signalUpdateDisplayTwoLayout, layout(2));
    }
    // Passes all entries to the model in a single call, so a test can check how a mixed batch is
    // handled, such as one valid unshare next to an unknown id and an unknown action.
    void notify(std::initializer_list<std::tuple<const char*, const char*, unifiedprotocol::ShareAction>> entries)
    {
        std::vector<SourcesNotificationParams> sources;
        for (const auto& [id, name, action] : entries)
            sources.push_back(SourcesNotificationParams{id, name, action});
        model.mpUpdateSourceList(sources);
    }
    // The temporary QByteArray lives until the end of the whole statement, so the pointer from
    // constData() stays valid while notify runs.
    void share(const char* id) { notify({{id, QByteArray("name-").append(id).constData(), unifiedprotocol::SA_SHARE}}); }
    // Hands over the log and empties it, so each expectation covers just what happened since the
    // previous take(). A call whose result is dropped discards the noise of the setup.
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    // Display d holds these ids (the core's display notification).
    void display(int d, const QList<QByteArray>& ids)
    {
        // The id comes first because requests name a display by its id, not its number: display 2
        // appears as "D2" in the expected texts.
        model.mpSetDisplayId(QByteArray("D") + QByteArray::number(d), d);
        model.mpUpdateSourcesOnDisplay(ids, d);
    }
};

using unifiedprotocol::SA_DISCONNECT;
using unifiedprotocol::SA_SHARE;
using unifiedprotocol::SA_UNSHARE;

TEST(ModerationAppManager, TheGridGrowsToTwoRowsAndBackWithTheRightRates)
{
    Rig rig;
    for (const char* id : {"s1", "s2", "s3", "s4"})
        rig.share(id);
    EXPECT_EQ(rig.take(), (QStringList{"grid+ name-s1", "register s1:869x483@2000", "grid+ name-s2",
                                       "register s2:869x483@2000", "grid+ name-s3", "register s3:869x483@2000",
                                       "grid+ name-s4", "register s4:869x483@2000"}));
    // The fifth source switches to two rows before it is inserted.
    rig.share("s5");
    // The row count is signalled when the count goes from four to five, not for each source above
    // four. Further down, the step from five to six sources gives no "rows" line.
    EXPECT_EQ(rig.take(), (QStringList{"rows 2", "grid+ name-s5", "register s5:869x483@2000"}));
    EXPECT_EQ(rig.model.sourceList(), (QList<QByteArray>{"s5", "s4", "s3", "s2", "s1"}));
    EXPECT_EQ(rig.provider->thumbnailCount(), 5);

    // An unshare that leaves four goes back to one row; unknown ids and actions change nothing.
    rig.notify({{"s3", "", SA_UNSHARE}, {"nope", "", SA_UNSHARE}, {"s1", "", unifiedprotocol::ShareAction(9)}});
    // s3 was at position 2 of s5 s4 s3 s2 s1, hence "grid- 2". The row signal comes before the
    // removal, as it came before the insertion.
    EXPECT_EQ(rig.take(), (QStringList{"rows 1", "grid- 2"}));
    EXPECT_EQ(rig.model.sourceList(), (QList<QByteArray>{"s5", "s4", "s2", "s1"}));

    // With the window further down, a newcomer gets the slow rate and the source it pushes out of
    // the window drops to the slow rate too.
    rig.model.mpSourceListIndexUpdated(1);
    // The window now starts at position 1. One request lists all four sources at the slow interval
    // 10000 and then those from position 1 on, s4 s2 s1, again at 2000. Only s5, at position 0, is
    // not repeated.
    EXPECT_EQ(rig.take(), (QStringList{"register s5:320x180@10000 s4:320x180@10000 s2:320x180@10000 "
                                       "s1:320x180@10000 s4:320x180@2000 s2:320x180@2000 s1:320x180@2000"}));
    rig.model.mpSourceListIndexUpdated(1); // the same window: nothing
    EXPECT_TRUE(rig.take().isEmpty());
    rig.share("s6");
    // The newcomer is inserted at position 0, before the window's start at 1, so it is registered
    // with 10000 at once.
    EXPECT_EQ(rig.take(), (QStringList{"rows 2", "grid+ name-s6", "register s6:869x483@10000"}));
    rig.model.mpSourceListSizeUpdated(1); // the window went back to one row itself
    rig.share("s7");
    // With one row the window covers positions 1 to 4. Inserting s7 moves s1 from position 4 to 5,
    // just past the end, so s1 joins the newcomer in the slow request.
    EXPECT_EQ(rig.take(), (QStringList{"grid+ name-s7", "register s7:869x483@10000 s1:869x483@10000"}));
}

TEST(ModerationAppManager, ADisconnectedTileFadesAndComesBackWithoutASecondEntry)
{
    Rig rig;
    for (const char* id : {"a", "b", "c"})
        rig.share(id);
    rig.display(2, {"c", "a"});
    rig.take();
    rig.notify({{"a", "", SA_DISCONNECT}});
    // Display 2 holds c as tile 0 and a as tile 1. A disconnect only fades the tile: there is no
    // "grid-" or "tile-" line, so the entry keeps its place for the return.
    EXPECT_EQ(rig.take(), QStringList{"fade 2 1"});
    rig.share("a");
    // The same signal is sent for the way back, so its receiver gets no direction with it. There
    // is no "grid+" line, because the source never left the grid.
    EXPECT_EQ(rig.take(), (QStringList{"fade 2 1", "register a:869x483@2000"}));
    rig.share("a"); // shared again while connected: only the registration
    EXPECT_EQ(rig.take(), QStringList{"register a:869x483@2000"});
    EXPECT_EQ(rig.model.sourceList().size(), 3);

    // The records follow the grid, newest first: c, b, a. The state is "visible" for the two
    // sources on display 2 and "sharing" for b, which is on none.
    const auto records = rig.model.mfGetUpdatedSourcesList();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].name, "name-c");
    EXPECT_EQ(records[0].state, "visible");
    EXPECT_EQ(records[1].state, "sharing");
    EXPECT_EQ(records[2].index, 2);
    EXPECT_EQ(records[2].state, "visible");
}

TEST(ModerationAppManager, DisplaysTilesAndLayouts)
{
    Rig rig;
    for (const char* id : {"a", "b", "c"})
        rig.share(id);
    rig.take();
    rig.model.mpSetScreen(0);
    EXPECT_EQ(rig.engine.rootContext()->contextProperty("displayCount").toString(), "zero");
    rig.model.mpSetScreen(2);
    EXPECT_EQ(rig.engine.rootContext()->contextProperty("displayCount").toString(), "two");
    rig.model.mpSetDisplayResolution(0, 0, 0);
    rig.model.mpSetDisplayResolution(1920, 1080, 1);
    rig.model.mpSetDisplayResolution(1080, 1920, 2);
    rig.model.mpSetDisplayResolution(1920, 0, 2);
    // The longer side becomes 1 and the other its share of it: 1080 / 1920 = 0.5625. A size of 0 x
    // 0 stays 0 0, while 1920 x 0 is reported as 1 1.
    EXPECT_EQ(rig.take(), (QStringList{"resolution 0 0 0", "resolution 1 0.5625 1", "resolution 0.5625 1 2",
                                       "resolution 1 1 2"}));

    rig.display(1, {"b", "a"});
    // The last number of "thumb" and the number after "on" are grid positions: in the grid c b a,
    // b is 1 and a is 2. The second tile takes half the width and height, centred vertically: (1 -
    // 0.5) / 2 = 0.25.
    EXPECT_EQ(rig.take(), (QStringList{"tile+ 1 0 (0 0 1 1)", "thumb 1 0 1", "tile+ 1 1 (0.5 0.25 0.5 0.5)",
                                       "thumb 1 1 2", "on 1", "on 2"}));
    rig.display(1, {"a", "c"});
    // Only the differences give tile signals: b leaves tile 0, a moves up without a signal of its
    // own, and c is added as tile 1. The "on" lines are sent again for the whole display, in tile
    // order.
    EXPECT_EQ(rig.take(), (QStringList{"tile- 1 0", "tile+ 1 1 (0.5 0.25 0.5 0.5)", "thumb 1 1 0", "on 2", "on 0"}));
    rig.display(3, {"a"}); // no such display
    EXPECT_TRUE(rig.take().isEmpty());

    rig.model.mpUpdateDisplayLayout(1920, 1080, 1, {QRectF(0, 0, 1, 1)});
    EXPECT_EQ(rig.take(), QStringList{"layout 1 0 (0 0 1 1)"});
    // Three or more rectangles: the rows of a 2 x 2 layout are reported swapped.
    rig.model.mpUpdateDisplayLayout(1920, 1080, 2,
                                    {QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                                     QRectF(0.5, 0.5, 0.5, 0.5)});
    // Only y changes: rectangle 0 goes from y 0 to 0.5 and rectangle 2 from 0.5 to 0, while the
    // index and x stay.
    EXPECT_EQ(rig.take(), (QStringList{"layout 2 0 (0 0.5 0.5 0.5)", "layout 2 1 (0.5 0.5 0.5 0.5)",
                                       "layout 2 2 (0 0 0.5 0.5)", "layout 2 3 (0.5 0 0.5 0.5)"}));
    // A wide rectangle keeps the display's aspect, centred.
    rig.model.mpUpdateDisplayLayout(1920, 1080, 1, {QRectF(0, 0, 1, 0.5), QRectF(0, 0.5, 1, 0.5)});
    // Positions are fractions of the display, so equal width and height mean the display's own
    // aspect. The width 1 shrinks to the height 0.5, and x becomes (1 - 0.5) / 2 = 0.25.
    EXPECT_EQ(rig.take(), (QStringList{"layout 1 0 (0.25 0 0.5 0.5)", "layout 1 1 (0.25 0.5 0.5 0.5)"}));
    rig.model.mpUpdateDisplayLayout(1920, 0, 1, {QRectF(0, 0, 1, 1)}); // height 0: skipped
    rig.model.mpUpdateDisplayLayout(1920, 1080, 5, {QRectF(0, 0, 1, 1)});
    EXPECT_TRUE(rig.take().isEmpty());

    // Stopped: everything but the display ids is emptied.
    rig.model.mpReset();
    EXPECT_TRUE(rig.model.sourceList().isEmpty());
    EXPECT_TRUE(rig.model.displaySources(1).isEmpty());
    EXPECT_EQ(rig.model.firstVisibleIndex(), -1);
    // Four is the window of a single row, so a reset also takes back a switch to two rows.
    EXPECT_EQ(rig.model.visibleCount(), 4);
    EXPECT_EQ(rig.provider->thumbnailCount(), 0);
    EXPECT_EQ(rig.model.displayId(1), "D1");
}

TEST(ModerationAppManager, GesturesBecomeRequests)
{
    struct Case {
        const char* name;
        std::function<void(ModerationAppManager&)> gesture;
        // What the gesture alone must log, in order. An empty list means that the model has to
        // ignore the gesture.
        QStringList expected;
    };
    // Grid (newest first): s5 s4 s3 s2 s1 (two rows, all in view); display one: s1 s2 s3 s4;
    // display two: s5.
    const Case cases[] = {
        {"drop on a full display", [](ModerationAppManager& m) { m.mpAddSourceToScreen(1, 0); }, {}},
        {"drop of a source the display holds", [](ModerationAppManager& m) { m.mpAddSourceToScreen(2, 0); }, {}},
        {"drop on display two", [](ModerationAppManager& m) { m.mpAddSourceToScreen(2, 1); }, {"add s4 D2 0 0 tile"}},
        {"move to a display holding the id", [](ModerationAppManager& m) { m.mpMoveSource(2, 2, 0); }, {"remove s5 D2"}},
        {"move to the other display", [](ModerationAppManager& m) { m.mpMoveSource(1, 2, 3); },
         {"remove s4 D1", "add s4 D2 0 0 tile"}},
        {"move to no display", [](ModerationAppManager& m) { m.mpMoveSource(1, 3, 0); }, {"remove s1 D1"}},
        {"remove a tile in view", [](ModerationAppManager& m) { m.mpRemoveSourceFromScreen(1, 2); }, {"remove s3 D1"}},
        {"double-click", [](ModerationAppManager& m) { m.mpOnDoubleClick(1, 1); }, {"add s2 D1 0 0 full"}},
        {"out of range",
         [](ModerationAppManager& m) {
             m.mpAddSourceToScreen(0, 0);
             m.mpAddSourceToScreen(3, 0);
             // Five sources occupy positions 0 to 4, so 5 is the first one past the end.
             m.mpAddSourceToScreen(2, 5);
             m.mpAddSourceToScreen(2, -1);
             // Display 2 holds one source, so tile 1 does not exist there. Without a source there
             // is nothing to remove or add.
             m.mpMoveSource(2, 1, 1);
             m.mpMoveSource(0, 1, 0);
             // Display 1 is full with tiles 0 to 3, so 4 is just past its last tile.
             m.mpRemoveSourceFromScreen(1, 4);
             m.mpRemoveSourceFromScreen(-1, 0);
             m.mpOnDoubleClick(0, 3);
             m.mpOnDoubleClick(9, 1);
             m.mpSourceListIndexUpdated(5);
             m.mpSourceListIndexUpdated(-2);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh rig, so no gesture can affect the grid, window or displays of the
        // next case.
        Rig rig;
        for (const char* id : {"s1", "s2", "s3", "s4", "s5"})
            rig.share(id);
        rig.display(1, {"s1", "s2", "s3", "s4"});
        rig.display(2, {"s5"});
        rig.take();
        c.gesture(rig.model);
        EXPECT_EQ(rig.take(), c.expected);
    }
}

TEST(ModerationAppManager, SourcesOutOfViewDropToTheSlowRate)
{
    Rig rig;
    for (const char* id : {"s1", "s2", "s3", "s4", "s5", "s6"})
        rig.share(id);
    rig.model.mpSourceListSizeUpdated(1);
    rig.model.mpSourceListIndexUpdated(2); // view: s4 s3 s2 s1
    rig.display(1, {"s6", "s1"});
    rig.display(2, {"s5"});
    rig.take();
    rig.model.mpRemoveSourceFromScreen(1, 0); // s6, out of view
    // s1 is still tile 1 although the removal of tile 0 was just requested. A request leaves the
    // model's tiles as they are; they change when the display's new list arrives through
    // mpUpdateSourcesOnDisplay.
    rig.model.mpRemoveSourceFromScreen(1, 1); // s1, in view
    // s6 is at grid position 0, outside the window of 2 to 5, so it is slowed down before its
    // removal is requested. s1 is at position 5, still in view, and keeps its rate.
    EXPECT_EQ(rig.take(), (QStringList{"register s6:320x180@10000", "remove s6 D1", "remove s1 D1"}));
    rig.model.mpOnDoubleClick(1, 1);
    // After the fullscreen request, the two sources outside the window, s6 and s5, are registered
    // at the slow rate.
    EXPECT_EQ(rig.take(), (QStringList{"add s1 D1 0 0 full", "register s6:320x180@10000 s5:320x180@10000"}));

    // The window's display area sets the thumbnail size, at most 2457 x 1296.
    rig.model.mpUpdateDisplayResolution(3000, 1000);
    const QString all = "s6:2457x1296@2000 s5:2457x1296@2000 s4:2457x1296@2000 s3:2457x1296@2000 "
                        "s2:2457x1296@2000 s1:2457x1296@2000";
    // One side over the limit is enough here for both to take the limit: 3000 x 1000 becomes 2457
    // x 1296. All sources are registered anew at 2000, including the two out of view.
    EXPECT_EQ(rig.take(), QStringList{"register " + all});
    rig.model.mpUpdateDisplayResolution(3000, 1000); // the stored size differs: sent again
    EXPECT_EQ(rig.take(), QStringList{"register " + all});
    // This equals the stored size, so nothing is sent. The 0 x 0 after it is ignored too and
    // leaves the stored size untouched.
    rig.model.mpUpdateDisplayResolution(2457, 1296);
    rig.model.mpUpdateDisplayResolution(0, 0);
    EXPECT_TRUE(rig.take().isEmpty());
    EXPECT_EQ(rig.model.thumbnailSize(), QSize(2457, 1296));

    // The property is written by name, and the write itself must trigger the stop request.
    rig.model.setProperty("close", QStringLiteral("Moderation Window Closed"));
    EXPECT_EQ(rig.take(), QStringList{"stop"});
    EXPECT_EQ(rig.model.mfGetErrorMessage(6004), "Unexpected error while starting moderation");
    EXPECT_EQ(rig.model.mfGetErrorMessage(6005), "Moderation not supported");
}

// Returns a plain image as file bytes. The tests tell images apart by their width, since JPEG is
// lossy and its colours need not survive exactly.
QByteArray encoded(const char* format, int width = 16)
{
    QImage image(width, 9, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(ColorImageProvider, IdsAndFormats)
{
    ColorImageProvider provider;
    // Makes three empty slots. Slots 0 and 2 are filled below and slot 1 stays empty, to cover an
    // index that exists but has no image.
    for (int i = 0; i < 3; ++i)
        provider.prependThumbnail();
    provider.setThumbnail(encoded("JPEG", 10), 0);
    provider.setThumbnail(encoded("PNG", 20), 2);
    provider.setWallpaper(encoded("PNG", 30));
    struct Id {
        const char* id;
        int width; // 1: the transparent pixel of an empty or missing image
    };
    // The second part of an id is the index, and a third part does not affect the choice. A
    // missing or non-numeric index counts as 0, so "x" and "SourceList:abc" give the image 10
    // wide, while 3 and -1 are outside the slots and give the transparent pixel.
    const Id ids[] = {{"SourceList:2:123", 20}, {"displayOneImage:0:5", 10}, {"WallPaper:7", 30}, {"WallPaper", 30},
                      {"x", 10}, {"SourceList:abc", 10}, {"SourceList:1", 1}, {"SourceList:3", 1},
                      {"SourceList:-1", 1}};
    for (const Id& id : ids) {
        SCOPED_TRACE(id.id);
        const QPixmap pixmap = provider.requestPixmap(QString::fromLatin1(id.id), nullptr, QSize());
        // A null pixmap would have width 0, so an absent image must come back as a real pixmap of
        // one pixel.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.width(), id.width);
    }
    EXPECT_EQ(provider.requestImage("WallPaper:1", nullptr, QSize(-1, -1)).width(), 30);
    // Slot 0 holds an image, yet the result is null: thumbnails are served through requestPixmap,
    // while requestImage answers for the wallpaper.
    EXPECT_TRUE(provider.requestImage("SourceList:0", nullptr, QSize(-1, -1)).isNull());

    // Only complete JPEG and PNG images, recognised by their signature bytes.
    const QByteArray jpeg = encoded("JPEG");
    const QByteArray png = encoded("PNG");
    struct Bytes {
        const char* name;
        QByteArray bytes;
        bool decoded;
    };
    // The order matters: the two valid images come first, so the gif case finds slot 1 and the
    // wallpaper filled and shows that a rejected input clears the old image. The last 4 bytes of a
    // PNG are the checksum of its end chunk, so the shortened one lacks only its very end.
    const Bytes inputs[] = {
        {"jpeg", jpeg, true},
        {"png", png, true},
        {"gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="), false},
        {"tiff", encoded("TIFF"), false},
        {"bmp", encoded("BMP"), false},
        {"truncated jpeg", jpeg.left(jpeg.size() / 2), false},
        {"truncated png", png.left(png.size() - 4), false},
        {"jpeg signature, png body", jpeg.left(3) + png.mid(3), false},
        {"empty", QByteArray(), false},
    };
    for (const Bytes& input : inputs) {
        SCOPED_TRACE(input.name);
        provider.setThumbnail(input.bytes, 1);
        EXPECT_EQ(!provider.thumbnailAt(1).isNull(), input.decoded);
        provider.setWallpaper(input.bytes);
        EXPECT_EQ(!provider.requestImage("WallPaper", nullptr, QSize()).isNull(), input.decoded);
    }
}

} // namespace
