#pragma once

#include <QObject>

namespace platform::screen {
class DisplayWatcher;
}

// Session and display events as Qt signals, on the thread that made it (the GUI thread): RandR
// changes give sgDesktopConfigChanged, logind's Lock/Unlock of this session sgLocked/sgUnlocked.
// The mpHandle* entry points take the other events (and let tests drive all of them); each logs its
// line and emits its signal.
class WindowsSessionInfo : public QObject {
    Q_OBJECT
public:
    // Session change codes.
    enum SessionChange { ConsoleConnect = 1, ConsoleDisconnect = 2, SessionLogon = 5, SessionLogoff = 6,
                         SessionLock = 7, SessionUnlock = 8 };
    static constexpr int kDevNodesChanged = 7;

    explicit WindowsSessionInfo(QObject* parent = nullptr);
    ~WindowsSessionInfo() override;

    // True when an event source is connected (display changes or logind).
    bool mfIsWatching() const { return mvWatching; }

public slots:
    void mpHandleSessionChange(int code);
    void mpHandleDisplayChange();
    void mpHandleDeviceChange(int code);
    void mpHandleCompositionChange(bool enabled);

signals:
    void sgLoggedIn();
    void sgLoggedOut();
    void sgLocked();
    void sgUnlocked();
    void sgConsoleConnected();
    void sgConsoleDisconnected();
    void sgCompositionChanged(bool);
    void sgDesktopConfigChanged();
    void sgDeviceChanged();

private slots:
    void onLogindLock();
    void onLogindUnlock();

private:
    platform::screen::DisplayWatcher* mvDisplayWatcher = nullptr;
    bool mvWatching = false;
};
