#pragma once

#include <unifiedprotocol/PointerModuleServer.h>

#include <memory>
#include <string>
#include <vector>

namespace baseunitpeer {

// One pointer message as the Base Unit received it.
struct PeerPointerEvent {
    bool description = false;  // a "pointerNotification" with handle (and maybe a shape)
    unifiedprotocol::PointerNotificationParams pointer; // completed record, shape included when sent
};

// The Base Unit's listener of the pointer module (receiver half): accepts every start with the
// given identity and records what arrives. Peer thread only.
class PeerPointerReceiver : public unifiedprotocol::PointerModuleServer::PointerModuleServerEventListener {
public:
    PeerPointerReceiver(unifiedprotocol::PointerModuleServer* module, std::string identity);
    ~PeerPointerReceiver() override;

    const std::vector<PeerPointerEvent>& events() const { return m_events; }
    int starts() const { return m_starts; }
    // The last record that carried a shape, or null.
    const unifiedprotocol::PointerNotificationParams* lastShape() const;

    void pointerCoordinatesEvent(const unifiedprotocol::PointerCoordinatesParams& coordinates) override;
    void pointerDescriptionEvent(const unifiedprotocol::PointerNotificationParams& pointer) override;
    void startPointerRequestEvent(std::shared_ptr<unifiedprotocol::PointerModuleServer::IncomingStartPointer> request) override;
    void stopPointerRequestEvent(std::shared_ptr<unifiedprotocol::PointerModuleServer::IncomingStopPointer> request) override;
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    unifiedprotocol::PointerModuleServer* m_module;
    std::string m_identity;
    std::vector<PeerPointerEvent> m_events;
    int m_starts = 0;
};

} // namespace baseunitpeer
