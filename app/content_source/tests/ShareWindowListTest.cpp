/*
 * Runs the window list, the rectangle helpers, snapshots, icons and the manifest parser against
 * scripted fake layers, so no real desktop takes part. The fixture shares a display state and a
 * window state with the fakes; a test edits those states and then calls free functions, which
 * reach the fakes through setDisplay and setWindows. Those layers and the configuration are global
 * to the process, so they are put in place before each test and taken out after it. The manifest
 * test takes its expected values from python3, and the icon test works on files written to a
 * temporary directory.
 */
#include "content_source/Config.h"
#include "content_source/DisplayHelper.h"
#include "content_source/ExtraInfoWin.h"
#include "content_source/ManifestParser.h"
#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"
#include "content_source/WindowSnapshot.h"

#include <display/FakeDisplay.h>
#include <windows/FakeWindows.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

using namespace content_source;
using platform::windows::FakeWindow;
using platform::windows::FakeWindows;
using platform::windows::FakeWindowsState;
using platform::windows::Geometry;

namespace {

// Right and bottom are exclusive. The default box(10, 10, 400, 300) gives a window from (10, 10)
// to (410, 310) and a client area from (18, 40) to (402, 302): 8 pixels in at the sides and
// bottom, 30 at the top for the caption.
Geometry box(int x, int y, int w, int h)
{
    Geometry g;
    g.window = {x, y, x + w, y + h};
    g.client = {x + 8, y + 30, x + w - 8, y + h - 8};
    g.borderX = 8;
    g.borderY = 8;
    return g;
}

// Returns a plain visible top-level window without owner or parent; the tests change single fields
// of the copy, so each deviation stands out.
FakeWindow window(uint64_t id, const std::string& title, uint32_t pid, Geometry g = box(10, 10, 400, 300))
{
    FakeWindow w;
    w.id = id;
    w.title = title;
    w.className = "AppWindow";
    w.pid = pid;
    w.styles.visible = true;
    w.geometry = g;
    return w;
}

class ShareWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        display->displayConfig = true;
        display->composition = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""},
                            {"\\\\.\\DISPLAY2", "gpu", platform::display::AttachedToDesktop, "", ""}};
        // The screens stand side by side: the second begins at x = 1920, so the desktop runs from
        // 0 to 3200.
        display->sources = {{"\\\\.\\DISPLAY1", true, 1920, 1080, 32, 0, 0, "A"},
                            {"\\\\.\\DISPLAY2", true, 1280, 1024, 32, 1920, 0, "B"}};
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        setWindows(std::make_shared<FakeWindows>(state));
        // The upper case in the paths matters, since process names are expected back in lower
        // case. The last entry carries the pid of the test itself, which lets a window count as
        // its own.
        state->processes = {{100, "C:\\Apps\\Editor.EXE"}, {200, "C:\\Windows\\ApplicationFrameHost.exe"},
                            {300, "C:\\Program Files\\WindowsApps\\Calc_1.0_x64__abc\\Calculator.exe"},
                            {static_cast<uint32_t>(getpid()), "/usr/bin/lumaportal"}};
        Config::getInstance();
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the configuration goes while the fakes are still installed.
        Config::releaseInstance();
        setWindows(nullptr);
        helper::setDisplay(nullptr);
    }
    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    // The fake holds the same object, so a change made in the middle of a test shows in the next
    // query.
    std::shared_ptr<FakeWindowsState> state = std::make_shared<FakeWindowsState>();
};

// Keeps the order of the list, so comparing the result checks the stacking order as well as the
// selection.
std::vector<std::string> names(const std::vector<ShareWindowInfo>& list)
{
    std::vector<std::string> out;
    for (const auto& i : list)
        out.push_back(i.name);
    return out;
}

} // namespace

