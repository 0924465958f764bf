/*
 * Copies each packed picture into a reused QImage, saves that as a JPEG in memory and copies the
 * file to the caller's buffer. The size given to open() must match the one given to encode(),
 * otherwise the length stays 0.
 */
#include "JpegEncoder.h"

#include <codecs/H264VideoEncoderLogger.h>

#include <QBuffer>

#include <cstring>

void JpegEncoder::open(int width, int height)
{
    m_width = width;
    m_height = height;
    m_image = QImage(width, height, QImage::Format_RGB32);
}

bool JpegEncoder::encode(const uint8_t* picture, uint8_t* output, int outputCapacity, int* outputLength, int width,
                         int height, int* frameKind)
{
    m_output.clear();
    if (outputLength)
        *outputLength = 0;
    if (frameKind)
        *frameKind = 0;
    if (!picture || width != m_width || height != m_height || m_image.isNull())
        return true;
    // Rows may be padded in the image; the picture's rows are packed.
    const int rowBytes = width * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(m_image.scanLine(row), picture + size_t(row) * size_t(rowBytes), size_t(rowBytes));
    QBuffer device(&m_output);
    device.open(QIODevice::WriteOnly);
    // A failed save may leave part of a file behind; clearing it makes the reported length 0.
    if (!m_image.save(&device, "JPEG", kQuality))
        m_output.clear();
    if (!output || m_output.size() > outputCapacity)
        return true;
    std::memcpy(output, m_output.constData(), size_t(m_output.size()));
    if (outputLength)
        *outputLength = m_output.size();
    return true;
}

// Takes ownership: the logger is deleted at once, so the caller must not use it afterwards.
void JpegEncoder::setLogger(H264VideoEncoderLogger* logger) { delete logger; }
