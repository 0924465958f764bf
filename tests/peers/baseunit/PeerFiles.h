#pragma once

#include <unifiedprotocol/ResourceModuleClient.h>
#include <unifiedprotocol/WhiteBoardModuleServer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace baseunitpeer {

// The Base Unit's file offers: the whiteboard module's answering half and the resource module's
// sender half. A test offers a file; when the client asks for it ("whiteboard.startSendingFile"),
// the reply names a resource id of its own ("res-" + file id, so the two ids differ) and the bytes
// are pushed under that id in segments of the client's declared size. Peer thread only.
class PeerFiles : public unifiedprotocol::WhiteBoardModuleServer::WhiteBoardModuleServerEventListener,
                  public unifiedprotocol::ResourceModuleClient::ResourceModuleClientEventListener {
public:
    using WMS = unifiedprotocol::WhiteBoardModuleServer;
    explicit PeerFiles(std::function<void()> changed);
    ~PeerFiles() override;

    void setWhiteBoardModule(WMS* module);
    void setResourceSender(unifiedprotocol::ResourceModuleClient* module);

    void offerFile(const std::string& fileID, const std::string& title, const std::string& description,
                   std::vector<char> bytes);

    // Offers a file that is never sent: the client's request for it is answered with an error.
    void announceOnly(const std::string& fileID, const std::string& title, const std::string& description);

    // File ids the client asked for, in order.
    const std::vector<std::string>& requestedFiles() const { return m_requested; }
    // Resource ids the client acknowledged completely (an "OK" to the last segment).
    const std::vector<std::string>& deliveredResources() const { return m_delivered; }
    bool ready() const { return m_whiteBoard && m_sender && m_capabilityKnown; }

    // WhiteBoardModuleServerEventListener
    void startSendingFileRequestEvent(std::shared_ptr<WMS::IncomingStartSendingFile> request) override;
    void moduleDeletedEvent() override;

    // ResourceModuleClientEventListener
    void resourcesNotificationEvent(const unifiedprotocol::BufferingCapability& capability) override;
    void resourceRemovedEvent(const unifiedprotocol::ResourceRemovedInfo&) override {}
    void readResourceSegmentEvent(std::string, std::vector<char>&, uint32_t, uint32_t, uint32_t& count) override
    {
        count = 0;
    }
    void addResourceReplyEvent(const unifiedprotocol::AddResourceReply& reply, unifiedprotocol::UserData) override;
    void removeAllResourcesReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void removeResourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}

private:
    std::function<void()> m_changed;
    WMS* m_whiteBoard = nullptr;
    unifiedprotocol::ResourceModuleClient* m_sender = nullptr;
    bool m_capabilityKnown = false;
    std::map<std::string, std::vector<char>> m_offered;
    std::vector<std::string> m_requested;
    std::vector<std::string> m_delivered;
};

} // namespace baseunitpeer
