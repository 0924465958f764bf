#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace virtualcamera {

// One video input device (moniker).
class VideoInput {
public:
    virtual ~VideoInput() = default;
    // The property bag's "FriendlyName"; false when the bag cannot be bound.
    virtual bool friendlyName(std::string& name) = 0;
    // Binds the capture filter and its property-set interface; false when either fails.
    virtual bool bindFilter() = 0;
    // Whether property `id` of the data set is supported for setting (false: not at all or get only).
    virtual bool supportsSet(uint32_t id) = 0;
    // The filter's control interface.
    virtual bool hasControl() = 0;
    virtual bool getProperty(uint32_t id, uint32_t& value) = 0;
    virtual bool setProperty(uint32_t id, const uint8_t* data, uint32_t length) = 0;
};

class VideoInputs {
public:
    virtual ~VideoInputs() = default;
    // The video input category in enumeration order.
    virtual std::vector<std::shared_ptr<VideoInput>> enumerate() = 0;
};

// The default platform: no virtual camera driver, no video input.
std::unique_ptr<VideoInputs> make_virtualcamera();

} // namespace virtualcamera
