/*
 * Serves the receiving side of pointers: requests become handles that the listener answers, and
 * notifications update a stored entry before the listener hears of them. A notification is handled
 * either as a cursor description, which may bring a binary image, or as plain coordinates. Since
 * the sender transmits only differences, the stored entry supplies the values that a message
 * leaves out. An entry lasts until the stop is answered, even after the sender has been told that
 * the pointer is gone.
 */
#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/PointerTypes.h"

#include <json/value.h>

#include <map>
#include <memory>

namespace unifiedprotocol {

class CompositorModuleServer;

// The receiver (Base Unit) half of module 5: answers start/stop requests through handles, keeps the
// receiver's view of each pointer (completed coordinates), checks cursor attachments against the three
// sizes and tells the sender of pointers it removed. Plain listener form.
class PointerModuleServer : public Module {
public:
    // Owns its copy of the parameters, so they stay readable after the message has been handled
    // and after the request has been answered; only the id is cleared by answering.
    class IncomingStartPointer {
    public:
        IncomingStartPointer(StartPointerParams params, PointerModuleServer* module, JsonRpcID id)
            : _params(std::move(params)), _module(module), _state(std::move(id)) {}
        const StartPointerParams& getParams() const { return _params; }
        const JsonRpcID& getId() const { return _state.getId(); }
        // Throws ParameterNotConfiguredError for an empty identity (the handle stays answerable).
        void sendReply(const std::string& pointerID);
        void sendError(int code);

    private:
        StartPointerParams _params;
        // Not owned; a listener that stores the handle must not answer through it after the module
        // has been destroyed.
        PointerModuleServer* _module;
        IncomingRequestState _state;
    };

    // Has the same one-answer rule as the start handle, but sendReply takes no value because the
    // pointer was already named in the request.
    class IncomingStopPointer {
    public:
        IncomingStopPointer(std::string pointerID, PointerModuleServer* module, JsonRpcID id)
            : _pointerID(std::move(pointerID)), _module(module), _state(std::move(id)) {}
        const std::string& getPointerID() const { return _pointerID; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply();
        void sendError(int code);

    private:
        std::string _pointerID;
        PointerModuleServer* _module;
        IncomingRequestState _state;
    };

    // Coordinates and cursor descriptions come as separate events, so an implementation can move a
    // pointer without touching its image. Requests are shared handles and may be answered after
    // the callback returns.
    class PointerModuleServerEventListener {
    public:
        virtual void pointerCoordinatesEvent(const PointerCoordinatesParams& coordinates) = 0;
        virtual void pointerDescriptionEvent(const PointerNotificationParams& pointer) = 0;
        virtual void startPointerRequestEvent(std::shared_ptr<IncomingStartPointer> request) = 0;
        virtual void stopPointerRequestEvent(std::shared_ptr<IncomingStopPointer> request) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~PointerModuleServerEventListener() = default;
    };

    PointerModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~PointerModuleServer() override;

    // Deliberately empty body: a reply that reaches this half is ignored, and the listener has no
    // event for one.
    void handleResponse(const std::string&, const JsonRpcMessage&, UserData) override {}
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    // The pointer is kept without ownership, so the listener must outlive its registration.
    virtual void setEventListener(PointerModuleServerEventListener* listener);
    virtual PointerModuleServerEventListener* getEventListener() const { return _eventListener; }
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void startPointerReply(IncomingStartPointer* request, const std::string& pointerID);
    // The receiver's entry for the pointer stays until this reply, so the listener can still look
    // the pointer up while it decides how to answer.
    virtual void stopPointerReply(IncomingStopPointer* request);
    // Tells the sender; the receiver's own entry stays until a stop reply. Throws JsonError when refused.
    virtual void pointerRemovedNotification(const PointerRemovedParams& params);
    virtual void sendPointerRemovedNotification(const Json::Value& params);
    virtual void sendPointerRemovedNotification(const Json::Value& params, const std::vector<char>& binary);
    virtual void validateEventListener();

    // A reference to the live table: entries change with incoming notifications and go away with
    // stop replies, so do not hold iterators across either.
    const std::map<std::string, PointerEntry>& getPointers() const { return _pointers; }
    CompositorModuleServer* getCompositorModule();

protected:
    virtual void handleRequest(const JsonRpcMessage& message);
    virtual void handleStartPointerRequest(const JsonRpcMessage& message);
    virtual void handleStopPointerRequest(const JsonRpcMessage& message);
    virtual void handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    // Entry point for both kinds of pointer message; the attachment is passed on to the
    // description path, as the coordinates path takes none.
    virtual void handlePointerNotification(const Json::Value& params, const std::vector<char>& binary);
    virtual void incomingPointerDescription(const Json::Value& params, const std::vector<char>& binary);
    // Takes no attachment. A message may hold only what changed: with a stored position of 10, 20
    // and a message that brings only a new x of 15, the completed position is 15, 20.
    virtual void incomingPointerCoordinates(const Json::Value& params);
    // Takes the record by non-const reference so that it can be filled from the attachment; the
    // result tells the caller whether the attachment could be used.
    virtual bool extractPointerBinary(PointerNotificationParams& pointer, const std::vector<char>& binary);
    virtual void deletePointerID(const std::string& pointerID);
    virtual void storePointerInCompositorModule(const std::string& sharedSourceID, const std::string& pointerID);
    // Without a listener: answers the request 1001 once and returns false (the engine adds no answer).
    virtual bool validateEventListener(const JsonRpcMessage& request);

private:
    friend class IncomingStartPointer;
    friend class IncomingStopPointer;
    // Shared by both handle types, which pass in their own private state, so the answered check
    // and the mark work on the handle itself and not on a copy.
    void answerError(IncomingRequestState& state, int code, const char* function);

    PointerModuleServerEventListener* _eventListener = nullptr;
    // Ordered by pointer identity, one entry per pointer; the base against which incoming
    // differences are completed.
    std::map<std::string, PointerEntry> _pointers;
};

} // namespace unifiedprotocol
