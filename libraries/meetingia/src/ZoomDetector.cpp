#include "meetingia/ZoomDetector.h"

#include <content_source/ContentSourceFactory.h>
#include <content_source/DisplayHelper.h>
#include <content_source/Frame.h>
#include <content_source/IContentSource.h>
#include <lol/lol.h>
#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace meetingia {

namespace {

constexpr std::chrono::milliseconds kPrepareDelay(2000);
constexpr std::chrono::milliseconds kSwitchPrepareDelay(3500);
constexpr uint32_t kSharingFrameColour = 0xFF8CBF26;
constexpr int kFrameSizeTolerance = 3;
constexpr int kWindowSizeTolerance = 2;
const char* const kZoomProcess = "zoom.exe";
const char* const kSharePrefixes[] = {"Share ", "\xE5\x88\x86\xE4\xBA\xAB"}; // "分享"

// What the border test's frame callback and its waiter share. The callback holds it too, so a
// frame that arrives after the waiter gave up touches nothing that has gone.
struct FrameWait {
    std::mutex mutex;
    std::condition_variable condition;
    bool frameReady = false;
};

// Hands the capture engine's "new frame" to a callback; everything else is ignored.
class SourceEventLisenter : public content_source::IContentSource::EventListener {
public:
    explicit SourceEventLisenter(std::function<void()> callback) : m_callback(std::move(callback)) {}
    void onFrameUpdated(content_source::IContentSource::RenderResult result) override
    {
        if (result == content_source::IContentSource::Success)
            m_callback();
    }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}

private:
    std::function<void()> m_callback;
};

// Stops and closes the capture source however the border test ends.
struct SourceCloser {
    content_source::IContentSource* source;
    ~SourceCloser()
    {
        source->stop();
        source->close();
    }
};

bool isCloseButton(const system_event::WindowEventImpl& event)
{
    return event.objectId == -2 && event.idChild == 5;
}

// The text's candidates: cut just before each comma, and the whole text unless it ends with one.
bool candidatesHold(const std::string& text, const std::string& title)
{
    size_t comma = text.find(',');
    while (comma != std::string::npos) {
        if (text.compare(0, comma, title) == 0 && comma == title.size())
            return true;
        comma = text.find(',', comma + 1);
    }
    return !text.empty() && text.back() != ',' && text == title;
}

std::string afterFirstBlank(const std::string& text, bool& has)
{
    const size_t blank = text.find(' ');
    has = blank != std::string::npos;
    return has ? text.substr(blank + 1) : std::string();
}

std::string beforeLastBlank(const std::string& text, bool& has)
{
    const size_t blank = text.rfind(' ');
    has = blank != std::string::npos;
    return has ? text.substr(0, blank) : std::string();
}

} // namespace

CaptureSourceFactory defaultCaptureSourceFactory()
{
    return [](int32_t sourceType, int64_t sourceId) { return content_source::createCaptureSource(sourceType, sourceId); };
}

ZoomDetector::ZoomDetector(Clock clock, CaptureSourceFactory captureSources, std::chrono::milliseconds captureWait)
    : _clock(std::move(clock)),
      _captureSources(captureSources ? std::move(captureSources) : defaultCaptureSourceFactory()),
      _captureWait(captureWait),
      _stateTime(_clock())
{
}

ZoomDetector::~ZoomDetector() = default;

bool ZoomDetector::isExceptionalUnsupportedSharing(const std::string& text)
{
    return !text.empty() && text.find("PowerPoint as Virtual Background") != std::string::npos;
}

bool ZoomDetector::focusTextListsTitle(const std::string& focusText, const std::string& title)
{
    bool hasBlank = false;
    const std::string rest = afterFirstBlank(focusText, hasBlank);
    return (hasBlank && candidatesHold(rest, title)) || candidatesHold(focusText, title);
}

bool ZoomDetector::stepDue(std::chrono::milliseconds delay) const
{
    return _clock() - _stateTime > delay;
}

