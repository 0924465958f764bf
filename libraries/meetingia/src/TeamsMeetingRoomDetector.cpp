#include "meetingia/TeamsMeetingRoomDetector.h"

#include "CaptureEventHandler.h"

#include "meetingia/TeamsWindowRecognition.h"

#include <content_source/ContentSourceTypes.h>
#include <content_source/Frame.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

#include <QImage>

#include <algorithm>
#include <cstring>

static void initTemplateResources()
{
    Q_INIT_RESOURCE(sift);
}

namespace meetingia {

namespace {
constexpr std::chrono::seconds kExaminationWindow(120);
constexpr int64_t kSearchCaptureMs = 5000;
constexpr int64_t kForegroundCaptureMs = 60000;
constexpr std::chrono::milliseconds kStatusInterval(500);
constexpr int kAnalysedRows = 480;
constexpr int kMinimumGreySide = 32;
constexpr int kMatchesNeeded = 5; // more than this many identify the meeting window
constexpr int kCaptureWidth = 1920, kCaptureHeight = 1080;
constexpr int64_t kFrameIntervalMinMs = 200, kFrameIntervalMaxMs = 1000;

int64_t nanoseconds(std::chrono::steady_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

bool isMinimized(int64_t windowId)
{
    return (system_event::WindowInfo::create(windowId)->getStyle() & system_event::WS_MINIMIZE) != 0;
}
} // namespace

void TeamsMeetingRoomDetector::SourceDeleter::operator()(content_source::IContentSource* source) const
{
    if (!source)
        return;
    source->stop();
    source->close();
    delete source;
}

TeamsMeetingRoomDetector::TeamsMeetingRoomDetector(int localeCode, Clock clock, CaptureSourceFactory captureSources,
                                                   TemplateMatching matching)
    : _clock(std::move(clock)),
      _captureSources(captureSources ? std::move(captureSources) : defaultCaptureSourceFactory()),
      _matching(std::move(matching)),
      _matcher(_matching.matcher ? _matching.matcher() : makeSiftTemplateMatcher()),
      _localeCode(localeCode),
      _lastStatusTime(_clock())
{
}

TeamsMeetingRoomDetector::~TeamsMeetingRoomDetector()
{
    dropSource();
}

void TeamsMeetingRoomDetector::dropSource()
{
    if (_source) {
        _source->stop();
        _source->close();
    }
    SourcePtr old;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        old = std::move(_source);
    }
}

bool TeamsMeetingRoomDetector::isYoung(const TemplateWindowRecord& record) const
{
    return _clock() - record.firstSeen < kExaminationWindow;
}

void TeamsMeetingRoomDetector::process()
{
    removeClosedWindows();
    switch (State(_state.load())) {
    case Collecting:
        collectTeamsWindows();
        loadTemplate();
        _state.exchange(Searching);
        break;
    case Searching:
        if (const int64_t id = nextCandidateWindow())
            startDetecting(id, kSearchCaptureMs);
        break;
    case Capturing:
        if (stopCapturingIfNeeded())
            _state.exchange(Searching);
        break;
    case MeetingFound:
        stopCapturing(true);
        if (_source) {
            const int64_t id = _source->getSourceId();
            LOL_DEBUG << "[TeamsMeetingRoomDetector::process] meeting room detected =" << id;
            if (auto l = listener())
                l->onStartMeetingDetected(TeamsMeetingRoom, id, "cv", _processName, _localeCode,
                                          std::to_string(platform_utils::getWindowsBuildNumber()));
        }
        _state.exchange(Polling);
        break;
    case Polling: {
        // Counted from the report's start, as the listener may move the clock before it returns.
        const auto now = _clock();
        if (_source && now - _lastStatusTime > kStatusInterval) {
            _lastStatusTime = now;
            const int64_t id = _source->getSourceId();
            if (auto l = listener())
                l->onMeetingStatusUpdated(TeamsMeetingRoom, id, isMinimized(id));
        }
        break;
    }
    }
}

void TeamsMeetingRoomDetector::removeClosedWindows()
{
    std::vector<int64_t> closedMeetings;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _windows.begin(); it != _windows.end();) {
            if (platform_utils::isWindow(static_cast<platform_utils::WindowHandle>(static_cast<uint32_t>(it->first)))) {
                ++it;
                continue;
            }
            if (it->second.detected)
                closedMeetings.push_back(it->first);
            it = _windows.erase(it);
        }
    }
    for (int64_t id : closedMeetings) {
        if (auto l = listener()) {
            l->onStopMeetingDetected(TeamsMeetingRoom, id);
            _state.exchange(Searching);
        }
    }
}

