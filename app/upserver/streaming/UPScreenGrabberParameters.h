#pragma once

#include "connection/StreamTypes.h"
#include "upserver/streaming/UPStreamDescription.h"

#include <QMetaType>
#include <QRect>
#include <QString>

#include <cstdint>
#include <map>

// The settings record of the screen grabbers. The session keeps one, its stream strategy hands
// copies to the grabber threads. The two keys are data-plane secrets: describe() never prints them.
struct UPScreenGrabberParameters {
    // Reads the desktop configuration: the captured screen and the size of its geometry, falling
    // back to the primary screen's geometry when the configuration has none.
    UPScreenGrabberParameters();

    int32_t screenId = 0;
    QRect captureRect;                                 // inclusive corners, desktop coordinates
    int32_t rotation = 0;                              // quarter turns
    UPStreamDescription preferredStreamDescription;    // carried only
    UPStreamDescription actualStreamDescription;       // the Content stream as set up by the Base Unit
    std::map<upserver::StreamType, UPStreamDescription> preferredStreamDescriptions;
    std::map<upserver::StreamType, UPStreamDescription> actualStreamDescriptions;
    float framesPerSecond = 30.0f;
    bool captureSwitch = false;
    bool avSyncTest = false;
    uint32_t loadPercent = 100;
    int32_t bitrate = 6000;
    int32_t captureEngineType = 0;
    QString encryptionKey;
    QString authenticationKey;
    bool audioAvailable = false;
    bool grabbingPaused = false;

    bool hasKeys() const { return !encryptionKey.isEmpty() && !authenticationKey.isEmpty(); }
    // Values for the log; the keys appear only as "set" or "empty".
    QString describe() const;
};

Q_DECLARE_METATYPE(UPScreenGrabberParameters)
