// The source picker on the scripted display and window layers: what the lists hold and in which
// order, the thumbnails, the model's rows and signals, the preview item's drawing, and the window
// list's background refresh.
#include "content_source/picker/ContentSourceController.h"
#include "content_source/picker/ContentSourceListModel.h"
#include "content_source/picker/ContentSourcePreviewItem.h"

#include "content_source/DisplayHelper.h"
#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"
#include "sslogger/SSUnit.h"

#include <display/FakeDisplay.h>
#include <windows/FakeWindows.h>

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

using namespace content_source;
using platform::windows::FakeWindow;
using testsupport::LogCapture;

namespace {

// The model tester's complaints (it reports through qWarning in its "qt.modeltest" category).
QStringList g_testerComplaints;
void recordTester(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
        g_testerComplaints << message;
}

QStringList repeated(int count, const QString& text)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

FakeWindow window(uint64_t id, const std::string& title, int w, int h, QRgb colour, bool withIcon = true)
{
    FakeWindow f;
    f.id = id;
    f.title = title;
    f.className = "AppWindow";
    f.pid = 10 + static_cast<uint32_t>(id);
    f.styles.visible = true;
    f.geometry.window = {0, 0, w, h};
    f.geometry.client = {0, 0, w, h};
    f.snapshot = w > 0 ? solid(w, h, colour) : QImage();
    if (withIcon)
        f.icon = solid(32, 32, colour);
    return f;
}

class Picker : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        g_testerComplaints.clear();
        qInstallMessageHandler(recordTester);
        display->displayConfig = true;
        setScreens(1, 0);
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        setWindows(std::make_shared<platform::windows::FakeWindows>(windows));
    }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        setWindows(nullptr);
        helper::setDisplay(nullptr);
        EXPECT_TRUE(g_testerComplaints.isEmpty()) << g_testerComplaints.mid(0, 5).join('\n').toStdString();
    }
    // `physical` screens side by side (the first primary), then `virtualScreens` of the client's own
    // virtual display driver.
    void setScreens(int physical, int virtualScreens)
    {
        display->devices.clear();
        display->sources.clear();
        for (int i = 0; i < physical + virtualScreens; ++i) {
            const std::string name = "\\\\.\\DISPLAY" + std::to_string(i + 1);
            const bool isVirtual = i >= physical;
            display->devices.push_back({name, isVirtual ? helper::kVirtualAdapterName : "gpu",
                                        platform::display::AttachedToDesktop | (i == 0 ? platform::display::PrimaryDevice : 0u),
                                        "", ""});
            display->sources.push_back({name, true, 1920, 1080, 32, 1920 * i, 0, "Monitor " + std::to_string(i + 1)});
        }
    }
    void addWindows(int count)
    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        for (int i = 0; i < count; ++i) {
            windows->windows.push_back(window(100 + i, "Window " + std::to_string(i), 640, 480, qRgb(20 * i, 90, 200)));
            windows->processes[110 + i] = "C:\\Apps\\app" + std::to_string(i) + ".exe";
        }
    }
    static QStringList column(const ContentSourceListModel& model, int role)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row), role).toString();
        return out;
    }

    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::windows::FakeWindowsState> windows = std::make_shared<platform::windows::FakeWindowsState>();
};

// A window system that is slow to list: enumerate waits until released (or, should a caller wait
// for it on the GUI thread, for 20 s, so that such a caller fails instead of hanging).
class GatedWindows : public platform::windows::FakeWindows {
public:
    using FakeWindows::FakeWindows;
    std::vector<platform::windows::WindowId> enumerate() override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            waiting = true;
            m_released.wait_for(lock, std::chrono::seconds(20), [&] { return m_open; });
            waiting = false;
        }
        return FakeWindows::enumerate();
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_released.notify_all();
    }
    std::atomic<bool> waiting{false};

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
};

// The lists are made in the background: true once no pass over them runs.
bool made(ContentSourceController& controller)
{
    return testsupport::spinUntil([&] { return controller.listsIdle(); }, 10000);
}

} // namespace

