#include "content_source/ContentSourceFactory.h"

#include "content_source/DXGIDesktopCapture.h"
#include "content_source/DesktopCapture.h"
#include "content_source/NullContentSource.h"
#include "content_source/WindowCapture.h"
#include "content_source/grabkit/CGrabKit.h"

namespace content_source {

std::unique_ptr<IContentSource> createContentSource(int32_t sourceType, int64_t sourceId)
{
    if (sourceType == SourceTypeDesktop)
        return std::make_unique<DesktopCapture>(sourceId);
    if (sourceType == SourceTypeWindow)
        return std::make_unique<WindowCapture>(sourceId);
    return std::make_unique<NullContentSource>();
}

std::unique_ptr<IContentSource> createCaptureSource(int32_t sourceType, int64_t sourceId)
{
    auto source = createContentSource(sourceType, sourceId);
    if (sourceType == SourceTypeWindow)
        if (auto* window = dynamic_cast<WindowCapture*>(source.get()))
            window->forceCapturePath(WindowCapture::PrintWindow);
    return source;
}

std::unique_ptr<IContentSource> createContentSourceWithDXGI(int32_t sourceType, int64_t sourceId)
{
    if (sourceType == SourceTypeDesktop)
        return std::make_unique<DXGIDesktopCapture>(sourceId);
    return createContentSource(sourceType, sourceId);
}

} // namespace content_source
