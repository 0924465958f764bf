#pragma once

// The key-value blob of the Button's data: a 4-byte header (length, count; 16-bit little-endian)
// and entries of entry size, key, value type, value length, the value and zero padding to a
// multiple of 4. Numbers and booleans travel as terminated decimal text. Builders work inside a
// caller's buffer; readers never read outside the blob's length.
#include <cstdint>

struct bg4ctl_keyvalueblob_t;       // the wire bytes of a blob
struct bg4ctl_keyvalueblob_entry_t; // the wire bytes of one entry
struct bg4ctl_keyvalueblob_helper_t; // a builder: capacity, write offset, then the blob

enum bg4ctl_keyvalueblob_type : uint16_t {
    bg4ctl_keyvalueblob_text = 0,
    bg4ctl_keyvalueblob_uint32 = 1,
    bg4ctl_keyvalueblob_uint64 = 2,
    bg4ctl_keyvalueblob_uint8array = 3,
    bg4ctl_keyvalueblob_boolean = 4,
};

constexpr uint32_t bg4ctl_keyvalueblob_minimumBuilderSize = 36;

// Zero-fills the buffer; null unless 36 <= size < 0xFFF0.
bg4ctl_keyvalueblob_helper_t* bg4ctl_keyvalueblob_init(void* buffer, uint32_t size);
bool _bg4ctl_keyvalueblob_add_entry_value(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint16_t type,
                                          const void* value, uint16_t valueLength);
bool bg4ctl_keyvalueblob_add_chars_entry_value(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint16_t type,
                                               const char* text);
bool bg4ctl_keyvalueblob_add_string_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, const char* text);
bool bg4ctl_keyvalueblob_add_uint32_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint32_t value);
bool bg4ctl_keyvalueblob_add_uint64_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, uint64_t value);
bool bg4ctl_keyvalueblob_add_boolean_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, bool flag);
bool bg4ctl_keyvalueblob_add_uint8array_entry(bg4ctl_keyvalueblob_helper_t* helper, uint16_t key, const uint8_t* bytes,
                                              uint16_t length);
// Copies the source's entries while they fit strictly below the capacity; false after a stop.
bool bg4ctl_keyvalueblob_replace_content(bg4ctl_keyvalueblob_helper_t* helper, const bg4ctl_keyvalueblob_t* source);
bg4ctl_keyvalueblob_t* bg4ctl_keyvalueblob_retrieve_handle(bg4ctl_keyvalueblob_helper_t* helper);
char* _uint64_to_string(uint64_t value, char* destination, uint32_t destinationSize);

// Received bytes as a blob: null unless size >= 4, length <= size, length >= 8 x count, and every
// entry lies inside the length with an entry size of at least 8 + its value length, a multiple of 4.
const bg4ctl_keyvalueblob_t* bg4ctl_keyvalueblob_create_handle(const void* data, uint32_t size);
uint16_t bg4ctl_keyvalueblob_get_length(const bg4ctl_keyvalueblob_t* blob);
uint16_t bg4ctl_keyvalueblob_get_count(const bg4ctl_keyvalueblob_t* blob);
const bg4ctl_keyvalueblob_entry_t* bg4ctl_keyvalueblob_findEntry(const bg4ctl_keyvalueblob_t* blob, uint16_t key);
// The terminated text of an entry of any type but 3; null when it has no zero byte in its value.
const char* bg4ctl_keyvalueblob_get_string_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key);
bool bg4ctl_keyvalueblob_get_boolean_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, bool* result);
bool bg4ctl_keyvalueblob_get_uint64_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, uint64_t* result);
bool bg4ctl_keyvalueblob_get_uint32_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key, uint32_t* result);
const uint8_t* bg4ctl_keyvalueblob_get_uint8array_entry(const bg4ctl_keyvalueblob_t* blob, uint16_t key,
                                                        uint32_t* size);
