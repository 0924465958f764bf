/*
 * Turns window ids into ShareWindowInfo records and builds lists, lookups and yes/no questions on
 * top of them. Two fillers do the work: one for ordinary top-level windows, one for the windows
 * inside an ApplicationFrameWindow, whose process path is found differently. getShareWindowList
 * enumerates and picks the filler by class; fillShareWindowInfoForWindow picks it for a single
 * window by the class of its parent and always forces. The queries go to the windows layer and the
 * limits come from Config, which may be null, in which case the title and size limits do not
 * apply.
 */
#include "content_source/ShareWindowList.h"

#include "content_source/Config.h"
#include "content_source/DisplayHelper.h"
#include "content_source/ExtraInfoWin.h"
#include "content_source/WindowQueries.h"

#include <windows/windows.h>

#include <unistd.h>

namespace content_source {

namespace {

const char* const kCoreWindowClass = "Windows.UI.Core.CoreWindow";
const char* const kFrameClass = "ApplicationFrameWindow";

platform::windows::WindowId wid(int64_t window)
{
    return static_cast<platform::windows::WindowId>(static_cast<uint64_t>(window));
}

// The class compared over the length the system reports: a leading part of the name counts too.
bool classIs(const std::string& className, const char* wanted)
{
    // The wanted name must be at least as long as the reported one: "ApplicationFrame" matches
    // "ApplicationFrameWindow", but a longer name does not. An empty class would be a prefix of
    // anything, so it is refused first.
    const std::string w(wanted);
    return !className.empty() && w.compare(0, className.size(), className) == 0 && className.size() <= w.size();
}

// Last step of both fillers, run once the filters have passed or been skipped. An untitled window
// of "App.EXE" gets the name "app.exe", but the ExtraInfoWin still receives the empty title.
void fill(ShareWindowInfo& info, int64_t window, const std::string& title, const std::string& processPath,
          const std::string& className, bool uwp)
{
    info.windowId = window;
    const std::string fileName = toLowerFileName(processPath);
    info.name = title.empty() ? fileName : title;
    info.extraInfo = std::make_unique<ExtraInfoWin>(title, className, processPath, uwp);
}

} // namespace

// Filters in stages and leaves at the first failed one unless force is set. The rectangle is
// written before the size test, so info may be partly changed when the result is false; use it
// only on true.
bool fillShareWindowInfo(int64_t window, bool checkOwner, bool force, ShareWindowInfo& info)
{
    auto w = windowsLayer();
    const uint32_t pid = w->processId(wid(window));
    // Not covered by force: a window without a known process is refused in both modes.
    if (pid == 0)
        return false;
    // Windows of this very process are no candidates, so the program does not offer its own
    // windows unless forced.
    bool candidate = pid != static_cast<uint32_t>(getpid());
    if (!candidate && !force)
        return false;
    const std::string title = getWindowTitle(window);
    const std::string processPath = getProcessPath(window);
    const std::string className = getWindowClassName(window);
    const Config* config = Config::instance();
    // A window is dropped when it has neither title nor process path, since no name could be made
    // for it; one of the two is enough.
    if ((title.empty() && processPath.empty()) || (config && config->isExcludedTitle(title)))
        candidate = false;
    if (!candidate && !force)
        return false;

    const auto styles = w->styles(wid(window));
    candidate = candidate && styles.visible && !styles.toolWindow;
    // A root owner passes unless it is a CoreWindow. An owned window passes only as a popup that
    // is not a child and whose direct parent is itself a root owner, so a popup owned by another
    // popup is left out.
    if (candidate && checkOwner) {
        if (isRootOwnerWindow(window)) {
            candidate = !classIs(className, kCoreWindowClass);
        } else {
            const bool popup = styles.popup && !styles.child;
            const int64_t parent = static_cast<int64_t>(w->parent(wid(window)));
            candidate = popup && parent != 0 && isRootOwnerWindow(parent);
        }
    }
    if (!candidate && !force)
        return false;

    Rect rect;
    const bool rectOk = helper::getWindowRect(window, rect);
    if (rectOk)
        info.rect = rect;
    // The comparison includes equality: with a minimum width of 100, a window 100 wide is refused
    // and one 101 wide passes. Under force even a failed rectangle query is accepted and info.rect
    // keeps its earlier value.
    if (!force
        && (!rectOk || (config && (rect.width <= config->minWindowWidth() || rect.height <= config->minWindowHeight()))))
        return false;
    fill(info, window, title, processPath, className, false);
    return true;
}

// Same idea as fillShareWindowInfo, but with no process id or owner test, and an untitled window
// is refused even when its process path is known.
bool fillUWPShareWindowInfo(int64_t window, bool force, ShareWindowInfo& info)
{
    auto w = windowsLayer();
    const Config* config = Config::instance();
    const auto styles = w->styles(wid(window));
    bool candidate = styles.visible && !styles.toolWindow;
    if (!candidate && !force)
        return false;
    Rect rect;
    const bool rectOk = helper::getWindowRect(window, rect);
    if (rectOk)
        info.rect = rect;
    if (!rectOk || (config && (rect.width <= config->minWindowWidth() || rect.height <= config->minWindowHeight())))
        candidate = false;
    if (!candidate && !force)
        return false;
    const std::string title = getWindowTitle(window);
    if (title.empty() && !force)
        return false;
    const std::string processPath = getHostedProcessPath(window);
    const std::string className = getWindowClassName(window);
    if (!force && ((title.empty() && processPath.empty()) || (config && config->isExcludedTitle(title))))
        return false;
    fill(info, window, title, processPath, className, true);
    return true;
}

// Fills the record for one window the caller already chose, so the listing filters are skipped. It
// still fails for id 0 and for a window whose rectangle cannot be read.
bool fillShareWindowInfoForWindow(int64_t window, ShareWindowInfo& info)
{
    if (window == 0)
        return false;
    info.windowId = window;
    Rect rect;
    if (!helper::getWindowRect(window, rect))
        return false;
    info.rect = rect;
    const int64_t parent = static_cast<int64_t>(windowsLayer()->parent(wid(window)));
    // The parent decides, because the window itself is the hosted one; its frame is what carries
    // the ApplicationFrameWindow class.
    if (parent != 0 && classIs(getWindowClassName(parent), kFrameClass))
        return fillUWPShareWindowInfo(window, true, info);
    return fillShareWindowInfo(window, false, true, info);
}

std::vector<ShareWindowInfo> getShareWindowList(int32_t mode, int32_t maxCount)
{
    std::vector<ShareWindowInfo> list;
    if (mode != 0 && mode != 1)
        return list;
    auto w = windowsLayer();
    const bool force = mode == 0;
    // Tested after each window looked at; a maxCount of 0 or below means no limit.
    auto full = [&] { return maxCount > 0 && static_cast<int32_t>(list.size()) >= maxCount; };
    ShareWindowInfo working;
    // The copy pushed into the list clones the extra information, so the one working record can be
    // filled again for the next window.
    for (const auto window : w->enumerate()) {
        const int64_t id = static_cast<int64_t>(window);
        if (classIs(getWindowClassName(id), kFrameClass)) {
            for (const auto inner : w->descendants(window)) {
                if (fillUWPShareWindowInfo(static_cast<int64_t>(inner), force, working))
                    list.push_back(working);
                if (full())
                    return list;
            }
            // The frame itself is not listed, only windows inside it.
            continue;
        }
        if (fillShareWindowInfo(id, true, force, working))
            list.push_back(working);
        if (full())
            return list;
    }
    return list;
}

std::unique_ptr<ShareWindowInfo> createShareWindowInfo(int64_t window)
{
    auto info = std::make_unique<ShareWindowInfo>();
    if (!fillShareWindowInfoForWindow(window, *info))
        return nullptr;
    return info;
}

std::vector<ContentSourceEntry> getContentSourceList(int32_t type)
{
    std::vector<ContentSourceEntry> out;
    if (type == 0 || type == 1)
        for (const auto& [screenId, desktop] : helper::getDesktopList())
            out.push_back({SourceTypeDesktop, screenId, desktop.deviceName});
    if (type == 0 || type == 2)
        for (const auto& info : getShareWindowList(1, 0))
            out.push_back({SourceTypeWindow, info.windowId, info.name});
    return out;
}

// Returns a copy of the first match in enumeration order, or null. The search is forced, so it
// also finds windows the normal list leaves out. Process name, class and title must match exactly,
// including case.
std::unique_ptr<ShareWindowInfo> findShareWindow(const std::string& processName, const std::string& key,
                                                 const std::string& value)
{
    if (key != "nameClass" && key != "nameTitle")
        return nullptr;
    for (const auto& info : getShareWindowList(0, 0)) {
        const auto* extra = dynamic_cast<const ExtraInfoWin*>(info.extraInfo.get());
        if (!extra || extra->getProcessName() != processName)
            continue;
        if ((key == "nameClass" && extra->className() == value) || (key == "nameTitle" && extra->title() == value))
            return std::make_unique<ShareWindowInfo>(info);
    }
    return nullptr;
}

namespace helper {

bool isPowerPointWindow(int64_t window)
{
    // Queries the window afresh on each call; a window that cannot be described gives false.
    auto info = createShareWindowInfo(window);
    return info && info->extraInfo && info->extraInfo->isPowerPoint();
}

bool isSlideShowWindow(int64_t window)
{
    auto info = createShareWindowInfo(window);
    return info && info->extraInfo && info->extraInfo->isSlideShow();
}

bool isPresenterViewWindow(int64_t window)
{
    auto info = createShareWindowInfo(window);
    return info && info->extraInfo && info->extraInfo->isPresenterView();
}

} // namespace helper
} // namespace content_source
