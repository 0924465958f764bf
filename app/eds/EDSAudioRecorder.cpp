#include "eds/EDSAudioRecorder.h"

#include "codecs/EDSTimestampProvider.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>
#include <QtEndian>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>

namespace {

const QStringList kLoopbackNames = {QStringLiteral("stereo mix"),    QStringLiteral("wave out mix"),
                                    QStringLiteral("what u hear"),   QStringLiteral("what you hear"),
                                    QStringLiteral("rec. playback"), QStringLiteral("playback")};

bool containsAny(const QString& text, const QStringList& needles, Qt::CaseSensitivity cs)
{
    return std::any_of(needles.begin(), needles.end(), [&](const QString& n) { return text.contains(n, cs); });
}

} // namespace

EDSAudioRecorder::EDSAudioRecorder(EDSTimestampProvider* apProvider, std::shared_ptr<wavein::WaveIn> aWaveIn,
                                   Clock aClock)
    : mvProvider(apProvider), mvWaveIn(aWaveIn ? std::move(aWaveIn) : wavein::system()), mvClock(std::move(aClock))
{
    if (!mvClock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        mvClock = [timer] { return timer->elapsed(); };
    }
    mvStatisticsStart = mvClock();
}

EDSAudioRecorder::~EDSAudioRecorder()
{
    mpStopRecording();
    mpSelectDevice(-1);
    freeBuffers();
}

QStringList EDSAudioRecorder::mpGetRecordingDevices()
{
    QMutexLocker lock(&mvLock);
    QStringList names;
    for (const wavein::DeviceCaps& caps : mvWaveIn->devices())
        names << caps.name;
    return names;
}

bool EDSAudioRecorder::openSelected()
{
    if (mvSelected < 0)
        return false;
    auto* self = this;
    const int code = mvWaveIn->open(
        mvSelected, mvFormat,
        [self](wavein::Header* h) {
            QMetaObject::invokeMethod(self, "mpOnAudioBufferCallback", Qt::QueuedConnection,
                                      Q_ARG(void*, static_cast<void*>(h)));
        },
        mvDevice);
    if (code != wavein::kNoError) {
        LOL_ERROR << QStringLiteral("Error while opening recording device (%1): %2.").arg(code).arg(wavein::openErrorText(code));
        mvDevice.reset();
        return false;
    }
    mvDevice->caps(mvCaps);
    emit sgIsValidRecordingDeviceChanged(true);
    return true;
}

void EDSAudioRecorder::closeDevice()
{
    if (mvSelected < 0 || !mvDevice)
        return;
    for (int attempt = 0;; ++attempt) {
        mpStopRecording();
        const int code = mvDevice->close();
        if (code == wavein::kNoError || attempt == 1) {
            if (code != wavein::kNoError)
                LOL_ERROR << QStringLiteral("Error while closing recording device (%1): %2.").arg(code).arg(wavein::closeErrorText(code));
            break;
        }
        LOL_ERROR << QStringLiteral("Error while closing recording device (%1): %2.").arg(code).arg(wavein::closeErrorText(code));
        QThread::msleep(100);
    }
    // The buffers belong to the device that filled them.
    freeBuffers();
    mvDevice.reset();
    emit sgIsValidRecordingDeviceChanged(false);
}

void EDSAudioRecorder::mpSelectDevice(int aIndex)
{
    QMutexLocker lock(&mvLock);
    if (aIndex == mvSelected) {
        if (!mvDevice)
            openSelected();
        return;
    }
    const bool wasRecording = mvRecording;
    closeDevice();
    mvSelected = aIndex;
    if (aIndex >= 0) {
        openSelected();
        mvInitialLines = readLines();
        mvCurrentLines = mvInitialLines;
        if (wasRecording)
            mpStartRecording();
    }
}

