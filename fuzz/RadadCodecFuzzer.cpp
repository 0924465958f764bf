// The RaDAd codec object decoding hostile packets. Input: one control byte (its value mod 5 picks
// the codec's profile type), then the packet. Outputs are heap blocks of exactly the codec's
// samples per channel, so any write past them is found; a decoded block never claims more frames.
#include <bunita/src/generic/log.h>
#include <bunita/src/processing/radad_codec.h>

#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool logging = [] {
        bunita::installStandaloneLogger();
        bunita::setLogCallback([](const std::string&) {});
        return true;
    }();
    (void)logging;
    if (size < 1)
        return 0;
    static std::unique_ptr<bunita::processing::RadadCodec> codecs[5];
    const uint32_t type = data[0] % 5;
    if (!codecs[type])
        codecs[type] = std::make_unique<bunita::processing::RadadCodec>(type);
    auto& codec = *codecs[type];
    const size_t samples = codec.getNumberOfSamplesPerChannel();
    std::vector<float> left(samples), right(samples);
    float* channels[2] = {left.data(), right.data()};
    uint32_t frames = 0;
    float gain = 0;
    const std::vector<uint8_t> packet(data + 1, data + size);
    if (codec.decode(packet.data(), uint32_t(packet.size()), channels, frames, gain)) {
        if (frames == 0 || frames > samples || gain > 0.0f)
            std::abort();
    }
    bunita::processLogMessages();
    return 0;
}
