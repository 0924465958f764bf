#pragma once

#include <QMetaType>

// Value types of the EDS path that the connection passes through unchanged.
enum EDSCodecType : int { EDSCodecTypeHybrid = 1, EDSCodecTypeH264 = 2 };
// 1 "eds" (the desktop layer), 2 "tolvi_basic" and 3 "tolvi_advanced" (the GrabKit engine).
enum EDSCapturingEngineType : int {
    EDSCapturingEngineTypeDefault = 0,
    EDSCapturingEngineTypeEds = 1,
    EDSCapturingEngineTypeTolviBasic = 2,
    EDSCapturingEngineTypeTolviAdvanced = 3
};
// Which desktop the capture follows when the captured screen goes away.
enum EDSExtendedDesktopMode : int { EDSExtendedDesktopModeOff = 0, EDSExtendedDesktopModeOn = 1 };

struct EDSEncoderSettings {
    bool mvShowStatistics = false;
    bool mvOpenCL = false;
    bool operator==(const EDSEncoderSettings& o) const
    {
        return mvShowStatistics == o.mvShowStatistics && mvOpenCL == o.mvOpenCL;
    }
    bool operator!=(const EDSEncoderSettings& o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(EDSCodecType)
Q_DECLARE_METATYPE(EDSCapturingEngineType)
Q_DECLARE_METATYPE(EDSExtendedDesktopMode)
Q_DECLARE_METATYPE(EDSEncoderSettings)