bool EDSAudioRecorder::mpOpenDevice(const QString& aName)
{
    if (aName.isEmpty()) {
        mpSelectDevice(-1);
        return false;
    }
    if (aName == QLatin1String("default")) {
        QString loopback;
        {
            EDSAudioRecorder probe(mvProvider, mvWaveIn, mvClock);
            loopback = probe.mpGetLoopbackDevice();
        }
        return mpOpenDevice(loopback);
    }
    const QStringList parts = aName.split(QLatin1Char(':'));
    const QString device = parts.size() == 2 ? parts[0] : aName;
    const QString line = parts.size() == 2 ? parts[1] : QString();
    QMutexLocker lock(&mvLock);
    const QStringList devices = mpGetRecordingDevices();
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i] != device)
            continue;
        mpSelectDevice(i);
        const std::vector<Line> lines = readLines();
        for (size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].mvName == line) {
                mvCurrentLines = lines;
                for (size_t j = 0; j < mvCurrentLines.size(); ++j)
                    mvCurrentLines[j].mvActive = j == k;
                if (mvRecording)
                    applyLines(mvCurrentLines);
                return true;
            }
        }
    }
    return false;
}

QString EDSAudioRecorder::mpGetSelectedDevice()
{
    QMutexLocker lock(&mvLock);
    if (mvSelected < 0)
        return QString();
    const QStringList devices = mpGetRecordingDevices();
    QString name = mvSelected < devices.size() ? devices[mvSelected] : mvCaps.name;
    for (const Line& l : mvCurrentLines)
        if (l.mvActive)
            return name + QLatin1Char(':') + l.mvName;
    return name;
}

bool EDSAudioRecorder::mpIsDeviceOpen()
{
    QMutexLocker lock(&mvLock);
    return mvDevice != nullptr;
}

std::vector<EDSAudioRecorder::Line> EDSAudioRecorder::readLines()
{
    std::vector<Line> out;
    std::vector<wavein::SourceLine> lines;
    if (!mvDevice)
        return out;
    if (!mvDevice->sourceLines(lines)) {
        LOL_ERROR << "Error in mixerGetLineInfo.";
        return out;
    }
    for (const auto& l : lines)
        out.push_back({l.name, l.active, l.kind});
    return out;
}

void EDSAudioRecorder::applyLines(const std::vector<Line>& aLines)
{
    if (!mvDevice || aLines.empty())
        return;
    std::vector<wavein::SourceLine> lines;
    for (const Line& l : aLines)
        lines.push_back({l.mvName, l.mvActive, l.mvKind});
    mvDevice->setSourceLines(lines);
}

std::vector<EDSAudioRecorder::Line> EDSAudioRecorder::mpGetMixerSourceLines()
{
    QMutexLocker lock(&mvLock);
    return readLines();
}

void EDSAudioRecorder::mpSelectSourceLine(int aIndex)
{
    QMutexLocker lock(&mvLock);
    if (mvSelected < 0 || aIndex < 0 || aIndex >= int(mvCurrentLines.size()))
        return;
    for (int i = 0; i < int(mvCurrentLines.size()); ++i)
        mvCurrentLines[size_t(i)].mvActive = i == aIndex;
    if (mvRecording)
        applyLines(mvCurrentLines);
}

std::vector<EDSAudioRecorder::FormatRecord> EDSAudioRecorder::mpGetSupportedFormats()
{
    QMutexLocker lock(&mvLock);
    std::vector<FormatRecord> out;
    if (!mvDevice)
        return out;
    wavein::DeviceCaps caps;
    const int code = mvDevice->caps(caps);
    if (code != wavein::kNoError) {
        LOL_ERROR << QStringLiteral("Error in waveInGetDevCaps: %1.").arg(wavein::errorText(code));
        return out;
    }
    const struct {
        uint32_t flag;
        const char* label;
        int rate, channels;
    } table[] = {
        {wavein::k11kMono16, "11.025 kHz, mono, 16-bit", 11025, 1},  {wavein::k11kStereo16, "11.025 kHz, stereo, 16-bit", 11025, 2},
        {wavein::k22kMono16, "22.05 kHz, mono, 16-bit", 22050, 1},   {wavein::k22kStereo16, "22.05 kHz, stereo, 16-bit", 22050, 2},
        {wavein::k44kMono16, "44.1 kHz, mono, 16-bit", 44100, 1},    {wavein::k44kStereo16, "44.1 kHz, stereo, 16-bit", 44100, 2},
        {wavein::k96kMono16, "96 kHz, mono, 16-bit", 96000, 1},      {wavein::k96kStereo16, "96 kHz, stereo, 16-bit", 96000, 2},
    };
    for (const auto& f : table)
        if (caps.formats & f.flag)
            out.push_back({QString::fromLatin1(f.label), f.rate, f.channels, 16});
    return out;
}

