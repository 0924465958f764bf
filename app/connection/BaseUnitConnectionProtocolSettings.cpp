/*
 * Turns setter calls into protocol calls through one helper, update(), which compares, stores and
 * then forwards. A value reaches the protocol in two ways: a setter sends a single change, and
 * setProtocol() sends the stored values regardless of what was sent before. Whatever is set while
 * no protocol is attached waits in the members for the next attach. A new setting therefore needs
 * its member, its setter and a line in setProtocol(), or a replacement protocol would start
 * without it.
 */
#include "connection/BaseUnitConnectionProtocolSettings.h"

#include "connection/Protocol.h"
#include "sslogger/SSUnit.h"

namespace client {

namespace {
// Stores a changed value and forwards it to a live protocol; equal values do nothing.
template <typename T, typename Forward>
void update(T& stored, const T& value, const std::weak_ptr<Protocol>& protocol, Forward forward)
{
    // The test is against the stored value, not against what the protocol holds: with 30 stored,
    // setting 30 sends nothing, while 25 is stored and sent once.
    if (stored == value)
        return;
    // Stored before the lock attempt, so a change made while the protocol is gone is kept for the
    // next setProtocol().
    stored = value;
    // The locked pointer keeps the adapter alive during the call. The setters' lambdas capture by
    // reference, which holds because they run before update() returns.
    if (auto locked = protocol.lock())
        forward(*locked);
}
} // namespace

void BaseUnitConnectionProtocolSettings::applyConnectionSettings(const BaseUnitConnectionSettings& settings)
{
    // The setters must run before the whole record is copied. They compare with m_settings, so
    // after the copy they would find equal values and send nothing. With 30 stored and 20 in the
    // record, the setter stores and sends 20; the copy then brings in the fields that are not
    // forwarded, such as deviceId.
    setMaximumCPULoad(settings.maximumCPULoad);
    setMaximumFrameRate(settings.maximumFrameRate);
    setUserName(settings.userName);
    m_settings = settings;
}

void BaseUnitConnectionProtocolSettings::setProtocol(std::shared_ptr<Protocol> protocol)
{
    // Assigned ahead of the null check, so passing null detaches the old protocol and later
    // changes are only stored.
    m_protocol = protocol;
    if (!protocol)
        return;
    // Called directly rather than through the setters, which would skip values equal to the stored
    // ones and leave a new adapter without them.
    protocol->mpSetMaximumCPULoad(m_settings.maximumCPULoad);
    protocol->mpSetMaximumFrameRate(m_settings.maximumFrameRate);
    protocol->mpSetMaximumResolution(m_maximumResolution);
    protocol->mpSetSenderSideScalingEnabled(m_senderSideScaling);
    protocol->mpSetVideoJPEGQuality(m_videoJPEGQuality);
    protocol->mpSetFrameRateControlEnabled(m_frameRateControl);
    protocol->mpSetCodecType(m_codecType);
    protocol->mpSetCapturingEngineType(m_capturingEngineType);
    protocol->mpSetEncodingStatisticsLog(m_encoderSettings);
    protocol->mpSetUserName(m_settings.userName);
    protocol->mpSetAVSyncTestEnabled(m_avSyncTest);
}

void BaseUnitConnectionProtocolSettings::setUserName(const QString& name)
{
    update(m_settings.userName, name, m_protocol, [&](Protocol& p) { p.mpSetUserName(name); });
}

void BaseUnitConnectionProtocolSettings::setMaximumFrameRate(unsigned rate)
{
    update(m_settings.maximumFrameRate, quint32(rate), m_protocol, [&](Protocol& p) { p.mpSetMaximumFrameRate(rate); });
}

void BaseUnitConnectionProtocolSettings::setMaximumCPULoad(unsigned load)
{
    update(m_settings.maximumCPULoad, quint32(load), m_protocol, [&](Protocol& p) { p.mpSetMaximumCPULoad(load); });
}

void BaseUnitConnectionProtocolSettings::setVideoJPEGQuality(unsigned quality)
{
    update(m_videoJPEGQuality, quality, m_protocol, [&](Protocol& p) { p.mpSetVideoJPEGQuality(quality); });
}

void BaseUnitConnectionProtocolSettings::setMaximumResolution(QSize resolution)
{
    update(m_maximumResolution, resolution, m_protocol,
           [&](Protocol& p) { p.mpSetMaximumResolution(resolution); });
}

void BaseUnitConnectionProtocolSettings::setFrameRateControlEnabled(bool enabled)
{
    update(m_frameRateControl, enabled, m_protocol, [&](Protocol& p) { p.mpSetFrameRateControlEnabled(enabled); });
}

void BaseUnitConnectionProtocolSettings::setAVSyncTestEnabled(bool enabled)
{
    update(m_avSyncTest, enabled, m_protocol, [&](Protocol& p) { p.mpSetAVSyncTestEnabled(enabled); });
}

void BaseUnitConnectionProtocolSettings::setCodecType(EDSCodecType codec)
{
    update(m_codecType, codec, m_protocol, [&](Protocol& p) { p.mpSetCodecType(codec); });
}

void BaseUnitConnectionProtocolSettings::setCapturingEngineType(EDSCapturingEngineType engine)
{
    update(m_capturingEngineType, engine, m_protocol, [&](Protocol& p) { p.mpSetCapturingEngineType(engine); });
}

void BaseUnitConnectionProtocolSettings::setSenderSideScalingEnabled(bool enabled)
{
    update(m_senderSideScaling, enabled, m_protocol, [&](Protocol& p) { p.mpSetSenderSideScalingEnabled(enabled); });
}

void BaseUnitConnectionProtocolSettings::setEncoderSettings(EDSEncoderSettings settings)
{
    // The struct is compared and sent as a whole, so a change to one field sends the others along
    // with it.
    update(m_encoderSettings, settings, m_protocol, [&](Protocol& p) { p.mpSetEncodingStatisticsLog(settings); });
}

bool BaseUnitConnectionProtocolSettings::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("_userName", m_settings.userName);
    if (!unit.isDebug())
        return true;
    unit.addValue("_maximumCPULoad", m_settings.maximumCPULoad);
    unit.addValue("_maximumFrameRate", m_settings.maximumFrameRate);
    unit.addValue("_maximumResolution", m_maximumResolution);
    unit.addValue("_senderSideScalingEnabled", m_senderSideScaling);
    unit.addValue("_videoJPEGQuality", m_videoJPEGQuality);
    unit.addValue("_frameRateControlEnabled", m_frameRateControl);
    unit.addValue("_codecType", static_cast<int>(m_codecType));
    unit.addValue("_capturingEngineType", static_cast<int>(m_capturingEngineType));
    unit.addValue("_encSettings.mvShowStatistics", m_encoderSettings.mvShowStatistics);
    unit.addValue("_encSettings.mvOpenCL", m_encoderSettings.mvOpenCL);
    unit.addValue("_AVSyncTestEnabled", m_avSyncTest);
    return true;
}

} // namespace client
