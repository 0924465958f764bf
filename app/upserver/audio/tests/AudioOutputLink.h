#pragma once

// Whether an audio capture's data connection got the peer's accept: from then on its output sends
// what reaches it (before, it drops it). Ask only once the peer saw the connection: the grabber
// thread connects after it built the chain, which then stays until the capture stops.
#include "upserver/audio/UPAudioCapture.h"
#include "upserver/pipeline/UPAudioOutputElement.h"
#include "upserver/pipeline/UPTCPAudioCommunication.h"

namespace audiotest {

inline bool outputLinked(const UPAudioCapture* capture)
{
    if (!capture)
        return false;
    auto* output = dynamic_cast<UPAudioOutputElement*>(capture->element(QStringLiteral("UPAudioOutputElement")));
    return output && output->communication() && output->communication()->isConnected();
}

} // namespace audiotest