// The combined list of the older interface: a single physical screen is not offered (a virtual one
// beside it goes with it), an odd number of desktops is filled up to a grid row, the windows follow
// in enumeration order up to the limit.
TEST_F(Picker, CombinedListRules)
{
    addWindows(10);
    struct Case {
        int physical, virtualScreens, limit;
        QStringList types;
    } cases[] = {
        {1, 0, 0, repeated(10, "Window")},
        {1, 1, 0, repeated(10, "Window")},
        {3, 0, 2, {"Desktop", "Desktop", "Desktop", "Invisible", "Window", "Window"}},
        {2, 0, 6, QStringList{"Desktop", "Desktop"} + repeated(6, "Window")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.physical * 10 + c.virtualScreens);
        setScreens(c.physical, c.virtualScreens);
        ContentSourceController controller;
        QAbstractItemModelTester tester(controller.getContentSourceListModel().get(),
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        ASSERT_TRUE(controller.updateWindowList(c.limit));
        ASSERT_TRUE(made(controller));
        const ContentSourceListModel& model = *controller.getContentSourceListModel();
        EXPECT_EQ(column(model, ContentSourceListModel::SourceTypeRole), c.types);
        const QStringList ids = column(model, ContentSourceListModel::SourceIdRole);
        const int firstWindow = int(c.types.indexOf("Window"));
        for (int i = firstWindow; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], QString::number(100 + i - firstWindow)); // the enumeration's order
        if (c.types.contains("Invisible")) {
            const QVariantMap filler = model.get(c.physical);
            EXPECT_EQ(filler["sourceID"].toString(), "-1");
            EXPECT_EQ(filler["sourceName"].toString(), "");
        }
        // The newer interface's desktop list always holds the screens.
        ASSERT_TRUE(controller.updateDesktopList());
        ASSERT_TRUE(made(controller));
        EXPECT_EQ(controller.getDesktopSourceListModel()->rowCount(), c.physical + c.virtualScreens);
        EXPECT_EQ(controller.getDesktopAmount(), c.physical);
    }
    // A desktop row names the monitor; its id is found from its corner.
    setScreens(2, 0);
    ContentSourceController controller;
    ASSERT_TRUE(controller.updateDesktopList());
    ASSERT_TRUE(made(controller));
    const QVariantMap second = controller.getDesktopSourceListModel()->get(1);
    EXPECT_EQ(second["sourceID"].toString(), "2");
    EXPECT_EQ(second["sourceName"].toString(), "Monitor 2");
    EXPECT_EQ(ContentSourceController::findDesktopId(1920, 0), 2);
    EXPECT_EQ(ContentSourceController::findDesktopId(5, 5), 0);
}

TEST_F(Picker, WindowThumbnailsAndIcons)
{
    struct Case {
        int w, h;
        bool icon;
        QSize thumbnail;
    } cases[] = {{1920, 1080, true, {304, 171}}, {1920, 300, true, {1920, 300}}, {1080, 1920, true, {171, 304}},
                 {200, 200, true, {200, 200}},   {0, 0, true, {32, 32}},          {0, 0, false, {320, 240}}};
    ContentSourceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    uint64_t id = 200;
    for (const auto& c : cases) {
        std::lock_guard<std::mutex> lock(windows->mutex);
        windows->windows.push_back(window(id, "W" + std::to_string(id), c.w, c.h, qRgb(200, 30, 30), c.icon));
        windows->processes[10 + static_cast<uint32_t>(id)] = "C:\\Apps\\w" + std::to_string(id) + ".exe";
        ++id;
    }
    for (const auto& info : getShareWindowList(0, 0)) {
        ContentSourceListModel::Item item;
        item.sourceType = "Window";
        item.sourceID = QString::number(info.windowId);
        item.windowInfo = info;
        model.insertItem(model.rowCount(), item);
    }
    ASSERT_EQ(model.rowCount(), 6);
    // New rows show a black placeholder until their pass.
    const QImage placeholder = model.data(model.index(0), ContentSourceListModel::ThumbnailImageRole).value<QImage>();
    EXPECT_EQ(placeholder.size(), QSize(320, 240));
    EXPECT_EQ(placeholder.pixel(10, 10), qRgb(0, 0, 0));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.makeThumbnails();
    EXPECT_EQ(changed.count(), 6); // every row is announced
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const QImage thumbnail = model.data(model.index(row), ContentSourceListModel::ThumbnailImageRole).value<QImage>();
        const QImage icon = model.data(model.index(row), ContentSourceListModel::IconImageRole).value<QImage>();
        EXPECT_EQ(thumbnail.size(), cases[row].thumbnail);
        EXPECT_EQ(icon.isNull(), !cases[row].icon);
    }
    EXPECT_EQ(LogCapture::instance().count("205 can not make icon."), 1);
    EXPECT_EQ(LogCapture::instance().count("205 can not make thumbnail."), 1);
}

