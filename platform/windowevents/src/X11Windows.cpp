#include "windowevents/X11Windows.h"

#include "windowevents/WindowSystemInfo.h"

#include <windows/WindowSystem.h>

#include <lol/lol.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace system_event {

namespace {

uint32_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}

// The property's bytes ("" when missing or the window is gone).
std::string readProperty(xcb_connection_t* connection, uint32_t window, uint32_t property, uint32_t type,
                         bool* found = nullptr)
{
    if (found)
        *found = false;
    if (!connection || !property)
        return std::string();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    std::string value;
    if (reply && reply->type != XCB_NONE) {
        const int length = xcb_get_property_value_length(reply);
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)), size_t(std::max(length, 0)));
        if (found)
            *found = true;
    }
    free(reply);
    return value;
}

uint32_t readCardinal(xcb_connection_t* connection, uint32_t window, uint32_t property)
{
    bool found = false;
    const std::string bytes = readProperty(connection, window, property, XCB_GET_PROPERTY_TYPE_ANY, &found);
    if (!found || bytes.size() < 4)
        return 0;
    uint32_t value = 0;
    memcpy(&value, bytes.data(), 4);
    return value;
}

// The executable's path of a process; for another user's process only its command name is readable.
std::string executableOf(uint32_t pid)
{
    if (pid == 0)
        return std::string();
    char path[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    std::string name;
    if (length > 0) {
        name.assign(path, size_t(length));
        const std::string deleted = " (deleted)";
        if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
            name.resize(name.size() - deleted.size());
    } else {
        FILE* comm = fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "r");
        if (comm) {
            if (fgets(path, sizeof path, comm))
                name = path;
            fclose(comm);
        }
        while (!name.empty() && (name.back() == '\n'))
            name.pop_back();
    }
    return name;
}

// One connection per display for every window description of the process (xcb serialises the
// requests of several threads itself). A connection per description would use up the server's
// client slots: the meeting detectors cache a description per window. A broken connection (the
// server went away) is replaced for later descriptions.
std::shared_ptr<xcb_connection_t> sharedConnection(const std::string& display)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<xcb_connection_t>> connections;
    const char* fromEnvironment = std::getenv("DISPLAY");
    const std::string name = display.empty() ? std::string(fromEnvironment ? fromEnvironment : "") : display;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = connections[name];
    if (!slot || xcb_connection_has_error(slot.get())) {
        xcb_connection_t* connection = xcb_connect(name.empty() ? nullptr : name.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            slot.reset();
        } else {
            slot.reset(connection, [](xcb_connection_t* c) { xcb_disconnect(c); });
        }
    }
    return slot;
}

std::vector<uint32_t> readCardinals(xcb_connection_t* connection, uint32_t window, uint32_t property)
{
    bool found = false;
    const std::string bytes = readProperty(connection, window, property, XCB_GET_PROPERTY_TYPE_ANY, &found);
    std::vector<uint32_t> values(bytes.size() / 4);
    if (!values.empty())
        memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

} // namespace

std::string X11WindowInfo::cutUtf8(const std::string& text)
{
    std::string out;
    size_t i = 0;
    int characters = 0;
    while (i < text.size() && characters < 255) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD"; // U+FFFD
            ++i;
        }
        ++characters;
    }
    return out;
}

X11WindowInfo::X11WindowInfo(int64_t window, const std::string& display)
    : m_window(window), m_connection(sharedConnection(display))
{
}

X11WindowInfo::~X11WindowInfo() = default;

uint32_t X11WindowInfo::processId()
{
    return m_connection ? readCardinal(m_connection.get(), uint32_t(m_window),
                                       internAtom(m_connection.get(), "_NET_WM_PID"))
                        : 0;
}

std::string X11WindowInfo::getProcessName(bool refresh)
{
    if (refresh || !m_hasProcessName) {
        m_processName = cutUtf8(processImageName(executableOf(processId())));
        m_hasProcessName = true;
    }
    return m_processName;
}

