#include "upserver/streaming/CaptureSourceServices.h"

#include "content_source/ContentSourceFactory.h"
#include "content_source/DisplayHelper.h"
#include "content_source/WindowQueries.h"

#include <windowevents/windowevents.h>

namespace upserver {

CaptureSourceServices CaptureSourceServices::withDefaults(bool mediaPipeline) const
{
    CaptureSourceServices s = *this;
    if (!s.createSource) {
        if (mediaPipeline)
            s.createSource = &content_source::createCaptureSource;
        else
            s.createSource = &content_source::createContentSource;
    }
    if (!s.isForegroundWindow)
        s.isForegroundWindow = &content_source::helper::isForegroundWindow;
    if (!s.isValidWindow)
        s.isValidWindow = [](int64_t window) { return system_event::WindowInfo::create(window)->isValid(); };
    if (!s.screenName)
        s.screenName = &content_source::helper::getScreenName;
    if (!s.isPrimaryScreen)
        s.isPrimaryScreen = &content_source::helper::isPrimaryScreen;
    if (!s.primaryScreenId)
        s.primaryScreenId = &content_source::helper::getPrimaryScreenId64;
    return s;
}

} // namespace upserver
