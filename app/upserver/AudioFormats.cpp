/*
 * Translates audio format numbers between client and control protocol through one constant map,
 * searched by key one way and by value the other, so a pair added there serves both.
 */
#include "upserver/AudioFormats.h"

#include <lol/lol.h>
#include <unifiedprotocol/Enumerations.h>

#include <map>

namespace {

// EDSCommon::AudioFormat -> unifiedprotocol::AudioFormat, built at start-up.
const std::map<int, int> kAudioFormatPairs = {
    {EDSCommon::None, unifiedprotocol::AF_NONE},   {EDSCommon::Opus, unifiedprotocol::AF_OPUS},
    {EDSCommon::LPCM, unifiedprotocol::AF_LPCM},   {EDSCommon::ADPCM, unifiedprotocol::AF_ADPCM},
    {EDSCommon::Classic, unifiedprotocol::AF_CLASSIC}};

} // namespace

int convertAudioFormatCommonToUP(int commonFormat)
{
    const auto it = kAudioFormatPairs.find(commonFormat);
    if (it != kAudioFormatPairs.end())
        return it->second;
    // Unknown has no pair either, so passing 5 is logged too.
    LOL_ERROR << "[convertAudioFormatCommonToUP] Unrecognized audio format";
    return unifiedprotocol::AF_UNKNOWN;
}

EDSCommon::AudioFormat convertAudioFormatUPToCommon(int protocolFormat)
{
    // The client's number is the key, so this direction scans the values: 4 yields Classic, 5
    // matches nothing.
    for (const auto& pair : kAudioFormatPairs)
        if (pair.second == protocolFormat)
            return EDSCommon::AudioFormat(pair.first);
    LOL_ERROR << "[convertAudioFormatUPToCommon] Unrecognized audio format";
    return EDSCommon::Unknown;
}
