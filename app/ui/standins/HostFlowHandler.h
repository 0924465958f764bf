/*
 * Keeps the state that the rest of the program reports about host-flow meetings and hands it back
 * through getters: who the user is, which source the meeting and the content come from, and which
 * streams are on display. A changed meeting source is the one event the class emits itself.
 * Requests to start, stop or restore are merely counted, and the start and stop ones answer false,
 * so a caller carries on as if nothing had happened. The setters do not depend on each other, so
 * they can be called in any order.
 */
#pragma once

#include "connection/StreamTypes.h"

#include <meetingia/IUCAppDetector.h>

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

namespace client {

// A forward declaration is enough here, since the header stores a pointer to the type and never
// looks inside it.
class FeatureSettings;

// Stand-in of the host-flow handler until meeting detection lands: it keeps what it is told and
// raises nothing by itself. The signals are those the user-interface controller relays. GUI thread.
class HostFlowHandler : public QObject {
    Q_OBJECT
public:
    explicit HostFlowHandler(QObject* parent = nullptr) : QObject(parent) {}

    // Keeps the bare pointer and takes no ownership; nothing here deletes it.
    void setFeatureSettings(FeatureSettings* settings) { m_featureSettings = settings; }
    // The conditional yields a reference to one of the two flags, so the assignment lands in the
    // chosen member. With TalkingHeads and true, m_talkingHeadsOnDisplay becomes true and the
    // content flag keeps its value. A stream type other than TalkingHeads counts as content.
    void setStreamIsOnDisplay(StreamType streamType, bool onDisplay)
    {
        (streamType == TalkingHeads ? m_talkingHeadsOnDisplay : m_contentOnDisplay) = onDisplay;
    }
    bool isStreamOnDisplay(StreamType streamType) const
    {
        // Has to choose by the same test as the setter, or a stream would be read from a flag it
        // was not written to.
        return streamType == TalkingHeads ? m_talkingHeadsOnDisplay : m_contentOnDisplay;
    }
    void checkAndRetryStartingContentShareIfFailed(bool, const QString&, const QString&) {}
    void stopRetryContentShare() {}
    // Clears the two display flags and nothing else: source identifiers, link, host-flow role and
    // counters outlive a reset.
    void reset() { m_contentOnDisplay = m_talkingHeadsOnDisplay = false; }
    void setScreenSize(int width, int height) { m_screenSize = QSize(width, height); }
    void setHostFlowIntegrationEnabled(bool enabled) { m_enabled = enabled; }
    void setHostFlowUser(bool user) { m_hostFlowUser = user; }
    bool isHostFlowUser() const { return m_hostFlowUser; }
    void setUCMeetingSourceId(qlonglong sourceId)
    {
        // A repeated value ends here, so setting 7 twice emits once. The member starts at 0, so a
        // first call with 0 emits nothing.
        if (sourceId == m_ucMeetingSourceId)
            return;
        // Stored before the signal goes out, so that a directly connected slot reads the new value
        // from the getter, and one that sets the same value again stops at the check above instead
        // of recursing.
        m_ucMeetingSourceId = sourceId;
        emit ucMeetingSourceIdChanged(sourceId);
    }
    qlonglong getUCMeetingSourceId() const { return m_ucMeetingSourceId; }
    void setContentSourceId(qlonglong sourceId) { m_contentSourceId = sourceId; }
    qlonglong getContentSourceId() const { return m_contentSourceId; }
    void setContentSourceType(const QString& sourceType) { m_contentSourceType = sourceType; }
    QString getContentSourceType() const { return m_contentSourceType; }
    void setSelectedUCLink(const QString& link) { m_selectedUCLink = link; }
    QString getSelectedUCLink() const { return m_selectedUCLink; }
    // The result is false on each call while the counter grows, so two attempts leave startTries()
    // at 2.
    bool tryStartingUCMeeting() { ++m_startTries; return false; }
    bool tryStoppingUCMeeting() { ++m_stopTries; return false; }
    void requestWindowRestore() { ++m_restoreRequests; }
    void checkAndRetryStartingContentShareIfFailed() {}
    int startTries() const { return m_startTries; }
    int stopTries() const { return m_stopTries; }
    int restoreRequests() const { return m_restoreRequests; }
    bool isHostFlowIntegrationEnabled() const { return m_enabled; }

signals:
    void startMeeting(QString sourceInfo);
    void stopMeeting(QString sourceInfo);
    void retryContentShare(bool bShowMeOnly, QString sourceType, QString sourceID);
    void ucMeetingSourceIdChanged(qlonglong sourceId);
    void meetingAreaChanged(qlonglong sourceId, QRect rect);
    void ucMeetingRoomInfoUpdated(QString type, QString ucApp, int locale, QString winOS);
    void ucToolVersionDetected(std::string ucToolVersion);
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

private:
    FeatureSettings* m_featureSettings = nullptr;
    QSize m_screenSize;
    bool m_enabled = false;
    bool m_hostFlowUser = false;
    qlonglong m_ucMeetingSourceId = 0;
    qlonglong m_contentSourceId = 0;
    QString m_contentSourceType;
    QString m_selectedUCLink;
    int m_startTries = 0;
    int m_stopTries = 0;
    int m_restoreRequests = 0;
    bool m_contentOnDisplay = false;
    bool m_talkingHeadsOnDisplay = false;
};

} // namespace client
