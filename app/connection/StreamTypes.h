#pragma once

#include <QMetaType>

// The stream a display answer is about, as the session reports it and as the GUI side sees it.
namespace upserver {
enum StreamType : int { Content = 0, TalkingHeads = 1 };
}

namespace client {
enum StreamType : int { Content = 0, TalkingHeads = 1 };
// Stream 1 stays 1; every other value is the main content.
inline StreamType toClientStreamType(int streamType) { return streamType == 1 ? TalkingHeads : Content; }
} // namespace client

Q_DECLARE_METATYPE(upserver::StreamType)
Q_DECLARE_METATYPE(client::StreamType)
