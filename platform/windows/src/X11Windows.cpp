#include "windows/windows.h"

#include "X11ChangeWatch.h"

#include <xcb/composite.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace platform::windows {
namespace {

template <class T>
struct Reply {
    explicit Reply(T* p)
        : ptr(p)
    {
    }
    ~Reply() { std::free(ptr); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    T* ptr;
};

// Takes a reply's error and frees it at the end of the statement, so that errors (a window that has
// gone) never pile up in the connection's event queue, which nothing here reads.
struct ErrorSink {
    xcb_generic_error_t* error = nullptr;
    ~ErrorSink() { std::free(error); }
    operator xcb_generic_error_t**() { return &error; }
};

// One connection for the object, serialised by a mutex; xcb reports errors per request, so no
// process-wide error handler is touched.
class X11Windows : public Windows {
public:
    explicit X11Windows(bool sharedMemory)
        : m_shm(sharedMemory ? -1 : 0)
    {
        int screenNumber = 0;
        m_conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_conn)) {
            xcb_disconnect(m_conn);
            m_conn = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data ? it.data->root : 0;
    }
    ~X11Windows() override
    {
        releaseSegment();
        if (m_conn)
            xcb_disconnect(m_conn);
    }

    std::vector<WindowId> enumerate() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<WindowId> out;
        if (!m_conn)
            return out;
        const auto list = cardinals(m_root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (stateVisible(*it))
                out.push_back(*it);
        return out;
    }

    std::vector<WindowId> descendants(WindowId) override { return {}; }

