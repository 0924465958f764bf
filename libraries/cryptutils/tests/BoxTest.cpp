/*
 * Checks the null, PIN and device-certificate boxes against expected messages that the tests
 * compute for themselves. A single box is fed hand-made messages while its callbacks fill vectors;
 * a client and a server together run through BoxPair, which stores verdicts as optionals. The PIN
 * and certificate suites run in both provider modes, so a test body has to deliver queued answers
 * before it reads a result. A box that has failed stays failed, and several tests rely on that by
 * asking it for a further message.
 */
#include "AuthenticationValues.h"
#include "BoxPair.h"
#include "TestPki.h"

#include "cryptutils/cryptutils.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cryptutils;
using Mode = SimulatedCryptoProvider::Mode;
using Negotiation = ServerAuthenticationBox::AuthenticationNegotiation;

namespace {

std::vector<uint8_t> bytesOf(size_t n, uint8_t value)
{
    return std::vector<uint8_t>(n, value);
}

// Copies byte for byte, zero bytes included, so that binary challenges can be joined and fed to
// the HMAC helper as strings.
std::string str(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

// Collects what a client box reports.
struct ClientVerdicts {
    // Vectors instead of flags, so a verdict that is reported twice, or not at all, fails the
    // comparison.
    std::vector<bool> challenge, response, done;
    std::vector<ClientAuthenticationBox::AuthenticationPerform> performs;
    std::vector<std::string> verifies;

    // The recording callbacks capture this object, so it has to stay in place for as long as the
    // box may report.
    void attach(ClientAuthenticationBox& box, const std::string& pin = std::string())
    {
        box.registerOnPinRequest([pin] { return pin; });
        box.registerOnVerifyChallenge([this](bool v) { challenge.push_back(v); });
        box.registerOnVerifyResponse([this](bool v) { response.push_back(v); });
        box.registerOnVerifyDone([this](bool v) { done.push_back(v); });
        box.registerOnSendAuthenticationPerform(
            [this](const ClientAuthenticationBox::AuthenticationPerform& p) { performs.push_back(p); });
        box.registerOnSendAuthenticationVerify([this](const std::string& t) { verifies.push_back(t); });
    }
};

} // namespace

// A null exchange has nothing to prove, so the client accepts a negotiation reply only when both
// fields are empty. Even after refusing a reply with "x" in one field, it still sends the verify
// message and accepts the empty answer to it.
TEST(NullBoxes, ClientVerdictsAndNotOk)
{
    struct Case {
        Negotiation reply;
        bool verdict;
    };
    for (const Case& c : std::vector<Case>{{{"", ""}, true}, {{"x", ""}, false}, {{"", "x"}, false}}) {
        auto box = createClientNullAuthenticationBox();
        ClientVerdicts seen;
        seen.attach(*box);
        box->handleAuthenticationNegotiationReply(c.reply);
        box->sendAuthenticationPerform(); // no perform round
        box->sendAuthenticationVerify(); // negotiated whatever the verdict
        box->handleAuthenticationVerifyReply("");
        EXPECT_EQ(seen.challenge, std::vector<bool>{c.verdict});
        EXPECT_TRUE(seen.performs.empty());
        // For a null box the empty text is the good answer and NOTOK the bad one; for a PIN box an
        // empty text marks failure.
        EXPECT_EQ(seen.verifies, std::vector<std::string>{""});
        EXPECT_EQ(seen.done, std::vector<bool>{true});
    }

    auto fresh = createClientNullAuthenticationBox();
    ClientVerdicts seen;
    seen.attach(*fresh);
    fresh->sendAuthenticationVerify(); // never negotiated
    fresh->handleAuthenticationNegotiationReply({"", ""}); // failed is final
    fresh->handleAuthenticationPerformReply({"", "", ""}); // looks only at the fields
    fresh->handleAuthenticationPerformReply({"", "x", ""});
    EXPECT_EQ(seen.verifies, std::vector<std::string>{"NOTOK"});
    // The reply was well formed, yet the verdict is false because the early verify had already
    // failed the box.
    EXPECT_EQ(seen.challenge, std::vector<bool>{false});
    EXPECT_EQ(seen.response, (std::vector<bool>{true, false}));

    auto refused = createClientNullAuthenticationBox();
    ClientVerdicts refusedSeen;
    refusedSeen.attach(*refused);
    refused->handleAuthenticationNegotiationReply({"", ""});
    refused->sendAuthenticationVerify();
    refused->handleAuthenticationVerifyReply("NOTOK");
    EXPECT_EQ(refusedSeen.done, std::vector<bool>{false});
}

TEST(NullBoxes, ServerRepliesAndRefusesNotOk)
{
    auto box = createServerNullAuthenticationBox();
    std::vector<Negotiation> replies;
    std::vector<bool> challenge, done;
    std::vector<std::string> verifyReplies;
    box->registerOnSendAuthenticationNegotiationReply([&](const Negotiation& n) { replies.push_back(n); });
    box->registerOnVerifyChallenge([&](bool v) { challenge.push_back(v); });
    box->registerOnVerifyDone([&](bool v) { done.push_back(v); });
    box->registerOnSendAuthenticationVerifyReply([&](const std::string& t) { verifyReplies.push_back(t); });
    box->sendAuthenticationNegotiationReply();
    box->sendAuthenticationNegotiationReply(); // still an allowed start
    box->handleAuthenticationPerform({"", "", "", ""});
    box->handleAuthenticationPerform({"x", "", "", ""});
    // By now the box has refused a perform and is being told NOTOK, so both sends that follow
    // carry NOTOK instead of empty text.
    box->handleAuthenticationVerify("NOTOK");
    box->sendAuthenticationVerifyReply();
    box->sendAuthenticationNegotiationReply();
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].messageAuth + replies[0].serverChallenge, "");
    EXPECT_EQ(replies[1].messageAuth + replies[1].serverChallenge, "");
    EXPECT_EQ(replies[2].messageAuth + "," + replies[2].serverChallenge, "NOTOK,NOTOK");
    EXPECT_EQ(challenge, (std::vector<bool>{true, false}));
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(verifyReplies, std::vector<std::string>{"NOTOK"});
}

