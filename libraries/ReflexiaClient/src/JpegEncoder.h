#pragma once

#include <codecs/VideoEncoder.h>

#include <QByteArray>
#include <QImage>

// Encodes each picture (4 bytes per pixel, rows packed) as a complete JPEG file at quality 80.
// Used by one thread at a time.
class JpegEncoder : public VideoEncoder {
public:
    static constexpr int kQuality = 80;

    void open(int width, int height) override;
    // A file that does not fit `outputCapacity` comes out empty (length 0); always true.
    bool encode(const uint8_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int width, int height,
                int* frameKind) override;
    void close() override {}
    void reset() override {}
    void setForceIntra(bool) override {}
    void setLogger(H264VideoEncoderLogger* logger) override;
    void setStatisticsEnabled(bool) override {}
    void setOpenClEnabled(bool) override {}
    void setBitrate(int) override {}

private:
    int m_width = 0;
    int m_height = 0;
    QByteArray m_output;
    QImage m_image;
};
