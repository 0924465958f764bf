#pragma once

#include "calendar_service/CalendarEventProvider.h"

#include <functional>
#include <string>

namespace calendar_service {

struct CalendarSourceChoice {
    ProviderType kind = ProviderType::Mapi;
    std::string reason; // for the one log line that names the choice
};

// Where the service reads meetings from, decided once at start: MAPI when a machine description
// names the mail library (its stand-in), else the desktop's calendar store when the session bus
// offers it, else MAPI (whose Outlook check then finds none).
CalendarSourceChoice chooseCalendarSource(bool machineDescriptionNamed, const std::function<bool()>& storeOnSessionBus);

} // namespace calendar_service
