// Bytes from a Gen2/Gen3 Button through EDSUSBDongleConnection: the control-message parser (plain
// mode) or the secure message loop in front of it (authenticated mode, never authenticated, so
// every payload is refused and answered). Input: one control byte (bit 7: authenticated mode; the
// rest sets the read size, 1 + value % 61), then the received bytes in reads of that size. Every
// signal that carries a list is connected, so each decoding runs. Plain mode: what is left in the
// control buffer must be a strict tail of what arrived and never above the message bound.
// Authenticated mode: the secure input never keeps more than the flush limit.
#include "button/EDSUSBDongleConnection.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool secure = (data[0] & 0x80) != 0;
    const size_t step = size_t((data[0] & 0x7F) % 61) + 1;
    ++data;
    --size;
    ButtonEventCallbacks callbacks;
    int64_t pressed = 0;
    callbacks.pressed = [&pressed](int64_t ms) { pressed += ms; };
    // released left empty: the parser must not throw.
    EDSUSBDongleConnection connection(nullptr, nullptr, nullptr, QString(), secure, QString(), QString(), callbacks);
    QObject::connect(&connection, &EDSUSBDongleConnection::sgCtrlCmdReturnGetConfigListReceived,
                     [](QList<ConfigCommand> list, bool) { (void)list.size(); });
    size_t fed = 0;
    for (size_t at = 0; at < size; at += step) {
        const size_t n = at + step <= size ? step : size - at;
        const QByteArray read(reinterpret_cast<const char*>(data + at), int(n));
        fed += n;
        if (secure) {
            connection.mpReceiveBytes(read);
            if (connection.secureInputBuffer().size() > EDSUSBDongleConnection::kMaxSecureInput)
                std::abort();
            continue;
        }
        connection.mpReceiveControlBytes(read);
        const QByteArray left = connection.controlBuffer();
        if (size_t(left.size()) > fed || uint32_t(left.size()) > EDSUSBDongleConnection::kMaxControlMessage + 5)
            std::abort();
        if (left.size() > 0 && QByteArray(reinterpret_cast<const char*>(data), int(fed)).right(left.size()) != left)
            std::abort();
    }
    return 0;
}
