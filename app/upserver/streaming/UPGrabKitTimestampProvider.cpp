/*
 * Passes on the session clock's stamp, or 0 without a provider.
 */
#include "upserver/streaming/UPGrabKitTimestampProvider.h"

#include "codecs/EDSTimestampProvider.h"

uint32_t UPGrabKitTimestampProvider::getTimestamp()
{
    return mvProvider ? mvProvider->getTimestamp() : 0;
}
