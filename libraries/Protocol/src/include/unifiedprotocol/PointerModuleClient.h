/*
 * Runs the sender's side of a pointer's life, from the start request through position and cursor
 * updates to the stop. Starts and stops are asynchronous: what was asked is kept under the request
 * id until handleResponse brings the reply, and the pointer table holds the pointers themselves.
 * Updates are sent as differences, so the stored entry has to mirror what the peer was last told.
 * A pointer can also end from the other side, through a removal notification.
 */
#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/PointerTypes.h"

#include <json/value.h>

#include <map>
#include <set>

namespace unifiedprotocol {

class CompositorModuleClient;

// The sender (client) half of module 5: starts and stops pointers and sends their position and cursor
// as deltas. Keeps its own pointer table, pending starts/stops and the cursor handles described per
// pointer identity (these survive the pointer). Plain listener form.
class PointerModuleClient : public Module {
public:
    // Start and stop results come back with the caller's userData, while a removal is not tied to
    // any call and can arrive at any time.
    class PointerModuleClientEventListener {
    public:
        virtual void pointerRemovedNotificationEvent(const PointerRemovedParams& params) = 0;
        virtual void startPointerReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void stopPointerReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~PointerModuleClientEventListener() = default;
    };

    PointerModuleClient(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~PointerModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(PointerModuleClientEventListener* listener);
    virtual PointerModuleClientEventListener* getEventListener() const { return _eventListener; }
    virtual void startPointer(const StartPointerParams& params, UserData userData);
    // Not virtual: it forwards to the two-argument form, so an override of that one sees both
    // kinds of call. Such an override hides this name in the subclass unless a using declaration
    // brings it back.
    void startPointer(const StartPointerParams& params) { startPointer(params, 0); }
    virtual void setPointer(const PointerNotificationParams& pointer);
    virtual void setPointerCoordinates(const PointerCoordinatesParams& coordinates);
    virtual void stopPointer(const std::string& pointerID, UserData userData);
    void stopPointer(const std::string& pointerID) { stopPointer(pointerID, 0); }
    virtual void sendPointerNotification(const Json::Value& params);
    virtual void sendPointerNotification(const Json::Value& params, const std::vector<char>& binary);
    virtual void validateEventListener();

    const std::map<std::string, PointerEntry>& getPointers() const { return _pointers; }
    CompositorModuleClient* getCompositorModule();

protected:
    virtual void handleStartPointerReply(const JsonRpcMessage& message, UserData userData);
    virtual void handleStopPointerReply(const JsonRpcMessage& message, UserData userData);
    // Works as a pair with addHandle: a cursor already described for this pointer identity can be
    // referred to by its handle alone, without sending its description again.
    virtual bool doesHandleExist(const std::string& pointerID, uint32_t handle);
    virtual void addHandle(const std::string& pointerID, uint32_t handle);
    // Updates the stored coordinates in place, which is why the first parameter is not const;
    // later differences are taken against this record.
    virtual void setPointerInfo(PointerCoordinatesParams& stored, const PointerNotificationParams& pointer);
    virtual void deletePointerID(const std::string& pointerID);
    virtual void storePointerInCompositorModule(const std::string& sharedSourceID, const std::string& pointerID);
    virtual void handlePointerRemovedNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    virtual void handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary);

private:
    PointerModuleClientEventListener* _eventListener = nullptr;
    std::map<std::string, PointerEntry> _pointers;
    // Keeps the start parameters under the request id, so that several starts can be pending at
    // once and each reply finds its own, in whatever order the replies arrive.
    std::map<JsonRpcID, StartPointerParams> _pendingStarts;
    // Maps a stop request's id to the pointer it concerns, so the reply can be matched without
    // naming the pointer.
    std::map<JsonRpcID, std::string> _pendingStops;
    // Kept apart from the pointer entries so that removing a pointer does not forget its cursors.
    // Handles are counted per identity: handle 5 known for pointer "a" says nothing about handle 5
    // for pointer "b".
    std::map<std::string, std::set<uint32_t>> _describedHandles;
    PeerCutLog _cuts; // limits of PointerLimits.h the peer ran into this session
};

} // namespace unifiedprotocol