std::string X11WindowInfo::getWindowName(bool refresh)
{
    if (refresh || !m_hasWindowName) {
        std::string name;
        if (xcb_connection_t* c = m_connection.get()) {
            bool found = false;
            name = readProperty(c, uint32_t(m_window), internAtom(c, "_NET_WM_NAME"), internAtom(c, "UTF8_STRING"),
                                &found);
            if (!found)
                name = readProperty(c, uint32_t(m_window), XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
        }
        m_windowName = cutUtf8(name);
        m_hasWindowName = true;
    }
    return m_windowName;
}

std::string X11WindowInfo::getClassName(bool refresh)
{
    if (refresh || !m_hasClassName) {
        // WM_CLASS holds the instance name, a NUL, the class name, a NUL.
        const std::string both =
            m_connection ? readProperty(m_connection.get(), uint32_t(m_window), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)
                         : "";
        const size_t split = both.find('\0');
        std::string className = split == std::string::npos ? std::string() : both.substr(split + 1);
        if (!className.empty() && className.back() == '\0')
            className.pop_back();
        m_className = cutUtf8(className);
        m_hasClassName = true;
    }
    return m_className;
}

bool X11WindowInfo::isVisible()
{
    if (!m_connection)
        return false;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        m_connection.get(), xcb_get_window_attributes(m_connection.get(), uint32_t(m_window)), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

bool X11WindowInfo::isValid()
{
    if (!m_connection)
        return false;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        m_connection.get(), xcb_get_window_attributes(m_connection.get(), uint32_t(m_window)), nullptr);
    const bool exists = reply != nullptr;
    free(reply);
    return exists;
}

uint32_t X11WindowInfo::getStyle()
{
    xcb_connection_t* c = m_connection.get();
    if (!c)
        return 0;
    const uint32_t window = uint32_t(m_window);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes)
        return 0;
    const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    const bool overrideRedirect = attributes->override_redirect != 0;
    free(attributes);
    const std::vector<uint32_t> wmState = readCardinals(c, window, internAtom(c, "WM_STATE"));
    const bool iconic = !wmState.empty() && wmState[0] == 3;
    bool hidden = false;
    const uint32_t hiddenAtom = internAtom(c, "_NET_WM_STATE_HIDDEN");
    for (uint32_t state : readCardinals(c, window, internAtom(c, "_NET_WM_STATE")))
        hidden |= state == hiddenAtom;
    const bool transient = readCardinal(c, window, XCB_ATOM_WM_TRANSIENT_FOR) != 0;
    return (viewable || iconic ? WS_VISIBLE : 0u) | (iconic || hidden ? WS_MINIMIZE : 0u)
         | (transient || overrideRedirect ? WS_POPUP : 0u);
}

uint32_t X11WindowInfo::getExStyle()
{
    xcb_connection_t* c = m_connection.get();
    if (!c || !isValid())
        return 0;
    const uint32_t window = uint32_t(m_window);
    uint32_t style = 0;
    const uint32_t above = internAtom(c, "_NET_WM_STATE_ABOVE");
    for (uint32_t state : readCardinals(c, window, internAtom(c, "_NET_WM_STATE")))
        if (state == above)
            style |= WS_EX_TOPMOST;
    const std::vector<uint32_t> types = readCardinals(c, window, internAtom(c, "_NET_WM_WINDOW_TYPE"));
    if (!types.empty() && types[0] != internAtom(c, "_NET_WM_WINDOW_TYPE_NORMAL")
        && types[0] != internAtom(c, "_NET_WM_WINDOW_TYPE_DIALOG"))
        style |= WS_EX_TOOLWINDOW;
    return style;
}

X11WindowEventSource::X11WindowEventSource(const std::string& display) : m_display(display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        LOL_INFO << "[X11WindowEventSource::X11WindowEventSource] no X display: window events are not reported";
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_activeWindowAtom = internAtom(m_connection, "_NET_ACTIVE_WINDOW");
    m_stateAtom = internAtom(m_connection, "_NET_WM_STATE");
    m_pidAtom = internAtom(m_connection, "_NET_WM_PID");
    m_wmStateAtom = internAtom(m_connection, "WM_STATE");
    m_nameAtom = internAtom(m_connection, "_NET_WM_NAME");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    if (pipe(m_wakeFds) != 0)
        m_wakeFds[0] = m_wakeFds[1] = -1;
}

