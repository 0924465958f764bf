/*
 * Plays the part of the network between two boxes: a send callback records a line on both sides
 * and then hands the message straight to the other box. Verdict callbacks store the result and
 * trigger the next message only when it is true, so a refusal stops the exchange and leaves the
 * later verdicts empty.
 */
#include "BoxPair.h"

using cryptutils::ClientAuthenticationBox;
using cryptutils::ServerAuthenticationBox;

void BoxPair::up(const std::string& line)
{
    // Both recordings get the line before the receiver handles the message, because the PIN boxes
    // compute their verify tokens over the recorded lines.
    clientProvider.recordOutgoing(line + "\n");
    serverProvider.recordIncoming(line + "\n");
}

void BoxPair::down(const std::string& line)
{
    serverProvider.recordOutgoing(line + "\n");
    clientProvider.recordIncoming(line + "\n");
}

void BoxPair::wire()
{
    // The PINs are read when a box asks for them, not now.
    client->registerOnPinRequest([this] { return clientPin; });
    server->registerOnPinRequest([this] { return serverPin; });
    server->registerOnSendAuthenticationNegotiationReply([this](const ServerAuthenticationBox::AuthenticationNegotiation& n) {
        down("N" + n.messageAuth + "|" + n.serverChallenge);
        client->handleAuthenticationNegotiationReply(n);
    });
    client->registerOnVerifyChallenge([this](bool v) {
        clientChallengeVerdict = v;
        if (v)
            client->sendAuthenticationPerform();
    });
    client->registerOnSendAuthenticationPerform([this](const ClientAuthenticationBox::AuthenticationPerform& p) {
        // An empty perform is how a failed box answers; it is flagged but neither recorded nor
        // delivered.
        if (p.messageAuth.empty() && p.clientChallenge.empty()) {
            emptyMessageSent = true;
            return;
        }
        up("P" + p.messageAuth + "|" + p.clientChallenge + "|" + p.clientCertificate + "|" + p.clientSignature);
        server->handleAuthenticationPerform({p.messageAuth, p.clientChallenge, p.clientCertificate, p.clientSignature});
    });
    server->registerOnVerifyChallenge([this](bool v) {
        serverChallengeVerdict = v;
        if (v)
            server->sendAuthenticationPerformReply();
    });
    server->registerOnSendAuthenticationPerformReply([this](const ServerAuthenticationBox::AuthenticationPerform& r) {
        down("R" + r.messageAuth + "|" + r.serverCertificate + "|" + r.serverSignature);
        client->handleAuthenticationPerformReply(r);
    });
    client->registerOnVerifyResponse([this](bool v) {
        clientResponseVerdict = v;
        if (v)
            client->sendAuthenticationVerify();
    });
    client->registerOnSendAuthenticationVerify([this](const std::string& t) {
        if (t.empty()) {
            emptyMessageSent = true;
            return;
        }
        up("V" + t);
        server->handleAuthenticationVerify(t);
    });
    server->registerOnVerifyDone([this](bool v) {
        serverDone = v;
        if (v)
            server->sendAuthenticationVerifyReply();
    });
    server->registerOnSendAuthenticationVerifyReply([this](const std::string& t) {
        down("W" + t);
        client->handleAuthenticationVerifyReply(t);
    });
    client->registerOnVerifyDone([this](bool v) { clientDone = v; });
}

void BoxPair::run()
{
    // No box takes this line in; it only stands as the first line of both transcripts, which the
    // verify tokens cover.
    up("negotiate");
    server->sendAuthenticationNegotiationReply();
    // Delivering one answer can queue another on either side, so both queues are pumped until both
    // are empty.
    while (clientProvider.pendingCount() + serverProvider.pendingCount() > 0) {
        clientProvider.deliverPending();
        serverProvider.deliverPending();
    }
}
