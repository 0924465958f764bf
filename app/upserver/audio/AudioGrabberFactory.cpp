#include "upserver/AudioGrabberFactory.h"

#include "upserver/audio/DongleGen3AudioGrabber.h"
#include "upserver/audio/DongleGen4AudioCapture.h"
#include "upserver/audio/UPAudioGrabberThread.h"
#include "upserver/audio/UPAudioGrabberWorker.h"
#include "upserver/audio/UPWinAudioCapture.h"

namespace upserver {
namespace grabber_factory {

std::unique_ptr<AudioGrabber> createAudioGrabber(EDSUSBDongleConnection* dongleConnection, bool gen4Button,
                                                 EDSTimestampProvider* timestampProvider)
{
    if (dongleConnection)
        return std::make_unique<DongleGen3AudioGrabber>(dongleConnection);
    if (!timestampProvider)
        return std::make_unique<NullAudioGrabber>();
    // The capture is made in the grabber thread, where it lives.
    return std::make_unique<UPAudioGrabberThread>([gen4Button, timestampProvider] {
        std::unique_ptr<UPAudioCapture> capture;
        if (gen4Button)
            capture = std::make_unique<DongleGen4AudioCapture>(timestampProvider);
        else
            capture = std::make_unique<UPWinAudioCapture>(timestampProvider, QStringLiteral("UPAudioCapture"));
        return std::make_unique<UPAudioGrabberWorker>(std::move(capture));
    });
}

std::unique_ptr<AudioGrabber> createDongleGen3AudioGrabber(EDSUSBDongleConnection* dongleConnection,
                                                           EDSTimestampProvider* timestampProvider)
{
    return createAudioGrabber(dongleConnection, false, timestampProvider);
}

std::unique_ptr<AudioGrabber> createDongleGen4AudioGrabber(EDSTimestampProvider* timestampProvider)
{
    return createAudioGrabber(nullptr, true, timestampProvider);
}

std::unique_ptr<AudioGrabber> createWinAudioGrabber(EDSTimestampProvider* timestampProvider)
{
    return createAudioGrabber(nullptr, false, timestampProvider);
}

} // namespace grabber_factory
} // namespace upserver
