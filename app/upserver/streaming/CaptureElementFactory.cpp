#include "upserver/streaming/CaptureElementFactory.h"

#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <lol/lol.h>

namespace upserver {
namespace grabber_factory {

UPCapturingElementBase* createCaptureElement(const UPScreenGrabberParameters& parameters, float loadFactor,
                                             EDSTimestampProxy*, UPContentSourceListener*, bool contentMixer)
{
    if (contentMixer || parameters.captureEngineType != 1)
        LOL_DEBUG << "[upserver::grabber_factory::createCaptureElement] engine type " << parameters.captureEngineType
                  << (contentMixer ? " with content mixer" : "")
                  << " is captured by the desktop capturing element";
    auto* element = new UPCapturingElement();
    if (parameters.captureEngineType == 1)
        element->setLoadFactor(loadFactor);
    return element;
}

} // namespace grabber_factory
} // namespace upserver
