/*
 * Offers the finder interface without any discovery behind it: callers get a list model of their
 * own, and a state dump fails only when there is no unit to write to.
 */
#include "discovery/NullDeviceFinder.h"

#include "discovery/BaseunitListModel.h"
#include "sslogger/SSUnit.h"

#include <lol/lol.h>

namespace client {

NullDeviceFinder::NullDeviceFinder()
{
    LOL_DEBUG << "[NullDeviceFinder::NullDeviceFinder] null device finder created";
}

std::shared_ptr<BaseunitListModel> NullDeviceFinder::baseunitListModel()
{
    return std::make_shared<BaseunitListModel>();
}

bool NullDeviceFinder::dumpState(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    unit->addValue("deviceFinderType", true);
    return true;
}

} // namespace client
