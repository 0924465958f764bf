#pragma once

#include "audio/audio.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace audio {

// What the stand-in's loopback streams do: the format they report, the results of open and start
// (one per call, then 0), and the packets they deliver. Shared by every stream the stand-in makes;
// tests push packets from their own thread while the capture polls.
class FakeLoopbackScript {
public:
    void setFormat(const LoopbackFormat& format);
    void queueOpenResult(int code);
    void queueStartResult(int code);
    // Whole frames of the current format.
    void pushPacket(const QByteArray& bytes);

    int openCount() const;
    int startCount() const;
    int pendingPackets() const;

    // For the streams.
    LoopbackFormat format() const;
    int takeOpenResult();
    int takeStartResult();
    bool frontPacket(QByteArray* bytes) const;
    void popPacket();
    bool waitForPacket(int timeoutMs);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_pushed;
    LoopbackFormat m_format{48000, 2, 32, true};
    std::deque<int> m_openResults;
    std::deque<int> m_startResults;
    std::deque<QByteArray> m_packets;
    int m_opens = 0;
    int m_starts = 0;
};

// Scriptable stand-in of the sound system: endpoints with names, mute states and volumes, the
// defaults of both directions, notifications on demand (also the repeats and device states the
// Linux back end never reports) and scripted loopback streams. Thread-safe.
class FakeAudioDevices : public AudioDevices {
public:
    explicit FakeAudioDevices(QString defaultPlaybackDeviceName = QString());

    // Scripting. Changing the default does not notify; notify* calls do, on the caller's thread.
    void addDevice(const QString& id, int flow, const QString& name, bool active = true);
    void removeDevice(const QString& id);
    void setDefault(int flow, const QString& id);
    void setDefaultPlaybackDeviceName(const QString& name); // renames (or makes) the default playback endpoint
    void setMuted(const QString& id, bool muted);
    void setVolume(const QString& id, float levelDb, float minDb, float maxDb);
    void notifyAdded(const QString& id);
    void notifyRemoved(const QString& id);
    void notifyState(const QString& id, int state);
    void notifyDefault(int flow, const QString& id);
    void notifyCaptureMute(bool muted);
    FakeLoopbackScript& loopback() { return *m_loopback; }
    bool isMuted(const QString& id) const;
    int muteCalls() const;
    bool hasListener() const;
    QString watchedCaptureId() const;

    Endpoint defaultDevice(int flow) override;
    bool defaultDeviceVolume(int flow, float* levelDb, float* minDb, float* maxDb) override;
    int activeDeviceCount(int flow) override;
    bool isDefaultDeviceMuted(int flow) override;
    bool setDefaultDeviceMute(int flow, bool mute, QString* id, QString* error) override;
    bool setDeviceMute(int flow, const QString& id, bool mute, QString* error) override;
    Endpoint endpoint(const QString& id) override;
    bool startNotifications(DeviceNotifications* listener, const QString& watchedCaptureId) override;
    void stopNotifications() override;
    std::unique_ptr<LoopbackStream> createLoopbackStream() override;

private:
    struct Device {
        int flow = 0;
        QString name;
        bool active = true;
        bool muted = false;
        float levelDb = 0.0f;
        float minDb = -65.25f;
        float maxDb = 0.0f;
    };
    Endpoint endpointLocked(const QString& id) const;

    mutable std::recursive_mutex m_mutex; // notifications run under it, so a stop waits for them
    QMap<QString, Device> m_devices;
    QMap<int, QString> m_defaults;
    DeviceNotifications* m_listener = nullptr;
    QString m_watched;
    int m_muteCalls = 0;
    std::shared_ptr<FakeLoopbackScript> m_loopback = std::make_shared<FakeLoopbackScript>();
};

} // namespace audio
