#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace upserver {
class StreamCompositor;
class StreamsSession;
} // namespace upserver

// Helpers the stream strategies share.
namespace upserver::strategy {

// The type (2 "Window", 1 "Desktop", else 0) and id ("sourceID", number or decimal text, else 0)
// of a content-source descriptor.
void parseSource(const QString& sourceInfo, int& type, int64_t& id);
// {"sourceID":<screenId>,"sourceType":"Desktop"}
QString screenDescriptor(int32_t screenId);
// The constant descriptor that stops capturing a content.
QString nullSourceDescriptor();
// The host part of "host:port".
QString hostOf(const QString& address);
// The first display whose height / width is at most 0.43 (width 0 never): an ultrawide display.
bool findUltrawide(const std::vector<QSize>& displays, QSize& found);

// The two contents of a mixed stream share one place on the Base Unit's display, counted in `users`:
// the first user adds the stream (without a compositor handler both contents are reported not on
// display with 1000 instead), the last one to leave removes it. `owner` names the strategy in the log.
void addDisplayUser(int& users, StreamCompositor* compositor, StreamsSession* server, bool only, const char* owner);
void removeDisplayUser(int& users, StreamCompositor* compositor, const char* owner);

} // namespace upserver::strategy
