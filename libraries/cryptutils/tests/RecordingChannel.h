#pragma once

#include <unifiedprotocol/Channel.h>

#include <memory>
#include <string>

class SimulatedCryptoProvider;

// Wraps a channel and feeds every byte read from it and written to it, from the first byte on,
// into a provider's recordings, as the application's control channels do.
class RecordingChannel : public unifiedprotocol::Channel, public unifiedprotocol::ChannelEventListener {
public:
    RecordingChannel(unifiedprotocol::Channel* inner, SimulatedCryptoProvider* provider)
        : m_inner(inner), m_provider(provider)
    {
        m_inner->setEventListener(this);
    }

    bool connect() override { return m_inner->connect(); }
    void disconnect() override { m_inner->disconnect(); }
    bool isConnected() override { return m_inner->isConnected(); }
    int write(const char* data, int size) override;
    int bytesAvailable() override { return m_inner->bytesAvailable(); }
    int read(char* data, int size) override;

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

private:
    std::unique_ptr<unifiedprotocol::Channel> m_inner;
    SimulatedCryptoProvider* m_provider;
};
