#pragma once

#include <screencast/PicturePool.h>
#include <screencast/PipeWireStream.h>

#include <memory>
#include <vector>

namespace platform::screen {

// Draws the pointer into a cast's 32-bit pictures where the desktop sends it beside them (cursor
// metadata), as the X11 capture draws it (a plain arrow until the desktop told a shape, see
// drawnPointer): only while it is over what the cast shows, and never into the stream's picture (a
// copy is drawn on; the next picture starts clean, so a pointer that moved away is gone from it).
// Pictures converted for the encoder come with the pointer drawn in and pass as they are. One
// grabbing thread.
class PointerOverlay {
public:
    // `frame` with the pointer drawn in, or `frame` itself when there is none to draw. The same
    // picture asked again gives the same drawn copy (a grab that finds nothing new reads no change).
    screencast::StreamFrame apply(const screencast::StreamFrame& frame);

private:
    std::weak_ptr<const uint8_t> m_source; // the pixels the last copy was drawn from
    uint64_t m_sourceSequence = 0;
    screencast::StreamFrame m_drawn;
    // Copies a reader may still hold: the drawn picture, the engine's previous one, one in the
    // encoder, a spare.
    screencast::PicturePool m_copies{4};
};

} // namespace platform::screen
