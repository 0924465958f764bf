#pragma once

#include <atb/libwavfile/format.h>

#include <cstdint>
#include <memory>

namespace atb::frameworks::wavfile {

class GUuid;
class ReadConverterBase;

// The read converter of a format: IEEE float 32 bits; PCM 16, 24 or 32 bits; both also through
// WAVE_FORMAT_EXTENSIBLE with the matching sub-format. InvalidArgument "No appropriate read
// converter implementation available" for anything else.
class ReadConverterFactory {
public:
    static std::shared_ptr<ReadConverterBase> generate(FormatCode::Value code, unsigned short bitsPerSample,
                                                       const GUuid& subFormat);
};

} // namespace atb::frameworks::wavfile
