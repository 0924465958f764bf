#pragma once

// bg4ctl::KeyValueBlob: a key-value blob of at most N bytes together with its builder, both inside
// the object's own storage. Key names the key enumeration of the contents.
#include "bg4ctl/keyvalueblob.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bg4ctl {

template <size_t N, typename Key>
class KeyValueBlob {
    static_assert(N >= bg4ctl_keyvalueblob_minimumBuilderSize && N < 0xFFF0, "blob capacity");

public:
    KeyValueBlob() { clear(); }
    KeyValueBlob(const KeyValueBlob& other)
    {
        std::memcpy(storage, other.storage, N);
        builder = reinterpret_cast<bg4ctl_keyvalueblob_helper_t*>(storage);
    }
    KeyValueBlob& operator=(const KeyValueBlob& other)
    {
        if (this != &other)
            std::memcpy(storage, other.storage, N);
        builder = reinterpret_cast<bg4ctl_keyvalueblob_helper_t*>(storage);
        return *this;
    }

    void clear() { builder = bg4ctl_keyvalueblob_init(storage, N); }
    bg4ctl_keyvalueblob_helper_t* helper() { return builder; }
    const bg4ctl_keyvalueblob_t* blob() const { return bg4ctl_keyvalueblob_retrieve_handle(builder); }
    // Copies the entries of a received blob while they fit.
    bool replaceContent(const bg4ctl_keyvalueblob_t* source)
    {
        return bg4ctl_keyvalueblob_replace_content(builder, source);
    }

    bool addString(Key key, const char* text) { return bg4ctl_keyvalueblob_add_string_entry(builder, uint16_t(key), text); }
    bool addUint32(Key key, uint32_t value) { return bg4ctl_keyvalueblob_add_uint32_entry(builder, uint16_t(key), value); }
    bool addUint64(Key key, uint64_t value) { return bg4ctl_keyvalueblob_add_uint64_entry(builder, uint16_t(key), value); }
    bool addBoolean(Key key, bool value) { return bg4ctl_keyvalueblob_add_boolean_entry(builder, uint16_t(key), value); }
    const char* getString(Key key) const { return bg4ctl_keyvalueblob_get_string_entry(blob(), uint16_t(key)); }
    bool getUint32(Key key, uint32_t& value) const
    {
        return bg4ctl_keyvalueblob_get_uint32_entry(blob(), uint16_t(key), &value);
    }
    bool getUint64(Key key, uint64_t& value) const
    {
        return bg4ctl_keyvalueblob_get_uint64_entry(blob(), uint16_t(key), &value);
    }
    bool getBoolean(Key key, bool& value) const
    {
        return bg4ctl_keyvalueblob_get_boolean_entry(blob(), uint16_t(key), &value);
    }
    uint16_t count() const { return bg4ctl_keyvalueblob_get_count(blob()); }

private:
    alignas(8) uint8_t storage[N];
    bg4ctl_keyvalueblob_helper_t* builder = nullptr;
};

// Key enumerations of the blobs the facade carries (values the Button's).
enum MI_KEY_t : uint16_t {
    MI_KEY_serialNumber = 1,
    MI_KEY_macAddress = 2,
    MI_KEY_buttonUUID = 3,
    MI_KEY_versionNumber = 4,
    MI_KEY_isoVersionNumber = 5,
    MI_KEY_articleNumber = 6,
    MI_KEY_minimumSupportedVersionNumber = 7,
    MI_KEY_numbers12 = 8,
    MI_KEY_number3 = 9,
    MI_KEY_number4 = 10,
    MI_KEY_text8 = 11,
    MI_KEY_text9 = 12,
    MI_KEY_buttonType = 28,
};
enum CI_KEY_t : uint16_t {
    CI_KEY_meetingRoomName = 1,
    CI_KEY_meetingRoomLocation = 2,
    CI_KEY_internalAccessPoint = 3,
};
enum PS_KEY_t : uint16_t {
    PS_KEY_cameraOwnershipRequest = 1,
    PS_KEY_speakerphoneOwnershipRequest = 2,
};
enum RC_KEY_t : uint16_t {};
enum ER_KEY_t : uint16_t {};

using RoomdockConfigBlob = KeyValueBlob<4192, RC_KEY_t>;
using ConnectionInfoBlob = KeyValueBlob<2048, CI_KEY_t>;
using ManufacturingInfoBlob = KeyValueBlob<2048, MI_KEY_t>;
using PeripheralStateBlob = KeyValueBlob<2048, PS_KEY_t>;
using EventReportBlob = KeyValueBlob<4096, ER_KEY_t>;

} // namespace bg4ctl
