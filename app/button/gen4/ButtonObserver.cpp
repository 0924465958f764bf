#include "button/gen4/ButtonObserver.h"

#include <map>
#include <set>

namespace donglecontroller {
namespace {
const std::set<uint32_t>& acceptedDeviceTypes()
{
    static const std::set<uint32_t> types = {0, 1, 2};
    return types;
}
const std::set<uint32_t>& acceptedStatuses()
{
    static const std::set<uint32_t> statuses = {0, 1, 2, 3, 4, 5, 6};
    return statuses;
}
constexpr uint16_t reportTypeKey = 1;
constexpr uint16_t propertyCountKey = 2;
constexpr uint16_t firstPropertyKey = 10;
} // namespace

ButtonObserver::ButtonObserver(std::shared_ptr<ButtonsEventsListeners> listeners) : listeners_(std::move(listeners)) {}

void ButtonObserver::setListener(std::weak_ptr<Buttons::Listener> listener)
{
    listeners_->setButtonsListener(std::move(listener));
}

void ButtonObserver::onMainButtonEvent(bool event)
{
    if (auto listener = listeners_->buttonsListener()) {
        if (!event)
            listener->onMainButtonPressed();
        else
            listener->onMainButtonReleased();
    }
}

void ButtonObserver::onQuickButtonEvent(bool event)
{
    if (auto listener = listeners_->buttonsListener()) {
        if (!event)
            listener->onQuickButtonPressed();
        else
            listener->onQuickButtonReleased();
    }
}

void ButtonObserver::onStatusChangeKind0(bool) {}
void ButtonObserver::onStatusChangeKind1(bool) {}

void ButtonObserver::onLogMessage(uint32_t level, const std::string& text)
{
    switch (level) {
    case 0: dongleLog_.error(text); break;
    case 1: dongleLog_.warning(text); break;
    case 2: dongleLog_.info(text); break;
    case 3:
    case 4: dongleLog_.debug(text); break;
    default: break;
    }
}

bg4ctl::statusCode ButtonObserver::onGetterRequest(const std::vector<uint8_t>&, std::vector<uint8_t>&)
{
    return bg4ctl::NotImplemented;
}

void ButtonObserver::onEventReport(bg4ctl::EventReportBlob& report)
{
    const bg4ctl_keyvalueblob_t* blob = report.blob();
    uint32_t type = 0;
    if (!bg4ctl_keyvalueblob_get_uint32_entry(blob, reportTypeKey, &type)) {
        dongleLog_.error("Failed to retrieve event report type");
        return;
    }
    if (type != 1) {
        dongleLog_.info("Unsupported button event report received");
        return;
    }
    uint32_t count = 0;
    if (!bg4ctl_keyvalueblob_get_uint32_entry(blob, propertyCountKey, &count)) {
        dongleLog_.error("Failed to retrieve event report property count");
        return;
    }
    std::map<std::string, std::string> properties;
    // Keys are 16 bits: beyond them no property can be found.
    for (uint32_t i = 0; i < count && firstPropertyKey + 2 * uint64_t(i) + 1 <= 0xFFFF; ++i) {
        const char* name = bg4ctl_keyvalueblob_get_string_entry(blob, uint16_t(firstPropertyKey + 2 * i));
        const char* value = bg4ctl_keyvalueblob_get_string_entry(blob, uint16_t(firstPropertyKey + 2 * i + 1));
        if (!name || !value || std::string(name) == "SSID")
            continue;
        dongleLog_.info(std::string("onEventReport: ") + name + " : " + value);
        properties[name] = value;
    }
    if (auto listener = listeners_->dongleInfoListener())
        listener->onErrorReportReceived(properties);
}

void ButtonObserver::onRoomdockStatusChange(uint32_t deviceType, uint32_t status)
{
    if (!acceptedDeviceTypes().count(deviceType)) {
        dongleLog_.error("Unknown device type received");
        return;
    }
    if (!acceptedStatuses().count(status)) {
        dongleLog_.error("Unknown status received");
        return;
    }
    if (auto listener = listeners_->peripheralStateListener())
        listener->onRoomdockStatusChange(int(deviceType), int(status));
}

} // namespace donglecontroller
