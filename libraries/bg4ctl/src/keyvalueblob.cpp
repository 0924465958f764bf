#include "bg4ctl/keyvalueblob.h"

#include <osa/trace.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define BLOB_ERROR(...)                                                                                                \
    do {                                                                                                               \
        if (osa_traceLevel <= 4) {                                                                                     \
            char text_[128];                                                                                           \
            std::snprintf(text_, sizeof(text_), __VA_ARGS__);                                                          \
            osa_trace(1, 4, "[%-25.25s:%4d] ERROR:%s \r\n", __func__, __LINE__, text_);                                \
        }                                                                                                              \
    } while (0)

namespace {

constexpr uint32_t kHelperSize = 20;
constexpr uint32_t kBlobHeader = 4;
constexpr uint32_t kEntryHeader = 8;

uint16_t get16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
void put16(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}
const uint8_t* bytesOf(const void* p)
{
    return static_cast<const uint8_t*>(p);
}
uint8_t* bytesOf(void* p)
{
    return static_cast<uint8_t*>(p);
}

// Visits entries while each lies inside the blob's length and is well formed; the visitor answers
// true to stop. Answers false when the walk met a malformed entry before `count` entries.
template <typename Visit>
bool walk(const uint8_t* blob, Visit visit)
{
    const uint32_t length = get16(blob);
    const uint32_t count = get16(blob + 2);
    uint32_t offset = kBlobHeader;
    for (uint32_t i = 0; i < count; ++i) {
        if (offset + kEntryHeader > length)
            return false;
        const uint8_t* entry = blob + offset;
        const uint32_t size = get16(entry);
        const uint32_t valueLength = get16(entry + 6);
        if (size < kEntryHeader + valueLength || size % 4 != 0 || offset + size > length)
            return false;
        if (visit(entry))
            return true;
        offset += size;
    }
    return true;
}

const uint8_t* find(const bg4ctl_keyvalueblob_t* blob, uint16_t key)
{
    if (!blob) {
        BLOB_ERROR("(info != NULL)");
        return nullptr;
    }
    const uint8_t* found = nullptr;
    walk(bytesOf(blob), [&](const uint8_t* entry) {
        if (get16(entry + 2) != key)
            return false;
        found = entry;
        return true;
    });
    return found;
}

} // namespace

bg4ctl_keyvalueblob_helper_t* bg4ctl_keyvalueblob_init(void* buffer, uint32_t size)
{
    if (!buffer) {
        BLOB_ERROR("(buf != NULL)");
        return nullptr;
    }
    std::memset(buffer, 0, size);
    if (size < bg4ctl_keyvalueblob_minimumBuilderSize) {
        BLOB_ERROR("bufSize >= (sizeof(bg4ctl_keyvalueblob_t) + sizeof(bg4ctl_keyvalueblob_helper_t))");
        return nullptr;
    }
    if (size >= 0xFFF0) {
        BLOB_ERROR("bufSize < 0xfff0");
        return nullptr;
    }
    uint8_t* b = bytesOf(buffer);
    put16(b, size - kHelperSize);
    put16(b + 2, kBlobHeader + kBlobHeader);
    put16(b + 4, kBlobHeader);
    put16(b + 6, 0);
    return static_cast<bg4ctl_keyvalueblob_helper_t*>(buffer);
}

bool _bg4ctl_keyvalueblob_add_entry_value(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint16_t type,
                                          const void* value, uint16_t valueLength)
{
    if (!helper) {
        BLOB_ERROR("(helper != NULL)");
        return false;
    }
    if (!value) {
        BLOB_ERROR("(value != NULL)");
        return false;
    }
    uint8_t* b = bytesOf(helper);
    const uint32_t capacity = get16(b);
    const uint32_t length = get16(b + 4);
    const uint32_t padded = (uint32_t(valueLength) + 3u) & ~3u;
    const uint32_t entrySize = kEntryHeader + padded;
    if (length > capacity || entrySize > capacity - length) {
        BLOB_ERROR("KeyValueBlob buffer too small, could not fit entry %d", int(key));
        return false;
    }
    uint8_t* entry = b + kBlobHeader + length;
    put16(entry, entrySize);
    put16(entry + 2, key);
    put16(entry + 4, type);
    put16(entry + 6, valueLength);
    std::memcpy(entry + kEntryHeader, value, valueLength);
    std::memset(entry + kEntryHeader + valueLength, 0, padded - valueLength);
    put16(b + 4, length + entrySize);
    put16(b + 6, get16(b + 6) + 1u);
    put16(b + 2, kBlobHeader + length + entrySize);
    return true;
}

