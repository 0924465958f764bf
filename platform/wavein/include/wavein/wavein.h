#pragma once

// Wave-in recording devices: the device list with each device's formats, an open device that
// fills the buffers it is given and reports each filled one, and the device's source lines. Error
// numbers are those recorders know from wave-in: 0 success, 2 bad device id, 4 allocated,
// 5 invalid handle, 6 no driver (the device went away), 7 no memory, 11 invalid parameter,
// 32 bad format, 33 still playing.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wavein {

enum Error : int {
    kNoError = 0,
    kBadDeviceId = 2,
    kAllocated = 4,
    kInvalidHandle = 5,
    kNoDriver = 6,
    kNoMemory = 7,
    kInvalidParameter = 11,
    kBadFormat = 32,
    kStillPlaying = 33,
};

// Supported 16-bit formats, in the order recorders list them.
enum FormatFlag : uint32_t {
    k11kMono16 = 1u << 0,
    k11kStereo16 = 1u << 1,
    k22kMono16 = 1u << 2,
    k22kStereo16 = 1u << 3,
    k44kMono16 = 1u << 4,
    k44kStereo16 = 1u << 5,
    k96kMono16 = 1u << 6,
    k96kStereo16 = 1u << 7,
    kAllFormats = 0xffu,
};

struct Format {
    int sampleRate = 22050;
    int channels = 2;
    int bitsPerSample = 16;
    int blockAlign() const { return channels * bitsPerSample / 8; }
    int averageBytesPerSecond() const { return sampleRate * blockAlign(); }
};

struct DeviceCaps {
    QString name;
    // What finds the device again after it went away (the manufacturer and product of the device).
    QString identity;
    uint32_t formats = 0;
};

// One buffer handed to a device. The device fills `data` from the front, sets `bytesRecorded`
// and `done`, and reports it.
struct Header {
    QByteArray data;
    uint32_t bytesRecorded = 0;
    bool prepared = false;
    std::atomic<bool> done{false};
    std::atomic<bool> queued{false};
};

// 0 microphone, 1 PC speaker, 2 any other source.
struct SourceLine {
    QString name;
    bool active = true;
    int kind = 2;
};

// Called on a thread of the back end for each filled buffer.
using DoneCallback = std::function<void(Header*)>;

class Device {
public:
    virtual ~Device() = default;
    virtual int prepare(Header* header) = 0;
    virtual int add(Header* header) = 0;
    virtual int unprepare(Header* header) = 0;
    virtual int start() = 0;
    // Stops recording and marks every queued buffer done without reporting it.
    virtual int reset() = 0;
    virtual int close() = 0;
    virtual int caps(DeviceCaps& caps) const = 0;
    // The source lines of the device's recording destination; false when they cannot be read.
    virtual bool sourceLines(std::vector<SourceLine>& lines) const = 0;
    virtual bool setSourceLines(const std::vector<SourceLine>& lines) = 0;
};

class WaveIn {
public:
    virtual ~WaveIn() = default;
    virtual std::vector<DeviceCaps> devices() = 0;
    virtual int open(int index, const Format& format, DoneCallback done, std::unique_ptr<Device>& device) = 0;
};

// The system's devices (the sound server's), unless a test installed its own.
std::shared_ptr<WaveIn> system();
void setSystem(std::shared_ptr<WaveIn> waveIn);

// The back end over the PulseAudio sound server.
std::shared_ptr<WaveIn> makePulseWaveIn();

// Error texts: generic, of opening and of closing.
QString errorText(int code);
QString openErrorText(int code);
QString closeErrorText(int code);

// A scriptable device set for tests: each device plays back its PCM bytes (then silence, or only
// silence), paced at `speed` times real time; operations can be made to fail.
class SimulatedWaveIn : public WaveIn, public std::enable_shared_from_this<SimulatedWaveIn> {
public:
    struct DeviceSpec {
        DeviceCaps caps;
        QByteArray pcm; // what the device records first; zeros afterwards
        std::vector<SourceLine> lines;
        bool linesReadable = true;
    };
    enum class Operation { Open, Prepare, Add, Start, Reset, Unprepare, Close };

    explicit SimulatedWaveIn(double speed = 1.0);
    ~SimulatedWaveIn() override;

    void addDevice(const DeviceSpec& spec);
    // The device disappears: its next buffer hand-over fails with 6.
    void removeDevice(const QString& name);
    // The next `times` calls of the operation fail with `code` (times < 0: always).
    void fail(Operation operation, int code, int times = 1);
    // The source lines last written to the named device.
    std::vector<SourceLine> linesOf(const QString& name) const;
    int opens() const;

    std::vector<DeviceCaps> devices() override;
    int open(int index, const Format& format, DoneCallback done, std::unique_ptr<Device>& device) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace wavein