void EDSAudioRecorder::mpGetFormat(int* aRate, char* aChannels, char* aBits)
{
    QMutexLocker lock(&mvLock);
    if (aRate)
        *aRate = mvFormat.sampleRate;
    if (aChannels)
        *aChannels = char(mvFormat.channels);
    if (aBits)
        *aBits = char(mvFormat.bitsPerSample);
}

bool EDSAudioRecorder::mpSetFormat(int aRate, unsigned aChannels, int aBits)
{
    QMutexLocker lock(&mvLock);
    const bool wasRecording = mvRecording;
    closeDevice();
    mvFormat.sampleRate = aRate;
    mvFormat.channels = int(aChannels);
    mvFormat.bitsPerSample = aBits;
    const bool ok = openSelected();
    if (ok && wasRecording)
        mpStartRecording();
    return ok;
}

int EDSAudioRecorder::mpGetCodec()
{
    QMutexLocker lock(&mvLock);
    return mvCodec;
}

void EDSAudioRecorder::mpSetCodec(int aCodec)
{
    QMutexLocker lock(&mvLock);
    mvCodec = aCodec;
}

bool EDSAudioRecorder::mpIsRecording()
{
    QMutexLocker lock(&mvLock);
    return mvRecording;
}

int EDSAudioRecorder::mfBufferSize() const
{
    const int a = mvFormat.averageBytesPerSecond() / kBufferCount;
    const int b = std::max(1, mvFormat.blockAlign());
    return a - a % b;
}

void EDSAudioRecorder::buildBuffers()
{
    if (!mvBuffers.empty())
        return;
    const int size = mfBufferSize();
    LOL_DEBUG << QStringLiteral("-> Creating %1 buffers of %2 bytes (%3 secs per buffer).")
                     .arg(kBufferCount)
                     .arg(size)
                     .arg(float(size) / float(mvFormat.averageBytesPerSecond()));
    for (int i = 0; i < kBufferCount; ++i) {
        auto h = std::make_unique<wavein::Header>();
        h->data = QByteArray(size, '\0');
        mvBuffers.push_back(std::move(h));
    }
}

void EDSAudioRecorder::freeBuffers() { mvBuffers.clear(); }

bool EDSAudioRecorder::mpStartRecording(QString* aError)
{
    QMutexLocker lock(&mvLock);
    if (mvRecording)
        return true;
    if (!mvDevice) {
        if (aError)
            *aError = tr("Recording device is not open.");
        return false;
    }
    mvRecording = true;
    buildBuffers();
    applyLines(mvCurrentLines);
    mvStatisticsStart = mvClock();
    mvBytes = 0;
    QString failure;
    for (auto& h : mvBuffers) {
        int code = mvDevice->prepare(h.get());
        if (code != wavein::kNoError) {
            failure = tr("Error in waveInPrepareHeader: %1\n").arg(wavein::errorText(code));
            break;
        }
        code = mvDevice->add(h.get());
        if (code != wavein::kNoError) {
            failure = tr("Error in waveInAddBuffer: %1\n").arg(wavein::errorText(code));
            break;
        }
    }
    if (failure.isEmpty()) {
        const int code = mvDevice->start();
        if (code != wavein::kNoError)
            failure = tr("Error in waveInStart: %1\n").arg(wavein::errorText(code));
    }
    if (failure.isEmpty())
        return true;
    if (aError)
        *aError = failure;
    // A failed start is no recording: the mark goes and the buffers given so far come back.
    mpStopRecording();
    return false;
}

void EDSAudioRecorder::mpStopRecording()
{
    QMutexLocker lock(&mvLock);
    if (!mvRecording)
        return;
    mvRecording = false;
    if (!mvDevice)
        return;
    // The reset hands back every buffer still queued, so there is nothing to wait for.
    const int code = mvDevice->reset();
    if (code != wavein::kNoError)
        LOL_ERROR << QStringLiteral("Error in waveInReset: %1.").arg(wavein::errorText(code));
    for (auto& h : mvBuffers) {
        if (!h->prepared)
            continue;
        const int c = mvDevice->unprepare(h.get());
        if (c != wavein::kNoError)
            LOL_ERROR << QStringLiteral("Error in waveInUnprepareHeader: %1.").arg(wavein::errorText(c));
    }
    applyLines(mvInitialLines);
}