system_event::WindowInfo* ZoomDetector::cachedInfo(uint32_t window)
{
    const int64_t key = static_cast<int32_t>(window);
    auto it = _windowInfoCache.find(key);
    if (it == _windowInfoCache.end())
        it = _windowInfoCache.emplace(key, system_event::WindowInfo::create(key)).first;
    return it->second.get();
}

void ZoomDetector::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* e = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!e || e->hwnd == 0 || !info)
        return;
    if (!_zoomRunning && info->getProcessName(true) == kZoomProcess)
        _zoomRunning = true;
    if (!_toolReported && _zoomRunning) {
        if (auto listener = _eventListener.lock())
            listener->onToolVersionDetected("zoom");
        _processName = kZoomProcess;
        _toolReported = true;
    }

    const auto window = static_cast<uint32_t>(e->hwnd);
    const bool zoom = info->getProcessName(false) == kZoomProcess;
    const std::string className = zoom ? info->getClassName(false) : std::string();
    const bool selection = zoom && className == "ZPSelAppWndClass";
    const bool meeting = zoom && className == "ZPContentViewWndClass";
    const bool toolbar = zoom && (className == "ZPFloatToolbarClass" || className == "zShareSimpleToolbar");
    const bool tooltip = zoom && className == "tooltips_class32";
    const uint32_t type = e->eventType;

    if (type == system_event::EVENT_OBJECT_HIDE && toolbar) {
        if (_state == Sharing || _state == UnsupportedSharing)
            _state = SharingStopped;
        return;
    }
    if (type == system_event::EVENT_SYSTEM_FOREGROUND && meeting) {
        if (auto listener = _eventListener.lock())
            listener->onFocusDetected(Zoom, e->hwnd);
        return;
    }
    if (type == system_event::EVENT_OBJECT_FOCUS && selection) {
        if (!e->accObj.empty())
            _lastSelectionFocusName = e->accObj;
        return;
    }
    if (type == system_event::EVENT_OBJECT_SHOW && tooltip) {
        if (!e->accObj.empty())
            _lastTooltipText = e->accObj;
        return;
    }

    switch (_state) {
    case Idle:
        if (type == system_event::EVENT_SYSTEM_FOREGROUND && selection) {
            _selectionWindow = window;
            _state = ShareSelecting;
        }
        break;
    case ShareSelecting:
        if (type == system_event::EVENT_OBJECT_STATECHANGE && selection && isCloseButton(*e)) {
            _state = Idle;
        } else if (type == system_event::EVENT_OBJECT_HIDE && _selectionWindow != 0 && window == _selectionWindow) {
            _selectionWindow = 0;
            _stateTime = _clock();
        } else if (type == system_event::EVENT_OBJECT_SHOW && toolbar) {
            _state = SharePreparing;
            _stateTime = _clock();
        }
        break;
    case AppSwitching:
        if (type == system_event::EVENT_SYSTEM_FOREGROUND && !zoom && info->getWindowName(true) != _query.title) {
            _leftSharedWindow = true;
        } else if (type == system_event::EVENT_OBJECT_HIDE && _selectionWindow != 0 && window == _selectionWindow) {
            if (_leftSharedWindow) {
                const bool changed = _query.selectedByFocus
                                         ? _query.selectionViewFocusProperty != _lastSelectionFocusName
                                         : _query.selectionViewShowProperty != _lastTooltipText;
                if (changed)
                    _selectionChanged = true;
            }
            _state = SwitchPreparing;
            _stateTime = _clock();
            LOL_DEBUG << "[ZoomDetector::dispatchWindowEvent] State::SwitchPreparing ] ";
        } else if (type == system_event::EVENT_OBJECT_STATECHANGE && selection && isCloseButton(*e)) {
            _selectionWindow = 0;
            _state = Sharing;
            LOL_DEBUG << "[ZoomDetector::dispatchWindowEvent] State::AppSwitching Cancel Sharing ] ";
        }
        break;
    case Sharing:
    case UnsupportedSharing:
        if (type == system_event::EVENT_SYSTEM_FOREGROUND && selection) {
            _selectionWindow = window;
            _state = AppSwitching;
            _leftSharedWindow = false;
            _selectionChanged = false;
        }
        break;
    default:
        break;
    }
}

