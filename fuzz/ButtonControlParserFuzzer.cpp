// Control messages from a Gen2/Gen3 Button through EDSUSBDongleConnection's parser. Input: one
// control byte (the size of the first read, the rest of the bytes follow in reads of 1 + byte % 61),
// then the received bytes. Every signal is connected, so each decoding runs; what is left in the
// control buffer must be a strict tail of what arrived, and never above the message bound.
#include "button/EDSUSBDongleConnection.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t step = size_t(data[0] % 61) + 1;
    ++data;
    --size;
    ButtonEventCallbacks callbacks;
    int64_t pressed = 0;
    callbacks.pressed = [&pressed](int64_t ms) { pressed += ms; };
    // released left empty: the parser must not throw.
    EDSUSBDongleConnection connection(callbacks);
    QObject::connect(&connection, &EDSUSBDongleConnection::sgCtrlCmdReturnGetConfigListReceived,
                     [](QList<ConfigCommand> list, bool) { (void)list.size(); });
    size_t fed = 0;
    for (size_t at = 0; at < size; at += step) {
        const size_t n = at + step <= size ? step : size - at;
        connection.mpReceiveControlBytes(QByteArray(reinterpret_cast<const char*>(data + at), int(n)));
        fed += n;
        const QByteArray left = connection.controlBuffer();
        if (size_t(left.size()) > fed || uint32_t(left.size()) > EDSUSBDongleConnection::kMaxControlMessage + 5)
            std::abort();
        if (left.size() > 0 && QByteArray(reinterpret_cast<const char*>(data), int(fed)).right(left.size()) != left)
            std::abort();
    }
    return 0;
}
