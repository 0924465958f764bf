/*
 * Offers the session's content view as start, stop, a state query and a frame callback. Requests
 * go through SessionLink::with, while pictures come back by a signal relay that shares the Frames
 * store with the setter. Both sides take the store's lock, so the callback can be changed while
 * pictures arrive.
 */
#include "connection/network/SessionContentView.h"

#include "connection/network/SessionLink.h"
#include "upserver/ContentViewControl.h"

SessionContentView::SessionContentView(std::shared_ptr<SessionLink> link, upserver::ContentViewControl* control)
    : m_link(std::move(link)), m_control(control), m_frames(std::make_shared<Frames>())
{
    // The relay goes with the control; it holds the callback store, not this wrapper.
    QObject::connect(m_control, &upserver::ContentViewControl::contentViewReceived, m_control,
                     [frames = m_frames](QImage picture) {
                         FrameCallback callback;
                         {
                             // The lock covers the copy alone. The callback runs after the inner
                             // block ends, so it may call setOnFrameReceived itself.
                             std::lock_guard<std::mutex> guard(frames->lock);
                             callback = frames->callback;
                         }
                         if (callback)
                             callback(picture);
                     });
}

bool SessionContentView::isActive() const
{
    bool active = false;
    m_link->with([&] { active = m_control->isContentViewStarted(); });
    return active;
}

void SessionContentView::setOnFrameReceived(FrameCallback callback)
{
    std::lock_guard<std::mutex> guard(m_frames->lock);
    // An empty callback is stored as it is; the relay tests for it and drops the picture.
    m_frames->callback = std::move(callback);
}

void SessionContentView::start()
{
    m_link->with([this] { m_control->startContentView(); });
}

void SessionContentView::stop()
{
    m_link->with([this] { m_control->stopContentView(); });
}
