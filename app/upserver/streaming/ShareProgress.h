#pragma once

#include <functional>

namespace upserver {

// The code with which a share that the data plane cannot carry is reported not on display.
constexpr int kMediaConnectionFailed = 10001;

// Follows one content share from the user's request to "on display", which is reported only when
// it is true: the Base Unit shows the content, the data connection is up (its accept arrived) and a
// frame has gone out on it since the Base Unit showed it. A share fails instead, at once, when the
// data plane cannot carry it: the Base Unit offered no keys this client can use (or none in time),
// or a data connection attempt ended without an accept (refused, no accept within the data
// plane's time-out, a short, garbled or unencrypted accept). Session thread only; no timers of
// its own.
class ShareProgress {
public:
    enum class Keys { Unknown, Usable, Unusable };
    struct Reports {
        std::function<void()> sharing;                  // report the content on display
        // Tear the share down and tell the user; wasSharing: it had been reported on display.
        std::function<void(const char* reason, bool wasSharing)> failed;
    };

    explicit ShareProgress(Reports reports) : m_reports(std::move(reports)) {}

    void setKeys(Keys keys);
    Keys keys() const { return m_keys; }
    // A requested share has waited the data plane's time-out for keys that never came.
    void keysOverdue();
    void requested();
    void ended();
    // The Base Unit shows the content (true) or no longer does.
    void shown(bool shows);
    // UPOutputElement::LinkEvent of the content stream's data connection.
    void linkEvent(int event);

    bool isRequested() const { return m_requested; }
    bool isSharing() const { return m_sharing; }
    bool isLinkUp() const { return m_linkUp; }

private:
    void evaluate();
    void fail(const char* reason);

    Reports m_reports;
    Keys m_keys = Keys::Unknown;
    bool m_requested = false;
    bool m_shown = false;
    bool m_linkUp = false;
    bool m_frameSent = false; // since the Base Unit showed the content of this request
    bool m_sharing = false;
};

} // namespace upserver
