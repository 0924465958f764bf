/*
 * Passes reads and writes to the inner channel and records just the count it reports as moved, so
 * a partial write records only its accepted part.
 */
#include "RecordingChannel.h"

#include "SimulatedCryptoProvider.h"

int RecordingChannel::write(const char* data, int size)
{
    const int written = m_inner->write(data, size);
    if (written > 0)
        m_provider->recordOutgoing(std::string(data, static_cast<size_t>(written)));
    return written;
}

int RecordingChannel::read(char* data, int size)
{
    const int read = m_inner->read(data, size);
    if (read > 0)
        m_provider->recordIncoming(std::string(data, static_cast<size_t>(read)));
    return read;
}
