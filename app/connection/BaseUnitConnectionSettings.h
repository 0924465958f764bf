#pragma once

#include <QMetaType>
#include <QString>

// The start-up record of one Base Unit connection (copied into the connection thread).
struct BaseUnitConnectionSettings {
    QString userName;
    bool autoShow = false;
    bool enableUSBAudio = true;
    quint32 maximumFrameRate = 30;
    quint32 maximumCPULoad = 30;
    QString gstreamerSource;
    float microphoneMinimalDelay = -1.0f; // -1: not set
    QString correlationId;
    QString deviceId;
    QString computerInfo;
    qint32 correlationIdCount = 0;
};

Q_DECLARE_METATYPE(BaseUnitConnectionSettings)
