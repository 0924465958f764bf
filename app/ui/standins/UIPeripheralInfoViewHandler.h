#pragma once

#include "ClientCore.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <string>

namespace client {

// Stand-in of the room-dock peripheral panel's handler until the panel lands: it takes the core's
// reports and raises nothing; reInit only forgets the host role. GUI thread.
class UIPeripheralInfoViewHandler : public QObject {
    Q_OBJECT
public:
    explicit UIPeripheralInfoViewHandler(QObject* parent = nullptr) : QObject(parent) {}
    void reInit() { m_hostRole = false; }

public slots:
    void onPeripheralInfoUpdated(bool, bool, bool, const std::string&, const std::string&, const std::string&) {}
    void onRoomDockStatusUpdated(bool, bool, bool, bool, bool, bool) {}
    void onHostFlowEventNotified(ClientCore::HostFlowEvent, const QVariantMap&) {}

signals:
    void roomDockCameraStatus(QString color);
    void roomDockSpeakerStatus(QString color);
    void roomDockMicrophoneStatus(QString color);
    void peripheralModelName(QString modelName);
    void showPeripheralInfoView(bool isCameraVisible, bool isSpeakerVisible, bool isMicrophoneVisible);

private:
    bool m_hostRole = false;
};

} // namespace client
