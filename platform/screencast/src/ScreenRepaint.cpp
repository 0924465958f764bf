/*
 * Makes the compositor redraw the screens by laying a one-pixel transparent surface on each of
 * them and waiting until it is told of the next frame. drawOnce works in three waits: for the list
 * of interfaces, for the surfaces to be configured, and for their frame callbacks. The listeners
 * only fill in Desktop and its Layers, and they run on the caller's thread inside dispatchUntil,
 * which then tests the flags they set. One deadline covers all three waits, and Desktop's
 * destructor undoes everything on whichever return is taken.
 */
#include "screencast/ScreenRepaint.h"

#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <list>

// After every other header: the generated one names a parameter `namespace`, a C++ keyword.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace platform::screencast {
namespace {

using Clock = std::chrono::steady_clock;

// One screen's surface: configured by the compositor, then drawn once.
struct Layer {
    wl_output* output = nullptr;
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    wl_callback* frame = nullptr;
    bool configured = false;
    bool drawn = false;
    bool closed = false; // the compositor took it away (its screen went)
};

struct Desktop {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* shell = nullptr;
    // A list, as the listeners hold pointers to its elements: adding another screen must not move
    // those already there.
    std::list<Layer> layers; // one per screen
    wl_buffer* pixel = nullptr; // the surfaces' content, let go of after them
    bool failed = false;     // the connection broke

    // Runs on early returns too, so members may still be null. What hangs on an object goes before
    // it: the layer role before its surface, the surfaces before their shared buffer, and the
    // connection last.
    ~Desktop()
    {
        for (Layer& layer : layers) {
            if (layer.frame)
                wl_callback_destroy(layer.frame);
            if (layer.layer)
                zwlr_layer_surface_v1_destroy(layer.layer);
            if (layer.surface)
                wl_surface_destroy(layer.surface);
            // Needs no null test: a Layer enters the list only with its output bound.
            wl_output_destroy(layer.output);
        }
        if (pixel)
            wl_buffer_destroy(pixel);
        if (shell)
            zwlr_layer_shell_v1_destroy(shell);
        if (shm)
            wl_shm_destroy(shm);
        if (compositor)
            wl_compositor_destroy(compositor);
        if (registry)
            wl_registry_destroy(registry);
        if (display) {
            // The destroy requests above are only buffered so far; disconnecting does not send
            // them.
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    // Reads and dispatches the compositor's events until `done` or the deadline.
    bool dispatchUntil(const std::function<bool()>& done, Clock::time_point deadline)
    {
        // False means either the deadline passed or the connection broke; `failed` tells the
        // caller which. `!(failed = true)` records the break and yields false in one expression.
        while (!done()) {
            if (failed || wl_display_dispatch_pending(display) < 0)
                return !(failed = true);
            if (done())
                return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            // Reading may be announced only while the event queue is empty, so whatever is queued
            // is dispatched first. Once announced, it must be ended by exactly one
            // wl_display_read_events or wl_display_cancel_read, or a later read could block.
            while (wl_display_prepare_read(display) != 0)
                if (wl_display_dispatch_pending(display) < 0)
                    return !(failed = true);
            // EAGAIN means the socket is full for now: the rest stays buffered and the next pass
            // flushes it again.
            if (wl_display_flush(display) < 0 && errno != EAGAIN) {
                wl_display_cancel_read(display);
                return !(failed = true);
            }
            pollfd fd{wl_display_get_fd(display), POLLIN, 0};
            // Sleeps 100 ms at most, then looks at `done` and the deadline again: with 250 ms left
            // and no events it waits about 100, 100 and 50 ms.
            const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left, 100)));
            if (ready > 0) {
                if (wl_display_read_events(display) < 0)
                    return !(failed = true);
            } else {
                wl_display_cancel_read(display);
                // A timeout or an interrupting signal is no failure; the loop goes round again.
                if (ready < 0 && errno != EINTR)
                    return !(failed = true);
            }
        }
        return true;
    }
};

// Globals come in any order. The first of each single interface is kept, while each output adds a
// Layer. A version above the advertised one must not be bound, hence the minimum: 6 offered binds
// 4, 3 offered binds 3.
const wl_registry_listener kRegistry = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        auto* desktop = static_cast<Desktop*>(data);
        if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !desktop->compositor)
            desktop->compositor = static_cast<wl_compositor*>(
                wl_registry_bind(registry, name, &wl_compositor_interface, std::min<uint32_t>(version, 4)));
        else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !desktop->shm)
            desktop->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && !desktop->shell)
            desktop->shell = static_cast<zwlr_layer_shell_v1*>(
                wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
        else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            Layer layer;
            layer.output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
            desktop->layers.push_back(layer);
        }
    },
    [](void*, wl_registry*, uint32_t) {},
};

const zwlr_layer_surface_v1_listener kLayer = {
    [](void* data, zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t, uint32_t) {
        // The acknowledgement has to precede the commit that attaches the pixel, which drawOnce
        // makes only after seeing `configured`.
        zwlr_layer_surface_v1_ack_configure(surface, serial);
        static_cast<Layer*>(data)->configured = true;
    },
    [](void* data, zwlr_layer_surface_v1*) { static_cast<Layer*>(data)->closed = true; },
};