// Of twelve scripted windows mode 1 keeps four: the main window, its popup, the core window inside
// the frame and the untitled one.
TEST_F(ShareWindows, RulesOfModeOne)
{
    auto own = window(1, "Own", static_cast<uint32_t>(getpid()));
    auto tool = window(2, "Tool", 100);
    tool.styles.toolWindow = true;
    auto invisible = window(3, "Invisible", 100);
    invisible.styles.visible = false;
    auto thin = window(4, "Thin", 100, box(0, 0, 17, 300)); // 17 - 2 x 8 = 1 pixel wide
    auto main = window(5, "Main", 100);
    // The popup and the next window both have owner 5 and differ in the popup style alone, which
    // decides that the first is listed and the second is not.
    auto popup = window(6, "Dialog", 100);
    popup.owner = 5;
    popup.styles.popup = true;
    auto ownedPlain = window(7, "Owned", 100);
    ownedPlain.owner = 5;
    auto child = window(8, "Child", 100);
    child.parent = 5;
    child.styles.child = true;
    // The frame belongs to the host process and its child of the core class to the application.
    // The list shows the pair as one entry, with the child's id 10 and the child's process.
    auto frame = window(9, "Calculator", 200);
    frame.className = "ApplicationFrameWindow";
    auto core = window(10, "Calculator", 300);
    core.className = "Windows.UI.Core.CoreWindow";
    core.parent = 9;
    // Same class as the core window above but without a parent frame, and therefore dropped.
    auto coreTop = window(11, "Stray core", 300);
    coreTop.className = "Windows.UI.Core.CoreWindow";
    // An empty title falls back to the process name: C:\Apps\Editor.EXE becomes "editor.exe".
    auto untitled = window(12, "", 100);
    state->windows = {own, tool, invisible, thin, main, popup, ownedPlain, child, frame, core, coreTop, untitled};

    const auto list = getShareWindowList(1, 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Main", "Dialog", "Calculator", "editor.exe"}));
    const auto* uwp = dynamic_cast<const ExtraInfoWin*>(list[2].extraInfo.get());
    ASSERT_TRUE(uwp);
    EXPECT_TRUE(uwp->isUwp());
    EXPECT_EQ(uwp->getProcessName(), "calculator.exe");
    EXPECT_EQ(list[2].windowId, 10);
    EXPECT_EQ(list[0].rect, (Rect{18, 10, 384, 292})); // invisible side and bottom borders cut off

    // The second argument caps the number of entries; 0, as used above, sets no cap.
    EXPECT_EQ(getShareWindowList(1, 1).size(), 1u);
    EXPECT_TRUE(getShareWindowList(2, 0).empty());
    const auto all = getShareWindowList(0, 0);
    EXPECT_EQ(all.front().name, "Own"); // mode 0: unfiltered
    EXPECT_FALSE(createShareWindowInfo(0));
    EXPECT_FALSE(createShareWindowInfo(99));
    // Asking by id does not go through the list, yet the entry still carries the UWP mark.
    auto one = createShareWindowInfo(10);
    ASSERT_TRUE(one);
    EXPECT_TRUE(static_cast<const ExtraInfoWin*>(one->extraInfo.get())->isUwp());

    // Screens come first, then the windows of mode 1: 2 + 4 = 6, so index 2 is the first window,
    // id 5.
    const auto sources = getContentSourceList(0);
    ASSERT_EQ(sources.size(), 6u);
    EXPECT_EQ(sources[0].sourceType, 1);
    EXPECT_EQ(sources[2].sourceId, 5);
    auto found = findShareWindow("editor.exe", "nameTitle", "Dialog");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->windowId, 6);
    // Process and title both fit here, so it is the unknown match kind that makes the search fail.
    EXPECT_FALSE(findShareWindow("editor.exe", "nameOther", "Dialog"));
}

