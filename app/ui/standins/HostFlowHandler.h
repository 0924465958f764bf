#pragma once

#include "connection/StreamTypes.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

namespace client {

class FeatureSettings;

// Stand-in of the host-flow handler until meeting detection lands: it keeps what it is told and
// raises nothing by itself. The signals are those the user-interface controller relays. GUI thread.
class HostFlowHandler : public QObject {
    Q_OBJECT
public:
    explicit HostFlowHandler(QObject* parent = nullptr) : QObject(parent) {}

    void setFeatureSettings(FeatureSettings* settings) { m_featureSettings = settings; }
    void setStreamIsOnDisplay(StreamType streamType, bool onDisplay)
    {
        (streamType == TalkingHeads ? m_talkingHeadsOnDisplay : m_contentOnDisplay) = onDisplay;
    }
    bool isStreamOnDisplay(StreamType streamType) const
    {
        return streamType == TalkingHeads ? m_talkingHeadsOnDisplay : m_contentOnDisplay;
    }
    void checkAndRetryStartingContentShareIfFailed(bool, const QString&, const QString&) {}
    void stopRetryContentShare() {}
    void reset() { m_contentOnDisplay = m_talkingHeadsOnDisplay = false; }
    void setScreenSize(int width, int height) { m_screenSize = QSize(width, height); }
    void setHostFlowIntegrationEnabled(bool enabled) { m_enabled = enabled; }
    bool isHostFlowIntegrationEnabled() const { return m_enabled; }

signals:
    void startMeeting(QString sourceInfo);
    void stopMeeting(QString sourceInfo);
    void retryContentShare(bool bShowMeOnly, QString sourceType, QString sourceID);
    void ucMeetingSourceIdChanged(qlonglong sourceId);
    void meetingAreaChanged(qlonglong sourceId, QRect rect);
    void ucMeetingRoomInfoUpdated(QString type, QString ucApp, int locale, QString winOS);
    void ucToolVersionDetected(std::string ucToolVersion);

private:
    FeatureSettings* m_featureSettings = nullptr;
    QSize m_screenSize;
    bool m_enabled = false;
    bool m_contentOnDisplay = false;
    bool m_talkingHeadsOnDisplay = false;
};

} // namespace client
