#pragma once

// Switches the virtual extended desktop on and off for one connection and remembers whether it
// was this toggle that switched it on, so the connection can undo it when it ends. Connection
// thread only; the display layer serialises its own configuration access.
class ExtendedDesktopToggle {
public:
    ExtendedDesktopToggle() = default;
    ~ExtendedDesktopToggle();
    ExtendedDesktopToggle(const ExtendedDesktopToggle&) = delete;
    ExtendedDesktopToggle& operator=(const ExtendedDesktopToggle&) = delete;

    static bool isSupported();
    bool isActive() const;
    // True only when a switch-on request succeeded.
    bool setActive(bool on);
    // Undoes this toggle's switch-on; whether it had switched on.
    bool reset();

private:
    bool m_switchedOn = false;
};
