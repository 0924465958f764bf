#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Control from the room on a desktop whose capture goes through its ScreenCast portal (Wayland):
// the room's touches, slide keys and keyboard reach the desktop only through its remote-desktop
// session, which the share's cast asks for. When control is not to be had (the desktop has no
// remote-desktop portal or one too old to keep the person's choice: known at once; or a cast reports
// that the person did not allow keyboard and pointer), the room is told once per session by closing
// the remote-control module (it then sends no input that would go nowhere), the person reads one
// sentence naming the reason and the log says why in one line.
// Connection thread: made, used and destroyed there; casts report from their own threads.
class RemoteControlAvailability : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> tellRoom;                    // closes the session's remote-control module
        std::function<void(const QString& event)> notify;  // a content-source event for the window
    };
    explicit RemoteControlAvailability(Hooks hooks);
    ~RemoteControlAvailability() override; // casts started later no longer ask for control

    // Casts started from now on ask for keyboard and pointer too; a cast running already without
    // control, or a desktop that cannot give it, is reported at once (this asks the desktop's portal).
    void watch();
    bool told() const { return m_told; }

    // What a cast reported (this object's thread).
    void onControlReported(bool granted, bool refusedByPerson, const QString& reason);

    // The content-source events that carry the news to the window: the desktop gives no control,
    // or the person did not allow it in the desktop's dialog.
    static const char* const kUnavailableEvent;
    static const char* const kNotAllowedEvent;

private:
    struct Relay;
    Hooks m_hooks;
    std::shared_ptr<Relay> m_relay;
    bool m_told = false;
};
