#pragma once

// bg4ctl::ButtonListener: what the creator of the facade hears of the Button. Every operation runs
// on the controller's receive worker and must not call a blocking operation of the facade.
#include "bg4ctl/KeyValueBlobHolder.h"
#include "bg4ctl/StatusCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bg4ctl {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    // false: pressed, true: released.
    virtual void onQuickButtonEvent(bool event) = 0;
    virtual void onMainButtonEvent(bool event) = 0;
    virtual void onStatusChangeKind0(bool flag) = 0;
    virtual void onStatusChangeKind1(bool flag) = 0;
    virtual void onLogMessage(uint32_t level, const std::string& text) = 0;
    // The Button's own getter request; anything but Ok answers it with status 1.
    virtual statusCode onGetterRequest(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) = 0;
    virtual void onEventReport(EventReportBlob& report) { (void)report; }
    virtual void onRoomdockStatusChange(uint32_t first, uint32_t second)
    {
        (void)first;
        (void)second;
    }
};

} // namespace bg4ctl
