#pragma once

#include <wavein/wavein.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class EDSTimestampProvider;

// Records the PC's sound from a wave-in device, preferring a loopback source, and hands out each
// filled buffer as a packet: a 16-byte header (1, 64-bit big-endian stamp, rate, channels, bits,
// silence flag) followed by the PCM bytes, or for a silent buffer by its length in sample frames
// x 1000. Lives in a thread with an event loop: filled buffers are handled as queued calls.
class EDSAudioRecorder : public QObject {
    Q_OBJECT
public:
    struct Line {
        QString mvName;
        bool mvActive = true;
        int mvKind = 2; // 0 microphone, 1 PC speaker, 2 other
    };
    struct FormatRecord {
        QString mvDescription;
        int mvSampleRate = 0;
        int mvChannels = 0;
        int mvBits = 0;
    };

    // Milliseconds of a monotonic clock for the statistics (tests give their own).
    using Clock = std::function<qint64()>;
    explicit EDSAudioRecorder(EDSTimestampProvider* apProvider, std::shared_ptr<wavein::WaveIn> aWaveIn = {},
                              Clock aClock = {});
    ~EDSAudioRecorder() override;

    QStringList mpGetRecordingDevices();
    void mpSelectDevice(int aIndex);
    bool mpOpenDevice(const QString& aName);
    QString mpGetSelectedDevice();
    bool mpIsDeviceOpen();
    std::vector<Line> mpGetMixerSourceLines();
    void mpSelectSourceLine(int aIndex);
    std::vector<FormatRecord> mpGetSupportedFormats();
    void mpGetFormat(int* aRate, char* aChannels, char* aBits);
    bool mpSetFormat(int aRate, unsigned aChannels, int aBits);
    int mpGetCodec();
    void mpSetCodec(int aCodec);
    bool mpIsRecording();
    bool mpStartRecording(QString* aError = nullptr);
    void mpStopRecording();
    void mpSynchronise();
    QString mpGetLoopbackDevice();
    QString mpGetMicrophoneDevice();
    // Buffer size in bytes for the current format (about a thirtieth of a second of whole frames).
    int mfBufferSize() const;
    static constexpr int kBufferCount = 30;

public slots:
    void mpOnAudioBufferCallback(void* apHeader);

signals:
    void sgIsValidRecordingDeviceChanged(bool aIsValid);
    void sgAudioDataAvailable(QByteArray aByteArray);
    void sgAudioRecorderStatistics(uint aActualSampleRate, uint aExpectedSampleRate);

private:
    bool openSelected();
    void closeDevice();
    std::vector<Line> readLines();
    void applyLines(const std::vector<Line>& aLines);
    void buildBuffers();
    void freeBuffers();
    QString findDevice(const QStringList& aNeedles, Qt::CaseSensitivity aCase, bool aRestore);

    QRecursiveMutex mvLock;
    EDSTimestampProvider* mvProvider;
    std::shared_ptr<wavein::WaveIn> mvWaveIn;
    std::unique_ptr<wavein::Device> mvDevice;
    int mvSelected = -1;
    wavein::Format mvFormat;
    std::vector<std::unique_ptr<wavein::Header>> mvBuffers;
    bool mvRecording = false;
    int mvCodec = 2;
    std::vector<Line> mvInitialLines;
    std::vector<Line> mvCurrentLines;
    uint32_t mvBytes = 0;
    Clock mvClock;
    qint64 mvStatisticsStart = 0;
    wavein::DeviceCaps mvCaps;
};
