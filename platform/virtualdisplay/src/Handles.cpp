/*
 * Gives events and shared textures numeric handles in one locked, process-wide table, so they can
 * be passed as integers and looked up again. The table and each lookup share ownership, so an
 * object already fetched outlives closeHandle.
 */
#include "virtualdisplay/Handles.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

namespace platform::virtualdisplay {
namespace {

// Each addHandle overload fills one member and leaves the other null, so looking up a handle as
// the wrong kind gives null, just like an unknown handle.
struct Entry {
    std::shared_ptr<waitable::Event> event;
    std::shared_ptr<SharedTexture> texture;
};

struct Table {
    std::mutex mutex;
    std::map<uint64_t, Entry> entries;
    uint64_t next = 0x40;
};

Table& table()
{
    static Table t;
    return t;
}

uint64_t add(Entry e)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    // Handles run 0x40, 0x44, 0x48 and are not reused after closing, so a stale one finds nothing
    // instead of another object.
    const uint64_t h = table().next;
    table().next += 4;
    table().entries[h] = std::move(e);
    return h;
}

} // namespace

SharedTexture::~SharedTexture()
{
    if (fd >= 0)
        close(fd);
}

std::shared_ptr<SharedTexture> SharedTexture::create(int width, int height, const uint8_t* bgra, int pitch)
{
    if (width <= 0 || height <= 0 || !bgra || pitch < width * 4)
        return nullptr;
    auto t = std::make_shared<SharedTexture>();
    t->fd = memfd_create("shared-texture", MFD_CLOEXEC);
    t->width = width;
    t->height = height;
    const size_t size = size_t(width) * height * 4;
    // The texture already owns the descriptor, so the early returns below close it through the
    // destructor.
    if (t->fd < 0 || ftruncate(t->fd, off_t(size)) != 0)
        return nullptr;
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, t->fd, 0);
    if (map == MAP_FAILED)
        return nullptr;
    // Drops the source's row padding: rows are read pitch bytes apart and written width * 4 apart,
    // the layout Device::copyFromShared expects.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(map) + size_t(y) * width * 4, bgra + size_t(y) * pitch, size_t(width) * 4);
    munmap(map, size);
    return t;
}

uint64_t addHandle(std::shared_ptr<waitable::Event> event)
{
    return add(Entry{std::move(event), nullptr});
}

uint64_t addHandle(std::shared_ptr<SharedTexture> texture)
{
    return add(Entry{nullptr, std::move(texture)});
}

std::shared_ptr<waitable::Event> eventHandle(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().entries.find(handle);
    return it == table().entries.end() ? nullptr : it->second.event;
}

std::shared_ptr<SharedTexture> textureHandle(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().entries.find(handle);
    return it == table().entries.end() ? nullptr : it->second.texture;
}

bool closeHandle(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(table().mutex);
    return table().entries.erase(handle) == 1;
}

int openHandleCount()
{
    std::lock_guard<std::mutex> lock(table().mutex);
    return int(table().entries.size());
}

} // namespace platform::virtualdisplay
