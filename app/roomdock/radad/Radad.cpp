/*
 * Checks a packet header and turns its fixed-point level into a percentage, keeping no state.
 */
#include "roomdock/radad/Radad.h"

extern "C" {

int radad_validateHeader(const RadadHeader* header)
{
    if (header->marker != 0xC0BA)
        return RADAD_WRONG_MARKER;
    if (header->version != 1)
        return RADAD_WRONG_VERSION;
    if (header->profile > 5)
        return RADAD_WRONG_PROFILE;
    return RADAD_OK;
}

uint8_t radad_levelQ8ToPercent(int16_t level)
{
    // Tested first because -32768 is also below -20480 and would otherwise give 0.
    if (level == -32768)
        return 255;
    if (level < -20480)
        return 0;
    if (level > 0)
        return 100;
    return uint8_t(100 + int(level) * 100 / 20480);
}
}
