#include "unifiedprotocol/RemoteControlModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/PointerLimits.h"
#include "unifiedprotocol/RemoteControlNames.h"

#include <json/value.h>

#include <algorithm>

namespace unifiedprotocol {

namespace rn = remotecontrolnames;

RemoteControlModuleClient::~RemoteControlModuleClient()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~RemoteControlModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RemoteControlModuleClient deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in RemoteControlModuleClient deletion");
    }
}

void RemoteControlModuleClient::setEventListener(RemoteControlModuleClientEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG,
           "[RemoteControlModuleClient: setEventListener]: RemoteControlModuleClient EventListener has set");
}

void RemoteControlModuleClient::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_WARNING, "[RemoteControlModuleClient: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MT_REMOTECONTROL,
                                         UP_ORIGIN("unifiedprotocol::RemoteControlModuleClient::validateEventListener"));
    }
}

void RemoteControlModuleClient::handleResponse(const std::string&, const JsonRpcMessage&, UserData)
{
    UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleClient: handleResponse]: RemoteControlModuleClient  handleResponse");
}

void RemoteControlModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    if (message.getType() != RPC_NOTIFICATION) {
        UP_LOG(_platform, LOG_DEBUG, "[RemoteControlModuleClient: handleMessage]: Invalid MessageType Received");
        return;
    }
    handleNotification(message);
}

void RemoteControlModuleClient::handleNotification(const JsonRpcMessage& message)
{
    try {
        if (message.method() == rn::METHOD_PRESENTATION_NOTIFICATION)
            handlePresentationNotification(message);
        else if (message.method() == rn::METHOD_TOUCH_NOTIFICATION)
            handleTouchNotification(message);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[RemoteControlModuleClient: handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

void RemoteControlModuleClient::handlePresentationNotification(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    PresentationAction action = PA_NEXT;
    if (params.isObject() && params.isMember(rn::COMMAND)) {
        std::string command;
        std::string errors; // a command of another type reads as empty, i.e. "next"
        getOptionalStringFromJson(params, rn::COMMAND, command, errors);
        action = static_cast<PresentationAction>(stringToPresentationAction(command));
    } else {
        if (!params.isNull() && !params.isObject())
            (void)params[rn::COMMAND]; // raises the JSON library's logic error like any member read
        UP_LOG(_platform, LOG_INFO,
               "[RemoteControlModuleClient::handlePresentationNotification]: command parameter should be present");
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[RemoteControlModuleClient]: handlePresentationNotification event sent to application");
    _eventListener->presentationNotificationEvent(action);
}

void RemoteControlModuleClient::handleTouchNotification(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    if (!params.isNull() && !params.isObject())
        (void)params[rn::TOUCHES];
    std::vector<TouchNotificationParams> touches;
    const Json::Value touchArray = params.isObject() ? params[rn::TOUCHES] : Json::Value();
    if (!touchArray.isNull()) {
        if (touchArray.isArray()) {
            // Each touch point becomes input events on this machine: the first kTouchPoints are read.
            const Json::ArrayIndex count = touchArray.size();
            const Json::ArrayIndex taken =
                std::min<Json::ArrayIndex>(count, static_cast<Json::ArrayIndex>(pointerlimits::kTouchPoints));
            if (count > taken)
                _cuts.warnOnce(_platform, "touchPoints", "[RemoteControlModuleClient]",
                               "touchPoints: " + std::to_string(count) + " entries; the first " +
                                   std::to_string(taken) + " read");
            for (Json::ArrayIndex index = 0; index < taken; ++index) {
                const Json::Value& element = touchArray[index];
                if (!element.isNull() && !element.isObject())
                    (void)element[rn::TOUCH_ID]; // a scalar element drops the whole notification
                // One error text per element: a faulty element is dropped alone, the good ones after
                // it still arrive.
                std::string errors;
                TouchNotificationParams touch;
                getOptionalUIntFromJson(element, rn::TOUCH_ID, touch.touchId, errors);
                std::string state;
                getOptionalStringFromJson(element, rn::TOUCH_STATE, state, errors);
                touch.touchState = static_cast<TouchType>(stringToTouchType(state));
                uint32_t x = 0;
                uint32_t y = 0;
                getOptionalUIntFromJson(element, rn::X, x, errors);
                getOptionalUIntFromJson(element, rn::Y, y, errors);
                touch.x = static_cast<uint16_t>(x & 0xffffu);
                touch.y = static_cast<uint16_t>(y & 0xffffu);
                if (!errors.empty()) {
                    UP_LOG(_platform, LOG_INFO,
                           "[RemoteControlModuleClient::handleTouchNotification]: invalid parameter receieved = %s",
                           errors.c_str());
                    continue;
                }
                touches.push_back(touch);
            }
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[RemoteControlModuleClient::handleTouchNotification]: touches parameter should be array type");
        }
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[RemoteControlModuleClient]: handleTouchNotification event sent to application");
    _eventListener->touchNotificationEvent(touches);
}

} // namespace unifiedprotocol
