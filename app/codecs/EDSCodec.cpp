/*
 * Keeps the settings that codecs share and gives most frame operations defaults that do nothing,
 * so a subclass overrides what it supports. The factory picks the subclass by name.
 */
#include "codecs/EDSCodec.h"

#include "codecs/EDSHybridCodec.h"

#include <QThread>

EDSCodec::EDSCodec(const QString& name) : mvName(name), mvMultiThreaded(QThread::idealThreadCount() > 1) {}

EDSCodec::~EDSCodec() = default;

void EDSCodec::beginFrame(const EDSScreenGrabberImage*, int width, int height)
{
    setSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
}

void EDSCodec::encodeRegion(int, const EDSScreenGrabberImage*, const QRegion&) {}

void EDSCodec::encodeRect(int, const EDSScreenGrabberImage*, const QRect&) {}

bool EDSCodec::refine(int, const EDSScreenGrabberImage*)
{
    return false;
}

void EDSCodec::decode(const QByteArray*, EDSFrameUpdateImage*, QRegion*, QRegion) {}

void EDSCodec::setSize(uint16_t width, uint16_t height)
{
    if (width != mvWidth || height != mvHeight) {
        mvWidth = width;
        mvHeight = height;
    }
}

void EDSCodec::setMultiThreaded(bool on)
{
    // A request for threads has no effect on a machine with a single hardware thread.
    mvMultiThreaded = on && QThread::idealThreadCount() > 1;
}

uint16_t EDSCodec::encoderFlags() const
{
    return static_cast<uint16_t>((mvStatisticsEnabled ? 1 : 0) | (mvOpenClEnabled ? 0x100 : 0));
}

void EDSCodec::setEncoderFlags(uint16_t flags)
{
    // Any set bit in a byte switches its option on, so 0x0200 reads back as 0x100.
    mvStatisticsEnabled = (flags & 0xFF) != 0;
    mvOpenClEnabled = (flags >> 8) != 0;
}

void EDSCodec::setBitrate(float megabitsPerSecond)
{
    // Rate first, flag second: otherwise a reader could see the flag with the old rate.
    mvBitrateKbps.store(megabitsPerSecond * 1000.0f);
    mvBitratePending.store(true);
}

EDSCodec* EDSCodec::createCodec(const QString& name)
{
    if (name == QLatin1String("HYBRID"))
        return new EDSHybridCodec;
    // An unknown name gives null, so callers must check.
    return nullptr;
}
