// The source picker on the split Xvfb with openbox and eight windows of a peer process, with the
// GUI application on that display (xcb): the lists, the thumbnails and a QML page of previews.
#include "content_source/picker/ContentSourceController.h"
#include "content_source/picker/ContentSourceListModel.h"
#include "content_source/picker/ContentSourcePreviewItem.h"

#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"

#include <windows/windows.h>

#include "testsupport/EventLoop.h"
#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>

#include <functional>

#include <cstdlib>

using namespace content_source;

namespace {

testsupport::SplitDesktop* g_desktop = nullptr;

QStringList g_testerComplaints;
QtMessageHandler g_previousHandler = nullptr;
void recordTester(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.modeltest"))
        g_testerComplaints << message;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

const char* const kColours[] = {"C03030", "30C030", "3030C0", "C0C030", "C030C0", "30C0C0", "E08020", "8020E0"};

// Eight windows of one colour each, left of 1920. Their icons are the peer process's icon (the first
// window's colour around white): the application icon is the executable's.
std::vector<std::string> eightWindows()
{
    std::vector<std::string> arguments;
    const char* const* colours = kColours;
    for (int i = 0; i < 8; ++i) {
        const std::string x = std::to_string(40 + (i % 4) * 460), y = std::to_string(60 + (i / 4) * 480);
        arguments.insert(arguments.end(), {"plain", "Window " + std::to_string(i + 1), x, y, "420", "380", colours[i]});
    }
    return arguments;
}

// The colour of the window with that title ("Window k").
QRgb colourOf(const QString& title)
{
    const int k = title.section(' ', 1).toInt();
    return static_cast<QRgb>(std::strtoul(kColours[k - 1], nullptr, 16));
}

bool isPlaceholder(const QImage& image)
{
    return image.size() == QSize(320, 240);
}

QStringList ids(const ContentSourceListModel& model, int from = 0)
{
    QStringList out;
    for (int row = from; row < model.rowCount(); ++row)
        out << model.data(model.index(row), ContentSourceListModel::SourceIdRole).toString();
    return out;
}

} // namespace

TEST(PickerX11, ListsThumbnailsAndAPageOfPreviews)
{
    ASSERT_TRUE(g_desktop && g_desktop->ok()) << (g_desktop ? g_desktop->error() : "");
    testsupport::WindowPeer peer(eightWindows());
    ASSERT_TRUE(peer.ok());
    setWindows(platform::windows::make_windows());
    ASSERT_EQ(getShareWindowList(1, 0).size(), 8u);

    ContentSourceController controller;
    g_previousHandler = qInstallMessageHandler(recordTester);
    QAbstractItemModelTester combinedTester(controller.getContentSourceListModel().get(),
                                            QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester windowTester(controller.getWindowSourceListModel().get(),
                                          QAbstractItemModelTester::FailureReportingMode::Warning);

    // The older interface's list: the two monitors, then the first six windows of the enumeration.
    ASSERT_TRUE(controller.updateWindowList(6));
    ASSERT_TRUE(testsupport::spinUntil([&] { return controller.listsIdle(); }, 20000));
    const ContentSourceListModel& combined = *controller.getContentSourceListModel();
    ASSERT_EQ(combined.rowCount(), 8);
    QStringList expected;
    for (const auto& info : getShareWindowList(1, 6))
        expected << QString::number(info.windowId);
    EXPECT_EQ(ids(combined, 2), expected);
    for (int row : {0, 1}) {
        const QVariantMap desktop = combined.get(row);
        EXPECT_EQ(desktop["sourceType"].toString(), "Desktop");
        EXPECT_EQ(desktop["sourceID"].toString(), QString::number(row + 1));
    }
    // The monitors' thumbnails are their pictures, fitted into 304 x 304.
    const QImage left = combined.data(combined.index(0), ContentSourceListModel::ThumbnailImageRole).value<QImage>();
    const QImage right = combined.data(combined.index(1), ContentSourceListModel::ThumbnailImageRole).value<QImage>();
    EXPECT_EQ(left.size(), QSize(304, 171));
    EXPECT_EQ(right.size(), QSize(304, 228));
    const std::string rightGrab = g_desktop->x11grab(1920, 0, 640, 480, "scale=304:228");
    const QImage rightRgb = right.convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(testsupport::psnr(std::string(reinterpret_cast<const char*>(rightRgb.constBits()), rightRgb.sizeInBytes()),
                                rightGrab, 4, 3),
              25.0);

    // The newer interface's window list, in the background: refused while its pass runs, then eight
    // rows with thumbnails and icons.
    ASSERT_TRUE(controller.updateContentSourceList(0));
    EXPECT_FALSE(controller.updateContentSourceList(0));
    const auto windows = controller.getWindowSourceListModel();
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            if (windows->rowCount() != 8)
                return false;
            for (int row = 0; row < 8; ++row) {
                const QVariantMap item = windows->get(row);
                if (isPlaceholder(item["thumbnailImage"].value<QImage>()) || item["iconImage"].value<QImage>().isNull())
                    return false;
            }
            return true;
        },
        20000));
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        const QVariantMap item = windows->get(row);
        const QImage thumbnail = item["thumbnailImage"].value<QImage>();
        const QImage icon = item["iconImage"].value<QImage>();
        EXPECT_LE(thumbnail.width(), 304);
        EXPECT_LE(thumbnail.height(), 304);
        EXPECT_EQ(icon.size(), QSize(32, 32));
        EXPECT_EQ(item["processName"].toString(), "content_source_window_peer");
        // The client area's colour is in the middle of the thumbnail.
        EXPECT_EQ(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2) & 0xFFFFFF,
                  colourOf(item["sourceName"].toString()));
    }

    // A page of previews, as a user opening the picker sees it.
    ContentSourcePreviewItem::registerQmlType();
    QQuickView view;
    view.rootContext()->setContextProperty("windowSourceListModel", windows.get());
    view.setSource(QUrl::fromLocalFile(QString::fromStdString(testsupport::sourceDir()
                                                              + "/app/content_source/picker/tests/PickerPage.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    QImage shot;
    // Every cell's preview shows its window's colour.
    const bool shown = testsupport::spinUntil(
        [&] {
            shot = view.grabWindow();
            if (shot.isNull())
                return false;
            for (int row = 0; row < 8; ++row) {
                const QRgb colour = colourOf(windows->get(row)["sourceName"].toString());
                const QPoint centre(10 + (row % 4) * 245 + 235 / 2, 10 + (row / 4) * 200 + 80);
                if ((shot.pixel(centre) & 0xFFFFFF) != colour)
                    return false;
            }
            return true;
        },
        10000);
    const std::string file = testsupport::binaryDir() + "/picker_page.png";
    shot.save(QString::fromStdString(file));
    EXPECT_TRUE(shown) << "see " << file;
    // The icons sit in the cells' lower-left corners.
    const QRgb firstColour = windows->get(0)["iconImage"].value<QImage>().pixel(2, 2);
    EXPECT_EQ(shot.pixel(10 + 2, 10 + 160 - 32 + 2) & 0xFFFFFF, firstColour & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(10 + 16, 10 + 160 - 16) & 0xFFFFFF, 0xFFFFFFu);

    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_testerComplaints.isEmpty()) << g_testerComplaints.mid(0, 5).join('\n').toStdString();
    setWindows(nullptr);
}

// While a picker is open its window list follows the desktop: a window opened later appears with
// its own picture, a new title shows in its row, a closed window's row goes, and every other row
// stays where it was with the picture it had.
TEST(PickerX11, AnOpenPickerFollowsWindowsThatOpenCloseOrChangeTitles)
{
    ASSERT_TRUE(g_desktop && g_desktop->ok()) << (g_desktop ? g_desktop->error() : "");
    std::vector<std::string> three(eightWindows());
    three.resize(3 * 7);
    testsupport::WindowPeer peer(three);
    ASSERT_TRUE(peer.ok());
    setWindows(platform::windows::make_windows());
    g_testerComplaints.clear();
    g_previousHandler = qInstallMessageHandler(recordTester);

    ContentSourceController controller;
    const auto windows = controller.getWindowSourceListModel();
    QAbstractItemModelTester tester(windows.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto pictured = [&](int expectedRows) {
        if (windows->rowCount() != expectedRows)
            return false;
        for (int row = 0; row < expectedRows; ++row)
            if (isPlaceholder(windows->get(row)["thumbnailImage"].value<QImage>()))
                return false;
        return true;
    };
    ASSERT_TRUE(controller.updateContentSourceList(0));
    ASSERT_TRUE(testsupport::spinUntil([&] { return pictured(3); }, 20000)) << ids(*windows).join(' ').toStdString();
    const QStringList before = ids(*windows);
    // The picker's timer: a refresh each time the last pass is over.
    const auto refreshUntil = [&](const std::function<bool()>& done) {
        return testsupport::spinUntil([&] {
            controller.refreshContentSourceList(0);
            return done();
        }, 20000);
    };
    QSignalSpy removed(windows.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(windows.get(), &QAbstractItemModel::rowsInserted);

    // Opened while the picker shows: a row of its own, with its colour once pictured.
    testsupport::WindowPeer later({"plain", "Window 4", "40", "540", "420", "380", kColours[3]});
    ASSERT_TRUE(later.ok());
    const QString fourth = QString::number(later.window("Window 4"));
    ASSERT_TRUE(refreshUntil([&] { return ids(*windows).contains(fourth) && pictured(4); }))
        << ids(*windows).join(' ').toStdString();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    QStringList kept = ids(*windows);
    kept.removeAll(fourth);
    EXPECT_EQ(kept, before) << "the rows that were there moved";
    const int fourthRow = int(ids(*windows).indexOf(fourth));
    const QImage picture = windows->get(fourthRow)["thumbnailImage"].value<QImage>();
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2) & 0xFFFFFF, colourOf("Window 4"));

    // A new title: the row keeps its place and picture and shows the title.
    const QString second = QString::number(peer.window("Window 2"));
    const int secondRow = int(ids(*windows).indexOf(second));
    peer.command("title " + second.toStdString() + " Budget 2027 – draft");
    ASSERT_TRUE(refreshUntil([&] { return windows->get(secondRow)["sourceName"].toString() == QString::fromUtf8("Budget 2027 – draft"); }))
        << windows->get(secondRow)["sourceName"].toString().toStdString();
    EXPECT_EQ(ids(*windows).indexOf(second), secondRow);
    EXPECT_FALSE(isPlaceholder(windows->get(secondRow)["thumbnailImage"].value<QImage>()));

    // Closed: its row goes, the others stay in order.
    const QString first = QString::number(peer.window("Window 1"));
    QStringList expected = ids(*windows);
    expected.removeAll(first);
    peer.command("close " + first.toStdString());
    ASSERT_TRUE(refreshUntil([&] { return !ids(*windows).contains(first); })) << ids(*windows).join(' ').toStdString();
    EXPECT_EQ(ids(*windows), expected);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_TRUE(refreshUntil([&] { return pictured(3); })); // the last pass is over before the controller goes

    qInstallMessageHandler(g_previousHandler);
    EXPECT_TRUE(g_testerComplaints.isEmpty()) << g_testerComplaints.mid(0, 5).join('\n').toStdString();
    setWindows(nullptr);
}

// The GUI application runs on the private X server, so its screens are the server's.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::SplitDesktop desktop(true);
    g_desktop = &desktop;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
