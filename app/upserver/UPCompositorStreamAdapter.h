#pragma once

#include "upserver/streaming/StreamCompositor.h"

#include <memory>

class UPCompositorProtocolHandler;

// The compositor handler as the stream strategies see it: forwards their requests and relays the
// Base Unit's thumbnail requests. Lives in the connection thread with the handler it holds.
class UPCompositorStreamAdapter : public upserver::StreamCompositor {
    Q_OBJECT
public:
    explicit UPCompositorStreamAdapter(std::shared_ptr<UPCompositorProtocolHandler> handler);

    void addToDisplay(upserver::StreamType type, bool only) override;
    void startNegotiation(upserver::StreamType type) override;
    void removeFromDisplay(upserver::StreamType type) override;
    bool takeBackPending(upserver::StreamType type) const override;
    void setStreamDescription(upserver::StreamType type, const UPStreamDescription& description) override;
    void sendThumbnail(int width, int height, int thumbnailType, const std::vector<uint8_t>& bytes) override;
    std::vector<QSize> getDisplays() const override;
    void requestTargetResolution(const QSize& resolution) override;

private:
    std::shared_ptr<UPCompositorProtocolHandler> m_handler;
};
