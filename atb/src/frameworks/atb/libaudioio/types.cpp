/*
 * Converts between enum values, rates in Hz and platform names. The rate table is indexed by the
 * enum's numeric value, so its order must follow SampleRate::Value; the reverse direction searches
 * the same table.
 */
#include <atb/libaudioio/types.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::audioio {

namespace {

constexpr unsigned int c_rates[] = {8000, 16000, 22050, 32000, 44100, 48000, 96000};
constexpr uint32_t c_numRates = sizeof(c_rates) / sizeof(c_rates[0]);

} // namespace

unsigned int SampleRate::toSizeType(Value value)
{
    // Makes 7 the first refused value, which keeps the index below inside the table.
    if (uint32_t(value) >= c_numRates)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Invalid sample rate!");
    return c_rates[value];
}

SampleRate::Value SampleRate::fromSizeType(const unsigned int rate)
{
    for (uint32_t v = 0; v < c_numRates; ++v)
        if (c_rates[v] == rate)
            return Value(v);
    ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Invalid sample rate!");
}

std::string PlatformApiType::toString(Value value)
{
    switch (value) {
    case WASAPI:
        return "WASAPI";
    case ASIO:
        return "ASIO";
    case ALSA:
        return "ALSA";
    case CORE_AUDIO:
        return "CORE AUDIO";
    case DUMMY:
        return "DUMMY";
    }
    // Reached by a number cast to the enum without being an enumerator, such as 9.
    ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Invalid host api: " << int32_t(value));
}

} // namespace atb::frameworks::audioio
