/*
 * Keeps the state of one taken-over meeting and turns it into share requests, window moves and
 * delayed retries. Setters store the ids of the meeting window and the content;
 * tryStartingUCMeeting shapes the window if needed, emits startMeeting and arms a timer whose
 * timeout repeats the request unless the stream is marked as shown. A content share is watched by
 * a second timer in the same way. The share, retry and restore operations do no more than log for
 * anyone who is not a host-flow user, so that flag and the meeting id are set first. The title-bar
 * offset and the meeting area are also touched from the listener's thread and therefore sit behind
 * _areaMutex.
 */
#include "hostflow/HostFlowHandler.h"

#include "hostflow/HostFlowDelegateImpl.h"
#include "hostflow/HostFlowHandlerEventListener.h"

#include "settings/FeatureSettings.h"
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QVariantMap>

#include <mutex>

namespace client {

namespace {
constexpr int kRetryIntervalMs = 2000;
constexpr int kRestoreDelayMs = 300;
constexpr int kMoveToBackgroundDelayMs = 800;

// A source id is a window handle widened with its sign, so a handle with the top bit set arrives
// as a negative number. Cutting it to 32 unsigned bits first keeps ones out of the upper half:
// -60876 becomes 0xFFFF1234.
platform_utils::WindowHandle handleOf(qlonglong sourceId)
{
    return static_cast<platform_utils::WindowHandle>(static_cast<uint32_t>(sourceId));
}
} // namespace

void HostFlowHandler::registerMetaTypes()
{
    static std::once_flag once;
    // A queued connection copies its arguments through the meta-type system, so the types must be
    // known before the first report crosses threads. The block runs a single time per process,
    // however many handlers are constructed.
    std::call_once(once, [] {
        qRegisterMetaType<meetingia::IUCAppDetector::UCDetectionType>("meetingia::IUCAppDetector::UCDetectionType");
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<QRect>("QRect");
    });
}

// The timers are children of the handler and carry object names, so findChild can reach them. The
// area from (0, 0) to (-1, -1) is 0 wide and 0 high; a visible window differs from that, so its
// first measurement counts as a change.
HostFlowHandler::HostFlowHandler(QObject* parent)
    : QObject(parent),
      _retryContentShareTimer(this),
      _retryTalkingHeadShareTimer(this),
      _meetingArea(QPoint(0, 0), QPoint(-1, -1)),
      _eventListener(std::make_shared<HostFlowHandlerEventListener>(this)),
      _hostFlowDelegate(std::make_shared<HostFlowDelegateImpl>(this))
{
    registerMetaTypes();
    _retryContentShareTimer.setObjectName(QStringLiteral("retryContentShareTimer"));
    _retryContentShareTimer.setSingleShot(true);
    _retryContentShareTimer.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    _retryContentShareTimer.setInterval(kRetryIntervalMs);
    connect(&_retryContentShareTimer, &QTimer::timeout, this, &HostFlowHandler::onRetryContentShareTimerUpdate);
    _retryTalkingHeadShareTimer.setObjectName(QStringLiteral("retryTalkingHeadShareTimer"));
    _retryTalkingHeadShareTimer.setSingleShot(true);
    _retryTalkingHeadShareTimer.setTimerType(Qt::PreciseTimer);
    _retryTalkingHeadShareTimer.setInterval(kRetryIntervalMs);
    connect(&_retryTalkingHeadShareTimer, &QTimer::timeout, this, &HostFlowHandler::onRetryTalkingHeadShareTimerUpdate);
}

// Detaching happens in the body, while the members and the QObject base still exist, so a report
// that is running on the dispatch thread ends on a whole handler.
HostFlowHandler::~HostFlowHandler()
{
    // Detectors may keep the listener and the delegate alive: from now on they do nothing.
    _eventListener->detach();
    _hostFlowDelegate->detach();
}

std::shared_ptr<meetingia::IUCAppDetector::EventListener> HostFlowHandler::getEventListener() const
{
    return _eventListener;
}

std::shared_ptr<meetingia::HostFlowDelegate> HostFlowHandler::getHostFlowDelegate() const
{
    return _hostFlowDelegate;
}

// The settings are borrowed and not deleted here: they must outlive the handler or be replaced by
// null first.
void HostFlowHandler::setFeatureSettings(FeatureSettings* featureSettings)
{
    _featureSettings = featureSettings;
}

void HostFlowHandler::setHostFlowUser(bool hostFlowUser)
{
    _isHostFlowUser = hostFlowUser;
}

bool HostFlowHandler::isHostFlowUser() const
{
    return _isHostFlowUser;
}

void HostFlowHandler::setHostFlowIntegrationEnabled(bool enabled)
{
    _isHostFlowIntegrationEnabled = enabled;
}

bool HostFlowHandler::isHostFlowIntegrationEnabled() const
{
    return _isHostFlowIntegrationEnabled;
}

void HostFlowHandler::setScreenSize(int width, int height)
{
    _screenWidth = width;
    _screenHeight = height;
}

void HostFlowHandler::setSelectedUCLink(const QString& link)
{
    _selectedUCLink = link;
}

QString HostFlowHandler::getSelectedUCLink() const
{
    return _selectedUCLink;
}

void HostFlowHandler::setUCMeetingSourceId(qlonglong sourceId)
{
    if (_ucMeetingSourceId == sourceId)
        return;
    // Stored before the signal, so a slot that asks getUCMeetingSourceId already gets the new id.
    _ucMeetingSourceId = sourceId;
    emit ucMeetingSourceIdChanged(sourceId);
}

qlonglong HostFlowHandler::getUCMeetingSourceId() const
{
    return _ucMeetingSourceId;
}

void HostFlowHandler::setContentSourceId(qlonglong sourceId)
{
    _contentSourceId = sourceId;
}

qlonglong HostFlowHandler::getContentSourceId() const
{
    return _contentSourceId;
}

void HostFlowHandler::setContentSourceType(const QString& sourceType)
{
    _contentSourceType = sourceType;
}

QString HostFlowHandler::getContentSourceType() const
{
    return _contentSourceType;
}

void HostFlowHandler::setContentSourceName(const QString& sourceName)
{
    _contentSourceName = sourceName;
}

QString HostFlowHandler::getContentSourceName() const
{
    return _contentSourceName;
}

// Setting a flag does not stop the matching retry timer; the timer runs out and its slot then
// finds the flag and returns.
void HostFlowHandler::setStreamIsOnDisplay(int streamType, bool onDisplay)
{
    if (streamType == 0) {
        _isContentOnDisplay = onDisplay;
        LOL_DEBUG << "[HostFlowHandler::setStreamIsOnDisplay] Content = " << onDisplay;
    } else if (streamType == 1) {
        _isTalkingHeadsOnDisplay = onDisplay;
        LOL_DEBUG << "[HostFlowHandler::setStreamIsOnDisplay] TalkingHeads =" << onDisplay;
    }
}

bool HostFlowHandler::isStreamOnDisplay(int streamType) const
{
    if (streamType == 0)
        return _isContentOnDisplay;
    if (streamType == 1)
        return _isTalkingHeadsOnDisplay;
    return false;
}

bool HostFlowHandler::isUltrawideAdvancedLayoutSupported() const
{
    // One read of the atomic pointer serves both the null check and the call, so a change from
    // another thread cannot fall between them. Without settings the answer is false.
    FeatureSettings* settings = _featureSettings;
    return settings && settings->isModelFeatureEnabled();
}

// The map sorts its keys, so sourceID comes before sourceType, and the compact form has no spaces:
// window 0x501 gives {"sourceID":1281,"sourceType":"Window"}.
QString HostFlowHandler::sourceDescription() const
{
    QVariantMap description;
    description.insert(QStringLiteral("sourceID"), _ucMeetingSourceId);
    description.insert(QStringLiteral("sourceType"), QStringLiteral("Window"));
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(description)).toJson(QJsonDocument::Compact));
}

