#include "windowevents/X11Windows.h"

#include <lol/lol.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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
        // Another user's process: its command name is still readable.
        FILE* comm = fopen(("/proc/" + std::to_string(pid) + "/comm").c_str(), "r");
        if (comm) {
            if (fgets(path, sizeof path, comm))
                name = path;
            fclose(comm);
        }
        while (!name.empty() && (name.back() == '\n'))
            name.pop_back();
    }
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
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

X11WindowInfo::X11WindowInfo(int64_t window, const std::string& display) : m_window(window)
{
    m_connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

X11WindowInfo::~X11WindowInfo()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

uint32_t X11WindowInfo::processId()
{
    return m_connection ? readCardinal(m_connection, uint32_t(m_window), internAtom(m_connection, "_NET_WM_PID")) : 0;
}

std::string X11WindowInfo::getProcessName(bool refresh)
{
    if (refresh || !m_hasProcessName) {
        m_processName = cutUtf8(executableOf(processId()));
        m_hasProcessName = true;
    }
    return m_processName;
}

std::string X11WindowInfo::getWindowName(bool refresh)
{
    if (refresh || !m_hasWindowName) {
        std::string name;
        if (m_connection) {
            bool found = false;
            name = readProperty(m_connection, uint32_t(m_window), internAtom(m_connection, "_NET_WM_NAME"),
                                internAtom(m_connection, "UTF8_STRING"), &found);
            if (!found)
                name = readProperty(m_connection, uint32_t(m_window), XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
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
            m_connection ? readProperty(m_connection, uint32_t(m_window), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING) : "";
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
        m_connection, xcb_get_window_attributes(m_connection, uint32_t(m_window)), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

bool X11WindowInfo::isValid()
{
    if (!m_connection)
        return false;
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, uint32_t(m_window)), nullptr);
    const bool exists = reply != nullptr;
    free(reply);
    return exists;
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
    pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY) {
                const uint32_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                m_ours.erase(window);
                if (!isOurs(window)) {
                    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(m_connection);
                    m_queue(EVENT_OBJECT_SHOW, window, 0, 0);
                }
            } else if (type == XCB_UNMAP_NOTIFY) {
                const uint32_t window = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
                if (!isOurs(window))
                    m_queue(EVENT_OBJECT_HIDE, window, 0, 0);
            } else if (type == XCB_DESTROY_NOTIFY) {
                const uint32_t window = reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
                const auto it = m_ours.find(window);
                const bool ours = it != m_ours.end() && it->second;
                m_ours.erase(window);
                if (!ours)
                    m_queue(EVENT_OBJECT_DESTROY, window, 0, 0);
            } else if (type == XCB_PROPERTY_NOTIFY) {
                auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (property->window == m_root && property->atom == m_activeWindowAtom) {
                    const uint32_t active = readCardinal(m_connection, m_root, m_activeWindowAtom);
                    if (active != 0 && !isOurs(active))
                        m_queue(EVENT_SYSTEM_FOREGROUND, active, 0, 0);
                } else if (property->window != m_root && property->atom == m_stateAtom && !isOurs(property->window)) {
                    m_queue(EVENT_OBJECT_STATECHANGE, property->window, 0, 0);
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
    return std::make_unique<system_event::X11WindowInfo>(windowId);
}

std::unique_ptr<system_event::WindowEventObserver> make_windowevents()
{
    return std::make_unique<system_event::WindowObserverImpl>(std::make_unique<system_event::X11WindowEventSource>());
}
