// Test rig only, never part of the product: preloaded into the wlr screen-cast portal of the test
// desktop. Without a GPU the compositor announces only shared-memory buffers for a screen copy,
// while that portal waits for a DMA-BUF format as well before it starts a stream. After each
// `buffer` event of a screen-copy frame this sends the portal a `linux_dmabuf` event of the same
// size; the portal then goes on with shared memory (the compositor offers no DMA-BUF, so the made-up
// format is never used).
// While the file named in RIG_NO_PICTURES exists, the portal gets no frame's `ready` event: the
// desktop sends no picture, as a screen that never repaints (a test's cast that never starts).
// When the file named in RIG_LOSE_PICTURE exists, the next frame's `ready` reaches the portal as
// `failed` and the file goes: the compositor copied the screen (what changed since the last copy is
// spent), the picture never reaches the stream, as when the portal loses a copy it made.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct wl_proxy;

typedef void (*buffer_fn)(void* data, struct wl_proxy* frame, uint32_t format, uint32_t width, uint32_t height,
                          uint32_t stride);
typedef void (*dmabuf_fn)(void* data, struct wl_proxy* frame, uint32_t format, uint32_t width, uint32_t height);
typedef void (*ready_fn)(void* data, struct wl_proxy* frame, uint32_t secHi, uint32_t secLo, uint32_t nsec);
typedef void (*failed_fn)(void* data, struct wl_proxy* frame);

// The frame's events in protocol order (version 3): buffer, flags, ready, failed, damage,
// linux_dmabuf, buffer_done.
enum { kBuffer = 0, kReady = 2, kFailed = 3, kLinuxDmabuf = 5, kEvents = 7 };

#define kFrames 64
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static struct {
    struct wl_proxy* frame;
    void (**listener)(void);
} g_frames[kFrames];

static void (**originalFor(struct wl_proxy* frame))(void)
{
    void (**found)(void) = 0;
    pthread_mutex_lock(&g_lock);
    for (int i = 0; i < kFrames; ++i)
        if (g_frames[i].frame == frame)
            found = g_frames[i].listener;
    pthread_mutex_unlock(&g_lock);
    return found;
}

// wl_shm formats 0 and 1 are the only ones whose number differs from the DRM fourcc.
static uint32_t fourccOf(uint32_t shm)
{
    if (shm == 0)
        return 0x34325241; // AR24
    if (shm == 1)
        return 0x34325258; // XR24
    return shm;
}

static void onBuffer(void* data, struct wl_proxy* frame, uint32_t format, uint32_t width, uint32_t height,
                     uint32_t stride)
{
    void (**listener)(void) = originalFor(frame);
    if (!listener)
        return;
    if (listener[kBuffer])
        ((buffer_fn)listener[kBuffer])(data, frame, format, width, height, stride);
    if (listener[kLinuxDmabuf])
        ((dmabuf_fn)listener[kLinuxDmabuf])(data, frame, fourccOf(format), width, height);
}

static int picturesWithheld(void)
{
    const char* path = getenv("RIG_NO_PICTURES");
    return path && *path && access(path, F_OK) == 0;
}

// Whether this picture is the one to lose (the file is taken away: one picture only).
static int pictureLost(void)
{
    const char* path = getenv("RIG_LOSE_PICTURE");
    return path && *path && unlink(path) == 0;
}

static void onReady(void* data, struct wl_proxy* frame, uint32_t secHi, uint32_t secLo, uint32_t nsec)
{
    void (**listener)(void) = originalFor(frame);
    if (!listener || !listener[kReady] || picturesWithheld())
        return;
    if (listener[kFailed] && pictureLost()) {
        ((failed_fn)listener[kFailed])(data, frame);
        return;
    }
    ((ready_fn)listener[kReady])(data, frame, secHi, secLo, nsec);
}

int wl_proxy_add_listener(struct wl_proxy* proxy, void (**implementation)(void), void* data)
{
    static int (*real)(struct wl_proxy*, void (**)(void), void*) = 0;
    static const char* (*classOf)(struct wl_proxy*) = 0;
    if (!real) {
        real = (int (*)(struct wl_proxy*, void (**)(void), void*))dlsym(RTLD_NEXT, "wl_proxy_add_listener");
        classOf = (const char* (*)(struct wl_proxy*))dlsym(RTLD_NEXT, "wl_proxy_get_class");
    }
    const char* name = classOf ? classOf(proxy) : 0;
    if (!name || strcmp(name, "zwlr_screencopy_frame_v1") != 0)
        return real(proxy, implementation, data);
    // Frames live for one copy each: the slots are taken in turn, a slot comes round again long
    // after its frame has gone. Events other than `buffer` and `ready` go straight to the portal's
    // listener.
    static unsigned next = 0;
    static void (*tables[kFrames][kEvents])(void);
    pthread_mutex_lock(&g_lock);
    const unsigned slot = next++ % kFrames;
    g_frames[slot].frame = proxy;
    g_frames[slot].listener = implementation;
    memcpy(tables[slot], implementation, sizeof(tables[slot]));
    tables[slot][kBuffer] = (void (*)(void))onBuffer;
    tables[slot][kReady] = (void (*)(void))onReady;
    pthread_mutex_unlock(&g_lock);
    return real(proxy, tables[slot], data);
}