void TeamsMeetingRoomDetector::collectTeamsWindows()
{
    if (_windowsCollected)
        return;
    std::vector<int64_t> found;
    for (platform_utils::WindowHandle handle : platform_utils::enumDesktopWindows()) {
        const int64_t windowId = static_cast<int32_t>(static_cast<uint32_t>(handle));
        if (ui_automation::findTeamsMainWindow(windowId))
            found.push_back(windowId);
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (int64_t windowId : found)
            if (_windows.count(windowId) == 0)
                _windows.emplace(windowId, TemplateWindowRecord{windowId, false, false, 0, false, _clock()});
    }
    _windowsCollected = true;
}

void TeamsMeetingRoomDetector::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* windowEvent = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!windowEvent || !info || windowEvent->eventType != system_event::EVENT_SYSTEM_FOREGROUND)
        return;
    const int64_t windowId = static_cast<int32_t>(windowEvent->hwnd);
    if (!ui_automation::findTeamsMainWindow(windowId))
        return;
    bool young = false, anyDetected = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto record = _windows.find(windowId);
        if (record == _windows.end())
            record = _windows.emplace(windowId, TemplateWindowRecord{windowId, false, false, 0, true, _clock()}).first;
        young = isYoung(record->second);
        for (const auto& [id, known] : _windows)
            anyDetected = anyDetected || known.detected;
    }
    if (young && !anyDetected) {
        LOL_DEBUG << "[TeamsMeetingRoomDetector::dispatchWindowEvent] premptive window  =" << windowId;
        startDetecting(windowId, kForegroundCaptureMs);
    }
}

int64_t TeamsMeetingRoomDetector::nextCandidateWindow()
{
    std::lock_guard<std::mutex> lock(_mutex);
    TemplateWindowRecord* chosen = nullptr;
    for (auto& [id, record] : _windows)
        if (isYoung(record) && (!chosen || record.attempts < chosen->attempts))
            chosen = &record;
    if (!chosen)
        return 0;
    ++chosen->attempts;
    return chosen->windowId;
}

void TeamsMeetingRoomDetector::startDetecting(int64_t windowId, int64_t durationMs)
{
    if (!_templateLoaded)
        return;
    if (_source && _source->getSourceId() == windowId && _source->getState() == content_source::IContentSource::Started)
        return;
    const std::unique_ptr<system_event::WindowInfo> info = ui_automation::findTeamsMainWindow(windowId);
    if (!info)
        return;
    const uint32_t style = info->getStyle();
    if (!(style & system_event::WS_VISIBLE) || (style & system_event::WS_MINIMIZE))
        return;
    stopCapturing(false);
    _processName = info->getProcessName(true);

    dropSource();
    SourcePtr source(_captureSources(content_source::SourceTypeWindow, windowId).release());
    if (!source)
        return;
    _captureHandler = std::make_shared<CaptureEventHandler>(this);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _source = std::move(source);
    }
    // The capture counts from here; the state is Capturing before the first frame can arrive.
    _state.exchange(Capturing);
    _captureStart = nanoseconds(_clock());
    _captureDuration = durationMs;
    _source->setEventListener(_captureHandler);
    _source->setAspectRatioMode(content_source::KeepNativeSize);
    _source->setOutputResolution(kCaptureWidth, kCaptureHeight);
    _source->setOutputColorFormat(content_source::ARGB_32BPP_X888);
    _source->setFrameInterval(kFrameIntervalMinMs, kFrameIntervalMaxMs);
    _source->open();
    _source->start();
    LOL_DEBUG << "[TeamsMeetingRoomDetector::startDetecting] id= =" << _source->getSourceId();
}

bool TeamsMeetingRoomDetector::stopCapturingIfNeeded()
{
    if (!_source)
        return false;
    const int64_t id = _source->getSourceId();
    bool ends = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto record = _windows.find(id);
        if (record == _windows.end())
            return false;
        const auto now = _clock();
        const bool old = now - record->second.firstSeen > kExaminationWindow;
        const bool overdue = nanoseconds(now) - _captureStart.load() > _captureDuration * 1000000;
        ends = old || overdue || (!record->second.foundByForeground && record->second.frameAnalysed);
    }
    if (!ends)
        return false;
    LOL_DEBUG << "[TeamsMeetingRoomDetector::stopCapturingIfNeeded]  unable to identify meeting room = " << id;
    stopCapturing(false);
    return true;
}

void TeamsMeetingRoomDetector::stopCapturing(bool detected)
{
    if (!_source)
        return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto record = _windows.find(_source->getSourceId());
        if (record != _windows.end()) {
            record->second.detected = detected;
            record->second.foundByForeground = false;
            record->second.frameAnalysed = false;
        }
    }
    _source->close();
}

