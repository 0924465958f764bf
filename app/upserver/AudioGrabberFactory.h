#pragma once

#include "upserver/AudioGrabber.h"

#include <functional>
#include <memory>

class EDSTimestampProvider;
class EDSUSBDongleConnection;

namespace upserver {

// Makes the session's audio grabber; a connection variant binds one of the three forms below.
using AudioGrabberFactory = std::function<std::unique_ptr<AudioGrabber>(EDSTimestampProvider*)>;

namespace grabber_factory {

// In this order: a Button link gives the Gen2/Gen3 Button grabber (the other arguments unused); else
// a clock gives the capture grabber (the Gen4 Button's capture when gen4Button, else the loopback);
// else the Null grabber.
std::unique_ptr<AudioGrabber> createAudioGrabber(EDSUSBDongleConnection* dongleConnection, bool gen4Button,
                                                 EDSTimestampProvider* timestampProvider);

// Gen2/Gen3 Button sessions.
std::unique_ptr<AudioGrabber> createDongleGen3AudioGrabber(EDSUSBDongleConnection* dongleConnection,
                                                           EDSTimestampProvider* timestampProvider);
// Gen4 Button sessions, direct and through the data pump.
std::unique_ptr<AudioGrabber> createDongleGen4AudioGrabber(EDSTimestampProvider* timestampProvider);
// Network sessions.
std::unique_ptr<AudioGrabber> createWinAudioGrabber(EDSTimestampProvider* timestampProvider);

} // namespace grabber_factory
} // namespace upserver
