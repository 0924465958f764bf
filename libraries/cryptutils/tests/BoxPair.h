#pragma once

#include "SimulatedCryptoProvider.h"

#include "cryptutils/ClientAuthenticationBox.h"
#include "cryptutils/ServerAuthenticationBox.h"

#include <memory>
#include <optional>

// Wires a client box to a server box directly, as the two applications would: every message
// is "sent" as one line that the sender's outgoing and the receiver's incoming recordings hold.
struct BoxPair {
    using Mode = SimulatedCryptoProvider::Mode;

    explicit BoxPair(Mode mode) : clientProvider(mode), serverProvider(mode) {}

    SimulatedCryptoProvider clientProvider;
    SimulatedCryptoProvider serverProvider;
    std::unique_ptr<cryptutils::ClientAuthenticationBox> client;
    std::unique_ptr<cryptutils::ServerAuthenticationBox> server;
    std::string clientPin, serverPin;
    bool withPin = false;

    std::optional<bool> clientChallengeVerdict, serverChallengeVerdict, clientResponseVerdict;
    std::optional<bool> serverDone, clientDone;
    bool emptyMessageSent = false;

    // Registers the callbacks; call after both boxes exist.
    void wire();
    // Starts with the client's negotiation request and runs to the end (pumping queued answers).
    void run();

private:
    void up(const std::string& line);
    void down(const std::string& line);
};