X11WindowEventSource::~X11WindowEventSource()
{
    if (m_wakeFds[1] >= 0) {
        const char byte = 1;
        (void)!write(m_wakeFds[1], &byte, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : m_wakeFds)
        if (fd >= 0)
            close(fd);
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11WindowEventSource::start(Queue queue)
{
    if (!m_connection || m_thread.joinable() || m_wakeFds[0] < 0)
        return;
    m_queue = std::move(queue);
    m_thread = std::thread([this] { run(); });
}

bool X11WindowEventSource::hasProperty(uint32_t window, uint32_t property)
{
    bool found = false;
    readProperty(m_connection, window, property, XCB_GET_PROPERTY_TYPE_ANY, &found);
    return found;
}

// The window itself when it is a client (WM_CLASS or WM_STATE), else the first client among its
// descendants (a window manager's frame holds it a level or two down), else the window itself.
uint32_t X11WindowEventSource::clientOf(uint32_t window)
{
    if (hasProperty(window, XCB_ATOM_WM_CLASS) || hasProperty(window, m_wmStateAtom))
        return window;
    std::vector<uint32_t> level{window};
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<uint32_t> next;
        for (uint32_t parent : level) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr);
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree);
            const int count = xcb_query_tree_children_length(tree);
            for (int i = 0; i < count; ++i) {
                if (hasProperty(children[i], XCB_ATOM_WM_CLASS)) {
                    const uint32_t client = children[i];
                    free(tree);
                    return client;
                }
                next.push_back(children[i]);
            }
            free(tree);
        }
        level.swap(next);
    }
    return window;
}

void X11WindowEventSource::watch(uint32_t window)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

// The windows that exist when reading starts: watched like new ones, their clients known (shown
// when viewable) without reporting anything, so that their later changes are reported.
void X11WindowEventSource::adoptExisting()
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const std::vector<uint32_t> windows(children, children + xcb_query_tree_children_length(tree));
    free(tree);
    for (uint32_t window : windows) {
        const uint32_t client = clientOf(window);
        if (client == window && !hasProperty(window, XCB_ATOM_WM_CLASS))
            continue; // no client here
        watch(window);
        if (client != window)
            watch(client);
        m_clients[window] = client;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        m_shown[client] = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
    }
}

