/*
 * Picks a session's audio grabber from the pointers it is given; the three named forms only fix
 * arguments of createAudioGrabber, which alone holds the order of preference. The caller owns the
 * result, but a capture grabber keeps the clock as a raw pointer.
 */
#include "upserver/AudioGrabberFactory.h"

#include "upserver/CaptureAudioGrabber.h"
#include "upserver/DongleGen3AudioGrabber.h"

namespace upserver {
namespace grabber_factory {

std::unique_ptr<AudioGrabber> createAudioGrabber(EDSUSBDongleConnection* dongleConnection, bool gen4Button,
                                                 EDSTimestampProvider* timestampProvider)
{
    if (dongleConnection)
        return std::make_unique<DongleGen3AudioGrabber>(dongleConnection);
    if (timestampProvider)
        return std::make_unique<CaptureAudioGrabber>(timestampProvider, gen4Button);
    // An object that does nothing, not null, so callers need no check.
    return std::make_unique<NullAudioGrabber>();
}

std::unique_ptr<AudioGrabber> createDongleGen3AudioGrabber(EDSUSBDongleConnection* dongleConnection,
                                                           EDSTimestampProvider* timestampProvider)
{
    // A null link falls through to the clock and gives the loopback's capture grabber.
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
