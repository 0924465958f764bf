#pragma once

#include <QMetaType>

#include <cstdint>

// One video stream as the session asks for it or as the Base Unit set it up. Width and height
// include the padding, which lies at the right and at the bottom; negative width or height means
// "not yet determined". Equal when all four fields are.
struct UPStreamDescription {
    int32_t width = -1;
    int32_t height = -1;
    int32_t horPadding = 0;
    int32_t verPadding = 0;

    UPStreamDescription() = default;
    UPStreamDescription(int32_t w, int32_t h, int32_t hp, int32_t vp) : width(w), height(h), horPadding(hp), verPadding(vp)
    {
    }

    bool isDetermined() const { return width >= 0 && height >= 0; }
    int32_t contentWidth() const { return width - horPadding; }
    int32_t contentHeight() const { return height - verPadding; }

    bool operator==(const UPStreamDescription& o) const
    {
        return width == o.width && height == o.height && horPadding == o.horPadding && verPadding == o.verPadding;
    }
    bool operator!=(const UPStreamDescription& o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(UPStreamDescription)