class PinBox : public ::testing::TestWithParam<Mode> {
protected:
    // The boxes keep a raw pointer to the provider, so it belongs to the fixture and outlives
    // those made in a test body.
    SimulatedCryptoProvider provider{GetParam()};
    void pump() { provider.deliverPending(); }
};

TEST_P(PinBox, ChallengeMustDecodeToThirtyTwoBytes)
{
    // 31, 32 and 33 bytes each take 44 base64 characters, since 11 groups of 3 cover them all, so
    // the length of the text cannot reveal a wrong size; only the decoded bytes can. Size 0 is
    // sent as empty text.
    for (const size_t size : {31u, 33u, 0u}) {
        auto box = createClientPinAuthenticationBox(&provider);
        ClientVerdicts seen;
        seen.attach(*box, "1234");
        box->handleAuthenticationNegotiationReply({"", size ? base64Of(bytesOf(size, 7)) : ""});
        box->sendAuthenticationPerform();
        pump();
        EXPECT_EQ(seen.challenge, std::vector<bool>{false}) << size;
        ASSERT_EQ(seen.performs.size(), 1u);
        EXPECT_EQ(seen.performs[0].clientChallenge + seen.performs[0].messageAuth, "");
    }
}

// With S the server's challenge and C the client's, the client proves the PIN by an HMAC over S||C
// and the server by one over C||S. The key is the same, so the order of the halves is what makes
// the two proofs differ.
TEST_P(PinBox, ComputesThePerformAndChecksTheServerProof)
{
    const std::vector<uint8_t> s = bytesOf(32, 0x5A);
    const std::vector<uint8_t> k1 = sha256Of("1234");
    struct Case {
        std::string serverPin;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"1234", true}, {"1235", false}}) {
        auto box = createClientPinAuthenticationBox(&provider);
        ClientVerdicts seen;
        seen.attach(*box, "1234");
        // The PIN box takes no notice of messageAuth at this step; only the challenge counts.
        box->handleAuthenticationNegotiationReply({"ignored", base64Of(s)});
        box->sendAuthenticationPerform();
        pump();
        ASSERT_EQ(seen.challenge, std::vector<bool>{true});
        ASSERT_EQ(seen.performs.size(), 1u);
        const auto& perform = seen.performs[0];
        EXPECT_EQ(perform.clientCertificate + perform.clientSignature, "");
        ASSERT_EQ(perform.clientChallenge.size(), 44u);
        ASSERT_EQ(perform.messageAuth.size(), 44u);
        // The box picks its own challenge, so the test reads it back from the message to work out
        // the expected values.
        const std::string c32 = str(decodeBase64(perform.clientChallenge));
        EXPECT_EQ(perform.messageAuth, hmacBase64(k1, str(s) + c32));

        // For 1235 the key is the hash of another PIN, so the proof is well formed but does not
        // match.
        const std::string proof = hmacBase64(sha256Of(c.serverPin), c32 + str(s));
        box->handleAuthenticationPerformReply({proof, "", ""});
        pump();
        EXPECT_EQ(seen.response, std::vector<bool>{c.accepted});
        if (!c.accepted) {
            box->sendAuthenticationVerify(); // failed is final
            EXPECT_EQ(seen.verifies, std::vector<std::string>{""});
        }
    }
}

