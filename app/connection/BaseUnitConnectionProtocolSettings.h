#pragma once

#include "connection/BaseUnitConnectionSettings.h"
#include "connection/EDSTypes.h"
#include "sslogger/SSLoggable.h"

#include <QSize>

#include <memory>

class Protocol;

namespace client {

// The live sharing settings of one connection, shared by the connection and its variant. Every
// value is remembered; a change is forwarded at once to the attached protocol (held weakly), and
// attaching a protocol pushes all values to it. Connection thread only; no locks.
class BaseUnitConnectionProtocolSettings : public SSLogger::SSLoggable {
public:
    BaseUnitConnectionProtocolSettings() = default;
    ~BaseUnitConnectionProtocolSettings() override = default;

    // The user name; a debug unit also gets the sharing values. Always true.
    bool dumpState(SSLogger::SSUnit& unit) override;

    void applyConnectionSettings(const BaseUnitConnectionSettings& settings);
    void setProtocol(std::shared_ptr<Protocol> protocol);

    void setUserName(const QString& name);
    void setMaximumFrameRate(unsigned rate);
    void setMaximumCPULoad(unsigned load);
    void setVideoJPEGQuality(unsigned quality);
    void setMaximumResolution(QSize resolution);
    void setFrameRateControlEnabled(bool enabled);
    void setAVSyncTestEnabled(bool enabled);
    void setCodecType(EDSCodecType codec);
    void setCapturingEngineType(EDSCapturingEngineType engine);
    void setSenderSideScalingEnabled(bool enabled);
    void setEncoderSettings(EDSEncoderSettings settings);

    const BaseUnitConnectionSettings& connectionSettings() const { return m_settings; }
    const QString& userName() const { return m_settings.userName; }
    unsigned maximumFrameRate() const { return m_settings.maximumFrameRate; }
    unsigned maximumCPULoad() const { return m_settings.maximumCPULoad; }
    const QSize& maximumResolution() const { return m_maximumResolution; }
    bool senderSideScalingEnabled() const { return m_senderSideScaling; }
    unsigned videoJPEGQuality() const { return m_videoJPEGQuality; }
    bool frameRateControlEnabled() const { return m_frameRateControl; }
    EDSCodecType codecType() const { return m_codecType; }
    EDSCapturingEngineType capturingEngineType() const { return m_capturingEngineType; }
    const EDSEncoderSettings& encoderSettings() const { return m_encoderSettings; }
    bool avSyncTestEnabled() const { return m_avSyncTest; }

private:
    BaseUnitConnectionSettings m_settings;
    QSize m_maximumResolution{1920, 1200};
    bool m_senderSideScaling = false;
    unsigned m_videoJPEGQuality = 50;
    bool m_frameRateControl = false;
    EDSCodecType m_codecType = EDSCodecTypeH264;
    EDSCapturingEngineType m_capturingEngineType = EDSCapturingEngineTypeDefault;
    EDSEncoderSettings m_encoderSettings;
    bool m_avSyncTest = false;
    std::weak_ptr<Protocol> m_protocol;
};

} // namespace client
