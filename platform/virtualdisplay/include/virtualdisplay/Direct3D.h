#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Direct3D as the frame copy needs it: adapters by LUID, a device on one, staging textures in memory
// and copies from the driver's shared textures. Results are HRESULT values.
namespace platform::virtualdisplay {

struct Luid {
    uint32_t low = 0;
    int32_t high = 0;
    bool operator==(const Luid& o) const { return low == o.low && high == o.high; }
};

enum : uint32_t { HrOk = 0, HrFail = 0x80004005u, HrInvalidArg = 0x80070057u, DxgiNotFound = 0x887A0002u };

// The adapters the system lists (the simulated drivers add theirs).
void addAdapter(Luid luid);
void removeAdapter(Luid luid);
std::vector<Luid> adapters();

struct StagingTexture {
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes per row, rows padded to 256 bytes as staging memory is
    std::vector<uint8_t> pixels;
    bool mapped = false;
};

class Device {
public:
    // Null when no adapter has that LUID.
    static std::unique_ptr<Device> create(Luid luid);
    std::unique_ptr<StagingTexture> createStaging(int width, int height);
    // Copies the shared texture whole to (0, 0) of the staging texture.
    uint32_t copyFromShared(uint64_t sharedHandle, StagingTexture& target);
    uint32_t map(StagingTexture& texture, const uint8_t** pixels, int* pitch);
    void unmap(StagingTexture& texture);
    // The multimedia class scheduler is not there: registering a thread always fails.
    static bool registerMultimediaThread(const char* task);
};

} // namespace platform::virtualdisplay
