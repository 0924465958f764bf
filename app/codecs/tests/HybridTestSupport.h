#pragma once

// Frames and stream records for the hybrid codec tests: pictures in EDSScreenGrabberImage items and a
// small walker over the block records of a frame (the tests' own reading of the stream layout).
#include <eds/EDSScreenGrabberImage.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRect>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace hybridtest {

// A frame item that frees itself (items are reference counted).
struct Frame {
    EDSScreenGrabberImage* p = new EDSScreenGrabberImage;
    Frame() { p->mpRef(QString()); }
    Frame(int w, int h, QImage::Format f = QImage::Format_RGB32) : Frame() { p->mpSetProperties(w, h, f); }
    ~Frame() { p->mpUnRef(QString()); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Fills every pixel with colour(x, y) (0xRRGGBB).
    void paint(const std::function<uint32_t(int, int)>& colour)
    {
        const int bpp = static_cast<int>(p->bytesPerPixel());
        for (int y = 0; y < p->height(); ++y)
            for (int x = 0; x < p->width(); ++x) {
                const uint32_t c = colour(x, y);
                uint8_t* q = p->scanLine(y) + x * bpp;
                if (bpp == 4) {
                    q[0] = uint8_t(c);
                    q[1] = uint8_t(c >> 8);
                    q[2] = uint8_t(c >> 16);
                    q[3] = 0xFF;
                } else {
                    q[0] = uint8_t(c >> 16);
                    q[1] = uint8_t(c >> 8);
                    q[2] = uint8_t(c);
                }
            }
    }
    void setBgra(const std::string& bgra, int w, int h)
    {
        p->mpSetProperties(w, h, QImage::Format_RGB32);
        std::memcpy(p->data(), bgra.data(), bgra.size());
    }
    QImage view() const { return p->toQImage(); }
};

struct Record {
    int type = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int colours = 0;   // run-length: table entries
    int spans = 0;     // run-length: span count
    uint32_t length = 0; // JPEG / PNG: picture bytes
    QByteArray picture;
    QRect rect() const { return QRect(x, y, w, h); }
};

inline uint32_t be(const QByteArray& b, int at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The records after the 8-byte header; stops at the first record cut short.
inline std::vector<Record> records(const QByteArray& frame)
{
    std::vector<Record> out;
    int at = 8;
    while (at < frame.size()) {
        Record r;
        r.type = static_cast<uint8_t>(frame[at++]);
        if (r.type == 0) {
            if (at + 9 > frame.size())
                break;
            r.x = int(be(frame, at, 2));
            r.y = int(be(frame, at + 2, 2));
            r.w = int(be(frame, at + 4, 2));
            r.h = int(be(frame, at + 6, 2));
            r.colours = static_cast<uint8_t>(frame[at + 8]) ? static_cast<uint8_t>(frame[at + 8]) : 256;
            at += 9 + 4 * r.colours;
            if (at + 2 > frame.size())
                break;
            r.spans = int(be(frame, at, 2));
            at += 2 + 2 * r.spans;
        } else if (r.type == 1 || r.type == 2) {
            if (at + 8 > frame.size())
                break;
            r.length = be(frame, at, 4);
            r.x = int(be(frame, at + 4, 2));
            r.y = int(be(frame, at + 6, 2));
            r.picture = frame.mid(at + 8, int(r.length));
            at += 8 + int(r.length);
            QBuffer buffer(&r.picture);
            buffer.open(QIODevice::ReadOnly);
            const QSize size = QImageReader(&buffer).size();
            r.w = size.width();
            r.h = size.height();
        } else {
            continue;
        }
        if (at > frame.size())
            break;
        out.push_back(r);
    }
    return out;
}

inline QImage decodePicture(const Record& r)
{
    QImage image;
    image.loadFromData(r.picture, r.type == 1 ? "JPEG" : "PNG");
    return image;
}

} // namespace hybridtest