TEST_F(Picker, ModelRowsRolesAndMoves)
{
    ContentSourceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy counts(&model, &ContentSourceListModel::countChanged);
    for (int i = 0; i < 5; ++i) {
        ContentSourceListModel::Item item;
        item.sourceType = i == 0 ? "Desktop" : "Window";
        item.sourceID = QString::number(i + 1);
        item.sourceName = "screen or title " + QString::number(i);
        item.desktopName = "Monitor";
        item.windowInfo.rect = {10, 20, 300, 200};
        model.insertItem(model.rowCount(), item);
    }
    EXPECT_EQ(counts.count(), 5);
    EXPECT_EQ(model.property("count").toInt(), 5);
    ContentSourceListModel::Item extra;
    model.insertItem(model.rowCount() + 1, extra);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(LogCapture::instance().count("[ContentSourceListModel::insertItem] Invalid index: 6"), 1);

    EXPECT_EQ(model.data(model.index(0), ContentSourceListModel::SourceNameRole).toString(), "Monitor");
    EXPECT_EQ(model.data(model.index(1), ContentSourceListModel::SourceNameRole).toString(), "screen or title 1");
    EXPECT_EQ(model.data(model.index(1), ContentSourceListModel::SourceRectRole).toRect(), QRect(10, 20, 300, 200));
    const QVariantMap none = model.get(-1);
    EXPECT_EQ(none.size(), 8);
    for (const QVariant& value : none)
        EXPECT_FALSE(value.isValid());

    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.moveItemToFront("4");
    ASSERT_EQ(moved.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 3);
    EXPECT_EQ(column(model, ContentSourceListModel::SourceIdRole), (QStringList{"4", "1", "2", "3", "5"}));
    model.moveItemToFront("4");
    model.moveItemToFront("nine");
    EXPECT_EQ(moved.count(), 1);

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    model.clear(); // nothing to announce
    EXPECT_EQ(counts.count(), 6);
}

// An open picker's rows follow the sources in place: gone rows are removed, new ones go in after
// the row before them in the new list, rows that stayed keep their place (also when the new list
// orders them otherwise), a new title changes the row; held (the picker open) nothing moves: gone
// rows wait, marked gone ("!" below), and new ones go to the end.
TEST_F(Picker, RowsFollowTheSourcesInPlace)
{
    struct Case {
        const char* name;
        QStringList before;  // "W3" a window with id 3, "D1" a screen with id 1; "W3:x" titled x
        QStringList after;
        bool holdRows;
        QStringList expected;
        QStringList inserted;
        int removed;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {"D1", "W1", "W2"}, {"D1", "W1", "W2"}, false, {"D1", "W1", "W2"}, {}, 0},
        {"one closed", {"W1", "W2", "W3"}, {"W1", "W3"}, false, {"W1", "W3"}, {}, 1},
        {"one opened between", {"W1", "W2", "W3"}, {"W1", "W2", "W4", "W3"}, false, {"W1", "W2", "W4", "W3"}, {"4"}, 0},
        {"one opened in front", {"W1", "W2"}, {"W4", "W1", "W2"}, false, {"W4", "W1", "W2"}, {"4"}, 0},
        {"a new order moves nothing", {"W1", "W2", "W3"}, {"W3", "W2", "W1"}, false, {"W1", "W2", "W3"}, {}, 0},
        {"a screen and a window of one id", {"D1"}, {"D1", "W1"}, false, {"D1", "W1"}, {"1"}, 0},
        {"all new", {}, {"W1", "W2"}, false, {"W1", "W2"}, {"1", "2"}, 0},
        {"all gone", {"W1", "W2"}, {}, false, {}, {}, 2},
        {"held: gone waits, new at the end", {"W1", "W2", "W3"}, {"W4", "W1", "W3"}, true, {"W1", "W2!", "W3", "W4"}, {"4"}, 0},
        {"held: all gone", {"W1", "D2"}, {}, true, {"W1!", "D2!"}, {}, 0},
        {"retitled in place", {"W1", "W2:old"}, {"W1", "W2:new"}, false, {"W1", "W2:new"}, {}, 0},
    };
    const auto item = [](const QString& code) {
        ContentSourceListModel::Item item;
        item.sourceType = code.startsWith('D') ? "Desktop" : "Window";
        item.sourceID = code.mid(1).section(':', 0, 0);
        item.sourceName = code.section(':', 1);
        item.desktopName = item.sourceName;
        return item;
    };
    const auto codes = [](const ContentSourceListModel& model) {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariantMap r = model.get(row);
            const QString name = r["sourceName"].toString();
            out << (r["sourceType"].toString() == "Desktop" ? "D" : "W") + r["sourceID"].toString()
                       + (name.isEmpty() ? QString() : ":" + name) + (r["sourceGone"].toBool() ? "!" : "");
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentSourceListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        for (const QString& code : c.before)
            model.insertItem(model.rowCount(), item(code));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QList<ContentSourceListModel::Item> rows;
        for (const QString& code : c.after)
            rows << item(code);
        const QStringList inserted = model.updateRows(rows, c.holdRows);
        EXPECT_EQ(codes(model), c.expected);
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(moved.count(), 0);
        EXPECT_EQ(changed.count(), QString(c.name).startsWith("retitled") ? 1 : int(c.expected.filter("!").size()));
        // Asked again with the same list, nothing happens.
        if (!c.holdRows) {
            EXPECT_TRUE(model.updateRows(rows).isEmpty());
            EXPECT_EQ(codes(model), c.expected);
        }
    }
}