bool bg4ctl_keyvalueblob_add_chars_entry_value(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint16_t type,
                                               const char* text)
{
    if (!text) {
        BLOB_ERROR("(value != NULL)");
        return false;
    }
    const size_t length = std::strlen(text) + 1;
    if (length > 0xFFFF) {
        BLOB_ERROR("KeyValueBlob buffer too small, could not fit entry %d", int(key));
        return false;
    }
    return _bg4ctl_keyvalueblob_add_entry_value(helper, key, type, text, uint16_t(length));
}

bool bg4ctl_keyvalueblob_add_string_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, const char* text)
{
    return bg4ctl_keyvalueblob_add_chars_entry_value(helper, key, bg4ctl_keyvalueblob_text, text);
}

bool bg4ctl_keyvalueblob_add_uint32_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    return bg4ctl_keyvalueblob_add_chars_entry_value(helper, key, bg4ctl_keyvalueblob_uint32, text);
}

bool bg4ctl_keyvalueblob_add_uint64_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint64_t value)
{
    char text[24];
    if (!_uint64_to_string(value, text, sizeof(text)))
        return false;
    return bg4ctl_keyvalueblob_add_chars_entry_value(helper, key, bg4ctl_keyvalueblob_uint64, text);
}

bool bg4ctl_keyvalueblob_add_boolean_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, bool flag)
{
    return bg4ctl_keyvalueblob_add_chars_entry_value(helper, key, bg4ctl_keyvalueblob_boolean, flag ? "1" : "0");
}

bool bg4ctl_keyvalueblob_add_uint8array_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, const uint8_t* bytes,
                                              uint16_t length)
{
    return _bg4ctl_keyvalueblob_add_entry_value(helper, key, bg4ctl_keyvalueblob_uint8array, bytes, length);
}

bool bg4ctl_keyvalueblob_replace_content(bg4ctl_keyvalueblob_helper_t* helper, const bg4ctl_keyvalueblob_t* source)
{
    if (!helper) {
        BLOB_ERROR("(dst != NULL)");
        return false;
    }
    if (!source) {
        BLOB_ERROR("(src != NULL)");
        return false;
    }
    uint8_t* b = bytesOf(helper);
    const uint32_t capacity = get16(b);
    uint32_t length = kBlobHeader;
    uint32_t count = 0;
    bool complete = true;
    const bool wellFormed = walk(bytesOf(source), [&](const uint8_t* entry) {
        const uint32_t size = get16(entry);
        if (length + size >= capacity) {
            complete = false;
            return true;
        }
        std::memmove(b + kBlobHeader + length, entry, size);
        length += size;
        ++count;
        return false;
    });
    put16(b + 4, length);
    put16(b + 6, count);
    put16(b + 2, kBlobHeader + length);
    return complete && wellFormed;
}

bg4ctl_keyvalueblob_t* bg4ctl_keyvalueblob_retrieve_handle(bg4ctl_keyvalueblob_helper_t* helper)
{
    if (!helper) {
        BLOB_ERROR("(hdl != NULL)");
        return nullptr;
    }
    return reinterpret_cast<bg4ctl_keyvalueblob_t*>(bytesOf(helper) + kBlobHeader);
}

