/*
 * Copies window records deeply: extraInfo is an owning pointer, so construction and assignment
 * both clone it, and a null one stays null. No two records share the object.
 */
#include "content_source/ShareWindowInfo.h"

namespace content_source {

ShareWindowInfo::ShareWindowInfo(const ShareWindowInfo& other)
    : windowId(other.windowId)
    , rect(other.rect)
    , name(other.name)
    , extraInfo(other.extraInfo ? other.extraInfo->clone() : nullptr)
{
}

ShareWindowInfo& ShareWindowInfo::operator=(const ShareWindowInfo& other)
{
    if (this != &other) {
        windowId = other.windowId;
        rect = other.rect;
        name = other.name;
        extraInfo = other.extraInfo ? other.extraInfo->clone() : nullptr;
    }
    return *this;
}

} // namespace content_source
