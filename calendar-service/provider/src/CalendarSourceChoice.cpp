#include "calendar_service/CalendarSourceChoice.h"

namespace calendar_service {

CalendarSourceChoice chooseCalendarSource(bool machineDescriptionNamed, const std::function<bool()>& storeOnSessionBus)
{
    if (machineDescriptionNamed)
        return {ProviderType::Mapi, "MAPI, as the machine description (DIARYFEED_PLATFORM) names the mail library"};
    if (storeOnSessionBus && storeOnSessionBus())
        return {ProviderType::Eds, "the desktop's calendar store (Evolution Data Server) on the session bus"};
    return {ProviderType::Mapi, "MAPI, as the session bus offers no calendar store"};
}

} // namespace calendar_service
