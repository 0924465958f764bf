#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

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
    bool multistream = false; // the compositor announces "acceptsMultipleStreams" (see takeTwoStreams)
    std::string pointerIdentity = "1"; // the identity every pointer start is answered with
    bool contentView = false;       // the receiver announces "canProvideContentView"
    int refuseContentViewCode = 0;  // answer startContentView with this code (3200: too many views)
    int displayWidth = 1920;        // the one room display the receiver announces
    int displayHeight = 1080;
    bool audioAvailable = false;    // the Base Unit notification says whether it takes audio
    bool remoteControl = true;      // the remote-control module is offered (the room may control the laptop)
    // Every line the Base Unit tells about its sessions, on the peer's thread (the program prints them):
    // "SHARED <id>", "UNSHARED <id>", "REFUSED <code>", "TAKEN OFF <id>[ <reason>]", "ENDED WITH SESSION
    // <id>", "SESSION STARTED|INTERRUPTED|RESUMED <n>", "SESSION ENDED <n> <why>", "PASSCODE ASKED".
    std::function<void(const std::string& line)> report;
    unsigned maximumFps = 30;       // the receiver's "maximumFPS" (0: it names no limit)
    // The data-plane keys the receiver announces for SALSA20 (test values; never logged): a 32-byte
    // Salsa20 key and a 16-byte VMAC key, base64, so that a data plane can run with them.
    std::string encryptionKey = "c2Fsc2EyMCBrZXkgb2YgdGhlIHRlc3QgcGVlciAzMmI=";
    std::string authenticationKey = "dm1hYyBrZXkgMTYgYnl0ZQ==";
    // The room dock signs the client's requests with this CA (PEM files; empty: the scripted reply).
    std::string roomDockCaCertificate;
    std::string roomDockCaKey;
    // A session carried by a Button: with both set, the peer answers a client that offers "dca"
    // with it (PeerButtonAuthority): the Button CA's PEM text and the pairing key the Button holds.
    std::string buttonRootCertificate;
    std::string buttonPairingKey;
    // Scripted faults.
    bool silent = false;           // accept TCP, never speak
    int failAuthenticationCode = 0; // answer the negotiation with this failed notification instead
    bool offerUnknownBox = false;   // choose a box type the client did not offer ("dcap")
    int chooseBoxType = 0;          // answer the negotiation with this box type whatever was offered
    bool refuseResume = false;      // reject a resuming connect request
    // A take-back is left unanswered: the Base Unit resets the control connection (a TCP reset, not
    // a close) right after it arrived, reported "TAKEBACK RESET <id>" (PeerSession::reset).
    bool resetAtTakeBack = false;
    int refuseShareCode = 0;        // refuse every shareSource with this code (3002 "Screen is full")
    int shareReplyDelayMs = 0;      // every shareSource answer (accept or refusal) goes this long after its request
    // A lost session stays resumable this long (0: the engine's own 15,000 ms, which also bounds a longer one).
    int resumeWindowMs = 0;
    int withholdSetupReplies = 0;   // the first N setupSource requests are kept unanswered (a set-up on its way)
    int dropAtNegotiation = 0;      // close the first n control connections when their negotiation arrives
    // Every control message the peer sends (its JSON text) passes through this: what it returns is
    // sent instead (any text at all, to play a broken Base Unit). Keep-alives pass untouched.
    std::function<std::string(const std::string& json)> rewriteOutgoing;
    // Texts sent as they stand (any JSON, or none) right after the Base Unit notification, which
    // makes the client ready: a Base Unit that follows a good start with junk (PeerHostile.h).
    std::vector<std::string> afterNotification;

    // A Base Unit that takes two video streams, as a client tells one: the model that has them
    // ("TK-9", named in the connect reply) in the hardware version that has them ("2.0", in the
    // Base Unit's information notification), with the compositor announcing multiple streams.
    // A product or hardware version given by name stays.
    void takeTwoStreams(bool productGiven = false, bool hardwareGiven = false)
    {
        multistream = true;
        if (!productGiven)
            productName = QStringLiteral("TK-9");
        if (!hardwareGiven)
            hardwareVersion = QStringLiteral("2.0");
    }
};

} // namespace baseunitpeer
