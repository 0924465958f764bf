#pragma once

#include "codecs/EDSCodec.h"

#include <memory>
#include <vector>

class H264VideoEncoder;
struct X264Library;

// Codes every frame whole as H.264 (encoder mode 1). Frame layout in the output array, big-endian:
// timestamp u32, width u16, height u16, length i64, then `length` bytes of Annex B stream.
class EDSH264Codec : public EDSCodec {
public:
    static constexpr int kFrameBufferBytes = 2 * 1024 * 1024;

    // `library` null: the process's default x264.
    explicit EDSH264Codec(std::shared_ptr<const X264Library> library = nullptr);
    ~EDSH264Codec() override;

    void beginFrame(const EDSScreenGrabberImage* image, int width, int height) override;
    bool setOutputBuffer(QByteArray* buffer) override;
    QByteArray* outputBuffer() override { return mvOutput; }

    int encodedLength() const { return mvEncodedLength; }
    H264VideoEncoder* encoder() const { return mvEncoder; }

private:
    H264VideoEncoder* mvEncoder = nullptr;
    bool mvAppliedStatisticsEnabled = false;
    bool mvAppliedOpenClEnabled = false;
    QByteArray* mvOutput = nullptr;
    std::vector<uint8_t> mvFrameBuffer;
    bool mvOwnsOutput = true;
    int mvEncodedLength = 0;
};
