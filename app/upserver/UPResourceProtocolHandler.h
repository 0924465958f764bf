#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <unifiedprotocol/ResourceModuleClient.h>

#include <cstdint>

class UPServer;

// The resource module in the client (sender) role: sets the sender's segment size and can upload
// a resource; every reply and notification of the module is ignored. Connection thread only.
class UPResourceProtocolHandler : public QObject,
                                  public unifiedprotocol::ResourceModuleClient::ResourceModuleClientEventListener {
    Q_OBJECT
public:
    static constexpr std::uint32_t kSenderMaxSegmentSize = 1048576;

    UPResourceProtocolHandler(UPServer* session, unifiedprotocol::ResourceModuleClient* module);
    ~UPResourceProtocolHandler() override;

    // Uploads data under the next resource number ("1" first) and returns that number; 0 without a module.
    std::uint32_t sendResource(const QByteArray& data, const QString& mimeType);

    void resourcesNotificationEvent(const unifiedprotocol::BufferingCapability&) override {}
    void resourceRemovedEvent(const unifiedprotocol::ResourceRemovedInfo&) override {}
    void readResourceSegmentEvent(std::string, std::vector<char>&, uint32_t, uint32_t, uint32_t& count) override
    {
        count = 0;
    }
    void addResourceReplyEvent(const unifiedprotocol::AddResourceReply&, unifiedprotocol::UserData) override {}
    void removeAllResourcesReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void removeResourceReplyEvent(const unifiedprotocol::ReplyError&, unifiedprotocol::UserData) override {}
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    UPServer* m_session;
    unifiedprotocol::ResourceModuleClient* m_module;
    std::uint32_t m_resourceCounter = 0;
};