void TeamsMeetingRoomDetector::loadTemplate()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_templateLoaded)
        return;
    initTemplateResources();
    std::vector<uint8_t> grey;
    int width = 0, height = 0;
    if (!loadTemplateImage(_matching.templatePath, grey, width, height))
        return;
    _templateLoaded = _matcher->setTemplate(grey.data(), width, height);
}

bool TeamsMeetingRoomDetector::loadTemplateImage(const std::string& path, std::vector<uint8_t>& grey, int& width,
                                                 int& height)
{
    QImage image;
    if (!image.load(QString::fromStdString(path)))
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32); // B, G, R, A in memory
    width = image.width();
    height = image.height();
    try {
        grey.assign(size_t(width) * size_t(height), 0);
    } catch (const std::bad_alloc&) {
        LOL_WARNING << "[TeamsMeetingRoomDetector::loadTemplateImage]  "
                    << "unable to allocate memory from ezsift memory pool";
        return false;
    }
    convertToGrey(PixelRect{0, 0, width, height}, PixelRect{0, 0, width, height}, image.bytesPerLine(), 4,
                  image.constBits(), grey.data(), nullptr);
    return true;
}

void TeamsMeetingRoomDetector::convertToGrey(const PixelRect& frame, const PixelRect& region, int rowBytes,
                                             int bytesPerPixel, const uint8_t* pixels, uint8_t* grey,
                                             GreyOverride override)
{
    if (region.x > frame.x + frame.width || region.y > frame.y + frame.height || region.x + region.width < frame.x
        || region.y + region.height < frame.y)
        return;
    const int left = std::max(frame.x, region.x), right = std::min(frame.width, region.width);
    const int top = std::max(frame.y, region.y), bottom = std::min(frame.height, region.height);
    uint8_t* out = grey;
    for (int row = top; row < bottom; ++row) {
        const uint8_t* pixel = pixels + size_t(row) * size_t(rowBytes) + size_t(left) * size_t(bytesPerPixel);
        for (int column = left; column < right; ++column, pixel += bytesPerPixel) {
            const int luma = ((66 * pixel[2] + 129 * pixel[1] + 25 * pixel[0] + 128) >> 8) + 16;
            const uint8_t value = uint8_t(std::min(luma, 255));
            *out++ = override ? override(value, pixel) : value;
        }
    }
}

uint8_t TeamsMeetingRoomDetector::nearWhiteOnly(uint8_t grey, const uint8_t* bgr)
{
    return bgr[0] > 180 && bgr[1] > 180 && bgr[2] > 180 ? grey : 16;
}

void TeamsMeetingRoomDetector::onFrameUpdated(int status)
{
    if (!_templateLoaded)
        return;
    if (status != 0) {
        _captureStart = nanoseconds(_clock());
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_source)
        return;
    const std::shared_ptr<content_source::Frame> frame = _source->getFrame();
    if (!frame)
        return;
    const content_source::Size size = frame->getSize();
    if (int64_t(_greyWidth) * _greyHeight < int64_t(size.width) * size.height) {
        _greyBuffer.assign(size_t(std::max(size.width, 0)) * size_t(std::max(size.height, 0)), 0);
        _greyWidth = size.width;
        _greyHeight = size.height;
    }
    if (_greyBuffer.empty() || _greyWidth < kMinimumGreySide || _greyHeight < kMinimumGreySide)
        return;
    std::fill(_greyBuffer.begin(), _greyBuffer.end(), 0);
    if (_state != Capturing)
        return;
    const int rows = std::min(size.height, kAnalysedRows);
    const int64_t needed = int64_t(size.width) * rows * 4;
    if (!frame->getData() || frame->getDataSize() < needed)
        return;
    convertToGrey(PixelRect{0, 0, size.width, size.height}, PixelRect{0, 0, size.width, rows}, size.width * 4, 4,
                  frame->getData(), _greyBuffer.data(), &nearWhiteOnly);
    const int matches = _matcher->countMatches(_greyBuffer.data(), size.width, rows);
    if (matches < 0) {
        LOL_WARNING << "[TeamsMeetingRoomDetector] ezsift memory allocation failed";
        return;
    }
    if (matches > kMatchesNeeded)
        _state.exchange(MeetingFound);
    const auto record = _windows.find(_source->getSourceId());
    if (record != _windows.end())
        record->second.frameAnalysed = true;
}

void TeamsMeetingRoomDetector::onSourceLost()
{
    _state.exchange(Collecting);
}

void TeamsMeetingRoomDetector::setEnabled(bool enabled)
{
    UCDetector::setEnabled(enabled);
    if (!enabled)
        reset();
}

void TeamsMeetingRoomDetector::reset()
{
    dropSource();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _windows.clear();
    }
    _state.exchange(Collecting);
    _windowsCollected = false;
}

} // namespace meetingia
