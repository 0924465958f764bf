#pragma once

#include "upserver/TouchNotificationList.h"

#include <QObject>

#include <unifiedprotocol/RemoteControlModuleClient.h>

#include <functional>
#include <vector>

class UPServer;

// Turns the remote-control module's slide commands and touch lists from the room display into Qt
// signals; both are dropped while the user has paused grabbing. Connection thread only; the touch
// list travels as a shared pointer because its receiver runs on the touch thread.
class UPRemoteControlProtocolHandler
    : public QObject,
      public unifiedprotocol::RemoteControlModuleClient::RemoteControlModuleClientEventListener {
    Q_OBJECT
public:
    // grabbingPaused: the session's pause switch, read on every command.
    UPRemoteControlProtocolHandler(UPServer* session, unifiedprotocol::RemoteControlModuleClient* module,
                                   std::function<bool()> grabbingPaused);
    ~UPRemoteControlProtocolHandler() override;

    // Registers the handler as the module's listener; the session calls it right after construction.
    virtual void registerListener();

    void moduleDeletedEvent() override { m_module = nullptr; }
    void presentationNotificationEvent(const unifiedprotocol::PresentationAction& action) override;
    void touchNotificationEvent(const std::vector<unifiedprotocol::TouchNotificationParams>& touches) override;

signals:
    void sgShowNextSlide();
    void sgShowPreviousSlide();
    void sgTouchUpdated(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo);

private:
    UPServer* m_session;
    unifiedprotocol::RemoteControlModuleClient* m_module;
    std::function<bool()> m_grabbingPaused;
};