void EDSAudioRecorder::mpSynchronise() { QMutexLocker lock(&mvLock); }

void EDSAudioRecorder::mpOnAudioBufferCallback(void* apHeader)
{
    QMutexLocker lock(&mvLock);
    auto* header = static_cast<wavein::Header*>(apHeader);
    if (!header || std::none_of(mvBuffers.begin(), mvBuffers.end(), [&](const auto& b) { return b.get() == header; }))
        return;
    mvBytes += header->bytesRecorded;
    const qint64 elapsed = mvClock() - mvStatisticsStart;
    if (elapsed >= 60000) {
        emit sgAudioRecorderStatistics(uint(double(mvBytes) / (double(elapsed) / 1000.0)),
                                       uint(mvFormat.averageBytesPerSecond()));
        mvBytes = 0;
        mvStatisticsStart = mvClock();
    }
    const QByteArray recorded = header->data.left(int(header->bytesRecorded));
    const bool silent = std::all_of(recorded.begin(), recorded.end(), [](char c) { return c == 0; });

    QByteArray packet;
    auto writeHeader = [&](uchar flag) {
        packet.resize(16);
        uchar* p = reinterpret_cast<uchar*>(packet.data());
        p[0] = 1;
        qToBigEndian<quint64>(quint64(mvProvider ? mvProvider->getTimestamp() : 0), p + 1);
        qToBigEndian<quint32>(quint32(mvFormat.sampleRate), p + 9);
        p[13] = uchar(mvFormat.channels);
        p[14] = uchar(mvFormat.bitsPerSample);
        p[15] = flag;
    };
    if (silent) {
        writeHeader(0xFF);
        const quint32 frames =
            quint32(header->bytesRecorded) * 1000u / quint32(std::max(1, mvFormat.bitsPerSample / 8 * mvFormat.channels));
        uchar length[4];
        qToBigEndian<quint32>(frames, length);
        packet.append(reinterpret_cast<const char*>(length), 4);
    } else if (mvCodec == 1) {
        writeHeader(0);
        packet.append(recorded);
    } else if (mvCodec == 2) {
        LOL_ERROR << "Encoding of Ogg Vorbis audio is not supported.";
    }
    emit sgAudioDataAvailable(packet);

    if (mvRecording && header->done && mvDevice) {
        header->done = false;
        const int code = mvDevice->add(header);
        if (code == wavein::kNoDriver) {
            // The device went away: find it again by its identity (or take the first one).
            const QString identity = mvCaps.identity;
            closeDevice();
            mvRecording = false;
            int index = 0;
            const auto devices = mvWaveIn->devices();
            for (size_t i = 0; i < devices.size(); ++i)
                if (devices[i].identity == identity)
                    index = int(i);
            mvSelected = -1;
            mpSelectDevice(index);
            mpStartRecording();
        }
    }
}

QString EDSAudioRecorder::findDevice(const QStringList& aNeedles, Qt::CaseSensitivity aCase, bool aRestore)
{
    QMutexLocker lock(&mvLock);
    const int remembered = mvSelected;
    QString found;
    const QStringList devices = mpGetRecordingDevices();
    for (int i = 0; i < devices.size() && found.isEmpty(); ++i) {
        if (containsAny(devices[i], aNeedles, aCase)) {
            found = devices[i];
            break;
        }
        mpSelectDevice(i);
        for (const Line& l : readLines()) {
            if (containsAny(l.mvName, aNeedles, aCase)) {
                found = l.mvName.isEmpty() ? devices[i] : QStringLiteral("%1:%2").arg(devices[i], l.mvName);
                break;
            }
        }
    }
    if (aRestore)
        mpSelectDevice(remembered);
    return found;
}

QString EDSAudioRecorder::mpGetLoopbackDevice() { return findDevice(kLoopbackNames, Qt::CaseInsensitive, true); }

QString EDSAudioRecorder::mpGetMicrophoneDevice()
{
    return findDevice({QStringLiteral("Microphone")}, Qt::CaseSensitive, false);
}
