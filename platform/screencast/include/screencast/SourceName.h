#pragma once

#include "screencast/PipeWireStream.h"

#include <QSize>
#include <QString>

namespace platform::screencast {

// The name a person knows the shared source by, from what the desktop tells of it: the node's
// title, its description or its media name, in that order, leaving out names that are only a
// producer's own identifier ("xdpw-stream-cepLpi"); without one, a window is named by its size
// ("400 × 300") and a screen is left unnamed (empty).
QString nameOfSource(const NodeDescription& node, bool window, QSize size);

} // namespace platform::screencast