const wl_callback_listener kFrame = {
    [](void* data, wl_callback*, uint32_t) { static_cast<Layer*>(data)->drawn = true; },
};

// A buffer of one transparent pixel (premultiplied ARGB: drawn over the screen, it leaves it as it is).
wl_buffer* transparentPixel(wl_shm* shm)
{
    const int fd = ::memfd_create("lumaportal-repaint", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    wl_buffer* buffer = nullptr;
    if (::ftruncate(fd, 4) == 0) { // a new file reads as zeros: alpha 0
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, 4);
        buffer = wl_shm_pool_create_buffer(pool, 0, 1, 1, 4, WL_SHM_FORMAT_ARGB8888);
        // The buffer keeps the pool's memory alive, so neither the pool nor the descriptor is
        // needed after this.
        wl_shm_pool_destroy(pool);
    }
    ::close(fd);
    return buffer;
}

} // namespace

// `why` must not be null: it is written on every result but Drawn.
ScreenRepaint::Result ScreenRepaint::drawOnce(const QString& display, int timeoutMs, QString* why)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (display.isEmpty()) {
        *why = QStringLiteral("no Wayland display");
        return Result::Unavailable;
    }
    Desktop desktop;
    desktop.display = wl_display_connect(display.toLocal8Bit().constData());
    if (!desktop.display) {
        *why = QStringLiteral("the Wayland display %1 does not answer (%2)").arg(display, QString::fromLocal8Bit(strerror(errno)));
        return Result::Unavailable;
    }
    desktop.registry = wl_display_get_registry(desktop.display);
    wl_registry_add_listener(desktop.registry, &kRegistry, &desktop);
    bool listed = false;
    // The compositor handles requests in order, so this callback fires only after the globals
    // asked for above were announced.
    wl_callback* sync = wl_display_sync(desktop.display);
    static const wl_callback_listener kListed = {[](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(sync, &kListed, &listed);
    const bool answered = desktop.dispatchUntil([&] { return listed; }, deadline);
    // Not owned by Desktop, so it is let go of here, whether or not the answer came.
    wl_callback_destroy(sync);
    if (!answered) {
        *why = QStringLiteral("the Wayland display %1 did not list its interfaces in time").arg(display);
        return desktop.failed ? Result::Unavailable : Result::TimedOut;
    }
    if (!desktop.compositor || !desktop.shm || !desktop.shell || desktop.layers.empty()) {
        *why = QStringLiteral("the desktop offers no layer shell to draw its screens again with");
        return Result::Unavailable;
    }

    // Nothing on the screens changes and nothing of the person's is taken: no input reaches the
    // surfaces (an empty input region), no keyboard focus, no space reserved.
    wl_region* nowhere = wl_compositor_create_region(desktop.compositor);
    for (Layer& layer : desktop.layers) {
        layer.surface = wl_compositor_create_surface(desktop.compositor);
        wl_surface_set_input_region(layer.surface, nowhere);
        layer.layer = zwlr_layer_shell_v1_get_layer_surface(desktop.shell, layer.surface, layer.output,
                                                            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "lumaportal-repaint");
        zwlr_layer_surface_v1_add_listener(layer.layer, &kLayer, &layer);
        zwlr_layer_surface_v1_set_size(layer.layer, 1, 1);
        zwlr_layer_surface_v1_set_anchor(layer.layer,
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
        // A first commit without a buffer asks for the configure event; attaching one before that
        // event is a protocol error.
        wl_surface_commit(layer.surface);
    }
    wl_region_destroy(nowhere);
    // A closed surface counts as done, since no event may come for it any more: with two screens
    // configured and a third closed, the wait ends.
    const auto all = [&desktop](bool Layer::*state) {
        return std::all_of(desktop.layers.begin(), desktop.layers.end(),
                           [state](const Layer& layer) { return layer.*state || layer.closed; });
    };
    if (!desktop.dispatchUntil([&] { return all(&Layer::configured); }, deadline)) {
        *why = QStringLiteral("the compositor did not place the surfaces in time");
        return desktop.failed ? Result::Unavailable : Result::TimedOut;
    }

    // One buffer serves all the surfaces; Desktop owns it from here on.
    wl_buffer* pixel = desktop.pixel = transparentPixel(desktop.shm);
    if (!pixel) {
        *why = QStringLiteral("no memory for the surfaces' pixel (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        return Result::Unavailable;
    }
    for (Layer& layer : desktop.layers) {
        if (layer.closed)
            continue;
        wl_surface_attach(layer.surface, pixel, 0, 0);
        wl_surface_damage(layer.surface, 0, 0, 1, 1);
        // The frame request belongs to the pending state, so it goes before the commit that
        // applies it.
        layer.frame = wl_surface_frame(layer.surface);
        wl_callback_add_listener(layer.frame, &kFrame, &layer);
        wl_surface_commit(layer.surface);
    }
    if (!desktop.dispatchUntil([&] { return all(&Layer::drawn); }, deadline)) {
        *why = QStringLiteral("the compositor did not draw the screens in time");
        return desktop.failed ? Result::Unavailable : Result::TimedOut;
    }
    return Result::Drawn;
}

} // namespace platform::screencast