// A perform reply that comes before the perform was sent fails the box for good, so the later send
// yields empty fields. The count of zero shows that the box gave up before it asked for an HMAC.
TEST_P(PinBox, PerformReplyBeforePerformFails)
{
    auto box = createClientPinAuthenticationBox(&provider);
    ClientVerdicts seen;
    seen.attach(*box, "1234");
    box->handleAuthenticationNegotiationReply({"", base64Of(bytesOf(32, 1))});
    box->handleAuthenticationPerformReply({"x", "", ""});
    box->sendAuthenticationPerform();
    pump();
    EXPECT_EQ(seen.response, std::vector<bool>{false});
    ASSERT_EQ(seen.performs.size(), 1u);
    EXPECT_EQ(seen.performs[0].messageAuth + seen.performs[0].clientChallenge, "");
    EXPECT_EQ(provider.requests("hmacSignWithKey"), 0);
}

// The verify token is an HMAC over what its sender has sent so far, so the client's covers its
// outgoing lines and the server's covers the client's incoming ones.
TEST_P(PinBox, VerifyUsesKTwoOverSentBytesAndTheTwoLineCut)
{
    auto box = createClientPinAuthenticationBox(&provider);
    ClientVerdicts seen;
    seen.attach(*box, "pass word");
    const std::vector<uint8_t> s = bytesOf(32, 9);
    // The second hash runs over the 32 raw digest bytes of the first, not over a hex or base64
    // form of them.
    const std::vector<uint8_t> k2 = sha256Of(str(sha256Of("pass word")));
    provider.recordOutgoing("negotiate\n");
    provider.recordIncoming("reply one\n");
    box->handleAuthenticationNegotiationReply({"", base64Of(s)});
    box->sendAuthenticationPerform();
    pump();
    ASSERT_EQ(seen.performs.size(), 1u);
    const std::string c32 = str(decodeBase64(seen.performs[0].clientChallenge));
    provider.recordOutgoing("perform\n");
    provider.recordIncoming("reply two\n");
    box->handleAuthenticationPerformReply({hmacBase64(sha256Of("pass word"), c32 + str(s)), "", ""});
    pump();
    box->sendAuthenticationVerify();
    pump();
    EXPECT_EQ(seen.verifies, std::vector<std::string>{hmacBase64(k2, "negotiate\nperform\n")});
    // The incoming recording now holds three lines, and the third is the verify reply itself. Its
    // token cannot cover it, so the check has to stop after the first two.
    provider.recordIncoming("verify reply\n");
    box->handleAuthenticationVerifyReply(hmacBase64(k2, "reply one\nreply two\n"));
    pump();
    EXPECT_EQ(seen.done, std::vector<bool>{true});
}

