/*
 * Carries content-view commands down to the session's control and the control's signals up to
 * callbacks that can be replaced at any time. Commands run inside SessionLink::with and so hold
 * the link's lock. Signals take only the lock of the Callbacks store, long enough to copy one
 * callback. The constructor wires the relays once, and the setters afterwards change only the
 * store.
 */
#include "connection/network/ContentViewControlAdapter.h"

#include "connection/network/SessionLink.h"
#include "upserver/ContentViewControl.h"

namespace client {

// Each callback starts as, and is reset to, a function that does nothing.
struct ContentViewControlAdapter::Callbacks {
    std::mutex lock;
    DescriptionCallback onDescriptionChanged = [](uint32_t, uint32_t, uint32_t) {};
    StoppedCallback onStopped = [](QString) {};
    MaximumAmountReachedCallback onMaximumAmountReached = [](QString) {};
    FrameCallback onFrameReceived = [](QImage) {};

    // The copy leaves the lock before the caller runs it, so a callback may itself call a setter
    // without blocking on the non-recursive mutex.
    template <typename Callback>
    Callback get(Callback Callbacks::*member)
    {
        std::lock_guard<std::mutex> guard(lock);
        return this->*member;
    }
    template <typename Callback>
    void set(Callback Callbacks::*member, Callback callback, Callback empty)
    {
        std::lock_guard<std::mutex> guard(lock);
        // A null callback is swapped for the empty one, so the relays can call what get returns
        // without testing it.
        this->*member = callback ? std::move(callback) : std::move(empty);
    }
};

ContentViewControlAdapter::ContentViewControlAdapter(std::shared_ptr<SessionLink> link,
                                                     upserver::ContentViewControl* control)
    : m_link(std::move(link)), m_control(control), m_callbacks(std::make_shared<Callbacks>())
{
    // The lambdas capture this local pointer. Capturing the member would capture the adapter
    // itself and tie the relays to its lifetime.
    const std::shared_ptr<Callbacks> c = m_callbacks;
    // The control is sender and context at once, so the lambda runs in the control's thread and
    // the connection ends with the control.
    QObject::connect(m_control, &upserver::ContentViewControl::actualContentViewDescriptionChanged, m_control,
                     [c](uint h, uint v, uint rate) { c->get(&Callbacks::onDescriptionChanged)(h, v, rate); });
    QObject::connect(m_control, &upserver::ContentViewControl::contentViewStopped, m_control,
                     [c](QString reason) { c->get(&Callbacks::onStopped)(reason); });
    QObject::connect(m_control, &upserver::ContentViewControl::maximumAmountReached, m_control,
                     [c](QString reason) { c->get(&Callbacks::onMaximumAmountReached)(reason); });
    QObject::connect(m_control, &upserver::ContentViewControl::contentViewReceived, m_control,
                     [c](QImage picture) { c->get(&Callbacks::onFrameReceived)(picture); });
}

ContentViewControlAdapter::~ContentViewControlAdapter() = default;

bool ContentViewControlAdapter::isContentViewSupported()
{
    bool supported = false;
    // The lambda runs before with returns, so capturing the local by reference is sound. On a cut
    // link it is skipped and the initial false is the answer.
    m_link->with([&] { supported = m_control->isContentViewAvailable(); });
    return supported;
}

bool ContentViewControlAdapter::isContentViewStarted()
{
    bool started = false;
    m_link->with([&] { started = m_control->isContentViewStarted(); });
    return started;
}

void ContentViewControlAdapter::startContentView()
{
    m_link->with([this] { m_control->startContentView(); });
}

void ContentViewControlAdapter::stopContentView()
{
    m_link->with([this] { m_control->stopContentView(); });
}

void ContentViewControlAdapter::setOnFrameReceived(FrameCallback callback)
{
    m_callbacks->set(&Callbacks::onFrameReceived, std::move(callback), FrameCallback([](QImage) {}));
}

void ContentViewControlAdapter::setOnStopped(StoppedCallback callback)
{
    m_callbacks->set(&Callbacks::onStopped, std::move(callback), StoppedCallback([](QString) {}));
}

void ContentViewControlAdapter::setOnDescriptionChanged(DescriptionCallback callback)
{
    m_callbacks->set(&Callbacks::onDescriptionChanged, std::move(callback),
                     DescriptionCallback([](uint32_t, uint32_t, uint32_t) {}));
}

void ContentViewControlAdapter::setOnMaximumAmountReached(MaximumAmountReachedCallback callback)
{
    m_callbacks->set(&Callbacks::onMaximumAmountReached, std::move(callback),
                     MaximumAmountReachedCallback([](QString) {}));
}

} // namespace client
