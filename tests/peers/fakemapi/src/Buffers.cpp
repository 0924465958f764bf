#include "Buffers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace fakemapi {

namespace {

struct Header {
    std::uint64_t magic;
    std::vector<void*>* chained; // blocks to free with this one (roots only)
    std::uint64_t padding[2];
};
static_assert(sizeof(Header) % 16 == 0, "payload stays aligned");
constexpr std::uint64_t kRoot = 0x524f4f54424c4b31;  // a block of its own
constexpr std::uint64_t kMore = 0x4d4f5245424c4b31;  // chained to a root

std::mutex g_mutex;
int g_liveBuffers = 0;
int g_liveObjects = 0;
std::string g_journal;

Header* headerOf(void* payload) { return reinterpret_cast<Header*>(static_cast<char*>(payload) - sizeof(Header)); }

void* make(ULONG size, std::uint64_t magic)
{
    auto* header = static_cast<Header*>(std::calloc(1, sizeof(Header) + size + 1));
    if (!header)
        return nullptr;
    header->magic = magic;
    header->chained = magic == kRoot ? new std::vector<void*>() : nullptr;
    return reinterpret_cast<char*>(header) + sizeof(Header);
}

} // namespace

SCODE allocateBuffer(ULONG size, void** buffer)
{
    if (!buffer)
        return E_INVALIDARG;
    *buffer = make(size, kRoot);
    if (!*buffer)
        return MAPI_E_NOT_ENOUGH_MEMORY;
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_liveBuffers;
    return S_OK;
}

SCODE allocateMore(ULONG size, void* object, void** buffer)
{
    if (!buffer || !object || headerOf(object)->magic != kRoot)
        return E_INVALIDARG;
    *buffer = make(size, kMore);
    if (!*buffer)
        return MAPI_E_NOT_ENOUGH_MEMORY;
    std::lock_guard<std::mutex> lock(g_mutex);
    headerOf(object)->chained->push_back(*buffer);
    return S_OK;
}

ULONG freeBuffer(void* buffer)
{
    if (!buffer)
        return 0;
    Header* header = headerOf(buffer);
    if (header->magic != kRoot)
        std::abort(); // the service freed something that is not a buffer of its own: a fault to see
    header->magic = 0;
    for (void* more : *header->chained)
        std::free(headerOf(more));
    delete header->chained;
    std::free(header);
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_liveBuffers;
    return 0;
}

char16_t* copyText(const std::u16string& text, void* object)
{
    void* copy = nullptr;
    if (allocateMore(static_cast<ULONG>((text.size() + 1) * sizeof(char16_t)), object, &copy) != S_OK)
        return nullptr;
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return static_cast<char16_t*>(copy);
}

std::uint8_t* copyBytes(const std::string& bytes, void* object)
{
    void* copy = nullptr;
    if (allocateMore(static_cast<ULONG>(bytes.size() + 1), object, &copy) != S_OK)
        return nullptr;
    std::memcpy(copy, bytes.data(), bytes.size());
    return static_cast<std::uint8_t*>(copy);
}

int liveBuffers()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveBuffers;
}

int liveObjects()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveObjects;
}

void objectMade()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_liveObjects;
}

void objectGone()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_liveObjects;
}

void journal(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_journal += line + "\n";
    // A journal file lets a test follow the store used by another process.
    if (const char* path = std::getenv("FAKEMAPI_JOURNAL")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fputs((line + "\n").c_str(), file);
            std::fclose(file);
        }
    }
}

std::string journalText()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_journal;
}

void clearJournal()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_journal.clear();
}

} // namespace fakemapi
