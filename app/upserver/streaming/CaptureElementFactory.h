#pragma once

#include <functional>

class EDSTimestampProxy;
class UPCapturingElementBase;
struct UPScreenGrabberParameters;

namespace upserver {

class UPContentSourceListener;

namespace grabber_factory {

// The capturing element for the grabber's parameters: the mixing element when the content mixer is
// on, else UPCapturingElement (the X11 desktop grab) for engine type 1 and the window element (the
// Tolvi engine, or one window) for every other type. The load factor applies to engine type 1 only.
// The caller owns the element.
UPCapturingElementBase* createCaptureElement(const UPScreenGrabberParameters& parameters, float loadFactor,
                                             EDSTimestampProxy* timestampProxy, UPContentSourceListener* listener,
                                             bool contentMixer);

// What the screen grabber calls to make its capturing element (createCaptureElement when empty);
// tests hand in elements over engines of their own.
using CaptureElementMaker = std::function<UPCapturingElementBase*(const UPScreenGrabberParameters& parameters,
                                                                  float loadFactor, EDSTimestampProxy* timestampProxy,
                                                                  UPContentSourceListener* listener, bool contentMixer)>;

} // namespace grabber_factory
} // namespace upserver
