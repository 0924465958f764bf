#pragma once

#include "screencast/ScreenCastPortal.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <atomic>
#include <functional>

namespace platform::screencast {

// The portal's request-and-response steps on the conversation's own thread: each method call
// answers with a request object whose Response signal carries the result.
class PortalConversation : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const CastOutcome&)>;
    explicit PortalConversation(const QString& busAddress);

    // Conversation thread.
    uint32_t availableSourceTypes();
    void begin(uint32_t types, const QString& restoreToken, Done done);
    // Ends the session (also one still being set up); `done` of a begin still waiting hears Failed.
    void closeSession();
    std::atomic<bool> closedByDesktop{false};

private slots:
    void onResponse(uint code, const QVariantMap& results);
    void onSessionClosed();

private:
    enum class Step { Idle, CreateSession, SelectSources, Start };
    bool connectBus();
    QVariant portalProperty(const QString& name);
    // Calls a method whose answer comes as a Response; false (and finish) when the call fails.
    bool request(Step step, const QString& method, const QVariantList& arguments, QVariantMap options);
    void selectSources();
    void startCast();
    void openRemote(const QVariantMap& results);
    void finish(CastOutcome outcome);

    QString m_busAddress;
    QDBusConnection m_bus{QString()};
    Step m_step = Step::Idle;
    QString m_requestPath;
    QString m_sessionPath;
    uint32_t m_types = 0;
    QString m_restoreToken;
    Done m_done;
    int m_tokens = 0;
};

} // namespace platform::screencast
