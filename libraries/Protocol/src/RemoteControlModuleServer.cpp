#include "unifiedprotocol/RemoteControlModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/RemoteControlNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace rn = remotecontrolnames;

RemoteControlModuleServer::~RemoteControlModuleServer()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~RemoteControlModuleServer:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RemoteControlModuleServer deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RemoteControlModuleServer deletion");
    }
}

void RemoteControlModuleServer::setEventListener(RemoteControlModuleServerEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleServer: setEventListener]: RemoteControlModule EventListener has set");
}

void RemoteControlModuleServer::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[RemoteControlModuleServer: validateEventListener]: _serverEventListener not set");
        throw ListenerNotConfiguredError(MT_REMOTECONTROL,
                                         UP_ORIGIN("unifiedprotocol::RemoteControlModuleServer::validateEventListener"));
    }
}

void RemoteControlModuleServer::handleMessage(const JsonRpcMessage&, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleServer: handleMessage]: New Message");
}

void RemoteControlModuleServer::sendPresentationNotification(const PresentationAction& action)
{
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleServer::sendPresentationNotification]: In function");
    Json::Value params(Json::objectValue);
    params[rn::COMMAND] = presentationActionToString(action);
    JsonRpcMessage message = makeNotification(rn::METHOD_PRESENTATION_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[RemoteControlModuleServer::sendPresentationNotification]: PresentationNotification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RemoteControlModuleServer::sendPresentationNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void RemoteControlModuleServer::sendTouchNotification(const std::vector<TouchNotificationParams>& touches)
{
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleServer::sendTouchNotification]: In function");
    Json::Value list; // null when empty
    for (const TouchNotificationParams& touch : touches) {
        UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleServer::sendTouchNotification]: touchID is %d= ",
               static_cast<int>(touch.touchId));
        if (touch.touchId == 0) {
            UP_LOG(_platform, LOG_ERROR, "[RemoteControlModuleServer: sendTouchNotification]: touchId must be set");
            throw ParameterNotConfiguredError(MT_REMOTECONTROL, "touchId",
                                              UP_ORIGIN("unifiedprotocol::RemoteControlModuleServer::sendTouchNotification"));
        }
        Json::Value element(Json::objectValue);
        element[rn::TOUCH_ID] = Json::UInt(touch.touchId);
        element[rn::TOUCH_STATE] = touchTypeToString(touch.touchState);
        element[rn::X] = Json::UInt(touch.x);
        element[rn::Y] = Json::UInt(touch.y);
        list.append(element);
    }
    Json::Value params(Json::objectValue);
    params[rn::TOUCHES] = list;
    JsonRpcMessage message = makeNotification(rn::METHOD_TOUCH_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[RemoteControlModuleServer::sendTouchNotification]: sendTouchNotification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[RemoteControlModuleServer::sendTouchNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

} // namespace unifiedprotocol
