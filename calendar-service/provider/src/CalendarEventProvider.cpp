#include "calendar_service/CalendarEventProvider.h"

#include "calendar_service/provider/EDSEventProvider.h"
#include "calendar_service/provider/MAPIEventProvider.h"

namespace calendar_service {

std::unique_ptr<CalendarEventProvider> CalendarEventProvider::create(ProviderType kind, const Context& context)
{
    switch (kind) {
    case ProviderType::Mapi:
        return std::make_unique<provider::MAPIEventProvider>(context.mapi, context.clock);
    case ProviderType::Eds:
        return std::make_unique<provider::EDSEventProvider>(context.clock);
    }
    return nullptr;
}

} // namespace calendar_service
