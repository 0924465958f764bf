#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <random>

class ClientCore;
class TesterClientCore;
class TesterPrompts;

namespace client {
class OneShotTimer;
class TimerSource;
} // namespace client

// Drives the client core without a user (GUI thread). Mode 0 cycles connect over the Button →
// ready to share → share → disconnect, each step after a random pause below 7 s; mode 1 starts the
// bandwidth test with a file on every state change while connected; mode 2 shares on every state
// change and flips the extended desktop every 2.5 s. Never stops by itself.
class Tester : public QObject {
    Q_OBJECT
public:
    static constexpr int kDesktopIntervalMs = 2500;
    static constexpr unsigned kMaximumPauseMs = 7000;

    struct Environment {
        std::shared_ptr<client::TimerSource> timers;  // empty: real time
        std::shared_ptr<TesterPrompts> prompts;       // empty: the Qt dialogs
        std::shared_ptr<std::mt19937> random;         // empty: the process-wide generator (seed 5489)
    };

    // The program's form: the tester talks to the client core through TesterClientCoreLink.
    Tester(ClientCore* clientCore, int mode);
    Tester(std::shared_ptr<TesterClientCore> clientCore, int mode, Environment environment = Environment());
    ~Tester() override;

    void setFilePath(const QString& path) { m_filePath = path; }
    void doConnect();
    int mode() const { return m_mode; }
    int phase() const { return m_phase; }
    unsigned connectedCount() const { return m_connectedCount; }

public slots:
    void mpOnTimeout();
    void mpOnDesktopTimeout();
    void mpOnConnectionWithBaseUnitChanged();

private:
    void doShare();
    void doDisconnect();
    void rearm();

    std::shared_ptr<TesterClientCore> m_clientCore;
    std::shared_ptr<client::TimerSource> m_timers;
    std::shared_ptr<TesterPrompts> m_prompts;
    std::shared_ptr<std::mt19937> m_random;
    std::unique_ptr<client::OneShotTimer> m_stepTimer;
    std::unique_ptr<client::OneShotTimer> m_desktopTimer; // mode 2 only; re-armed on every timeout
    int m_phase = 0;
    int m_mode;
    unsigned m_connectedCount = 0;
    QString m_filePath;
};
