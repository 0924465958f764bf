#pragma once

#include "upserver/pipeline/UPElement.h"

// Last element of the screen chain; stays disabled, so pushed items are only referenced and
// released. The owner detaches the pictures when it takes the item again.
class UPScreenGrabberEndElement : public UPElement {
public:
    UPScreenGrabberEndElement() : UPElement(QStringLiteral("UPScreenGrabberEndElement")) {}
    void mpSetEnabled(bool) override {}
};
