#pragma once

// Header-only: the including target has the control-protocol library's include path.
#include <unifiedprotocol/Channel.h>

#include <memory>
#include <string>

namespace testsupport {

// A channel over another one (owned): everything is handed through, and the inner channel's events
// reach whoever listens to this one. Test channels that watch the bytes override read or write.
class ForwardingChannel : public unifiedprotocol::Channel, protected unifiedprotocol::ChannelEventListener {
public:
    explicit ForwardingChannel(unifiedprotocol::Channel* inner) : m_inner(inner) { m_inner->setEventListener(this); }

    bool connect() override { return m_inner->connect(); }
    void disconnect() override { m_inner->disconnect(); }
    bool isConnected() override { return m_inner->isConnected(); }
    int write(const char* data, int size) override { return m_inner->write(data, size); }
    int bytesAvailable() override { return m_inner->bytesAvailable(); }
    int read(char* data, int size) override { return m_inner->read(data, size); }

protected:
    void dataAvailableEvent() override
    {
        if (_eventListener)
            _eventListener->dataAvailableEvent();
    }
    void connectedEvent() override
    {
        if (_eventListener)
            _eventListener->connectedEvent();
    }
    void disconnectedEvent(std::string reason) override
    {
        if (_eventListener)
            _eventListener->disconnectedEvent(std::move(reason));
    }

    std::unique_ptr<unifiedprotocol::Channel> m_inner;
};

} // namespace testsupport