TEST_F(ShareWindows, WindowRectMaximisedComposedUncomposed)
{
    auto maxed = window(1, "Max", 100);
    // A maximised window reaches 8 pixels past its screen on each side: from 1912 to 3208 and from
    // -8 to 1032. Clipping to the second screen leaves 1280 x 1024 at (1920, 0).
    maxed.geometry.window = {1912, -8, 1920 + 1280 + 8, 1024 + 8};
    maxed.geometry.client = {1912, -8, 1920 + 1280 + 8, 1024 + 8};
    maxed.geometry.maximized = true;
    auto plain = window(2, "Plain", 100, box(100, 100, 400, 300));
    state->windows = {maxed, plain};
    Rect r;
    ASSERT_TRUE(helper::getWindowRect(1, r));
    EXPECT_EQ(r, (Rect{1920, 0, 1280, 1024})); // stays inside its screen
    ASSERT_TRUE(helper::getWindowRect(2, r));
    EXPECT_EQ(r, (Rect{108, 100, 384, 292}));
    // The configuration has to take in the changed flag through updateScreens before the next
    // query.
    display->composition = false;
    Config::instance()->updateScreens();
    ASSERT_TRUE(helper::getWindowRect(2, r));
    // Without composition the top border is cut as well: y moves from 100 to 108 and the height is
    // 300 - 16 = 284 in place of 292.
    EXPECT_EQ(r, (Rect{108, 108, 384, 284}));
    EXPECT_FALSE(helper::getWindowRect(3, r));
    // The answer equals the window without its borders, caption included; the scripted client box
    // would start at y = 130.
    ASSERT_TRUE(helper::getWindowClientRect(2, r));
    EXPECT_EQ(r, (Rect{108, 108, 384, 284}));
    state->foreground = 2;
    EXPECT_TRUE(helper::isForegroundWindow(2));
    EXPECT_FALSE(helper::isForegroundWindow(1));
}

TEST_F(ShareWindows, SnapshotBitmapAndIcons)
{
    auto w = window(1, "Pic", 100, box(0, 0, 3, 2));
    w.snapshot = QImage(3, 2, QImage::Format_RGB32);
    w.snapshot.fill(qRgb(10, 20, 30));
    w.icon = QImage(16, 16, QImage::Format_ARGB32);
    w.icon.fill(qRgba(200, 0, 0, 255));
    state->windows = {w};
    auto bmp = captureWindowBitmap(1);
    ASSERT_TRUE(bmp);
    // A bitmap file has 54 bytes of headers, followed here by 2 rows of 3 pixels at 4 bytes: 54 +
    // 24 = 78.
    ASSERT_EQ(bmp->size(), 78u);
    // The height is a signed little-endian number at offset 22. A negative value means that the
    // rows are stored from the top down, so the first pixel of the data is the top left one.
    const int32_t height = int32_t((*bmp)[22] | (*bmp)[23] << 8 | (*bmp)[24] << 16 | uint32_t((*bmp)[25]) << 24);
    EXPECT_EQ(height, -2);
    // Pixels are stored blue first, so the first byte after the headers is the 30 of (10, 20, 30).
    EXPECT_EQ((*bmp)[54], 30);

    ShareWindowInfo info;
    ASSERT_TRUE(fillShareWindowInfoForWindow(1, info));
    auto snap = createWindowSnapshot(info);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->size(), QSize(3, 2));
    EXPECT_EQ(QColor(snap->pixel(2, 1)), QColor(10, 20, 30));
    auto icon = createWindowIcon(info);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(16, 16));

    // The info was filled earlier and stays the same; the snapshot looks at the window's present
    // state each time.
    state->windows[0].geometry.minimized = true;
    EXPECT_FALSE(createWindowSnapshot(info));
    state->windows[0].geometry.minimized = false;
    state->windows[0].snapshot = QImage(4, 2, QImage::Format_RGB32); // not the window's size
    EXPECT_FALSE(createWindowSnapshot(info));
    ShareWindowInfo bare;
    bare.windowId = 1;
    EXPECT_FALSE(createWindowSnapshot(bare));
}