    bool exists(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return false;
        Reply<xcb_get_window_attributes_reply_t> r(
            xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, xid(window)), ErrorSink()));
        return bool(r);
    }

    std::string title(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string t = text(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
        return t.empty() ? text(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : t;
    }

    std::string className(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string both = text(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, true);
        const size_t nul = both.find('\0');
        if (nul == std::string::npos)
            return both;
        std::string cls = both.substr(nul + 1);
        const size_t end = cls.find('\0');
        return end == std::string::npos ? cls : cls.substr(0, end);
    }

    uint32_t processId(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto v = cardinals(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        return v.empty() ? 0 : v[0];
    }

    std::string processPath(uint32_t pid) override
    {
        if (pid == 0)
            return {};
        char buffer[PATH_MAX];
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    Styles styles(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Styles s;
        if (!m_conn)
            return s;
        s.visible = stateVisible(window);
        const auto types = cardinals(window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
        if (!types.empty())
            s.toolWindow = types[0] != atom("_NET_WM_WINDOW_TYPE_NORMAL") && types[0] != atom("_NET_WM_WINDOW_TYPE_DIALOG");
        s.popup = ownerLocked(window) != 0;
        for (uint32_t a : cardinals(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM))
            s.topmost |= a == atom("_NET_WM_STATE_ABOVE");
        return s;
    }

    WindowId owner(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ownerLocked(window);
    }

    WindowId rootOwner(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        WindowId current = window;
        for (int i = 0; i < 32; ++i) {
            const WindowId next = ownerLocked(current);
            if (next == 0 || next == current)
                break;
            current = next;
        }
        return current;
    }

    // Top-level windows have no parent; an owned window's parent is its owner (as for Windows popups).
    WindowId parent(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ownerLocked(window);
    }

    bool geometry(WindowId window, Geometry& out) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!clientBox(window, out.client))
            return false;
        const auto extents = cardinals(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        const int32_t l = extents.size() == 4 ? int32_t(extents[0]) : 0, r = extents.size() == 4 ? int32_t(extents[1]) : 0;
        const int32_t top = extents.size() == 4 ? int32_t(extents[2]) : 0, b = extents.size() == 4 ? int32_t(extents[3]) : 0;
        out.window = out.client;
        out.frame = {out.client.left - l, out.client.top - top, out.client.right + r, out.client.bottom + b};
        out.borderX = 0;
        out.borderY = 0;
        fillStates(window, out);
        return true;
    }

    bool windowInfo(WindowId window, Geometry& out) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!clientBox(window, out.client))
            return false;
        const xcb_window_t frame = frameOf(window);
        if (frame == XCB_NONE)
            return false;
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, frame), &error));
        std::free(error);
        if (!g)
            return false;
        Reply<xcb_translate_coordinates_reply_t> t(
            xcb_translate_coordinates_reply(m_conn, xcb_translate_coordinates(m_conn, frame, m_root, 0, 0), &error));
        std::free(error);
        if (!t)
            return false;
        const int32_t border = g->border_width;
        out.window = {t->dst_x - border, t->dst_y - border, t->dst_x + g->width + border, t->dst_y + g->height + border};
        out.frame = out.window;
        const auto extents = cardinals(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (extents.size() == 4 && frame != xid(window)) {
            out.borderX = int32_t(extents[0]);
            out.borderY = int32_t(extents[3]);
        } else {
            out.borderX = out.client.left - out.window.left;
            out.borderY = out.window.bottom - out.client.bottom;
        }
        fillStates(window, out);
        return true;
    }

    bool grabWindow(WindowId window, const Box& area, uint8_t* dst, int32_t dstWidth, int32_t dstHeight,
                    int32_t stride) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_conn || !dst)
            return false;
        const xcb_window_t frame = frameOf(window);
        if (frame == XCB_NONE)
            return false;
        const int32_t width = std::min(area.right - area.left, dstWidth);
        const int32_t height = std::min(area.bottom - area.top, dstHeight);
        if (width < 1 || height < 1 || area.left < 0 || area.top < 0)
            return false;
        return imageInto(frame, area.left, area.top, width, height, dst, stride);
    }

    bool printWindow(WindowId window, uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t stride) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_conn || !dst || !compositeLocked())
            return false;
        const xcb_window_t frame = frameOf(window);
        if (frame == XCB_NONE)
            return false;
        if (m_redirected.find(window) == m_redirected.end()) {
            xcb_generic_error_t* error = xcb_request_check(
                m_conn, xcb_composite_redirect_window_checked(m_conn, frame, XCB_COMPOSITE_REDIRECT_AUTOMATIC));
            if (error) {
                std::free(error);
                return false;
            }
            m_redirected[window] = frame;
        }
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, frame), &error));
        std::free(error);
        if (!g)
            return false;
        // The picture is named anew each time: it changes with every resize of the window.
        const xcb_pixmap_t pixmap = xcb_generate_id(m_conn);
        error = xcb_request_check(m_conn, xcb_composite_name_window_pixmap_checked(m_conn, frame, pixmap));
        if (error) { // not viewable (unmapped, minimised)
            std::free(error);
            return false;
        }
        const int32_t border = g->border_width;
        const int32_t width = std::min<int32_t>(g->width + 2 * border, dstWidth);
        const int32_t height = std::min<int32_t>(g->height + 2 * border, dstHeight);
        const bool ok = width > 0 && height > 0 && imageInto(pixmap, 0, 0, width, height, dst, stride);
        xcb_free_pixmap(m_conn, pixmap);
        xcb_flush(m_conn);
        return ok;
    }

    bool canPrintFullContent() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return compositeLocked();
    }

    void releaseWindow(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_redirected.find(window);
        if (it == m_redirected.end())
            return;
        // The frame may be gone with its window; the error is read and dropped.
        std::free(xcb_request_check(
            m_conn, xcb_composite_unredirect_window_checked(m_conn, it->second, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
        m_redirected.erase(it);
    }

    std::unique_ptr<ChangeWatch> watchChanges(WindowId window, bool shown) override
    {
        xcb_window_t frame;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            frame = frameOf(window);
        }
        if (frame == XCB_NONE)
            return nullptr;
        return makeX11ChangeWatch(frame, xid(window), shown);
    }

    WindowId foreground() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto v = cardinals(m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        return v.empty() ? 0 : v[0];
    }

    WindowId windowAt(int32_t x, int32_t y, Box* rect) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_conn)
            return 0;
        Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            m_conn, xcb_translate_coordinates(m_conn, m_root, m_root, static_cast<int16_t>(x), static_cast<int16_t>(y)),
            ErrorSink()));
        if (!t || t->child == XCB_NONE)
            return 0;
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, t->child), ErrorSink()));
        if (!g)
            return 0;
        if (rect) {
            const int32_t border = 2 * g->border_width;
            *rect = {g->x, g->y, g->x + g->width + border, g->y + g->height + border};
        }
        return t->child;
    }

    // The frame window (the root's child holding the client), the size of the window rectangle.
    QImage snapshot(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return {};
        const xcb_window_t frame = frameOf(window);
        if (frame == XCB_NONE)
            return {};
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, frame), ErrorSink()));
        if (!g || g->width < 1 || g->height < 1)
            return {};
        Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            m_conn, xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, frame, 0, 0, g->width, g->height, ~0u), ErrorSink()));
        if (!image || (image->depth != 24 && image->depth != 32))
            return {};
        const int length = xcb_get_image_data_length(image.ptr);
        if (length < g->width * g->height * 4)
            return {};
        QImage out(g->width, g->height, QImage::Format_RGB32);
        const uint8_t* data = xcb_get_image_data(image.ptr);
        const int stride = length / g->height;
        for (int y = 0; y < g->height; ++y)
            std::memcpy(out.scanLine(y), data + y * stride, static_cast<size_t>(g->width) * 4);
        return out;
    }

    QImage icon(WindowId window) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto v = cardinals(window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 1 << 22);
        size_t best = SIZE_MAX, bestArea = 0;
        for (size_t i = 0; i + 2 <= v.size();) {
            const size_t w = v[i], h = v[i + 1];
            if (w == 0 || h == 0 || i + 2 + w * h > v.size())
                break;
            if (w * h > bestArea) {
                bestArea = w * h;
                best = i;
            }
            i += 2 + w * h;
        }
        if (best == SIZE_MAX)
            return {};
        const int w = int(v[best]), h = int(v[best + 1]);
        QImage out(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            std::memcpy(out.scanLine(y), &v[best + 2 + size_t(y) * w], size_t(w) * 4);
        return out;
    }

    bool resolveIndirectString(const std::string&, std::string&) override { return false; }