void X11WindowEventSource::run()
{
    const uint32_t ownPid = uint32_t(getpid());
    auto isOurs = [&](uint32_t window) {
        const auto it = m_ours.find(window);
        if (it != m_ours.end())
            return it->second;
        const bool ours = readCardinal(m_connection, window, m_pidAtom) == ownPid;
        m_ours[window] = ours;
        return ours;
    };
    auto report = [&](uint32_t type, uint32_t client) {
        if (!isOurs(client))
            m_queue(type, client, 0, 0);
    };
    // Show and hide are reported on changes only: a framed client is mapped and unmapped together
    // with its frame, and both are seen. A window first seen hidden is reported.
    auto setShown = [&](uint32_t client, bool shown) {
        const auto last = m_shown.find(client);
        if (last != m_shown.end() && last->second == shown)
            return;
        m_shown[client] = shown;
        report(shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, client);
    };
    auto forget = [&](uint32_t client) {
        m_shown.erase(client);
        m_ours.erase(client);
    };
    adoptExisting();
    pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == m_root) {
                    // A frame or a client without a window manager: watch it, report its client. A
                    // frame mapped again holds the client it held: events are read late on a busy
                    // machine, and by then that client may be gone and no longer be found in it.
                    const uint32_t window = map->window;
                    m_ours.erase(window);
                    watch(window);
                    const auto known = m_clients.find(window);
                    const uint32_t client =
                        known != m_clients.end() && known->second != window ? known->second : clientOf(window);
                    m_clients[window] = client;
                    if (client != window) {
                        m_ours.erase(client);
                        watch(client);
                    }
                    setShown(client, true);
                } else {
                    // A client mapped inside a watched frame: the one it is known to hold (whose
                    // class can no longer be read if it went since), or one with a class.
                    const auto known = m_clients.find(map->event);
                    if ((known != m_clients.end() && known->second == map->window)
                        || hasProperty(map->window, XCB_ATOM_WM_CLASS)) {
                        m_clients[map->event] = map->window;
                        setShown(map->window, true);
                    }
                }
            } else if (type == XCB_UNMAP_NOTIFY) {
                const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                if (unmap->event == m_root) {
                    // A frame or a client we know, or a client's window we had not seen yet.
                    const auto it = m_clients.find(unmap->window);
                    const uint32_t client = it == m_clients.end() ? unmap->window : it->second;
                    const bool known = it != m_clients.end() || m_shown.count(client) != 0
                        || hasProperty(unmap->window, XCB_ATOM_WM_CLASS);
                    if (known && !m_destroyed.count(client)) // not a frame taken down after its client went
                        setShown(client, false);
                } else {
                    const auto it = m_clients.find(unmap->event);
                    if (it != m_clients.end() && it->second == unmap->window)
                        setShown(unmap->window, false);
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                const auto* destroy = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
                const auto reportDestroyed = [&](uint32_t client) {
                    const auto ours = m_ours.find(client);
                    if (!(ours != m_ours.end() && ours->second))
                        m_queue(EVENT_OBJECT_DESTROY, client, 0, 0);
                    forget(client);
                };
                if (destroy->event == m_root) {
                    const uint32_t window = destroy->window;
                    const auto it = m_clients.find(window);
                    const uint32_t client = it == m_clients.end() ? window : it->second;
                    if (it != m_clients.end())
                        m_clients.erase(it);
                    if (client == window) {
                        if (m_shown.count(window)) // only windows we knew: the rest are no clients
                            reportDestroyed(window);
                    } else if (m_destroyed.erase(client) == 0) {
                        // A frame whose client may live on (withdrawn, back on the root).
                        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
                            m_connection, xcb_get_window_attributes(m_connection, client), nullptr);
                        if (!reply)
                            reportDestroyed(client);
                        free(reply);
                    }
                    m_ours.erase(window);
                } else {
                    const auto it = m_clients.find(destroy->event);
                    if (it != m_clients.end() && it->second == destroy->window) {
                        reportDestroyed(destroy->window);
                        m_destroyed.insert(destroy->window); // until its frame goes
                    }
                }
            } else if (type == XCB_PROPERTY_NOTIFY) {
                auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == m_root && property->atom == m_activeWindowAtom) {
                    const uint32_t active = readCardinal(m_connection, m_root, m_activeWindowAtom);
                    xcb_get_window_attributes_reply_t* exists = active ? xcb_get_window_attributes_reply(
                                                                             m_connection, xcb_get_window_attributes(m_connection, active), nullptr)
                                                                       : nullptr;
                    if (exists && !m_destroyed.count(active) && !isOurs(active)) // not a window that just went
                        m_queue(EVENT_SYSTEM_FOREGROUND, active, 0, 0);
                    free(exists);
                } else if (property->window != m_root && property->atom == m_stateAtom && !isOurs(property->window)) {
                    m_queue(EVENT_OBJECT_STATECHANGE, property->window, 0, 0);
                } else if ((property->atom == m_nameAtom || property->atom == XCB_ATOM_WM_NAME)
                           && m_shown.count(property->window) && !isOurs(property->window)) {
                    // A client's title (the frames are named by their window manager, not reported).
                    m_queue(EVENT_OBJECT_NAMECHANGE, property->window, 0, 0);
                }
            }
            free(event);
        }
        if (xcb_connection_has_error(m_connection)) {
            LOL_WARNING << "[X11WindowEventSource::run] the X connection broke";
            return;
        }
        fds[0].revents = fds[1].revents = 0;
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
    }
}

} // namespace system_event

std::unique_ptr<system_event::WindowInfo> make_window_info(int64_t windowId)
{
    if (std::shared_ptr<platform::windows::Windows> installed = platform::windows::installedWindowSystem())
        return std::make_unique<system_event::WindowSystemInfo>(std::move(installed), windowId);
    return std::make_unique<system_event::X11WindowInfo>(windowId);
}

std::unique_ptr<system_event::WindowEventObserver> make_windowevents()
{
    return std::make_unique<system_event::WindowObserverImpl>(std::make_unique<system_event::X11WindowEventSource>());
}
