#pragma once

#include "screencast/PipeWireStream.h"

#include <QSize>
#include <QString>

namespace platform::screencast {

// The name a person knows the shared source by, from what the desktop tells of it: the node's
// title as it stands, else its description or its media name leaving out names that are only a
// producer's own identifier ("xdpw-stream-cepLpi"); empty when there is none (the window then says
// only that a window is shared: a size is no name).
QString nameOfSource(const NodeDescription& node);

} // namespace platform::screencast