void ZoomDetector::process()
{
    DetectedSource result;
    switch (_state) {
    case Idle:
        if (!_zoomRunning)
            tryToDetectZoomProcess();
        break;
    case SharePreparing:
    case Switching: {
        if (!stepDue(kPrepareDelay))
            break;
        const std::shared_ptr<EventListener> listener = _eventListener.lock();
        if (!listener)
            break;
        if (findSharingSourceId(result)) {
            LOL_DEBUG << "[ZoomDetector::process] query -> selectionViewShowProperty = " << _query.selectionViewShowProperty;
            LOL_DEBUG << "[ZoomDetector::process] query -> selectionViewFocusProperty = "
                      << _query.selectionViewFocusProperty;
            LOL_DEBUG << "[ZoomDetector::process] query -> selectedProperty = " << _query.selectedProperty
                      << ", title = " << _query.title << ", isShareByButton" << _query.isShareByButton;
            if (_state == SharePreparing)
                listener->onSharingDetected(Zoom, result.sourceId, result.sourceType, true);
            else
                listener->onSwitchSharingDetected(Zoom, result.sourceId, result.sourceType, true);
            _lastDetection = result;
            _state = Sharing;
        } else {
            LOL_DEBUG << "[ZoomDetector::process] check isExceptionalUnsupportedSharing -> "
                      << _query.selectionViewFocusProperty;
            if (!isExceptionalUnsupportedSharing(_query.selectionViewFocusProperty))
                listener->onUnSupportedSharingDetected(Zoom, result.sourceType);
            _lastDetection = result;
            _state = UnsupportedSharing;
        }
        break;
    }
    case SwitchPreparing:
        if (!stepDue(kSwitchPrepareDelay))
            break;
        if (_selectionChanged || coversPrimaryScreen(_query.sharingFrameWindow)) {
            _selectionWindow = 0;
            _state = Switching;
            _stateTime = _clock();
        } else {
            LOL_DEBUG << "[SwitchPreparing -> cancel ] = " << _selectionChanged;
            _selectionWindow = 0;
            _state = Sharing;
        }
        break;
    case SharingStopped:
        if (auto listener = _eventListener.lock())
            listener->onUnsharingDetected(Zoom, _lastDetection.sourceId, _lastDetection.sourceType);
        reset();
        break;
    default:
        break;
    }
}

void ZoomDetector::tryToDetectZoomProcess()
{
    if (_processScanDone)
        return;
    LOL_DEBUG << "[ZoomDetector::tryToDetectZoomProcess] ";
    for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows()) {
        system_event::WindowInfo* info = cachedInfo(static_cast<uint32_t>(window));
        if (info && info->getProcessName(false) == kZoomProcess) {
            _zoomRunning = true;
            break;
        }
    }
    _processScanDone = true;
}

bool ZoomDetector::findSharingSourceId(DetectedSource& result)
{
    LOL_DEBUG << "[ZoomDetector::findSharingSourceId]";
    for (auto it = _windowInfoCache.begin(); it != _windowInfoCache.end();)
        it = it->second && it->second->isValid() ? std::next(it) : _windowInfoCache.erase(it);

    _query = SelectionQuery();
    _query.selectionViewFocusProperty = _lastSelectionFocusName;
    _query.selectionViewShowProperty = _lastTooltipText;

    for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows()) {
        system_event::WindowInfo* info = cachedInfo(static_cast<uint32_t>(window));
        if (info && info->getClassName(true) == "sharing frame") {
            _query.sharingFrameWindow = static_cast<uint32_t>(window);
            break;
        }
    }
    matchWindows();
    if (_query.sharingFrameWindow == 0) {
        LOL_ERROR << "[ZoomDetector::findSharingSourceId] unable to find sharing frame error";
        return false;
    }
    if (_query.matched)
        chooseCandidate();
    if (coversPrimaryScreen(_query.sharingFrameWindow)) {
        result.sourceId = content_source::helper::getPrimaryScreenId();
        result.sourceType = kSourceTypeDesktop;
    } else if (_query.matched && _query.selectedWindow != 0) {
        result.sourceId = static_cast<int32_t>(_query.selectedWindow);
        result.sourceType = kSourceTypeWindow;
    } else {
        return false;
    }
    _lastTooltipText.clear();
    _lastSelectionFocusName.clear();
    return true;
}