TEST_P(PinBox, ClientAndServerBoxesAgreeOnlyOnTheSamePasscode)
{
    for (const std::string serverPin : {"4711", "4712"}) {
        BoxPair pair(GetParam());
        pair.client = createClientPinAuthenticationBox(&pair.clientProvider);
        pair.server = createServerPinAuthenticationBox(&pair.serverProvider);
        pair.clientPin = "4711";
        pair.serverPin = serverPin;
        pair.wire();
        pair.run();
        const bool same = serverPin == "4711";
        // With 4712 the server refuses the client's perform, BoxPair sends nothing more, and both
        // done values stay empty rather than false.
        EXPECT_EQ(pair.serverChallengeVerdict, std::optional<bool>(same));
        EXPECT_EQ(pair.serverDone, same ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(pair.clientDone, same ? std::optional<bool>(true) : std::nullopt);
    }
}

TEST_P(PinBox, ServerRefusesChallengesOfTheWrongSize)
{
    auto box = createServerPinAuthenticationBox(&provider);
    std::vector<bool> challenge;
    box->registerOnPinRequest([] { return std::string("1"); });
    box->registerOnVerifyChallenge([&](bool v) { challenge.push_back(v); });
    box->sendAuthenticationNegotiationReply();
    box->handleAuthenticationPerform({"x", base64Of(bytesOf(31, 1)), "", ""});
    pump();
    EXPECT_EQ(challenge, std::vector<bool>{false});
}

// A box registers itself as the provider's listener when it is created and withdraws when it is
// destroyed, but only if it is still the one registered.
TEST_P(PinBox, DestroyedBoxHearsNoLateAnswerAndKeepsANewerRegistration)
{
    {
        auto box = createClientPinAuthenticationBox(&provider);
        box->handleAuthenticationNegotiationReply({"", base64Of(bytesOf(32, 3))});
        box->sendAuthenticationPerform(); // queued in Queued mode
    }
    EXPECT_EQ(provider.getListener(), nullptr);
    pump(); // nothing reaches the destroyed box

    auto older = createClientPinAuthenticationBox(&provider);
    auto newer = createClientPinAuthenticationBox(&provider);
    CryptoProviderListener* current = provider.getListener();
    older.reset();
    EXPECT_EQ(provider.getListener(), current);
    EXPECT_NE(current, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, PinBox, ::testing::Values(Mode::Immediate, Mode::Queued));

class DeviceCertificateBoxes : public ::testing::TestWithParam<Mode> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no box is fed certificates
    // that were not made.
    void SetUp() override { ASSERT_TRUE(pki().ok); }
    static const TestPki& pki() { return TestPki::instance(); }

    // A pair with a shared Button key and a shared secret; the server may be changed per case.
    std::unique_ptr<BoxPair> makePair(bool withPin = false)
    {
        // Held on the heap because the callbacks capture the pair's address and the boxes point
        // into its providers, so the pair must not move.
        auto pair = std::make_unique<BoxPair>(GetParam());
        const std::vector<uint8_t> buttonKey = bytesOf(32, 0xB7);
        for (SimulatedCryptoProvider* p : {&pair->clientProvider, &pair->serverProvider}) {
            p->setButtonKey(buttonKey);
            p->setRoot(pki().caPem);
            p->setSharedKey(base64Of(bytesOf(16, 0x33)));
        }
        pair->clientProvider.setDevice(pki().deviceCert, pki().deviceKey);
        pair->serverProvider.setDevice(pki().serverCert, pki().serverKey);
        pair->clientPin = pair->serverPin = "2468";
        pair->withPin = withPin;
        return pair;
    }
    void start(BoxPair& pair)
    {
        // The boxes are made only here, so whatever a test changed in the providers after makePair
        // is in place first.
        pair.client = createClientDeviceCertificatePinAuthenticationBox(&pair.clientProvider, pair.withPin);
        pair.server = createServerDeviceCertificatePinAuthenticationBox(&pair.serverProvider, pair.withPin);
        pair.wire();
        pair.run();
    }
};

TEST_P(DeviceCertificateBoxes, AuthenticateEachOther)
{
    for (const bool withPin : {false, true}) {
        auto pair = makePair(withPin);
        start(*pair);
        EXPECT_EQ(pair->clientChallengeVerdict, std::optional<bool>(true));
        EXPECT_EQ(pair->serverChallengeVerdict, std::optional<bool>(true));
        EXPECT_EQ(pair->clientResponseVerdict, std::optional<bool>(true));
        EXPECT_EQ(pair->serverDone, std::optional<bool>(true));
        EXPECT_EQ(pair->clientDone, std::optional<bool>(true)) << withPin;
    }
}

// Each change spoils just the server's proof: the server still accepts the client, the client
// reports false, and BoxPair therefore never sends the verify message that would lead to a done
// verdict.
TEST_P(DeviceCertificateBoxes, ClientRefusesABadServerProof)
{
    struct Case {
        const char* name;
        std::function<void(BoxPair&)> change;
    };
    const std::vector<Case> cases = {
        {"server certificate from another root",
         [](BoxPair& p) { p.serverProvider.setDevice(pki().foreignCert, pki().foreignKey); }},
        {"signature over S||C instead of C||S",
         [](BoxPair& p) {
             p.serverProvider.setEcdsaDataFilter([](std::vector<uint8_t> d) {
                 // The data is C followed by S at 32 bytes each; making byte 32 the first turns it
                 // into S||C. Fewer than 32 bytes would put the iterator out of range.
                 std::rotate(d.begin(), d.begin() + 32, d.end());
                 return d;
             });
         }},
        {"empty root certificate text", [](BoxPair& p) { p.clientProvider.setRoot(""); }},
    };
    for (const Case& c : cases) {
        auto pair = makePair();
        c.change(*pair);
        start(*pair);
        EXPECT_EQ(pair->serverChallengeVerdict, std::optional<bool>(true)) << c.name;
        EXPECT_EQ(pair->clientResponseVerdict, std::optional<bool>(false)) << c.name;
        EXPECT_EQ(pair->clientDone, std::nullopt) << c.name;
    }
}

TEST_P(DeviceCertificateBoxes, NegotiationProofFailsBeforeAnyPerform)
{
    auto pair = makePair();
    pair->serverProvider.setButtonKey(bytesOf(32, 0x01)); // not the client's Button key
    start(*pair);
    EXPECT_EQ(pair->clientChallengeVerdict, std::optional<bool>(false));
    // The wrong Button key shows up in the negotiation proof, so the client stops before it signs
    // anything.
    EXPECT_EQ(pair->clientProvider.requests("ecdsaSign"), 0);
    // BoxPair does not go on after a false verdict, so the send is called by hand to see the empty
    // message.
    pair->client->sendAuthenticationPerform();
    EXPECT_TRUE(pair->emptyMessageSent);
}

TEST_P(DeviceCertificateBoxes, PinVariantWithoutSharedKeyHashesThePinAlone)
{
    SimulatedCryptoProvider provider(GetParam()); // empty shared key, as the sharing session's
    provider.setRoot(pki().caPem);
    const std::vector<uint8_t> s = bytesOf(32, 0x44);
    // The negotiation proof is an HMAC over S. Without a shared key its key is the hash of 9876
    // and nothing more, so the hash of 9876x, with one character added, is refused.
    for (const auto& [key, accepted] : std::vector<std::pair<std::vector<uint8_t>, bool>>{
             {sha256Of("9876"), true}, {sha256Of("9876x"), false}}) {
        auto box = createClientDeviceCertificatePinAuthenticationBox(&provider, true);
        ClientVerdicts seen;
        seen.attach(*box, "9876");
        box->handleAuthenticationNegotiationReply({hmacBase64(key, str(s)), base64Of(s)});
        provider.deliverPending();
        EXPECT_EQ(seen.challenge, std::vector<bool>{accepted});
    }
}

TEST_P(DeviceCertificateBoxes, ServerRefusesChallengesOfTheWrongSize)
{
    SimulatedCryptoProvider provider(GetParam());
    provider.setRoot(pki().caPem);
    auto box = createServerDeviceCertificatePinAuthenticationBox(&provider);
    std::vector<bool> challenge;
    box->registerOnVerifyChallenge([&](bool v) { challenge.push_back(v); });
    box->sendAuthenticationNegotiationReply();
    provider.deliverPending();
    box->handleAuthenticationPerform({"x", base64Of(bytesOf(33, 1)), "y", "z"});
    provider.deliverPending();
    EXPECT_EQ(challenge, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(Modes, DeviceCertificateBoxes, ::testing::Values(Mode::Immediate, Mode::Queued));
