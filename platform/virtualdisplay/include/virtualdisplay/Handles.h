#pragma once

#include <waitable/Waitable.h>

#include <cstdint>
#include <memory>

// Kernel handles that a driver hands to the process: events and shared frames. Handle values are
// process-wide, never 0, and valid until closed.
namespace platform::virtualdisplay {

// A shared texture: a memfd holding height rows of width x 4 bytes (B, G, R, A).
struct SharedTexture {
    ~SharedTexture();
    int fd = -1;
    int width = 0;
    int height = 0;
    static std::shared_ptr<SharedTexture> create(int width, int height, const uint8_t* bgra, int pitch);
};

uint64_t addHandle(std::shared_ptr<waitable::Event> event);
uint64_t addHandle(std::shared_ptr<SharedTexture> texture);
std::shared_ptr<waitable::Event> eventHandle(uint64_t handle);
std::shared_ptr<SharedTexture> textureHandle(uint64_t handle);
bool closeHandle(uint64_t handle);
// Number of handles still open (tests check nothing leaks).
int openHandleCount();

} // namespace platform::virtualdisplay
