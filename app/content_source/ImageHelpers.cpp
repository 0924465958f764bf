#include "content_source/ImageHelpers.h"

#include <algorithm>

namespace content_source {

ImageView::ImageView(uint8_t* d, int32_t w, int32_t h, int32_t format)
    : width(w)
    , height(h)
    , colorFormat(format)
    , byteSize(static_cast<int64_t>(w) * (bitsPerPixel(format) / 8) * h)
    , data(d)
{
}

bool computeAspectRect(Size input, Size output, AspectRatioMode mode, Rect& result)
{
    if (input.width < 1 || input.height < 1 || output.width < 1 || output.height < 1)
        return false;
    if (mode == KeepAspectRatio) {
        const float ow = static_cast<float>(output.width), oh = static_cast<float>(output.height);
        const float iw = static_cast<float>(input.width), ih = static_cast<float>(input.height);
        if (ow / oh > iw / ih) {
            result.width = static_cast<int32_t>(iw / (ih / oh));
            result.height = output.height;
            result.x = static_cast<int32_t>((output.width - result.width) * 0.5f);
            result.y = 0;
        } else {
            result.height = static_cast<int32_t>(ih / (iw / ow));
            result.width = output.width;
            result.y = static_cast<int32_t>((output.height - result.height) * 0.5f);
            result.x = 0;
        }
    } else if (mode == KeepNativeSize) {
        result = {0, 0, input.width, input.height};
    } else {
        result = {0, 0, output.width, output.height};
    }
    return true;
}

bool convertToGray(const ImageView& source, const ImageView& target)
{
    if (source.colorFormat < ARGB_32BPP_0888 || source.colorFormat > ARGB_32BPP_X888)
        return false;
    if (target.colorFormat != GRAY_8BPP || !source.data || !target.data)
        return true;
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* s = source.data + static_cast<int64_t>(y) * source.width * 4;
        uint8_t* t = target.data + static_cast<int64_t>(y) * source.width;
        for (int32_t x = 0; x < source.width; ++x, s += 4) {
            const int b = s[0], g = s[1], r = s[2];
            const int luma = std::min(255, ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
            t[x] = static_cast<uint8_t>(std::min(255, std::max(0, (298 * luma - 4640) >> 8)));
        }
    }
    return true;
}

std::vector<float> computeLuminanceHistogram(const ImageView& image)
{
    const int bits = bitsPerPixel(image.colorFormat);
    if (bits != 8 || !image.data || image.width < 1 || image.height < 1)
        return {};
    std::vector<float> counts(size_t(1) << bits, 0.0f);
    const int64_t n = static_cast<int64_t>(image.width) * image.height;
    for (int64_t i = 0; i < n; ++i)
        counts[image.data[i]] += 1.0f;
    for (float& c : counts)
        c /= static_cast<float>(n);
    return counts;
}

bool isRectInside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.x + inner.width <= outer.x + outer.width && inner.y >= outer.y
        && inner.y + inner.height <= outer.y + outer.height;
}

namespace {
bool rangesOverlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1)
{
    return (a0 >= b0 && a0 <= b1) || (a1 >= b0 && a1 <= b1) || (b0 >= a0 && b0 <= a1) || (b1 >= a0 && b1 <= a1);
}
} // namespace

bool doRectsIntersect(const Rect& a, const Rect& b)
{
    return rangesOverlap(a.x, a.x + a.width, b.x, b.x + b.width)
        && rangesOverlap(a.y, a.y + a.height, b.y, b.y + b.height);
}

} // namespace content_source
