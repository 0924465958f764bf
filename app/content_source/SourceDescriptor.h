#pragma once

#include <QByteArray>

#include <cstdint>

// The source descriptor: compact JSON naming what is shared, keys in ascending order.
namespace content_source {

// {"sourceType":"Desktop"}
QByteArray defaultDesktopSourceJson();
// {"sourceType":"Init"}
QByteArray makeInitSourceJson();
class ShareWindowInfo;

// {"sourceID":<windowId>,"sourceType":"Window"}
QByteArray makeWindowSourceJson(int64_t windowId);
QByteArray makeWindowSourceJson(const ShareWindowInfo& info);
// {"sourceID":<primary screen id, -1 when none>,"sourceType":"Desktop"}
QByteArray makeDesktopSourceJson();

struct SourceDescriptor {
    bool valid = false;      // a JSON object
    QByteArray sourceType;   // "Desktop", "Window", "Init" or anything else the text held
    bool hasSourceId = false;
    int64_t sourceId = 0;    // a JSON number or a string of decimal digits
};

// Reads a descriptor; `sourceType` is compared exactly by the callers.
SourceDescriptor parseSourceJson(const QByteArray& json);

} // namespace content_source