// A row marked gone while held is marked once; its source listed again (a hidden window shown
// while the picker is open) leaves it gone, in its place: the person saw it gone. Let go (the picker
// opened anew), it is removed.
TEST_F(Picker, AGoneRowHeldStaysGoneThenIsRemovedOnceTheRowsAreLetGo)
{
    ContentSourceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    ContentSourceListModel::Item one, two;
    one.sourceType = two.sourceType = "Window";
    one.sourceID = "1";
    two.sourceID = "2";
    model.insertItem(0, one);
    model.insertItem(1, two);
    const auto gone = [&model] {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.get(row)["sourceID"].toString() + (model.get(row)["sourceGone"].toBool() ? "!" : "");
        return out;
    };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateRows({one}, true);
    model.updateRows({one}, true);
    EXPECT_EQ(gone(), (QStringList{"1", "2!"}));
    EXPECT_EQ(changed.count(), 1); // marked once
    model.updateRows({two, one}, true);
    EXPECT_EQ(gone(), (QStringList{"1", "2!"}));
    EXPECT_EQ(changed.count(), 1);
    model.updateRows({one}, true);
    EXPECT_EQ(gone(), (QStringList{"1", "2!"}));
    model.updateRows({one}, false);
    EXPECT_EQ(gone(), QStringList{"1"});
}

TEST_F(Picker, ShareableAppListEscapesNames)
{
    ContentSourceListModel model;
    ContentSourceListModel::Item item;
    item.sourceType = "Window";
    item.sourceID = "42";
    item.sourceName = "C:\\a \"b\"\nc";
    model.insertItem(0, item);
    SSLogger::SSUnit unit("shareableAppListModel");
    EXPECT_TRUE(model.getShareableAppList(&unit));
    const QJsonArray list = unit.values().value("shareableAppList").toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].toObject().value("sourceID").toString(), "42");
    EXPECT_EQ(list[0].toObject().value("sourceName").toString(), "C:/a \\\"b\\\"<br>c");
}

// The thumbnail centred and fitted, the icon in the lower-left corner.
TEST_F(Picker, PreviewItemPaint)
{
    struct Case {
        QSize iconSize;
        QRect icon;
    } cases[] = {{{-1, -1}, {0, 68, 32, 32}}, {{16, 16}, {0, 84, 16, 16}}};
    for (const auto& c : cases) {
        ContentSourcePreviewItem item;
        item.setWidth(200);
        item.setHeight(100);
        item.setThumbnail(solid(400, 400, qRgb(255, 0, 0)));
        item.setIcon(solid(32, 32, qRgb(0, 0, 255)));
        item.setIconSize(c.iconSize);
        QImage canvas(200, 100, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        item.paint(&painter);
        painter.end();
        const QRect drawnThumbnail(51, 1, 100, 100);
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 200; x += 3) {
                QRgb expected = qRgb(255, 255, 255);
                if (c.icon.contains(x, y))
                    expected = qRgb(0, 0, 255);
                else if (drawnThumbnail.contains(x, y))
                    expected = qRgb(255, 0, 0);
                ASSERT_EQ(canvas.pixel(x, y), expected) << x << "," << y;
            }
    }
}

