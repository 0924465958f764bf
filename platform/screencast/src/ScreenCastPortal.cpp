#include "screencast/ScreenCastPortal.h"

#include "PortalConversation.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QMetaObject>
#include <QThread>

#include <future>
#include <unistd.h>

namespace platform::screencast {

ScreenCastPortal::ScreenCastPortal(const QString& busAddress)
    : m_thread(new QThread)
    , m_conversation(new PortalConversation(busAddress))
{
    m_thread->setObjectName(QStringLiteral("screencast-portal"));
    m_conversation->moveToThread(m_thread);
    m_thread->start();
}

ScreenCastPortal::~ScreenCastPortal()
{
    PortalConversation* conversation = m_conversation;
    QMetaObject::invokeMethod(
        conversation,
        [conversation] {
            conversation->closeSession();
            delete conversation;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

uint32_t ScreenCastPortal::availableSourceTypes()
{
    uint32_t types = 0;
    PortalConversation* conversation = m_conversation;
    QMetaObject::invokeMethod(
        conversation, [conversation, &types] { types = conversation->availableSourceTypes(); },
        Qt::BlockingQueuedConnection);
    return types;
}

QString ScreenCastPortal::controlMissing()
{
    QString missing;
    PortalConversation* conversation = m_conversation;
    QMetaObject::invokeMethod(
        conversation, [conversation, &missing] { missing = conversation->controlMissing(); },
        Qt::BlockingQueuedConnection);
    return missing;
}

CastOutcome ScreenCastPortal::start(const CastRequest& request, int timeoutMs)
{
    auto promise = std::make_shared<std::promise<CastOutcome>>();
    std::future<CastOutcome> future = promise->get_future();
    PortalConversation* conversation = m_conversation;
    QMetaObject::invokeMethod(conversation, [conversation, request, promise] {
        conversation->begin(request, [promise](const CastOutcome& outcome) { promise->set_value(outcome); });
    });
    if (future.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready)
        return future.get();
    LOL_WARNING << "[ScreenCastPortal::start] no answer from the desktop within " << timeoutMs / 1000
                << " s; the screen-cast session is given up";
    // The session is closed on the conversation thread; a late outcome (its remote) is dropped there.
    QMetaObject::invokeMethod(conversation, [conversation] { conversation->closeSession(); },
                              Qt::BlockingQueuedConnection);
    if (future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const CastOutcome late = future.get();
        if (late.fd >= 0)
            ::close(late.fd);
    }
    return {CastOutcome::TimedOut, QStringLiteral("no answer from the desktop within %1 s").arg(timeoutMs / 1000)};
}

void ScreenCastPortal::notify(const QString& method, const QVariantList& arguments)
{
    PortalConversation* conversation = m_conversation;
    QMetaObject::invokeMethod(conversation, [conversation, method, arguments] { conversation->notify(method, arguments); });
}

void ScreenCastPortal::pointerMotionAbsolute(uint32_t node, double x, double y)
{
    notify(QStringLiteral("NotifyPointerMotionAbsolute"), {node, x, y});
}

void ScreenCastPortal::pointerButton(int button, bool pressed)
{
    notify(QStringLiteral("NotifyPointerButton"), {button, uint32_t(pressed ? 1 : 0)});
}

void ScreenCastPortal::pointerAxisDiscrete(uint32_t axis, int steps)
{
    notify(QStringLiteral("NotifyPointerAxisDiscrete"), {axis, steps});
}

void ScreenCastPortal::keyboardKeysym(int keysym, bool pressed)
{
    notify(QStringLiteral("NotifyKeyboardKeysym"), {keysym, uint32_t(pressed ? 1 : 0)});
}

bool ScreenCastPortal::closedByDesktop() const
{
    return m_conversation->closedByDesktop.load();
}

} // namespace platform::screencast
