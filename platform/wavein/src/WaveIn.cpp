#include "wavein/wavein.h"

#include <QCoreApplication>

#include <mutex>

namespace wavein {

namespace {
std::mutex g_mutex;
std::shared_ptr<WaveIn> g_system;
} // namespace

std::shared_ptr<WaveIn> system()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_system)
        g_system = makePulseWaveIn();
    return g_system;
}

void setSystem(std::shared_ptr<WaveIn> waveIn)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_system = std::move(waveIn);
}

QString errorText(int code)
{
    switch (code) {
    case kNoError: return QStringLiteral("No error.");
    case kInvalidHandle: return QStringLiteral("Specified device handle is invalid.");
    case kNoDriver: return QStringLiteral("No device driver is present.");
    case kNoMemory: return QStringLiteral("Unable to allocate or lock memory.");
    case kInvalidParameter: return QStringLiteral("Invalid parameter passed.");
    case kStillPlaying: return QStringLiteral("Still playing something.");
    default: return QCoreApplication::translate("EDSAudioRecorder", "Error %1.").arg(code);
    }
}

QString openErrorText(int code)
{
    switch (code) {
    case kBadDeviceId: return QCoreApplication::translate("EDSAudioRecorder", "Specified device identifier is out of range.");
    case kAllocated: return QCoreApplication::translate("EDSAudioRecorder", "Specified resource is already allocated.");
    case kBadFormat:
        return QCoreApplication::translate("EDSAudioRecorder", "Attempted to open with an unsupported waveform-audio format.");
    default: return errorText(code);
    }
}

QString closeErrorText(int code)
{
    if (code == kStillPlaying)
        return QCoreApplication::translate("EDSAudioRecorder", "There are still buffers in the queue.");
    return errorText(code);
}

} // namespace wavein
