#pragma once

class EDSTimestampProxy;
class UPCapturingElementBase;
struct UPScreenGrabberParameters;

namespace upserver {

class UPContentSourceListener;

namespace grabber_factory {

// The capturing element for the grabber's parameters: UPCapturingElement (desktop grab through
// the X11 desktop) for every engine type until the window and mixer elements exist. The load
// factor applies to engine type 1 only. The caller owns the element.
UPCapturingElementBase* createCaptureElement(const UPScreenGrabberParameters& parameters, float loadFactor,
                                             EDSTimestampProxy* timestampProxy, UPContentSourceListener* listener,
                                             bool contentMixer);

} // namespace grabber_factory
} // namespace upserver
