#include "content_source/IppHelper.h"

#include <lol/lol.h>
#include <pixels/ColorConvert.h>
#include <pixels/Resizer.h>

namespace content_source::ipp_helper {
namespace {

// Status numbers in the failure lines keep the values the capture logs have always shown.
constexpr int kNullPointer = -8;
constexpr int kBadSize = -6;

} // namespace

bool cleanBuffer(uint8_t* data, int32_t width, int32_t height)
{
    const int status = !data ? kNullPointer : (width < 1 || height < 1 ? kBadSize : 0);
    if (status != 0) {
        LOL_ERROR << "[" << "content_source::ipp_helper::cleanBuffer" << "] ippiSet_8u_C4R failed " << status;
        return false;
    }
    pixels::clearBgra(data, width, height, width * 4);
    return true;
}

bool scale(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, int32_t sourceRowBytes,
           uint8_t* target, int32_t targetWidth, int32_t targetHeight, int32_t targetRowBytes)
{
    if (sourceWidth < 1 || sourceHeight < 1 || targetWidth < 1 || targetHeight < 1) {
        LOL_ERROR << "[" << "content_source::ipp_helper::scale" << "] ippiResizeGetSize_8u failed " << kBadSize;
        return false;
    }
    if (!source || !target || sourceRowBytes < sourceWidth * 4 || targetRowBytes < targetWidth * 4) {
        LOL_ERROR << "[" << "content_source::ipp_helper::scale" << "] ippiResizeLinear_8u_C4R failed "
                  << (!source || !target ? kNullPointer : kBadSize);
        return false;
    }
    pixels::Resizer resizer;
    resizer.prepare(sourceWidth, sourceHeight, targetWidth, targetHeight, 4, pixels::ResizeMode::Linear);
    resizer.run(source, sourceRowBytes, target, targetRowBytes);
    return true;
}

} // namespace content_source::ipp_helper
