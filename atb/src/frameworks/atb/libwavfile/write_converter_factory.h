#pragma once

#include <atb/libwavfile/format.h>

#include <memory>

namespace atb::frameworks::wavfile {

class WriteConverterBase;

// The write converter of a format: IEEE float 32 bits, PCM 16 or 24 bits. InvalidArgument "No
// appropriate write converter implementation available" for anything else (WAVE_FORMAT_EXTENSIBLE
// included).
class WriteConverterFactory {
public:
    static std::shared_ptr<WriteConverterBase> generate(FormatCode::Value code, unsigned short bitsPerSample);
};

} // namespace atb::frameworks::wavfile
