#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

// A video node made in this process with libpipewire, on the PipeWire this process reaches: one
// solid colour, BGRx, ten pictures a second, in buffers of a kind a desktop's cast may hand out
// (GStreamer's producer offers shared memory only). The buffers are memfds it makes itself; as
// DMA-BUF they are announced with a DRM modifier, as a GPU's would be, and a reader simply maps them.
class PipeWireProducer {
public:
    enum class Memory {
        SharedMemory,    // no modifier, memfd buffers
        LinearDmaBuf,    // the linear modifier beside a tiled one; DMA-BUF buffers
        TiledDmaBufOnly, // tiled modifiers only: no reader that maps memory agrees
    };

    // How the pictures look and what comes beside them, as desktops' casts differ.
    struct Look {
        uint32_t format = 0;   // SPA_VIDEO_FORMAT_BGRx (0), _BGRA, _RGBx or _RGBA
        int rowPadding = 0;    // bytes after each row's pixels (the stride beyond width x 4)
        QRect crop;            // a crop region beside each picture (SPA_META_VideoCrop); null: none
        bool pattern = false;  // every pixel its own colour (patternColour) instead of the one colour
        // The pointer beside the pictures (SPA_META_Cursor): its hot spot at x, y of the producer's
        // frame (not the crop's), `shape` (shapeWidth x shapeHeight, 0xAARRGGBB premultiplied) sent
        // with the first picture.
        bool pointer = false;
        int pointerX = 0, pointerY = 0;
        int shapeWidth = 0, shapeHeight = 0;
        std::vector<uint32_t> shape;
    };
    // The colour (0xRRGGBB) of pixel x, y of a patterned picture of the producer's frame.
    static uint32_t patternColour(int x, int y) { return (uint32_t(x * 7) & 0xff) << 16 | (uint32_t(y * 5) & 0xff) << 8 | (uint32_t(x + y) & 0xff); }

    PipeWireProducer();
    ~PipeWireProducer();

    // Before start.
    void setLook(const Look& look);
    // After start, with a pointer: it moves to x, y; the next buffer tells it alone (an empty
    // chunk, no picture), as a desktop tells a pointer that moved over a still window.
    void movePointer(int x, int y);
    PipeWireProducer(const PipeWireProducer&) = delete;
    PipeWireProducer& operator=(const PipeWireProducer&) = delete;

    // Before start: paints `count` pictures only, `rate` a second, picture n (from 1) in the colour
    // countedColour(n); a picture waits for a free buffer instead of being dropped, so none is lost
    // on the producer's side (a reader holding every buffer stops it).
    void countPictures(int count, int rate);
    static uint32_t countedColour(int n) { return 0xff000000u | (uint32_t(n & 0xff) << 16) | (uint32_t(n >> 8) << 8); }
    // Before start: a still window as GNOME casts it: one picture each time a reader's link starts
    // streaming, else empty buffers (no picture); with `firstLost` the first start's picture is
    // an empty buffer too (as GNOME's is at times on a busy machine), so the reader sees a picture
    // only once its link starts anew. `quietMs` > 0: after each start it hands out nothing at all
    // for that long (as sway's portal, slow to start on a busy machine). `firstStartOnly`: the
    // first start's picture alone, in every buffer of its first second; later starts (a reader's
    // pause, a new link) bring nothing.
    void paintOnStartOnly(bool firstLost, int quietMs = 0, bool firstStartOnly = false);
    // Before start, with paintOnStartOnly: each start's picture comes again in the next `times`
    // buffers (GNOME's cast of a still window sends its picture again after a start while the desktop
    // draws something else).
    void repeatStartPicture(int times);
    // After start, with paintOnStartOnly: the window changes to `colour`, but its cast sends no picture
    // of it (as GNOME at times does), only empty buffers, until a reader's link starts anew; `silent`:
    // from then on not even empty buffers (only the picture of each start).
    void repaintUnsent(uint32_t colour, bool silent = false);
    // The counted pictures handed to PipeWire so far (also those painted on a start).
    int painted() const;

    // `colour` as 0xAARRGGBB. False (with *error) when PipeWire does not answer or the node gets no
    // number within 20 s.
    bool start(const QString& nodeName, uint32_t colour, int width, int height, Memory memory, QString* error);
    uint32_t node() const;
    // The memory type (SPA_DATA_*) of the buffers handed out last; -1 before any.
    int bufferType() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace testsupport
