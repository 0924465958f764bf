#include "upserver/ContentViewControlImpl.h"

#include <lol/lol.h>

UPServer::ContentViewControlImpl::ContentViewControlImpl(UPServer* session, std::function<int()> connectionState)
    : m_session(session), m_connectionState(std::move(connectionState))
{
    if (!m_connectionState)
        m_connectionState = [session] { return session ? session->connectionState() : int(UPServer::Idle); };
}

UPServer::ContentViewControlImpl::~ContentViewControlImpl() = default;

void UPServer::ContentViewControlImpl::clearCompositorHandler()
{
    for (const QMetaObject::Connection& relay : m_relays)
        disconnect(relay);
    m_relays.clear();
    m_hasCompositor = nullptr;
    m_start = nullptr;
    m_stop = nullptr;
    m_available = false;
    m_started = false;
}

QObject* UPServer::ContentViewControlImpl::sessionThreadContext()
{
    // The session owns this control and may have been moved to its connection thread after
    // making it; a call queued to a session that is gone is dropped with it (and with this control).
    return m_session ? static_cast<QObject*>(m_session) : this;
}

bool UPServer::ContentViewControlImpl::canRequest() const
{
    return m_hasCompositor && m_hasCompositor() && m_connectionState() == UPServer::Connected;
}

void UPServer::ContentViewControlImpl::startContentView()
{
    LOL_DEBUG << "[UPServer::startContentView]";
    QMetaObject::invokeMethod(sessionThreadContext(), [this] { startOnSessionThread(); }, Qt::QueuedConnection);
}

void UPServer::ContentViewControlImpl::stopContentView()
{
    LOL_DEBUG << "[UPServer::stopContentView]";
    QMetaObject::invokeMethod(sessionThreadContext(), [this] { stopOnSessionThread(); }, Qt::QueuedConnection);
}

void UPServer::ContentViewControlImpl::startOnSessionThread()
{
    if (canRequest())
        m_start(kHorResolution, kVerResolution, kFrameRate);
}

void UPServer::ContentViewControlImpl::stopOnSessionThread()
{
    if (!canRequest())
        return;
    m_started = false; // the compositor handler clears its own flag alike
    m_stop();
}

upserver::ContentViewControl* UPServer::getContentViewControl() const
{
    return m_contentViewControl.get();
}
