#include "upserver/streaming/CaptureElementFactory.h"

#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/streaming/UPMixerContentCaptureElement.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPWindowContentCaptureElement.h"

#include "codecs/EDSTimestampProxy.h"

#include <lol/lol.h>

namespace upserver {
namespace grabber_factory {

UPCapturingElementBase* createCaptureElement(const UPScreenGrabberParameters& parameters, float loadFactor,
                                             EDSTimestampProxy* timestampProxy, UPContentSourceListener* listener,
                                             bool contentMixer)
{
    if (contentMixer)
        return new UPMixerContentCaptureElement(timestampProxy, listener);
    const int type = parameters.captureEngineType;
    if (type == 1) {
        auto* element = new UPCapturingElement();
        element->setLoadFactor(loadFactor);
        return element;
    }
    const QRect& r = parameters.captureRect;
    return new UPWindowContentCaptureElement(type, timestampProxy, parameters.screenId, r.left(), r.top(), r.right(),
                                             r.bottom(), parameters.rotation, type, listener);
}

} // namespace grabber_factory
} // namespace upserver
