/*
 * Codes each frame whole as H.264 behind a 16-byte header. The set-up done in beginFrame has an
 * order: pending reset and bitrate requests come first, then a size change closes the encoder, and
 * the base call follows because the size test needs the previous size. The picture is coded into a
 * fixed scratch buffer and copied from there to the output array.
 */
#include "codecs/EDSH264Codec.h"

#include "codecs/H264VideoEncoder.h"
#include "codecs/H264VideoEncoderLogger.h"

#include <eds/EDSScreenGrabberImage.h>
#include <lol/lol.h>

#include <QDataStream>

#include <new>

EDSH264Codec::EDSH264Codec(std::shared_ptr<const X264Library> library) : EDSCodec(QStringLiteral("EDSH264Codec"))
{
    // When this allocation fails, mvEncoder and mvOutput stay null and beginFrame returns early on
    // them.
    try {
        mvFrameBuffer.resize(kFrameBufferBytes);
    } catch (const std::bad_alloc&) {
        LOL_ERROR << "H264: Error in memory allocation-Framebuffer.";
        return;
    }
    mvEncoder = new H264VideoEncoder(1, std::move(library));
    mvEncoder->setLogger(new H264VideoEncoderLogger2ICLogger);
    mvOutput = new QByteArray;
    mvOwnsOutput = true;
}

EDSH264Codec::~EDSH264Codec()
{
    if (mvOwnsOutput)
        delete mvOutput;
    if (mvEncoder) {
        mvEncoder->close();
        delete mvEncoder;
    }
}

bool EDSH264Codec::setOutputBuffer(QByteArray* buffer)
{
    if (mvOwnsOutput)
        delete mvOutput;
    // A caller's buffer is borrowed and not deleted here; null brings back an own one. The result
    // tells whether the codec owns the buffer.
    if (buffer) {
        mvOutput = buffer;
        mvOwnsOutput = false;
        return false;
    }
    mvOutput = new QByteArray;
    mvOwnsOutput = true;
    return true;
}

void EDSH264Codec::beginFrame(const EDSScreenGrabberImage* image, int width, int height)
{
    mvEncodedLength = 0;
    if (!mvEncoder || !mvOutput || !image)
        return;
    // exchange takes the request and clears it in one step, so one arriving during the encode is
    // kept for the next frame.
    if (mvResetPending.exchange(false))
        mvEncoder->reset();
    if (mvBitratePending.exchange(false))
        mvEncoder->setBitrate(static_cast<int>(mvBitrateKbps.load()));
    if ((width != mvWidth || height != mvHeight) && (mvWidth != 0 || mvHeight != 0))
        mvEncoder->close();
    if (mvStatisticsEnabled != mvAppliedStatisticsEnabled) {
        mvAppliedStatisticsEnabled = mvStatisticsEnabled;
        mvEncoder->setStatisticsEnabled(mvStatisticsEnabled);
    }
    if (mvOpenClEnabled != mvAppliedOpenClEnabled) {
        mvAppliedOpenClEnabled = mvOpenClEnabled;
        mvEncoder->setOpenClEnabled(mvOpenClEnabled);
    }
    EDSCodec::beginFrame(image, width, height);

    mvOutput->clear();
    QDataStream out(mvOutput, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0); // format version 7
    out.setByteOrder(QDataStream::BigEndian);
    out << mvTimestamp << mvWidth << mvHeight;
    int kind = 0;
    mvEncoder->encode(image->data(), mvFrameBuffer.data(), static_cast<int>(mvFrameBuffer.size()), &mvEncodedLength,
                      width, height, &kind);
    // The length is known only after encode, so it is written here, behind the 4 + 2 + 2 bytes
    // already streamed.
    out << static_cast<qint64>(mvEncodedLength);
    mvOutput->append(reinterpret_cast<const char*>(mvFrameBuffer.data()), mvEncodedLength);
}
