#include "upserver/UPRemoteControlProtocolHandler.h"

#include <lol/lol.h>

#include <QMetaType>

using namespace unifiedprotocol;
using TouchList = std::vector<TouchNotificationParams>;

UPRemoteControlProtocolHandler::UPRemoteControlProtocolHandler(UPServer* session, RemoteControlModuleClient* module,
                                                               std::function<bool()> grabbingPaused)
    : m_session(session), m_module(module), m_grabbingPaused(std::move(grabbingPaused))
{
    qRegisterMetaType<QSharedPointer<TouchList>>();
}

UPRemoteControlProtocolHandler::~UPRemoteControlProtocolHandler()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

void UPRemoteControlProtocolHandler::registerListener()
{
    if (m_module)
        m_module->setEventListener(this);
}

void UPRemoteControlProtocolHandler::presentationNotificationEvent(const PresentationAction& action)
{
    LOL_DEBUG << "[UPRemoteControlProtocolHandler::presentationNotificationEvent] received at client side";
    if (m_grabbingPaused && m_grabbingPaused())
        return;
    if (action == PA_NEXT)
        emit sgShowNextSlide();
    else if (action == PA_PREVIOUS)
        emit sgShowPreviousSlide();
}

void UPRemoteControlProtocolHandler::touchNotificationEvent(const TouchList& touches)
{
    LOL_DEBUG << "[UPRemoteControlProtocolHandler::touchNotificationEvent] received at client side";
    if (m_grabbingPaused && m_grabbingPaused())
        return;
    emit sgTouchUpdated(QSharedPointer<TouchList>::create(touches));
}
