#pragma once

#include "meetingia/TeamsMeetingRoomDetector.h"

#include <content_source/IContentSource.h>

namespace meetingia {

// The capture listener of one template detector, which it references without owning (the detector
// stops every source before it goes). Capture engine's thread.
class CaptureEventHandler : public content_source::IContentSource::EventListener {
public:
    explicit CaptureEventHandler(TeamsMeetingRoomDetector* detector) : m_detector(detector) {}
    void onFrameUpdated(content_source::IContentSource::RenderResult result) override
    {
        m_detector->onFrameUpdated(int(result));
    }
    void onSourceLost() override { m_detector->onSourceLost(); }
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}

private:
    TeamsMeetingRoomDetector* m_detector;
};

} // namespace meetingia