private:
    static xcb_window_t xid(WindowId w) { return static_cast<xcb_window_t>(w); }

    // The client window's rectangle on the root window.
    bool clientBox(WindowId window, Box& out)
    {
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return false;
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, xid(window)), &error));
        std::free(error);
        if (!g)
            return false;
        Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            m_conn, xcb_translate_coordinates(m_conn, xid(window), m_root, 0, 0), &error));
        std::free(error);
        if (!t)
            return false;
        out = {t->dst_x, t->dst_y, t->dst_x + g->width, t->dst_y + g->height};
        return true;
    }

    // Maximised from _NET_WM_STATE; minimised from _NET_WM_STATE_HIDDEN or WM_STATE Iconic.
    void fillStates(WindowId window, Geometry& out)
    {
        const auto state = cardinals(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
        bool maxH = false, maxV = false, hidden = false;
        for (uint32_t a : state) {
            maxH |= a == atom("_NET_WM_STATE_MAXIMIZED_HORZ");
            maxV |= a == atom("_NET_WM_STATE_MAXIMIZED_VERT");
            hidden |= a == atom("_NET_WM_STATE_HIDDEN");
        }
        out.maximized = maxH && maxV;
        const auto wmState = cardinals(window, atom("WM_STATE"), atom("WM_STATE"));
        out.minimized = hidden || (!wmState.empty() && wmState[0] == 3);
    }

    // The root's child that holds the window (the window manager's frame, or the window itself).
    xcb_window_t frameOf(WindowId window)
    {
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return XCB_NONE;
        xcb_window_t frame = xid(window);
        for (int i = 0; i < 8; ++i) {
            xcb_generic_error_t* error = nullptr;
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, frame), &error));
            std::free(error);
            if (!tree)
                return XCB_NONE;
            if (tree->parent == m_root || tree->parent == 0)
                break;
            frame = tree->parent;
        }
        return frame;
    }

    // A 24- or 32-bit Z-pixmap picture of the drawable's rectangle into rows of `stride` bytes: through
    // the MIT-SHM segment where the server offers it (the picture does not cross the socket), else
    // with a plain GetImage.
    bool imageInto(xcb_drawable_t drawable, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* dst,
                   int32_t stride)
    {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (shmLocked() && ensureSegment(bytes)) {
            xcb_generic_error_t* error = nullptr;
            Reply<xcb_shm_get_image_reply_t> image(xcb_shm_get_image_reply(
                m_conn,
                xcb_shm_get_image(m_conn, drawable, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                  static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u,
                                  XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment.seg, 0),
                &error));
            std::free(error);
            if (!image)
                return false; // what SHM refuses (a window off the screen, unmapped) GetImage refuses too
            if ((image->depth != 24 && image->depth != 32) || image->size < bytes)
                return false;
            const size_t rowBytes = image->size / static_cast<size_t>(height);
            copyRows(m_segment.addr, rowBytes, width, height, dst, stride);
            return true;
        }
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            m_conn,
            xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
            &error));
        std::free(error);
        if (!image || (image->depth != 24 && image->depth != 32))
            return false;
        const int length = xcb_get_image_data_length(image.ptr);
        if (length < width * height * 4)
            return false;
        copyRows(xcb_get_image_data(image.ptr), static_cast<size_t>(length / height), width, height, dst, stride);
        return true;
    }

    static void copyRows(const uint8_t* data, size_t rowBytes, int32_t width, int32_t height, uint8_t* dst,
                         int32_t stride)
    {
        if (rowBytes == static_cast<size_t>(stride) && rowBytes == static_cast<size_t>(width) * 4) {
            std::memcpy(dst, data, rowBytes * static_cast<size_t>(height));
            return;
        }
        for (int row = 0; row < height; ++row)
            std::memcpy(dst + static_cast<size_t>(row) * stride, data + static_cast<size_t>(row) * rowBytes,
                        static_cast<size_t>(width) * 4);
    }

    // MIT-SHM on this connection, asked once; off for good when a segment cannot be attached (a
    // server on another machine or in another IPC namespace).
    bool shmLocked()
    {
        if (m_shm < 0) {
            m_shm = 0;
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_conn, &xcb_shm_id);
            if (ext && ext->present) {
                Reply<xcb_shm_query_version_reply_t> v(
                    xcb_shm_query_version_reply(m_conn, xcb_shm_query_version(m_conn), ErrorSink()));
                m_shm = v ? 1 : 0;
            }
        }
        return m_shm == 1;
    }

    // A segment of at least `bytes`, attached to the server; grows, never shrinks.
    bool ensureSegment(size_t bytes)
    {
        if (m_segment.addr && m_segment.size >= bytes)
            return true;
        releaseSegment();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            m_shm = 0;
            return false;
        }
        void* addr = shmat(id, nullptr, 0);
        if (addr == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            m_shm = 0;
            return false;
        }
        const xcb_shm_seg_t seg = xcb_generate_id(m_conn);
        xcb_generic_error_t* error = xcb_request_check(m_conn, xcb_shm_attach_checked(m_conn, seg, static_cast<uint32_t>(id), 0));
        shmctl(id, IPC_RMID, nullptr); // goes when both sides have let go
        if (error) {
            std::free(error);
            shmdt(addr);
            m_shm = 0;
            return false;
        }
        m_segment = {seg, static_cast<uint8_t*>(addr), bytes};
        return true;
    }

    void releaseSegment()
    {
        if (!m_segment.addr)
            return;
        if (m_conn) {
            xcb_shm_detach(m_conn, m_segment.seg);
            xcb_flush(m_conn);
        }
        shmdt(m_segment.addr);
        m_segment = {};
    }

    // The Composite extension at 0.2 or later (naming a window's picture); asked once.
    bool compositeLocked()
    {
        if (!m_conn)
            return false;
        if (m_composite < 0) {
            m_composite = 0;
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_conn, &xcb_composite_id);
            if (ext && ext->present) {
                xcb_generic_error_t* error = nullptr;
                Reply<xcb_composite_query_version_reply_t> v(xcb_composite_query_version_reply(
                    m_conn, xcb_composite_query_version(m_conn, 0, 4), &error));
                std::free(error);
                m_composite = v && (v->major_version > 0 || v->minor_version >= 2) ? 1 : 0;
            }
        }
        return m_composite == 1;
    }

    xcb_atom_t atom(const char* name)
    {
        if (!m_conn)
            return XCB_ATOM_NONE; // no display: nothing to ask
        auto it = m_atoms.find(name);
        if (it != m_atoms.end())
            return it->second;
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), ErrorSink()));
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        m_atoms[name] = a;
        return a;
    }

    std::vector<uint32_t> cardinals(WindowId window, xcb_atom_t property, xcb_atom_t type, uint32_t maxWords = 65536)
    {
        std::vector<uint32_t> out;
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return out;
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, xid(window), property, type, 0, maxWords), ErrorSink()));
        if (!r || r->format != 32)
            return out;
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r.ptr));
        out.assign(data, data + xcb_get_property_value_length(r.ptr) / 4);
        return out;
    }

    std::string text(WindowId window, xcb_atom_t property, xcb_atom_t type, bool keepNuls = false)
    {
        if (!m_conn || window == 0 || window > UINT32_MAX)
            return {};
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, xid(window), property, type, 0, 4096), ErrorSink()));
        if (!r || r->format != 8)
            return {};
        std::string s(static_cast<const char*>(xcb_get_property_value(r.ptr)),
                      static_cast<size_t>(xcb_get_property_value_length(r.ptr)));
        if (!keepNuls) {
            const size_t nul = s.find('\0');
            if (nul != std::string::npos)
                s.resize(nul);
        }
        return s;
    }

    bool stateVisible(WindowId window)
    {
        const auto state = cardinals(window, atom("WM_STATE"), atom("WM_STATE"));
        return !state.empty() && (state[0] == 1 || state[0] == 3);
    }

    WindowId ownerLocked(WindowId window)
    {
        const auto v = cardinals(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
        return v.empty() || v[0] == m_root ? 0 : v[0];
    }

    std::mutex m_mutex;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    std::map<std::string, xcb_atom_t> m_atoms;
    int m_composite = -1;                           // unknown, absent (0) or usable (1)
    int m_shm;                                      // MIT-SHM unknown (-1), off (0) or usable (1)
    struct Segment {
        xcb_shm_seg_t seg = 0;
        uint8_t* addr = nullptr;
        size_t size = 0;
    } m_segment; // the picture reads' shared memory
    std::map<WindowId, xcb_window_t> m_redirected; // window -> its frame, redirected by printWindow
};

} // namespace

std::unique_ptr<Windows> make_windows()
{
    return std::make_unique<X11Windows>(true);
}

std::unique_ptr<Windows> make_windows_without_shm()
{
    return std::make_unique<X11Windows>(false);
}

} // namespace platform::windows