void ZoomDetector::matchWindows()
{
    SelectionQuery& q = _query;
    const std::string& focus = q.selectionViewFocusProperty;
    const std::string& tooltip = q.selectionViewShowProperty;
    for (platform_utils::WindowHandle handle : platform_utils::enumDesktopWindows()) {
        const auto window = static_cast<uint32_t>(handle);
        system_event::WindowInfo* info = cachedInfo(window);
        if (!info || !info->isVisible())
            continue;
        if ((info->getExStyle() & (system_event::WS_EX_TOOLWINDOW | system_event::WS_EX_TOPMOST))
            || (info->getStyle() & system_event::WS_CHILD))
            continue;
        const std::string title = info->getWindowName(true);
        if (title.empty())
            continue;

        bool focusMatch = false;
        if (!focus.empty()) {
            for (const char* prefix : kSharePrefixes)
                focusMatch |= focus == prefix + title;
            bool has = false;
            const std::string after = afterFirstBlank(focus, has);
            focusMatch |= has && after == title;
            const std::string before = beforeLastBlank(focus, has);
            focusMatch |= has && before == title;
        }
        if (focusMatch) {
            q.focusMatchedTitle = title;
            q.focusMatchedWindow = window;
            q.matched = true;
            if (title == tooltip) {
                q.showMatchedTitle = title;
                q.showMatchedWindow = window;
            }
            q.isShareByButton = true;
            if (q.showMatchedWindow != 0 && q.focusMatchedWindow != 0)
                return;
        } else if (tooltip == title) {
            q.showMatchedTitle = title;
            q.showMatchedWindow = window;
            q.matched = true;
            if (title == focus) {
                q.focusMatchedTitle = title;
                q.focusMatchedWindow = window;
            }
            if (q.showMatchedWindow != 0 && q.focusMatchedWindow != 0)
                return;
        } else if (focusTextListsTitle(focus, title)) {
            q.matched = true;
            q.selectedWindow = 0;
            return;
        }
    }
}

void ZoomDetector::chooseCandidate()
{
    SelectionQuery& q = _query;
    auto takeFocus = [&q] {
        q.selectedWindow = q.focusMatchedWindow;
        q.selectedProperty = q.selectionViewFocusProperty;
        q.title = q.focusMatchedTitle;
    };
    auto takeTooltip = [&q] {
        q.selectedWindow = q.showMatchedWindow;
        q.selectedProperty = q.selectionViewShowProperty;
        q.title = q.showMatchedTitle;
    };
    if (q.showMatchedWindow != 0 && q.focusMatchedWindow != 0) {
        takeFocus();
        if (q.isShareByButton)
            q.selectedByFocus = true;
        else if (q.showMatchedWindow != q.focusMatchedWindow)
            takeTooltip();
    } else if (q.showMatchedWindow != 0) {
        takeTooltip();
    } else {
        takeFocus();
        q.selectedByFocus = true;
    }
}

bool ZoomDetector::coversPrimaryScreen(uint32_t sharingFrame)
{
    const int screen = content_source::helper::getPrimaryScreenId();
    return hasFullScreenSharingProperty(sharingFrame) && isBorderFitScreen(sharingFrame, screen);
}

bool ZoomDetector::hasFullScreenSharingProperty(uint32_t window)
{
    if (window == 0) {
        LOL_ERROR << "[ZoomDetector::hasFullScreenSharingProperty] unable to find sharing frame error";
        return false;
    }
    system_event::WindowInfo* info = cachedInfo(window);
    platform_utils::WindowRect rect;
    if (!info || !info->isVisible() || !platform_utils::getWindowRect(window, rect))
        return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width < 2 || height < 2 || !(info->getExStyle() & system_event::WS_EX_TOPMOST))
        return false;
    int32_t screenWidth = 0, screenHeight = 0, bitsPerPixel = 0, x = 0, y = 0, displayNumber = 0;
    if (!content_source::helper::getScreenMode(content_source::helper::getPrimaryScreenId(), screenWidth, screenHeight,
                                               bitsPerPixel, x, y, displayNumber)) {
        LOL_ERROR << "[ZoomDetector::hasFullScreenSharingProperty] GetDesktopConfig error";
        return false;
    }
    return rect.left == x && rect.top == y && std::abs(width - screenWidth) <= kWindowSizeTolerance
        && std::abs(height - screenHeight) <= kWindowSizeTolerance;
}

