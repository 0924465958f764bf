/*
 * Frees an owned payload with delete[], so it must have been allocated with new[].
 */
#include "upserver/pipeline/UPData.h"

UPData::UPData(int32_t itemNumber, EDSTimestampProvider* provider, int kind)
    : EDSScreenGrabberDataBase(itemNumber), timestampProvider(provider), mediaType(kind)
{
}

UPData::~UPData()
{
    if (ownsPayload)
        delete[] payload;
}
