#pragma once

#include "upserver/ContentViewControl.h"
#include "upserver/UPServer.h"

#include <atomic>
#include <functional>
#include <memory>

// The session's content-view control. Lives in the session's (connection) thread; the user
// interface calls it from the GUI thread. Start and stop are therefore carried to the session's
// thread with a queued invocation and act there (connected session and a compositor handler
// required); the queries read atomic flags only, kept from the compositor handler's signals:
// available from its receiver notification, started from a successful start reply until a stop,
// a stop notification or a refusal for too many views.
class UPServer::ContentViewControlImpl : public upserver::ContentViewControl {
public:
    static constexpr uint kHorResolution = 1920;
    static constexpr uint kVerResolution = 1080;
    static constexpr uint kFrameRate = 30;

    // connectionState is read on the session's thread; empty means the session's own state.
    explicit ContentViewControlImpl(UPServer* session, std::function<int()> connectionState = {});
    ~ContentViewControlImpl() override;

    // Takes the session's compositor handler (any type with the compositor's content-view signals
    // and startContentView/stopContentView), relays its signals and forgets the previous one.
    // Session thread only.
    template <class Compositor>
    void setCompositorHandler(const std::shared_ptr<Compositor>& handler);
    void clearCompositorHandler();

    bool isContentViewAvailable() override { return m_available.load(); }
    bool isContentViewStarted() override { return m_started.load(); }
    void startContentView() override;
    void stopContentView() override;

private:
    void startOnSessionThread();
    void stopOnSessionThread();
    bool canRequest() const;
    QObject* sessionThreadContext();

    UPServer* m_session;
    std::function<int()> m_connectionState;
    std::function<bool()> m_hasCompositor;
    std::function<void(uint, uint, uint)> m_start;
    std::function<void()> m_stop;
    std::vector<QMetaObject::Connection> m_relays;
    std::atomic<bool> m_available{false};
    std::atomic<bool> m_started{false};
};

template <class Compositor>
void UPServer::ContentViewControlImpl::setCompositorHandler(const std::shared_ptr<Compositor>& handler)
{
    clearCompositorHandler();
    if (!handler)
        return;
    std::weak_ptr<Compositor> weak = handler;
    m_hasCompositor = [weak] { return !weak.expired(); };
    m_start = [weak](uint h, uint v, uint f) {
        if (auto compositor = weak.lock())
            compositor->startContentView(h, v, f);
    };
    m_stop = [weak] {
        if (auto compositor = weak.lock())
            compositor->stopContentView();
    };
    Compositor* c = handler.get();
    m_relays.push_back(connect(c, &Compositor::contentViewAvailable, this, [this](bool available) {
        m_available = available;
    }));
    m_relays.push_back(connect(c, &Compositor::actualContentViewDescriptionChanged, this,
                               [this](uint horResolution, uint verResolution, uint frameRate) {
                                   m_started = true;
                                   emit actualContentViewDescriptionChanged(horResolution, verResolution, frameRate);
                               }));
    m_relays.push_back(connect(c, &Compositor::contentViewStopped, this, [this](QString reason) {
        m_started = false;
        emit contentViewStopped(reason);
    }));
    m_relays.push_back(connect(c, &Compositor::contentViewMaximumAmountReached, this, [this](QString reason) {
        m_started = false;
        emit maximumAmountReached(reason);
    }));
}
