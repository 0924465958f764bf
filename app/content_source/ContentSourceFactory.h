#pragma once

#include "content_source/IContentSource.h"

#include <cstdint>
#include <memory>

namespace content_source {

// Type 1: the desktop engine for the 1-based screen id; type 2: the window engine for the window;
// every other type the null source. Never empty; the new engine is closed.
std::unique_ptr<IContentSource> createContentSource(int32_t sourceType, int64_t sourceId);
// The media pipeline's factory: the same engines, a window engine taking the PrintWindow path at once.
std::unique_ptr<IContentSource> createCaptureSource(int32_t sourceType, int64_t sourceId);
// Type 1: the desktop-duplication engine (frames only when the screen changed); other types as
// createContentSource.
std::unique_ptr<IContentSource> createContentSourceWithDXGI(int32_t sourceType, int64_t sourceId);

} // namespace content_source
