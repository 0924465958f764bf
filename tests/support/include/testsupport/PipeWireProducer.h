#pragma once

#include <QString>

#include <cstdint>
#include <memory>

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

    PipeWireProducer();
    ~PipeWireProducer();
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
    // for that long (as sway's portal, slow to start on a busy machine).
    void paintOnStartOnly(bool firstLost, int quietMs = 0);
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