void HostFlowHandler::setTitleBarScreenOffset(int offset)
{
    std::lock_guard<std::mutex> lock(_areaMutex);
    _titleBarScreenOffset = offset;
}

int HostFlowHandler::titleBarScreenOffset() const
{
    std::lock_guard<std::mutex> lock(_areaMutex);
    return _titleBarScreenOffset;
}

// The log line comes before the user check and is written for everyone. True is returned only when
// startMeeting was emitted.
bool HostFlowHandler::tryStartingUCMeeting()
{
    const bool ultrawide = isUltrawideAdvancedLayoutSupported();
    const int offset = titleBarScreenOffset();
    LOL_INFO << "[HostFlowHandler::tryStartingUCMeeting] isUltrawideAdvancedLayoutSupported: " << ultrawide
             << " screenWidth: " << _screenWidth << " screenHeight: " << _screenHeight
             << " _titleBarScreenOffset: " << offset;
    if (!_isHostFlowUser)
        return false;
    if (system_event::WindowInfo::create(_ucMeetingSourceId)->isValid()) {
        // The window is shaped only while no content type is set; with content shared it stays
        // full screen behind it. Resizing comes before measuring, otherwise the reported area
        // would have the old size.
        if (ultrawide && _contentSourceType.isEmpty()) {
            adjustWindowSizeForUltrawideDisplay(_ucMeetingSourceId, _screenWidth, _screenHeight);
            updateMeetingArea(_ucMeetingSourceId, offset);
        }
        emit startMeeting(sourceDescription());
        // Starting a running timer restarts it, so the 2000 ms count from the latest start.
        _retryTalkingHeadShareTimer.start();
        return true;
    }
    // Id 0 means that there is no meeting, so there is nothing to stop. A positive id without a
    // valid window is a meeting window that has closed.
    if (_ucMeetingSourceId > 0) {
        LOL_INFO << "[HostFlowHandler::tryStartingUCMeeting] invalid meeting source id";
        tryStoppingUCMeeting();
    }
    return false;
}

