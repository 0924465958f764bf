#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <unifiedprotocol/ResourceModuleServer.h>

#include <cstdint>

class UPServer;

// The resource module in the server (receiver) role: declares what the client accepts (at most
// 99999999 bytes in segments of at most 10000, any type), accepts every resource the Base Unit
// adds, asks for segment-by-segment delivery and passes each segment on as sgDataReceived. Removal
// requests are released unanswered. Keeps no per-resource state. Connection thread only.
class UPResourceServerProtocolHandler
    : public QObject,
      public unifiedprotocol::ResourceModuleServer::ResourceModuleServerEventListener {
    Q_OBJECT
public:
    static constexpr std::uint32_t kMaxSizeTotal = 99999999;
    static constexpr std::uint32_t kMaxSizeSegment = 10000;

    UPResourceServerProtocolHandler(UPServer* session, unifiedprotocol::ResourceModuleServer* module);
    ~UPResourceServerProtocolHandler() override;

    using RMS = unifiedprotocol::ResourceModuleServer;
    void addResourceEvent(const unifiedprotocol::ResourceTransfer& transfer, uint32_t totalSize, bool& accept,
                          bool& deliverSegments, uint32_t& errorCode, std::string& errorMessage) override;
    void resourceSegmentEvent(const unifiedprotocol::ResourceTransfer& transfer, uint32_t totalSize,
                              uint32_t nrOfSegments, uint32_t segment, const std::vector<char>& bytes,
                              uint32_t offset) override;
    void bufferedResourceEvent(const unifiedprotocol::ResourceTransfer& transfer,
                               const std::vector<char>& bytes) override;
    void removeAllResourcesRequestEvent(std::shared_ptr<RMS::RemoveAllResourcesRequest> request) override;
    void removeResourceRequestEvent(std::shared_ptr<RMS::RemoveResourceRequest> request) override;
    void resourceRemovedEvent(const unifiedprotocol::ResourceRemovedInfo&) override {}
    void moduleDeletedEvent() override { m_module = nullptr; }

signals:
    void sgDataReceived(QString resourceID, QByteArray segment, uint totalSize);

private:
    UPServer* m_session;
    unifiedprotocol::ResourceModuleServer* m_module;
};
