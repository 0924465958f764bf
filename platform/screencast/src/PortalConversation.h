#pragma once

#include "screencast/ScreenCastPortal.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <functional>

namespace platform::screencast {

// The portal's request-and-response steps on the conversation's own thread: each method call
// answers with a request object whose Response signal carries the result. With control asked for,
// the session is a remote-desktop one (org.freedesktop.portal.RemoteDesktop) that also casts: its
// devices are chosen before the sources, and the same Start grants both. Such a session keeps the
// person's choice only through its devices' selection, from that portal's version 2 on (the sources
// of a remote-desktop session may not persist); below it, and without a remote-desktop portal, the
// cast goes on alone through the ScreenCast portal (which keeps the choice from its version 4 on)
// and the outcome says why control is missing.
class PortalConversation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const CastOutcome&)>;
    explicit PortalConversation(const QString& busAddress);
    ~PortalConversation() override; // conversation thread: lets go of its bus connection

    // Conversation thread.
    uint32_t availableSourceTypes();
    QString controlMissing(); // see ScreenCastPortal::controlMissing
    void begin(const CastRequest& asked, Done done);
    // One input event of the remote-desktop session (method of org.freedesktop.portal.RemoteDesktop
    // and its arguments after the session and options); nothing without a session with devices.
    // The desktop's answer is not awaited: events keep their order on the bus.
    void notify(const QString& method, const QVariantList& arguments);
    // Ends the session (also one still being set up); `done` of a begin still waiting hears Failed.
    void closeSession();
    std::atomic<bool> closedByDesktop{false};

private slots:
    void onResponse(uint code, const QVariantMap& results);
    void onSessionClosed();
    void onDialogWaiting();

private:
    enum class Step { Idle, CreateSession, SelectDevices, SelectSources, Start };
    bool connectBus();
    void releaseBus();
    QVariant portalProperty(const QString& name, const QString& interface = {}); // empty: ScreenCast
    // Calls a method whose answer comes as a Response; false (and finish) when the call fails.
    bool request(Step step, const QString& interface, const QString& method, const QVariantList& arguments,
                 QVariantMap options);
    // The remote-desktop portal's keyboard and pointer, when it offers them; else why not (empty: offered).
    QString remoteDesktopMissing();
    void selectDevices();
    void selectSources();
    void startCast();
    void openRemote(const QVariantMap& results);
    void finish(CastOutcome outcome);
    void tell(CastProgress progress);
    void dialogAnswered(); // ends the dialog wait (told once it was told waiting)

    QString m_busAddress;
    QDBusConnection m_bus{QString()};
    QString m_busName; // the named connection of this conversation, released when it ends
    Step m_step = Step::Idle;
    QString m_requestPath;
    QString m_sessionPath;
    uint32_t m_types = 0;
    QString m_restoreToken;
    bool m_control = false;        // this session is a remote-desktop one
    QString m_controlReason;       // control was asked for and is not there: why
    bool m_controlRefusedByPerson = false;
    QString m_parentWindow;
    std::function<void(CastProgress)> m_progress;
    QTimer* m_dialogTimer;         // runs while a step that may show the dialog waits for its answer
    bool m_dialogTold = false;
    uint32_t m_devices = 0;   // granted device types (1 keyboard, 2 pointer)
    int m_notifyFailures = 0;
    Done m_done;
    int m_tokens = 0;
};

} // namespace platform::screencast
