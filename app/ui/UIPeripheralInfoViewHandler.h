#pragma once

#include "core/IClientCore.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <string>

namespace client {

// What the room-dock peripheral panel shows: which of camera, speaker and microphone the room
// offers, the room device's name, and a state per device: "white" idle, "green" in use with this
// laptop as host, "red" muted while host, "muted" muted while this laptop is not the host, "grey" in
// use while another laptop holds the host role (all three at once when one claims it), "inUse" in
// use while no laptop is known to hold it. Fed by the client core's reports; GUI thread (reports
// from other threads arrive queued).
class UIPeripheralInfoViewHandler : public QObject {
    Q_OBJECT
public:
    explicit UIPeripheralInfoViewHandler(QObject* parent = nullptr);

    // Forgets who holds the host role (the session ended); emits nothing.
    void reInit();
    void updateRoomDockStatus2UI();
    // Names longer than 18 characters: the first 18 and "...".
    static QString shortModelName(const QString& name);

public slots:
    void onPeripheralInfoUpdated(bool cameraConnected, bool speakerConnected, bool microphoneConnected,
                                 const std::string& cameraName, const std::string& speakerName,
                                 const std::string& microphoneName);
    void onRoomDockStatusUpdated(bool roomDockInUse, bool cameraInUse, bool speakerInUse, bool microphoneInUse,
                                 bool speakerMuted, bool microphoneMuted);
    // The map is not read: a claim request or its result, granted or not, marks the host role.
    void onHostFlowEventNotified(IClientCore::HostFlowEvent event, const QVariantMap& param);

signals:
    void roomDockCameraStatus(QString color);
    void roomDockSpeakerStatus(QString color);
    void roomDockMicrophoneStatus(QString color);
    void peripheralModelName(QString modelName);
    void showPeripheralInfoView(bool isCameraVisible, bool isSpeakerVisible, bool isMicrophoneVisible);

private:
    QString colour(bool inUse, bool muted) const;

    QString m_modelName;
    bool m_hostRole = false;
    bool m_otherHost = false; // another laptop claimed the host role since this one last asked
    bool m_cameraConnected = false;
    bool m_speakerConnected = false;
    bool m_microphoneConnected = false;
    bool m_roomDockInUse = false;
    bool m_cameraInUse = false;
    bool m_speakerInUse = false;
    bool m_microphoneInUse = false;
    bool m_speakerMuted = false;
    bool m_microphoneMuted = false;
};

} // namespace client
