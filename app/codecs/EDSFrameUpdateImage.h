#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

class QIODevice;

// A picture of the EDS decoders in up to three planes of raw bytes. Kinds: 0 empty, 1 ARGB32
// (memory B, G, R, A), 2 RGB888, 3 planar 4:2:0, 7 16-bit, 4..6 without planes. Planes the image
// owns are freed by clear; wrapped planes never. Used by one thread at a time.
class EDSFrameUpdateImage {
public:
    EDSFrameUpdateImage();
    ~EDSFrameUpdateImage();
    EDSFrameUpdateImage(const EDSFrameUpdateImage&) = delete;
    EDSFrameUpdateImage& operator=(const EDSFrameUpdateImage&) = delete;

    void clear();
    // Nothing happens when size and kind are unchanged. Every plane holds pitch x rows bytes.
    void allocate(int width, int height, int kind);
    void mpFromQImage(const QImage& source);
    QImage toQImage() const; // kind 1 only: shares plane 0 (valid while the plane lives)
    EDSFrameUpdateImage* clone() const;
    void zeroPlanes();
    QSize size() const { return QSize(width, height); }
    void wrapPlane(int kind, int width, int height, uint8_t* data);
    void wrapPlanes(int kind, uint32_t count, int width, int height, const int* widths, const int* pitches,
                    const int* heights, uint8_t* const* data);
    void allocatePlanes(int kind, uint32_t count, int width, int height, const int* widths, const int* pitches,
                        const int* heights);
    void describe(int kind, uint32_t value, int width, int height, int visibleWidth, int visibleHeight,
                  int visibleLeft, int visibleTop);

    int kind = 0;
    uint32_t planeCount = 0;
    int width = 0;
    int height = 0;
    uint32_t totalBytes = 0;
    uint8_t* planes[3] = {nullptr, nullptr, nullptr};
    uint32_t planeBytes[3] = {0, 0, 0};
    int pitches[3] = {0, 0, 0};
    int planeWidths[3] = {0, 0, 0};
    int planeHeights[3] = {0, 0, 0};
    bool ownsPlanes = true;
    bool hasExternalHandle = false;
    int visibleLeft = 0, visibleTop = 0, visibleWidth = 0, visibleHeight = 0;
    uint32_t externalHandle = 0;

private:
    void setPlane(int index, int planeWidth, int planeHeight, int pitch, bool allocateMemory);
};

// The one JPEG writer of the EDS codecs: Qt's "jpeg" writer at `quality` (0..100).
bool saveJpeg(const QImage& image, QIODevice* device, int quality);