TEST_F(ShareWindows, ManifestFixturesAgreeWithElementTree)
{
    const std::string ns = "http://schemas.microsoft.com/appx/manifest/foundation/windows10";
    // In order the fixtures should read as N with its logo, N without a logo because that one lies
    // outside Properties, no name because it is empty, and Mine with "ab.png", where foreign
    // elements are passed over and the comment splits the text without ending it.
    const std::vector<std::string> fixtures = {
        "<Package xmlns=\"" + ns + "\"><Identity Name=\"N\"/><Properties><Logo>Assets\\Logo.png</Logo></Properties></Package>",
        "<Package xmlns=\"" + ns + "\"><Identity Name=\"N\"/><Logo>Outside.png</Logo><Properties/></Package>",
        "<Package xmlns=\"" + ns + "\"><Identity Name=\"\"/><Properties><Logo>L.png</Logo></Properties></Package>",
        "<Package xmlns=\"" + ns + "\" xmlns:o=\"urn:other\"><o:Identity Name=\"Other\"/><Identity Name=\"Mine\"/>"
            "<Properties><o:Logo>no</o:Logo><Logo>a<!-- c -->b.png</Logo></Properties></Package>",
    };
    // ElementTree's reading of the same rules: Identity/@Name and Properties/Logo text, foundation only.
    const std::string script = R"PY(
import sys, xml.etree.ElementTree as ET
ns = '{http://schemas.microsoft.com/appx/manifest/foundation/windows10}'
root = ET.fromstring(sys.stdin.read())
name = None
for e in root.iter(ns + 'Identity'):
    name = e.get('Name') or None
logo = None
for p in root.iter(ns + 'Properties'):
    logo = ''
    for l in p.findall(ns + 'Logo'):
        logo = ''.join(l.itertext())
    logo = logo or None
sys.stdout.write('%s|%s' % (name, logo))
)PY";
    for (const auto& xml : fixtures) {
        const auto expected = testsupport::runProcess("/usr/bin/python3", {"-c", script}, xml, 10000).output;
        ManifestParser parser;
        ASSERT_TRUE(parser.parse(QByteArray::fromStdString(xml)));
        // The parser returns null for a missing value; writing "None" for it matches what Python
        // prints.
        const std::string got = std::string(parser.getIdentityName() ? parser.getIdentityName() : "None") + "|"
            + (parser.getLogo() ? parser.getLogo() : "None");
        EXPECT_EQ(got, expected) << xml;
    }
}

TEST_F(ShareWindows, UwpIconThroughTheIndirectString)
{
    testsupport::TempDir dir;
    // A backslash is an ordinary character in file names here, so the manifest is a single file in
    // the temporary directory whose name contains backslashes, while the code under test sees a
    // Windows path.
    const std::string folder = dir.path() + "/p\\X_1.0_x64__abc";
    testsupport::writeFile(folder + "\\AppxManifest.xml",
                           "<Package xmlns=\"http://schemas.microsoft.com/appx/manifest/foundation/windows10\">"
                           "<Identity Name=\"N\"/><Properties><Logo>Assets\\Logo.png</Logo></Properties></Package>");
    QImage logo(8, 8, QImage::Format_ARGB32);
    logo.fill(Qt::green);
    ASSERT_TRUE(logo.save(QString::fromStdString(dir.file("logo.png"))));
    EXPECT_FALSE(helper::snapshotUWPAppIcon(folder + "\\App.exe")); // the resolver knows nothing yet
    // The key is built from three parts: the package folder's name, the identity name N and the
    // logo path from the manifest. Its value is the file that the icon is then loaded from.
    state->indirectStrings["@{X_1.0_x64__abc?ms-resource://N/Files/Assets\\Logo.png}"] = dir.file("logo.png");
    auto icon = helper::snapshotUWPAppIcon(folder + "\\App.exe");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(8, 8));
    // Without a backslash there is no package folder to derive from the path, so no icon results.
    EXPECT_FALSE(helper::snapshotUWPAppIcon("/no/backslash/app"));
}
