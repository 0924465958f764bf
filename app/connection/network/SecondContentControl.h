#pragma once

#include "upserver/streaming/SecondContentControl.h"

namespace client {

// What the client core and the connection use to reach one second-content implementation: forwards
// six operations unchanged, in the caller's thread. The wrapped object is not owned and must
// outlive the wrapper.
class SecondContentControl {
public:
    explicit SecondContentControl(upserver::SecondContentControl* control) : m_control(control) {}
    virtual ~SecondContentControl() = default;

    void setUsingMixedStreamV2(bool enabled) { m_control->setUsingMixedStreamV2(enabled); }
    void setSecondContentCapturing(bool enabled) { m_control->setSecondContentCapturing(enabled); }
    void addSecondContentToDisplay(const QString& sourceInfo) { m_control->addSecondContentToDisplay(sourceInfo); }
    void removeSecondContentFromDisplay() { m_control->removeSecondContentFromDisplay(); }
    void setLayout(upserver::ContentLayout first, upserver::ContentLayout second) { m_control->setLayout(first, second); }
    void setSecondContentCrop(const QRect& crop) { m_control->setSecondContentCrop(crop); }

private:
    upserver::SecondContentControl* m_control;
};

} // namespace client
