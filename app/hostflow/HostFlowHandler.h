#pragma once

#include <meetingia/IUCAppDetector.h>

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace meetingia {
class HostFlowDelegate;
}

namespace client {

class FeatureSettings;

// The client's side of the host flow: the room takes over the meeting the user holds in a meeting
// application. Turns every detection of the meeting-app monitor into a Qt signal (its listener),
// answers the detectors' questions (its delegate), asks the user interface to share or unshare the
// meeting window (startMeeting/stopMeeting with {"sourceID":<id>,"sourceType":"Window"}), retries a
// share that did not reach the room display within 2000 ms once, shapes the meeting window for
// ultrawide room displays, reports its meeting area and brings a minimised meeting window back and
// then behind the shared content.
//
// Threads: the handler, its operations, timers and slots belong to the GUI thread. The listener and
// the delegate are called on the monitor's dispatch thread: they emit signals from there (queued to
// the GUI thread; the crossing types are registered by the constructor) and read only atomic flags
// and the meeting area, which one mutex guards. They hold a back pointer that the destructor clears
// under their own mutex, waiting for a call in progress, so a monitor that outlives the handler
// makes calls that do nothing.
class HostFlowHandler : public QObject {
    Q_OBJECT
public:
    class HostFlowHandlerEventListener;
    class HostFlowDelegateImpl;

    explicit HostFlowHandler(QObject* parent = nullptr);
    ~HostFlowHandler() override;

    // "meetingia::IUCAppDetector::UCDetectionType", "std::string" and "QRect"; idempotent.
    static void registerMetaTypes();

    // Handed to the meeting-app monitor as weak references.
    std::shared_ptr<meetingia::IUCAppDetector::EventListener> getEventListener() const;
    std::shared_ptr<meetingia::HostFlowDelegate> getHostFlowDelegate() const;

    void setFeatureSettings(FeatureSettings* featureSettings);
    void setHostFlowUser(bool hostFlowUser);
    bool isHostFlowUser() const;
    void setHostFlowIntegrationEnabled(bool enabled);
    bool isHostFlowIntegrationEnabled() const;
    // The primary screen's size when the client becomes ready to share; 0, 0 when inactive.
    void setScreenSize(int width, int height);
    void setSelectedUCLink(const QString& link);
    QString getSelectedUCLink() const;
    // Emits ucMeetingSourceIdChanged when the value differs.
    void setUCMeetingSourceId(qlonglong sourceId);
    qlonglong getUCMeetingSourceId() const;
    void setContentSourceId(qlonglong sourceId);
    qlonglong getContentSourceId() const;
    void setContentSourceType(const QString& sourceType);
    QString getContentSourceType() const;
    void setContentSourceName(const QString& sourceName);
    QString getContentSourceName() const;
    // Stream type 0: the content, 1: the talking heads; other types are ignored.
    void setStreamIsOnDisplay(int streamType, bool onDisplay);
    bool isStreamOnDisplay(int streamType) const;

    // Host-flow user only: share the meeting window (a window that has gone turns into a stop).
    bool tryStartingUCMeeting();
    bool tryStoppingUCMeeting();
    // Host-flow user only: a content share starts; retried once when not on display 2000 ms later.
    bool checkAndRetryStartingContentShareIfFailed(bool bShowMeOnly, const QString& sourceType, const QString& sourceID);
    // Sharing stopped: the meeting window takes the ultrawide shape again.
    void checkAndRetryStartingContentShareIfFailed();
    bool stopRetryContentShare();
    // The meeting window is shared as the content itself (a room that shows one content): its share
    // answers for itself, and the second content's repetition of startMeeting asks nothing.
    void setMeetingSharedAsContent(bool asContent) { _meetingSharedAsContent = asContent; }
    // Host-flow user only: a minimised meeting window is restored 300 ms later and sent behind the
    // shared content 800 ms after that.
    void requestWindowRestore();
    // The window at (0, 0), screenWidth wide and 9/21 of it high.
    void adjustWindowSizeForUltrawideDisplay(qlonglong sourceId, int screenWidth, int screenHeight);
    // Forgets the meeting (the state becomes inactive or connecting).
    void reset();

signals:
    void startMeeting(QString sourceInfo);
    void stopMeeting(QString sourceInfo);
    void retryContentShare(bool bShowMeOnly, QString sourceType, QString sourceID);
    void ucMeetingSourceIdChanged(qlonglong sourceId);
    void focusDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId);
    void sharingDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId, std::string sourceType,
                         bool isUserTriggered);
    void unSupportedSharingDetected(meetingia::IUCAppDetector::UCDetectionType type, std::string sourceType);
    void switchSharingDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId,
                               std::string sourceType, bool isUserTriggered);
    void unsharingDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId, std::string sourceType);
    void startMeetingDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId,
                              std::string detectToolType, std::string ucApp, int locale, std::string winOS);
    void stopMeetingDetected(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId);
    void meetingStatusUpdated(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId, bool isMinimized);
    void meetingRoomLayoutChanged(meetingia::IUCAppDetector::UCDetectionType type, qlonglong sourceId);
    void meetingAreaChanged(qlonglong sourceId, QRect rect);
    void ucMeetingRoomInfoUpdated(QString type, QString ucApp, int locale, QString winOS);
    void ucToolVersionDetected(std::string ucToolVersion);

public slots:
    void onRetryContentShareTimerUpdate();
    void onRetryTalkingHeadShareTimerUpdate();
    void onRestoreWindowRequest();
    void onMoveWindowToBackgroundRequest();

private:
    bool isUltrawideAdvancedLayoutSupported() const;
    // Any thread: the meeting area under _areaMutex, emitted after it is released.
    void updateMeetingArea(qlonglong sourceId, int titleBarScreenOffset);
    void setTitleBarScreenOffset(int offset);
    int titleBarScreenOffset() const;
    QString sourceDescription() const;

    std::atomic<bool> _isHostFlowUser{false};
    std::atomic<bool> _isHostFlowIntegrationEnabled{false};
    bool _windowRestorePending = false;
    std::atomic<bool> _isContentOnDisplay{false};
    std::atomic<bool> _isTalkingHeadsOnDisplay{false};
    bool _meetingSharedAsContent = false;
    qlonglong _ucMeetingSourceId = 0;
    QString _selectedUCLink;
    qlonglong _contentSourceId = 0;
    QString _contentSourceType;
    QString _contentSourceName;
    QTimer _retryContentShareTimer;
    QTimer _retryTalkingHeadShareTimer;
    std::atomic<FeatureSettings*> _featureSettings{nullptr};
    int _screenWidth = 0;
    int _screenHeight = 0;
    mutable std::mutex _areaMutex; // _titleBarScreenOffset, _meetingArea
    int _titleBarScreenOffset = 0;
    QRect _meetingArea;
    std::shared_ptr<HostFlowHandlerEventListener> _eventListener;
    std::shared_ptr<HostFlowDelegateImpl> _hostFlowDelegate;

    friend class HostFlowHandlerEventListener;
    friend class HostFlowDelegateImpl;
};

} // namespace client
