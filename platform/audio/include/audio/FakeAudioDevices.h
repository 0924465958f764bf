#pragma once

#include "audio/audio.h"

namespace audio {

// Scriptable stand-in: answers the name it was given.
class FakeAudioDevices : public AudioDevices {
public:
    explicit FakeAudioDevices(QString defaultPlaybackDeviceName = QString())
        : m_name(std::move(defaultPlaybackDeviceName))
    {
    }
    void setDefaultPlaybackDeviceName(const QString& name) { m_name = name; }
    QString defaultPlaybackDeviceName() override { return m_name; }

private:
    QString m_name;
};

} // namespace audio
