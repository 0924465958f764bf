#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

// The control connection to a Gen2 or Gen3 Button, as far as the session's audio needs it. Until
// the Button link exists this stand-in keeps every control command it would send, as on the wire:
// the command byte, the payload length as 32-bit big-endian, the payload.
class EDSUSBDongleConnection {
public:
    enum Command : uint8_t { OpenAudioConnection = 19, CloseAudioConnection = 20 };

    virtual ~EDSUSBDongleConnection() = default;

    // Asks the Button to open its audio connection under `text` (command 19).
    void mpOpenAudioConnection(const QString& text);
    // Asks the Button to close it (command 20, no payload).
    void mpCloseAudioConnection();

    std::vector<QByteArray> sentCommands() const;

protected:
    virtual void mpSendControlCommand(uint8_t command, const QByteArray& payload);

private:
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_sent;
};
