#pragma once

namespace atb::frameworks::audioprocessing {

// Polymorphic base of block configuration records; a block's reinitialize downcasts it to its
// own configuration type.
class AudioProcessingBlockConfigBase {
public:
    virtual ~AudioProcessingBlockConfigBase() = default;
};

} // namespace atb::frameworks::audioprocessing
