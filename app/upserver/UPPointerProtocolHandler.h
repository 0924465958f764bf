#pragma once

#include <QObject>

#include <unifiedprotocol/PointerModuleClient.h>

#include <cstdint>
#include <set>
#include <string>

class EDSCursor;
class UPServer;

// Sends the laptop's mouse pointer through the pointer module: each cursor shape once per handle
// (three PNG images), afterwards only a record naming the handle, or only the position while the
// handle stays the same. Connection thread only.
class UPPointerProtocolHandler : public QObject,
                                 public unifiedprotocol::PointerModuleClient::PointerModuleClientEventListener {
    Q_OBJECT
public:
    // Registers as the module's listener and starts the pointer on the whole picture. The module may
    // be null; the handler then sends nothing.
    UPPointerProtocolHandler(UPServer* session, unifiedprotocol::PointerModuleClient* module);
    ~UPPointerProtocolHandler() override;

    // One mouse change (or the hidden, handle-0 cursor of a pause).
    void setPointerState(int x, int y, const EDSCursor& cursor);
    // Every shape is sent again from the next change on.
    void resetMouseCursors();

    // The shape of the cursor as the pointer record carries it: the third, first and second image as
    // PNG, in that order. An image that does not encode contributes no bytes.
    static unifiedprotocol::PointerNotificationParams describeCursor(const EDSCursor& cursor);

    // PointerModuleClientEventListener: replies and notifications need no action.
    void pointerRemovedNotificationEvent(const unifiedprotocol::PointerRemovedParams&) override {}
    void startPointerReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void stopPointerReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    // The identity the module registered from the Base Unit's start reply ("1" until there is one).
    std::string pointerID() const;

    UPServer* m_session;
    unifiedprotocol::PointerModuleClient* m_module;
    std::set<uint32_t> m_sentCursorHandles;
    uint32_t m_lastHandle = 0;
};
