#include "ui/UIPeripheralInfoViewHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

namespace {
const QString kWhite = QStringLiteral("white");
const QString kGreen = QStringLiteral("green");
const QString kRed = QStringLiteral("red");
const QString kGrey = QStringLiteral("grey");
const QString kMuted = QStringLiteral("muted");
const QString kInUse = QStringLiteral("inUse");
constexpr int kModelNameLength = 18;
} // namespace

UIPeripheralInfoViewHandler::UIPeripheralInfoViewHandler(QObject* parent) : QObject(parent) {}

void UIPeripheralInfoViewHandler::reInit()
{
    LOL_DEBUG << "[UIPeripheralInfoViewHandler::reInit] ";
    m_hostRole = false;
    m_otherHost = false;
}

QString UIPeripheralInfoViewHandler::shortModelName(const QString& name)
{
    return name.size() > kModelNameLength ? name.left(kModelNameLength) + QStringLiteral("...") : name;
}

// What the room reports, as it is: a muted device is muted whoever holds the room, and "in use by
// the room's host" only while another laptop holds the host role.
QString UIPeripheralInfoViewHandler::colour(bool inUse, bool muted) const
{
    if (!inUse)
        return kWhite;
    if (m_hostRole)
        return muted ? kRed : kGreen;
    if (muted)
        return kMuted;
    return m_otherHost ? kGrey : kInUse;
}

void UIPeripheralInfoViewHandler::updateRoomDockStatus2UI()
{
    LOL_DEBUG << "[UIPeripheralInfoViewHandler::updateRoomDockStatus2UI] _roomDockInUse: " << int(m_roomDockInUse);
    if (m_roomDockInUse) {
        emit roomDockCameraStatus(colour(m_cameraInUse, false));
        emit roomDockSpeakerStatus(colour(m_speakerInUse, m_speakerMuted));
        emit roomDockMicrophoneStatus(colour(m_microphoneInUse, m_microphoneMuted));
        emit showPeripheralInfoView(m_cameraConnected, m_speakerConnected, m_microphoneConnected);
    } else {
        emit showPeripheralInfoView(false, false, false);
        emit peripheralModelName(QString());
    }
}

void UIPeripheralInfoViewHandler::onPeripheralInfoUpdated(bool cameraConnected, bool speakerConnected,
                                                          bool microphoneConnected, const std::string& cameraName,
                                                          const std::string& speakerName,
                                                          const std::string& microphoneName)
{
    LOL_DEBUG << "[UIPeripheralInfoViewHandler::onPeripheralInfoUpdated] "
              << " CameraConnected: [" << int(cameraConnected) << "] SpeakerConnected: [" << int(speakerConnected)
              << "] MicrophoneConnected: [" << int(microphoneConnected) << "] CameraName: [" << cameraName
              << "] SpeakerName: [" << speakerName << "] MicrophoneName: [" << microphoneName << "]";
    m_cameraConnected = cameraConnected;
    m_speakerConnected = speakerConnected;
    m_microphoneConnected = microphoneConnected;
    emit showPeripheralInfoView(cameraConnected, speakerConnected, microphoneConnected);
    const std::string& chosen = !microphoneName.empty() ? microphoneName : !speakerName.empty() ? speakerName : cameraName;
    m_modelName = QString::fromStdString(chosen);
    if (!m_modelName.isEmpty())
        emit peripheralModelName(shortModelName(m_modelName));
}

void UIPeripheralInfoViewHandler::onRoomDockStatusUpdated(bool roomDockInUse, bool cameraInUse, bool speakerInUse,
                                                          bool microphoneInUse, bool speakerMuted,
                                                          bool microphoneMuted)
{
    LOL_DEBUG << "[UIPeripheralInfoViewHandler::onRoomDockStatusUpdated] "
              << " _isHostRole: [" << int(m_hostRole) << "] roomDockInUse: [" << int(roomDockInUse)
              << "] CameraInUse: [" << int(cameraInUse) << "] SpeakerInUse: [" << int(speakerInUse)
              << "] MicrophoneInUse: [" << int(microphoneInUse) << "] Muted-Speaker: [" << int(speakerMuted)
              << "] Muted-Microphone: [" << int(microphoneMuted) << "]";
    m_roomDockInUse = roomDockInUse;
    m_cameraInUse = cameraInUse;
    m_speakerInUse = speakerInUse;
    m_microphoneInUse = microphoneInUse;
    m_speakerMuted = speakerMuted;
    m_microphoneMuted = microphoneMuted;
    updateRoomDockStatus2UI();
}

void UIPeripheralInfoViewHandler::onHostFlowEventNotified(IClientCore::HostFlowEvent event, const QVariantMap&)
{
    LOL_DEBUG << "[UIPeripheralInfoViewHandler::onHostFlowEventNotified] event: " << int(event);
    switch (event) {
    case IClientCore::ClaimHostRequest:
    case IClientCore::ClaimHostResult:
        m_hostRole = true;
        m_otherHost = false;
        updateRoomDockStatus2UI();
        break;
    case IClientCore::HostRoleHasBeenClaimed:
        m_hostRole = false;
        m_otherHost = true;
        emit roomDockCameraStatus(kGrey);
        emit roomDockSpeakerStatus(kGrey);
        emit roomDockMicrophoneStatus(kGrey);
        break;
    default:
        break;
    }
}

} // namespace client
