#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace audio {

// Directions of an audio endpoint; any other value means both.
enum Flow : int { Capture = 1, Render = 2 };

// What a device notification carries: the endpoint's id (stable while it exists), its direction
// (0 when unknown) and its friendly name (empty when unknown).
struct Endpoint {
    QString id;
    int flow = 0;
    QString name;
};

// Raw notifications of the sound system, on the back end's own thread. They may repeat (a new
// default can be reported more than once); the listener sorts that out. A listener must not call
// back into the AudioDevices that notifies it from within a notification.
class DeviceNotifications {
public:
    virtual ~DeviceNotifications() = default;
    virtual void onDeviceAdded(const Endpoint& endpoint) = 0;
    virtual void onDeviceRemoved(const Endpoint& endpoint) = 0;
    // 1 active, 2 disabled, 4 not present, 8 unplugged (only the stand-in reports these).
    virtual void onDeviceStateChanged(const Endpoint& endpoint, int state) = 0;
    // The default endpoint of one direction is now `endpoint` (empty id: there is none).
    virtual void onDefaultDeviceChanged(int flow, const Endpoint& endpoint) = 0;
    // The watched capture endpoint's mute state, on every change of that endpoint.
    virtual void onCaptureMuteNotify(bool muted) = 0;
};

// The format of the loopback stream: the default playback endpoint's own format.
struct LoopbackFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatingPoint = false; // 32-bit IEEE float samples; otherwise little-endian signed integers
    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// A record stream of what the default playback endpoint plays. Used from one thread at a time.
class LoopbackStream {
public:
    // Result codes: 0 success.
    enum : int {
        NoServer = -20,     // no sound server to talk to
        NoDefaultSink = -30, // no default playback endpoint
        StreamRefused = -40, // the record stream could not be made
        NoSampleSpec = -50,  // the stream has no usable sample format
        InitFailed = -60,    // the stream could not be prepared for capture
        NoCaptureClient = -80,
        StartFailed = -100,  // the stream did not start
    };

    virtual ~LoopbackStream() = default;
    // Connects to the default playback endpoint and reads its format (the stream is not running).
    virtual int open() = 0;
    virtual LoopbackFormat format() const = 0;
    // Lets samples flow.
    virtual int start() = 0;
    // Returns once a packet may be there (true) or after timeoutMs (false); the capture waits here
    // instead of waking up on a fixed beat.
    virtual bool waitForPacket(int timeoutMs) = 0;
    // The oldest captured packet, if any: whole frames, interleaved. Valid until release().
    virtual bool nextPacket(const uint8_t** data, uint32_t* frames) = 0;
    virtual void releasePacket() = 0;
    // The endpoint the stream records from ("" before open()).
    virtual QString endpointId() const = 0;
};

// The system's audio endpoints. The queries answer neutral values (empty, 0, false) when the sound
// system cannot tell; nothing throws. Callable from any thread.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;

    // Friendly name of the default playback endpoint; empty when there is none.
    virtual QString defaultPlaybackDeviceName() { return defaultDeviceName(Render); }

    // The default endpoint of a direction (1 or 2; other values: none).
    virtual Endpoint defaultDevice(int flow) = 0;
    QString defaultDeviceName(int flow) { return defaultDevice(flow).name; }
    // The master volume as decibels (the average of the channels) and the range it moves in.
    virtual bool defaultDeviceVolume(int flow, float* levelDb, float* minDb, float* maxDb) = 0;
    // Active endpoints of a direction (other values: of both).
    virtual int activeDeviceCount(int flow) = 0;
    virtual bool isDefaultDeviceMuted(int flow) = 0;
    // Mutes or unmutes the default endpoint; `id` (may be null) receives the endpoint acted on.
    virtual bool setDefaultDeviceMute(int flow, bool mute, QString* id = nullptr, QString* error = nullptr) = 0;
    // Mutes or unmutes one endpoint by id.
    virtual bool setDeviceMute(int flow, const QString& id, bool mute, QString* error = nullptr) = 0;
    // The endpoint with that id (flow 0 and an empty name when there is none).
    virtual Endpoint endpoint(const QString& id) = 0;

    // Starts reporting to `listener` (not owned; it must outlive stopNotifications), watching the
    // mute state of the capture endpoint `watchedCaptureId` (none when empty). False when the sound
    // system cannot report.
    virtual bool startNotifications(DeviceNotifications* listener, const QString& watchedCaptureId) = 0;
    // Returns once no notification runs any more.
    virtual void stopNotifications() = 0;

    virtual std::unique_ptr<LoopbackStream> createLoopbackStream() = 0;
};

// The Linux back end: the PulseAudio sound server (or PipeWire's PulseAudio service) through
// libpulse's threaded main loop. It never starts a sound server itself; without one every query
// answers its neutral value and the loopback stream opens with NoServer.
std::unique_ptr<AudioDevices> make_audio();

} // namespace audio
