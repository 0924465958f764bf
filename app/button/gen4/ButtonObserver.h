#pragma once

#include "button/gen4/ButtonGen4StackLogger.h"
#include "button/gen4/Buttons.h"
#include "button/gen4/ButtonsEventsListeners.h"

#include <bg4ctl/ButtonListener.h>

#include <memory>
#include <string>

namespace donglecontroller {

// Everything a Ruz4 Uzeriv reports on its own: key events, its log lines, event reports and
// room-dock status changes, passed to the listeners of the shared record. Every operation runs on
// the Button's receive thread and calls no blocking operation of the device sync. The Button's log
// lines and the observer's own lines start with "[Dongle log] ".
class ButtonObserver : public Buttons, public bg4ctl::ButtonListener {
public:
    explicit ButtonObserver(std::shared_ptr<ButtonsEventsListeners> listeners);

    void setListener(std::weak_ptr<Buttons::Listener> listener) override;

    // false pressed, true released.
    void onQuickButtonEvent(bool event) override;
    void onMainButtonEvent(bool event) override;
    void onStatusChangeKind0(bool flag) override;
    void onStatusChangeKind1(bool flag) override;
    // Type 0 Error, 1 Warning, 2 Info, 3 and 4 Debug; other types are dropped.
    void onLogMessage(uint32_t level, const std::string& text) override;
    // Every getter request of the Button is answered with 3 (not implemented), the reply empty.
    bg4ctl::statusCode onGetterRequest(const std::vector<uint8_t>& request, std::vector<uint8_t>& answer) override;
    // Type 1 only: properties 10 + 2i (name) and 11 + 2i (value) for i < the count in key 2, a
    // property without name or value skipped, "SSID" neither logged nor forwarded.
    void onEventReport(bg4ctl::EventReportBlob& report) override;
    // Device type 0, 1 or 2 and status 0 to 6 pass unchanged; anything else is logged and dropped.
    void onRoomdockStatusChange(uint32_t deviceType, uint32_t status) override;

private:
    ButtonGen4StackLoggerAdapter dongleLog_{"Dongle log"};
    std::shared_ptr<ButtonsEventsListeners> listeners_;
};

} // namespace donglecontroller
