#include "virtualaudio/virtualaudio.h"

namespace virtualaudio {

// {45FFAAA0-6E1B-11D0-BCF2-444553540000}
const uint8_t kKsPropSetIdAudio[16] = {0xA0, 0xAA, 0xFF, 0x45, 0x1B, 0x6E, 0xD0, 0x11,
                                       0xBC, 0xF2, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
// {6CE918AB-9F26-4D57-B135-0A3BB8B188F2}
const uint8_t kPrivatePropertySet[16] = {0xAB, 0x18, 0xE9, 0x6C, 0x26, 0x9F, 0x57, 0x4D,
                                         0xB1, 0x35, 0x0A, 0x3B, 0xB8, 0xB1, 0x88, 0xF2};

namespace {

class NoVirtualAudio : public AudioSystem {
public:
    bool renderEndpoints(std::vector<Endpoint>& endpoints) override
    {
        endpoints.clear();
        return true;
    }
    bool topology(const std::string&, Topology&) override { return false; }
    std::unique_ptr<KsControl> activateControl(const std::string&) override { return nullptr; }
};

} // namespace

std::unique_ptr<AudioSystem> make_virtualaudio() { return std::make_unique<NoVirtualAudio>(); }

} // namespace virtualaudio
