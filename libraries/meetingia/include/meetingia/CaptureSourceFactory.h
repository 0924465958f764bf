#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace content_source {
class IContentSource;
}

namespace meetingia {

// Makes the capture source of a window (source type 2) or a screen (1), closed; never null.
// The default is the capture layer's content_source::createCaptureSource.
using CaptureSourceFactory =
    std::function<std::unique_ptr<content_source::IContentSource>(int32_t sourceType, int64_t sourceId)>;

CaptureSourceFactory defaultCaptureSourceFactory();

} // namespace meetingia
