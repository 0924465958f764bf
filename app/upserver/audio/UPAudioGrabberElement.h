#pragma once

#include "upserver/pipeline/UPElement.h"

// The head of an audio chain ("UPAudioGrabberElement"): a capture finds it by name and pushes its
// filled items into it; it passes them on to the output element.
class UPAudioGrabberElement : public UPElement {
public:
    UPAudioGrabberElement() : UPElement(QStringLiteral("UPAudioGrabberElement")) {}
    ~UPAudioGrabberElement() override = default;
};
