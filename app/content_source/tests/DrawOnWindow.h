#pragma once
// Draws into another client's window from a connection of the test's own, as an application paints
// (kept apart: X11's macros clash with the capture headers).
namespace windowtest {

// Fills a rectangle of the window with 0xRRGGBB; true when the server took the request.
bool fillWindowRect(unsigned long window, int x, int y, int width, int height, unsigned long rgb);

// The window's pixel as the server holds it now (0xRRGGBB); -1 when it cannot be read (unmapped).
long windowPixel(unsigned long window, int x, int y);

} // namespace windowtest
