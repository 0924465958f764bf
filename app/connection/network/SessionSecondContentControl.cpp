/*
 * Turns second-content commands into queued calls in the context's thread. Every command method
 * packs its arguments into a lambda, and post queues that lambda under the link's lock. The caller
 * gets control back without waiting for the command and without a result.
 */
#include "connection/network/SessionSecondContentControl.h"

#include "connection/network/SessionLink.h"

#include <QMetaObject>
#include <QObject>

SessionSecondContentControl::SessionSecondContentControl(std::shared_ptr<SessionLink> link, QObject* context,
                                                         upserver::SecondContentControl* control)
    : m_link(std::move(link)), m_context(context), m_control(control)
{
}

template <typename Command>
void SessionSecondContentControl::post(Command command)
{
    // Posted under the lock: the context exists while the link is alive. The command checks the
    // link again in the session's thread, where the session may have gone since.
    m_link->with([this, &command] {
        // The queued lambda copies the link and the control instead of capturing this, so it can
        // still run after this object is deleted. It has to be queued: run directly, its inner
        // with would lock a mutex that the outer with already holds.
        QMetaObject::invokeMethod(
            m_context,
            [link = m_link, control = m_control, command] { link->with([control, &command] { command(control); }); },
            Qt::QueuedConnection);
    });
}

void SessionSecondContentControl::setUsingMixedStreamV2(bool enabled)
{
    post([enabled](upserver::SecondContentControl* c) { c->setUsingMixedStreamV2(enabled); });
}

void SessionSecondContentControl::setSecondContentCapturing(bool enabled)
{
    post([enabled](upserver::SecondContentControl* c) { c->setSecondContentCapturing(enabled); });
}

void SessionSecondContentControl::addSecondContentToDisplay(const QString& sourceInfo)
{
    // The string is captured by value, because the caller's reference may be gone when the command
    // runs.
    post([sourceInfo](upserver::SecondContentControl* c) { c->addSecondContentToDisplay(sourceInfo); });
}

void SessionSecondContentControl::removeSecondContentFromDisplay()
{
    post([](upserver::SecondContentControl* c) { c->removeSecondContentFromDisplay(); });
}

void SessionSecondContentControl::setLayout(const upserver::ContentLayout& firstLayout,
                                            const upserver::ContentLayout& secondLayout)
{
    post([firstLayout, secondLayout](upserver::SecondContentControl* c) { c->setLayout(firstLayout, secondLayout); });
}

void SessionSecondContentControl::setSecondContentCrop(const QRect& cropRect)
{
    post([cropRect](upserver::SecondContentControl* c) { c->setSecondContentCrop(cropRect); });
}
