#include "discovery/NullDeviceFinder.h"

#include "discovery/BaseunitListModel.h"

#include <lol/lol.h>

namespace client {

NullDeviceFinder::NullDeviceFinder() : m_model(std::make_shared<BaseunitListModel>())
{
    LOL_DEBUG << "[NullDeviceFinder::NullDeviceFinder] null device finder created";
}

} // namespace client
