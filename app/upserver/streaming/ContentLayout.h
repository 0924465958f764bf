#pragma once

#include <QMetaType>

#include <cstdint>

namespace upserver {

// Where one content goes in a mixed picture: z-order and a rectangle in fractions of the picture.
struct ContentLayout {
    int32_t zOrder = 0;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

} // namespace upserver

Q_DECLARE_METATYPE(upserver::ContentLayout)
