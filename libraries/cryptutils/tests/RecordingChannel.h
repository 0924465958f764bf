#pragma once

#include <testsupport/ForwardingChannel.h>

class SimulatedCryptoProvider;

// Wraps a channel and feeds every byte read from it and written to it, from the first byte on,
// into a provider's recordings, as the application's control channels do.
class RecordingChannel : public testsupport::ForwardingChannel {
public:
    RecordingChannel(unifiedprotocol::Channel* inner, SimulatedCryptoProvider* provider)
        : ForwardingChannel(inner), m_provider(provider)
    {
    }

    int write(const char* data, int size) override;
    int read(char* data, int size) override;

private:
    SimulatedCryptoProvider* m_provider;
};