bool ZoomDetector::isBorderFitScreen(uint32_t window, int screenId)
{
    if (window == 0 || screenId == -1)
        return false;
    LOL_DEBUG << "[ZoomDetector::isBorderFitScreen] ";
    int32_t screenWidth = 0, screenHeight = 0, bitsPerPixel = 0, screenX = 0, screenY = 0, displayNumber = 0;
    if (!content_source::helper::getScreenMode(screenId, screenWidth, screenHeight, bitsPerPixel, screenX, screenY,
                                               displayNumber))
        return false;

    auto wait = std::make_shared<FrameWait>();
    auto listener = std::make_shared<SourceEventLisenter>([wait] {
        std::lock_guard<std::mutex> lock(wait->mutex);
        wait->frameReady = true;
        wait->condition.notify_all();
    });
    const std::unique_ptr<content_source::IContentSource> source =
        _captureSources(content_source::SourceTypeWindow, static_cast<int32_t>(window));
    if (!source)
        return false;
    std::shared_ptr<content_source::Frame> frame;
    {
        SourceCloser closer{source.get()};
        const content_source::Size native = source->getNativeResolution();
        source->setAspectRatioMode(content_source::KeepNativeSize);
        source->setEventListener(listener);
        source->setOutputResolution(native.width, native.height);
        source->setOutputColorFormat(content_source::ARGB_32BPP_X888);
        source->setFrameInterval(33, 10000);
        source->open();
        source->start();
        bool ready = false;
        {
            std::unique_lock<std::mutex> lock(wait->mutex);
            ready = wait->condition.wait_for(lock, _captureWait, [&wait] { return wait->frameReady; });
        }
        if (!ready) {
            LOL_ERROR << "[ZoomDetector::isBorderFitScreen] no new frame";
            return false;
        }
        frame = source->getFrame();
    }
    if (!frame)
        return false;
    const content_source::Size size = frame->getSize();
    LOL_DEBUG << "[ZoomDetector::isBorderFitScreen] size " << size.width << " " << size.height;
    if (!(size.width <= screenWidth && screenWidth <= size.width + kFrameSizeTolerance && size.height <= screenHeight
          && screenHeight <= size.height + kFrameSizeTolerance))
        return false;
    const content_source::Rect position = frame->getFrameRect();
    LOL_DEBUG << "[ZoomDetector::isBorderFitScreen] coordinate, screen: " << screenX << "," << screenY
              << " border: " << position.x << "," << position.y;
    if (position.x != screenX || position.y != screenY)
        return false;
    // The bottom pair lies on the second-to-last row.
    const int64_t needed = int64_t(size.width) * size.height * 4;
    if (size.width < 1 || size.height < 2 || !frame->getData() || frame->getDataSize() < needed)
        return false;
    auto pixel = [&frame, &size](int x, int y) {
        uint32_t value = 0;
        std::memcpy(&value, frame->getData() + (int64_t(y) * size.width + x) * 4, 4);
        return value;
    };
    const int right = size.width - 1, bottom = size.height - 2;
    return pixel(0, 0) == kSharingFrameColour && pixel(right, 0) == kSharingFrameColour
        && pixel(0, bottom) == kSharingFrameColour && pixel(right, bottom) == kSharingFrameColour;
}

void ZoomDetector::reset()
{
    _query = SelectionQuery();
    _selectionWindow = 0;
    _lastTooltipText.clear();
    _lastSelectionFocusName.clear();
    _lastDetection = DetectedSource();
    _state = Idle;
    _toolReported = false;
    _zoomRunning = false;
    _processName.clear();
    _processScanDone = false;
}

} // namespace meetingia
