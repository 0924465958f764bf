// The session's audio: its grabber (lazily wrapped off the Button), the room speakerphone rule,
// the formats the Base Unit accepts and the grabber's ties to the base handler and the media.
#include "upserver/UPServer.h"

#include "upserver/AudioGrabber.h"
#include "upserver/UPBaseProtocolHandler.h"
#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/audio/LazyAudioGrabber.h"
#include "upserver/audio/RoomSpeakerphone.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <audio/audio.h>
#include <lol/lol.h>

#include <algorithm>

void UPServer::setAudioGrabber(std::unique_ptr<upserver::AudioGrabber> grabber)
{
    m_media->setAudioGrabber(nullptr);
    if (!grabber)
        grabber = std::make_unique<upserver::NullAudioGrabber>();
    if (m_isButtonConnection || dynamic_cast<upserver::NullAudioGrabber*>(grabber.get())) {
        m_audioGrabber = std::move(grabber);
    } else {
        auto lazy = std::make_unique<upserver::LazyAudioGrabber>(std::move(grabber),
                                                                  [this] { return isRoomSpeakerphoneThePlaybackDevice(); });
        connect(this, &UPServer::sgAppRoomDockAudioStateChanged, lazy.get(),
                &upserver::LazyAudioGrabber::setAppbasedRoomdockStared);
        m_audioGrabber = std::move(lazy);
        attachAudioGrabberToBaseHandler();
    }
    const bool available = m_audioGrabber->isAudioAvailable();
    m_media->setAudioAvailable(available);
    m_audioGrabber->setTcpStreamingParameters(m_baseUnitAddress.split(QLatin1Char(':')).value(0),
                                              m_connectionClient.get());
    m_media->setAudioGrabber(m_audioGrabber.get());
    if (available && !m_connectionMonitorStarted)
        startConnectionMonitor();
}

void UPServer::attachAudioGrabberToBaseHandler()
{
    auto* lazy = dynamic_cast<upserver::LazyAudioGrabber*>(m_audioGrabber.get());
    if (!lazy || !m_baseHandler)
        return;
    connect(m_baseHandler.get(), &UPBaseProtocolHandler::sgBaseUnitAudioAvailable, lazy,
            &upserver::LazyAudioGrabber::setAudioEnabledOnBaseUnit, Qt::UniqueConnection);
}

void UPServer::releaseAudioGrabber()
{
    m_media->setAudioGrabber(nullptr);
    m_audioGrabber.reset();
}

bool UPServer::isRoomSpeakerphone(const QString& playbackDeviceName)
{
    return upserver::isRoomSpeakerphoneName(playbackDeviceName);
}

bool UPServer::isRoomSpeakerphoneThePlaybackDevice() const
{
    return m_audioDevices && upserver::isDefaultPlaybackDeviceRoomSpeakerphone(*m_audioDevices);
}

// A grabber whose format the Base Unit does not take (with an empty list: anything but Classic)
// is replaced by the null grabber for the rest of the session; the compositor announces the
// resulting format with the source.
void UPServer::onAudioFormatsReceived(std::vector<EDSCommon::AudioFormat> formats)
{
    upserver::AudioGrabberFormat format = m_audioGrabber->getAudioFormat();
    const auto produced = EDSCommon::AudioFormat(format.audioFormat);
    const bool accepted = formats.empty() ? produced == EDSCommon::Classic
                                          : std::find(formats.begin(), formats.end(), produced) != formats.end();
    if (!accepted) {
        LOL_ERROR << "[UPServer::onAudioFormatsReceived] Audio format is not supported by the base unit, no audio will "
                     "be sent.";
        setAudioGrabber(std::make_unique<upserver::NullAudioGrabber>());
        format = m_audioGrabber->getAudioFormat();
    }
    if (m_compositorHandler)
        m_compositorHandler->setAudioFormat(format);
}