bool HostFlowHandler::tryStoppingUCMeeting()
{
    LOL_INFO << "[HostFlowHandler::tryStoppingUCMeeting]";
    if (!_isHostFlowUser)
        return false;
    // Undoes the 9/21 shape by giving the window the whole screen before the stop is announced.
    if (isUltrawideAdvancedLayoutSupported())
        platform_utils::showAndMoveWindow(handleOf(_ucMeetingSourceId), 0, 0, _screenWidth, _screenHeight);
    emit stopMeeting(sourceDescription());
    // Without this a repeat still pending would ask for the share again after the stop.
    _retryTalkingHeadShareTimer.stop();
    return true;
}

bool HostFlowHandler::checkAndRetryStartingContentShareIfFailed(bool /*bShowMeOnly*/, const QString& sourceType,
                                                                const QString& sourceID)
{
    if (!_isHostFlowUser)
        return false;
    const bool ultrawide = isUltrawideAdvancedLayoutSupported();
    LOL_INFO << "[HostFlowHandler::checkAndRetryStartingContentShareIfFailed] isUltrawideDisplay: " << ultrawide
             << " screenWidth: " << _screenWidth << " screenHeight: " << _screenHeight
             << " sourceType: " << sourceType;
    if (ultrawide && !sourceType.isEmpty()) {
        platform_utils::showAndMoveWindow(handleOf(_ucMeetingSourceId), 0, 0, _screenWidth, _screenHeight);
        platform_utils::moveWindowToBackground(handleOf(_ucMeetingSourceId));
    }
    bool number = false;
    // An id that is not a decimal number is stored as 0: "1282" gives 1282, "not a number" gives
    // 0.
    const qlonglong id = sourceID.toLongLong(&number, 10);
    _contentSourceId = number ? id : 0;
    _contentSourceType = sourceType;
    // Armed after the source is stored, because the timeout sends whatever is stored by then. A
    // second call replaces the source and starts the 2000 ms afresh.
    _retryContentShareTimer.start();
    return true;
}

void HostFlowHandler::checkAndRetryStartingContentShareIfFailed()
{
    if (!_isHostFlowUser)
        return;
    const bool ultrawide = isUltrawideAdvancedLayoutSupported();
    LOL_INFO << "[HostFlowHandler::checkAndRetryStartingContentShareIfFailed] isUltrawideDisplay: " << ultrawide
             << " screenWidth: " << _screenWidth << " screenHeight: " << _screenHeight;
    // The caller has to clear the content type first; while it is set the window keeps its
    // full-screen size.
    if (ultrawide && _contentSourceType.isEmpty())
        adjustWindowSizeForUltrawideDisplay(_ucMeetingSourceId, _screenWidth, _screenHeight);
}

bool HostFlowHandler::stopRetryContentShare()
{
    if (!_isHostFlowUser)
        return false;
    _retryContentShareTimer.stop();
    return true;
}

// The timer is single-shot and not armed again here, so one arming leads to at most one retry.
void HostFlowHandler::onRetryContentShareTimerUpdate()
{
    if (_isContentOnDisplay)
        return;
    emit retryContentShare(false, _contentSourceType, QString::number(_contentSourceId));
    LOL_ERROR << "[HostFlowHandler::onRetryContentShareTimerUpdate] error ";
}

void HostFlowHandler::onRetryTalkingHeadShareTimerUpdate()
{
    if (_isTalkingHeadsOnDisplay)
        return;
    if (_meetingSharedAsContent) {
        // A share the person may have stopped since: never asked again unasked.
        LOL_INFO << "[HostFlowHandler::onRetryTalkingHeadShareTimerUpdate] the meeting window is the content share: "
                    "not asked again";
        return;
    }
    emit startMeeting(sourceDescription());
    // Marks the stream as shown without waiting for a report, so a later timeout asks nothing. It
    // also lets the listener turn area reports into meeting areas, until the flag is cleared by
    // setStreamIsOnDisplay or reset().
    _isTalkingHeadsOnDisplay = true;
    LOL_ERROR << "[HostFlowHandler::onRetryTalkingHeadShareTimerUpdate] error ";
}

