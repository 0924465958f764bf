#pragma once

#include <cstdint>

namespace atb::frameworks::wavfile {

// A seekable byte stream. An object used for reading a wave file also offers
// IoReaderInterface, one used for writing IoWriterInterface; the code finds the other interface
// of the same object by a cross cast.
class IoBasicInterface {
public:
    virtual ~IoBasicInterface() = default;
    // Byte size of the stream; the position is kept.
    virtual uint64_t getSize() = 0;
    // True when the stream is usable afterwards.
    virtual bool setPosition(const uint64_t& position) = 0;
    virtual uint64_t getPosition() = 0;
};

} // namespace atb::frameworks::wavfile
