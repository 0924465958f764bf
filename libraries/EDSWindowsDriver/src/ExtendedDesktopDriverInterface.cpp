/*
 * Maps a driver name to its implementation; the match is exact and case-sensitive, and other names
 * throw instead of returning null.
 */
#include "edswindowsdriver/ExtendedDesktopDriverInterface.h"

#include <stdexcept>

std::shared_ptr<ExtendedDesktopDriverInterface> ExtendedDesktopDriverInterface::create(const std::string& name)
{
    if (name == "WDDM")
        return std::make_shared<ExtendedDesktopDriverWDDM>();
    if (name == "IDDCx")
        return std::make_shared<ExtendedDesktopDriverIDDCx>();
    throw std::invalid_argument("Invalid driver name");
}