// A thumbnail pass on another thread against readers on the model's thread: the rows' images are
// replaced under the model's lock and every row is announced on the model's thread.
TEST_F(Picker, ThumbnailPassAgainstReaders)
{
    addWindows(8);
    ContentSourceListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    for (const auto& info : getShareWindowList(1, 0)) {
        ContentSourceListModel::Item item;
        item.sourceType = "Window";
        item.sourceID = QString::number(info.windowId);
        item.windowInfo = info;
        model.insertItem(model.rowCount(), item);
    }
    std::atomic<int> wrongThread{0};
    int announced = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex&, const QModelIndex&) {
        wrongThread += QThread::currentThread() != model.thread();
        ++announced;
    });
    std::atomic<bool> done{false};
    std::thread pass([&] {
        for (int i = 0; i < 20; ++i)
            model.makeThumbnails();
        done = true;
    });
    int reads = 0;
    while (!done) {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QImage t = model.data(model.index(row), ContentSourceListModel::ThumbnailImageRole).value<QImage>();
            reads += t.isNull() ? 0 : 1;
            model.get(row);
        }
        QCoreApplication::processEvents();
    }
    pass.join();
    ASSERT_TRUE(testsupport::spinUntil([&] { return announced == 20 * 8; }, 10000)) << announced;
    EXPECT_EQ(wrongThread, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(model.data(model.index(7), ContentSourceListModel::ThumbnailImageRole).value<QImage>().size(),
              QSize(304, 228));
}

// The newer interface's window list: listed in the background, rebuilt on this thread (the shared
// window first), then given its thumbnails in the background; a second request during the pass is
// refused.
TEST_F(Picker, BackgroundWindowRefresh)
{
    addWindows(5);
    ContentSourceController controller;
    const auto model = controller.getWindowSourceListModel();
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    controller.setSharingSourceId(103);
    ASSERT_TRUE(controller.updateContentSourceList(0));
    EXPECT_FALSE(controller.updateContentSourceList(0));
    // The pass ends when a new request is taken again.
    ASSERT_TRUE(testsupport::spinUntil([&] { return model->rowCount() == 5 && controller.updateContentSourceList(0); }, 10000));
    ASSERT_TRUE(testsupport::spinUntil([&] { return controller.updateContentSourceList(0); }, 10000));
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            return model->rowCount() == 5
                && model->data(model->index(4), ContentSourceListModel::ThumbnailImageRole).value<QImage>().size()
                == QSize(304, 228);
        },
        10000));
    EXPECT_EQ(column(*model, ContentSourceListModel::SourceIdRole), (QStringList{"103", "100", "101", "102", "104"}));
    EXPECT_EQ(model->data(model->index(0), ContentSourceListModel::ProcessNameRole).toString(), "app3.exe");
    // Sharing another window moves it up; 0 only forgets.
    controller.setSharingSourceId(102);
    EXPECT_EQ(column(*model, ContentSourceListModel::SourceIdRole), (QStringList{"102", "103", "100", "101", "104"}));
    controller.setSharingSourceId(0);
    EXPECT_EQ(column(*model, ContentSourceListModel::SourceIdRole).first(), "102");
    controller.clearAllThumbnails();
    EXPECT_EQ(model->rowCount(), 0);
}

