#pragma once

#include <QString>

#include <string>

namespace baseunitpeer {

// What the test Base Unit offers and how it misbehaves. Defaults: TLS, null authentication.
struct PeerOptions {
    QString address = QStringLiteral("127.0.0.1"); // loopback only
    quint16 port = 0;                               // 0: any free port
    bool tls = true;
    std::string passcode;                           // empty: "null" authentication; never logged
    QString productName = QStringLiteral("Base Unit");
    QString hardwareVersion = QStringLiteral("1.0");
    QString roomName = QStringLiteral("Test Room");
    int highestMinorVersion = 12;                   // protocol versions 1.0 .. 1.n
    bool multistream = false;
    // Scripted faults.
    bool silent = false;           // accept TCP, never speak
    int failAuthenticationCode = 0; // answer the negotiation with this failed notification instead
    bool offerUnknownBox = false;   // choose a box type the client did not offer ("dcap")
    bool refuseResume = false;      // reject a resuming connect request
};

} // namespace baseunitpeer