char* _uint64_to_string(uint64_t value, char* destination, uint32_t destinationSize)
{
    if (!destination || destinationSize <= 2) {
        BLOB_ERROR("(dest && destSize > 2)");
        return nullptr;
    }
    char digits[21];
    int at = 20;
    digits[at] = '\0';
    do {
        digits[--at] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::strncpy(destination, digits + at, destinationSize);
    destination[destinationSize - 1] = '\0';
    return destination;
}

const bg4ctl_keyvalueblob_t* bg4ctl_keyvalueblob_create_handle(const void* data, uint32_t size)
{
    if (!data) {
        BLOB_ERROR("(data != NULL)");
        return nullptr;
    }
    if (size < kBlobHeader) {
        BLOB_ERROR("size >= (sizeof(bg4ctl_keyvalueblob_t) - sizeof(bg4ctl_keyvalueblob_entry_t))");
        return nullptr;
    }
    const uint8_t* blob = bytesOf(data);
    const uint32_t length = get16(blob);
    const uint32_t count = get16(blob + 2);
    if (length > size || length < kBlobHeader || length < 8u * count)
        return nullptr;
    // Every entry must lie inside the length and be well formed.
    if (!walk(blob, [](const uint8_t*) { return false; }))
        return nullptr;
    return reinterpret_cast<const bg4ctl_keyvalueblob_t*>(data);
}

uint16_t bg4ctl_keyvalueblob_get_length(const bg4ctl_keyvalueblob_t* blob)
{
    return blob ? get16(bytesOf(blob)) : 0;
}

uint16_t bg4ctl_keyvalueblob_get_count(const bg4ctl_keyvalueblob_t* blob)
{
    return blob ? get16(bytesOf(blob) + 2) : 0;
}

const bg4ctl_keyvalueblob_entry_t* bg4ctl_keyvalueblob_findEntry(const bg4ctl_keyvalueblob_t* blob, uint16_t key)
{
    return reinterpret_cast<const bg4ctl_keyvalueblob_entry_t*>(find(blob, key));
}

const char* bg4ctl_keyvalueblob_get_string_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key)
{
    const uint8_t* entry = find(blob, key);
    if (!entry || get16(entry + 4) == bg4ctl_keyvalueblob_uint8array)
        return nullptr;
    const uint32_t valueLength = get16(entry + 6);
    if (!std::memchr(entry + kEntryHeader, 0, valueLength))
        return nullptr;
    return reinterpret_cast<const char*>(entry + kEntryHeader);
}

bool bg4ctl_keyvalueblob_get_boolean_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, bool* result)
{
    if (!result) {
        BLOB_ERROR("(value != NULL)");
        return false;
    }
    const char* text = bg4ctl_keyvalueblob_get_string_entry(blob, key);
    if (!text)
        return false;
    *result = std::strcmp(text, "0") != 0;
    return true;
}

bool bg4ctl_keyvalueblob_get_uint64_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, uint64_t* result)
{
    if (!result) {
        BLOB_ERROR("(value != NULL)");
        return false;
    }
    const uint8_t* entry = find(blob, key);
    if (!entry)
        return false;
    const uint16_t type = get16(entry + 4);
    if (type != bg4ctl_keyvalueblob_uint32 && type != bg4ctl_keyvalueblob_uint64 && type != bg4ctl_keyvalueblob_boolean)
        return false;
    const char* text = bg4ctl_keyvalueblob_get_string_entry(blob, key);
    if (!text)
        return false;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (value == 0 && end == text)
        return false;
    *result = value;
    return true;
}

bool bg4ctl_keyvalueblob_get_uint32_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, uint32_t* result)
{
    if (!result) {
        BLOB_ERROR("(value != NULL)");
        return false;
    }
    uint64_t value = 0;
    if (!bg4ctl_keyvalueblob_get_uint64_entry(blob, key, &value))
        return false;
    *result = uint32_t(value);
    return true;
}

const uint8_t* bg4ctl_keyvalueblob_get_uint8array_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, uint32_t* size)
{
    if (!size) {
        BLOB_ERROR("(arraySize != NULL)");
        return nullptr;
    }
    *size = 0;
    const uint8_t* entry = find(blob, key);
    if (!entry || get16(entry + 4) != bg4ctl_keyvalueblob_uint8array)
        return nullptr;
    *size = get16(entry + 6);
    return entry + kEntryHeader;
}