// While a picker is open: a list changes only where its screens or windows changed (a new window,
// one gone, a new title, a new screen), in place; every other row stays, thumbnail and all.
TEST_F(Picker, RefreshRebuildsOnlyWhatChanged)
{
    addWindows(3);
    setScreens(2, 0);
    ContentSourceController controller;
    const auto windowsModel = controller.getWindowSourceListModel();
    const auto desktops = controller.getDesktopSourceListModel();
    const auto combined = controller.getContentSourceListModel();
    QAbstractItemModelTester windowTester(windowsModel.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester combinedTester(combined.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto thumbnailed = [](const ContentSourceListModel& model) {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row), ContentSourceListModel::ThumbnailImageRole).value<QImage>().size()
                != QSize(304, 228))
                return false;
        return model.rowCount() > 0;
    };
    // A pass is over once a new one is taken: each refresh below waits for the one before.
    const auto refreshed = [&] { return testsupport::spinUntil([&] { return controller.refreshContentSourceList(0); }, 10000); };
    ASSERT_TRUE(controller.updateContentSourceList(0));
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(testsupport::spinUntil([&] { return thumbnailed(*windowsModel) && windowsModel->rowCount() == 3; }, 10000));
    ASSERT_TRUE(controller.updateDesktopList());
    ASSERT_TRUE(controller.updateWindowList(0));
    ASSERT_TRUE(made(controller));

    // Nothing changed: no row is removed or inserted, the thumbnails stay.
    QSignalSpy windowResets(windowsModel.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy desktopResets(desktops.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy combinedResets(combined.get(), &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(controller.refreshDesktopList());
    ASSERT_TRUE(controller.refreshWindowList(0));
    ASSERT_TRUE(made(controller));
    EXPECT_EQ(windowResets.count(), 0);
    EXPECT_EQ(desktopResets.count(), 0);
    EXPECT_EQ(combinedResets.count(), 0);
    EXPECT_TRUE(thumbnailed(*windowsModel));

    // A window opens, one closes, one is renamed, a screen goes: each list follows.
    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        windows->windows.erase(windows->windows.begin()); // 100
        windows->windows[0].title = "Renamed";             // 101
        windows->windows.push_back(window(200, "New one", 640, 480, qRgb(1, 2, 3)));
        windows->processes[210] = "C:\\Apps\\new.exe";
    }
    setScreens(3, 0);
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            controller.refreshContentSourceList(0);
            return column(*windowsModel, ContentSourceListModel::SourceIdRole) == QStringList{"101", "102", "200"};
        },
        10000));
    EXPECT_EQ(column(*windowsModel, ContentSourceListModel::SourceNameRole), (QStringList{"Renamed", "Window 2", "New one"}));
    ASSERT_TRUE(controller.refreshDesktopList());
    ASSERT_TRUE(made(controller));
    EXPECT_EQ(desktops->rowCount(), 3);
    ASSERT_TRUE(controller.refreshWindowList(0));
    ASSERT_TRUE(made(controller));
    EXPECT_EQ(column(*combined, ContentSourceListModel::SourceTypeRole),
              (QStringList{"Desktop", "Desktop", "Desktop", "Invisible", "Window", "Window", "Window"}));
    EXPECT_EQ(column(*combined, ContentSourceListModel::SourceIdRole).mid(4), (QStringList{"101", "102", "200"}));
    // In place: only the closed window's row went; the rows that stayed kept their pictures.
    EXPECT_EQ(windowResets.count(), 1);
    EXPECT_EQ(combinedResets.count(), 1);
    EXPECT_EQ(desktopResets.count(), 0);
    for (int row : {4, 5, 6})
        EXPECT_EQ(combined->data(combined->index(row), ContentSourceListModel::ThumbnailImageRole).value<QImage>().size(),
                  QSize(304, 228))
            << row;
    ASSERT_TRUE(testsupport::spinUntil([&] { return thumbnailed(*windowsModel); }, 10000));
    ASSERT_TRUE(refreshed()); // the last pass is over before the controller goes
}

// The older picker's road (updateWindowList, then updateDesktopList) while the window system is slow
// to list: both calls return, a call queued to the GUI thread runs while the listing still waits,
// a second pass is refused meanwhile, and the lists arrive once the window system answers.
TEST_F(Picker, TheGuiThreadTurnsWhileTheListsAreMade)
{
    addWindows(8);
    setScreens(2, 0);
    auto gated = std::make_shared<GatedWindows>(windows);
    setWindows(gated);
    ContentSourceController controller;
    ASSERT_TRUE(controller.updateWindowList(6));
    ASSERT_TRUE(controller.updateDesktopList());
    ASSERT_TRUE(testsupport::spinUntil([&] { return gated->waiting.load(); }, 10000));
    EXPECT_FALSE(controller.updateWindowList(6));
    bool ran = false, whileListing = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ran = true;
            whileListing = gated->waiting;
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(testsupport::spinUntil([&] { return ran; }, 30000));
    EXPECT_TRUE(whileListing) << "the GUI thread waited for the window system";
    EXPECT_EQ(controller.getContentSourceListModel()->rowCount(), 0);

    gated->release();
    ASSERT_TRUE(made(controller));
    const ContentSourceListModel& combined = *controller.getContentSourceListModel();
    EXPECT_EQ(column(combined, ContentSourceListModel::SourceTypeRole),
              QStringList({"Desktop", "Desktop"}) + repeated(6, "Window"));
    EXPECT_EQ(combined.data(combined.index(2), ContentSourceListModel::ThumbnailImageRole).value<QImage>().size(),
              QSize(304, 228));
    EXPECT_EQ(controller.getDesktopSourceListModel()->rowCount(), 2);
}