void HostFlowHandler::adjustWindowSizeForUltrawideDisplay(qlonglong sourceId, int screenWidth, int /*screenHeight*/)
{
    // Multiplied before dividing, since 9 / 21 alone is 0 in integers. The remainder is dropped:
    // 3440 * 9 = 30960, and 30960 / 21 gives 1474.
    const int32_t adjustHeight = static_cast<int32_t>(screenWidth) * 9 / 21;
    LOL_INFO << "[HostFlowHandler::adjustWindowSizeForUltrawideDisplay] screenWidth: " << screenWidth
             << " adjustHeight: " << adjustHeight;
    platform_utils::showAndMoveWindow(handleOf(sourceId), 0, 0, screenWidth, adjustHeight);
}

void HostFlowHandler::updateMeetingArea(qlonglong sourceId, int titleBarScreenOffset)
{
    platform_utils::WindowRect rect;
    if (!platform_utils::getWindowRect(handleOf(sourceId), rect))
        return;
    // All four edges must be negative: a window pushed partly past the left edge still has a
    // positive right edge and is measured.
    if (rect.left < 0 && rect.top < 0 && rect.right < 0 && rect.bottom < 0) // minimised
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    QRect area;
    {
        std::lock_guard<std::mutex> lock(_areaMutex);
        // The same size is normally not reported again, even with another offset. The exception is
        // a stored top of 0 with a positive offset: a window at top 0 first measured with offset 0
        // is stored at 0, and a later offset of 50 still gets through.
        if (_meetingArea.width() == width && _meetingArea.height() == height
            && (_meetingArea.top() != 0 || titleBarScreenOffset <= 0))
            return;
        // The top is the offset relative to the window: offset 140 and a window top of 100 give
        // 40.
        _meetingArea = QRect(0, titleBarScreenOffset - rect.top, width, height);
        area = _meetingArea;
    }
    // Emitted after the lock is released: the mutex is not recursive, and a directly connected
    // slot that called reset() would block on it.
    emit meetingAreaChanged(sourceId, area);
}

void HostFlowHandler::requestWindowRestore()
{
    if (!_isHostFlowUser || _ucMeetingSourceId == 0 || _contentSourceId == 0 || _windowRestorePending)
        return;
    // The flag stays set through both delays, 300 + 800 = 1100 ms, and further requests are
    // ignored meanwhile. It is also the way to cancel: reset() clears it, and a step that finds it
    // clear does nothing.
    _windowRestorePending = true;
    QTimer::singleShot(kRestoreDelayMs, this, &HostFlowHandler::onRestoreWindowRequest);
}

void HostFlowHandler::onRestoreWindowRequest()
{
    if (!_windowRestorePending)
        return;
    platform_utils::bringWindowToForeground(handleOf(_ucMeetingSourceId), true);
    QTimer::singleShot(kMoveToBackgroundDelayMs, this, &HostFlowHandler::onMoveWindowToBackgroundRequest);
}

void HostFlowHandler::onMoveWindowToBackgroundRequest()
{
    if (!_windowRestorePending)
        return;
    platform_utils::moveWindowToBackground(handleOf(_ucMeetingSourceId));
    // Only a shared window can be raised; for another type, such as "Desktop", the content id is
    // not used as a handle.
    if (_contentSourceType == QLatin1String("Window"))
        platform_utils::bringWindowToForeground(handleOf(_contentSourceId), false);
    _windowRestorePending = false;
}

// Clears the meeting id without emitting ucMeetingSourceIdChanged. The selected link, the user and
// integration flags, the feature settings and the as-content flag keep their values.
void HostFlowHandler::reset()
{
    _ucMeetingSourceId = 0;
    _contentSourceId = 0;
    _contentSourceType.clear();
    _contentSourceName.clear();
    _isContentOnDisplay = false;
    _isTalkingHeadsOnDisplay = false;
    _windowRestorePending = false;
    _retryContentShareTimer.stop();
    _retryTalkingHeadShareTimer.stop();
    _screenWidth = 0;
    _screenHeight = 0;
    std::lock_guard<std::mutex> lock(_areaMutex);
    _titleBarScreenOffset = 0;
    // Emptied so that the next meeting's first area is reported even when its window has the same
    // size as the last one.
    _meetingArea = QRect(QPoint(0, 0), QPoint(-1, -1));
}

} // namespace client
