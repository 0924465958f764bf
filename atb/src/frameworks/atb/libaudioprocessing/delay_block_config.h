#pragma once

#include <atb/libaudioprocessing/audio_processing_block_config_base.h>

#include <vector>

namespace atb::frameworks::audioprocessing {

// Configuration of a DelayBlock in milliseconds: the largest delay and one delay per channel.
class DelayBlockConfig : public AudioProcessingBlockConfigBase {
public:
    float maxDelayMs = 0.0f;
    std::vector<float> delaysMs;
};

} // namespace atb::frameworks::audioprocessing
