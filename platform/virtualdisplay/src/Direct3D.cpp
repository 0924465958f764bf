/*
 * Models graphics adapters as a list of LUIDs and textures as plain memory. A device can be
 * created only for a listed adapter; it copies a shared texture into a staging texture, whose
 * pixels map then lends out until unmap. The mutex covers the adapter list alone, not the
 * textures.
 */
#include "virtualdisplay/Direct3D.h"

#include "virtualdisplay/Handles.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform::virtualdisplay {
namespace {

std::mutex g_mutex;
std::vector<Luid> g_adapters;

} // namespace

void addAdapter(Luid luid)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (std::find(g_adapters.begin(), g_adapters.end(), luid) == g_adapters.end())
        g_adapters.push_back(luid);
}

void removeAdapter(Luid luid)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_adapters.erase(std::remove(g_adapters.begin(), g_adapters.end(), luid), g_adapters.end());
}

std::vector<Luid> adapters()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_adapters;
}

std::unique_ptr<Device> Device::create(Luid luid)
{
    const auto list = adapters();
    if (std::find(list.begin(), list.end(), luid) == list.end())
        return nullptr;
    return std::make_unique<Device>();
}

std::unique_ptr<StagingTexture> Device::createStaging(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto t = std::make_unique<StagingTexture>();
    t->width = width;
    t->height = height;
    // Rounds the row of 4-byte pixels up to a multiple of 256: width 100 needs 400 bytes and gets
    // 512. Readers must step by pitch, not by width * 4.
    t->pitch = (width * 4 + 255) / 256 * 256;
    t->pixels.assign(size_t(t->pitch) * height, 0);
    return t;
}

uint32_t Device::copyFromShared(uint64_t sharedHandle, StagingTexture& target)
{
    // Holding this reference keeps the file descriptor open during the copy, even if the handle is
    // closed meanwhile.
    const auto shared = textureHandle(sharedHandle);
    if (!shared)
        return HrInvalidArg;
    const size_t size = size_t(shared->width) * shared->height * 4;
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, shared->fd, 0);
    if (map == MAP_FAILED)
        return HrFail;
    // Copies only the area both textures cover; a larger target keeps its earlier pixels beyond
    // it. Source rows are packed, target rows lie pitch bytes apart.
    const int rows = std::min(shared->height, target.height);
    const size_t bytes = size_t(std::min(shared->width, target.width)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(target.pixels.data() + size_t(y) * target.pitch,
                    static_cast<const uint8_t*>(map) + size_t(y) * shared->width * 4, bytes);
    munmap(map, size);
    return HrOk;
}

uint32_t Device::map(StagingTexture& texture, const uint8_t** pixels, int* pitch)
{
    // A texture is mapped once at a time; a second map fails and leaves the output pointers
    // untouched.
    if (texture.mapped)
        return HrFail;
    texture.mapped = true;
    *pixels = texture.pixels.data();
    *pitch = texture.pitch;
    return HrOk;
}

void Device::unmap(StagingTexture& texture)
{
    texture.mapped = false;
}

bool Device::registerMultimediaThread(const char*)
{
    return false;
}

} // namespace platform::virtualdisplay
