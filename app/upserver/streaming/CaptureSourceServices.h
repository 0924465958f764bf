#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace content_source {
class IContentSource;
}

namespace upserver {

// What the window and mixing capture elements ask of the platform: capture sources and a few
// window and screen facts. Every empty entry takes the platform's own answer; tests replace them.
struct CaptureSourceServices {
    // (type, id) -> a closed source; never null.
    std::function<std::unique_ptr<content_source::IContentSource>(int32_t type, int64_t id)> createSource;
    std::function<bool(int64_t window)> isForegroundWindow;
    std::function<bool(int64_t window)> isValidWindow;
    std::function<std::string(int64_t screen)> screenName;
    std::function<bool(int64_t screen)> isPrimaryScreen;
    std::function<int64_t()> primaryScreenId;

    // Fills the empty entries with the platform's functions (`mediaPipeline`: the capture factory
    // whose window sources take the print path at once).
    CaptureSourceServices withDefaults(bool mediaPipeline) const;
};

} // namespace upserver
