#include "wlan/NullWlanManager.h"

#include <lol/lol.h>

namespace client {

NullWlanManager::NullWlanManager() { LOL_DEBUG << "[NullWlanManager::NullWlanManager] null wlan manager created"; }

} // namespace client
