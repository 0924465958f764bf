// UPCryptoProvider's Button form against a Button provider fake: the 64-byte challenge order,
// overlapping requests each answered with their own state, answers from another thread, answers
// after the provider is gone, the certificates, and the session's "dca" offer with a ready Button.
#include "connection/DongleCryptoProvider.h"
#include "upserver/UPCryptoProvider.h"

#include "SessionFixture.h"

#include <cryptutils/CryptoProviderListener.h>

#include <QThread>

#include <thread>

namespace {

using cryptutils::CallbackStates;
using namespace sessiontest;

// Records every request with its completion; the test answers them when and where it likes.
class FakeButtonProvider : public donglecontroller::CryptoProvider {
public:
    // Every completion seen as taking one text (a certificate's bytes, or an answer without error).
    using Completion = std::function<void(std::string)>;
    struct Call {
        std::string kind;
        std::string data;
        Completion completion;
    };
    static Completion text(CertificateCompletion c)
    {
        return [c](std::string s) { c(std::vector<uint8_t>(s.begin(), s.end())); };
    }
    static Completion text(ResultCompletion c)
    {
        return [c](std::string s) { c(0, std::move(s)); };
    }
    static std::string str(const uint8_t* d, uint32_t n) { return std::string(reinterpret_cast<const char*>(d), n); }
    void getCertificate(CertificateCompletion c) override { calls.push_back({"certificate", {}, text(std::move(c))}); }
    void getSessionVerificationKey(const uint8_t* d, uint32_t n, ResultCompletion c) override
    {
        calls.push_back({"sessionKey", str(d, n), text(std::move(c))});
    }
    void signEcdsaData(const uint8_t* d, uint32_t n, ResultCompletion c) override
    {
        calls.push_back({"ecdsa", str(d, n), text(std::move(c))});
    }
    bool isAvailable() override { return ready; }
    void signHmacData(const uint8_t* d, uint32_t n, ResultCompletion c) override
    {
        calls.push_back({"hmac", str(d, n), text(std::move(c))});
    }
    void getPinnedCertificate(CertificateCompletion c) override { calls.push_back({"pinned", {}, text(std::move(c))}); }
    bool isButtonBacked() override { return true; }

    const Call* find(const std::string& kind, int nth = 0) const
    {
        for (const Call& c : calls)
            if (c.kind == kind && nth-- == 0)
                return &c;
        return nullptr;
    }
    std::vector<Call> calls;
    bool ready = true;
};

struct Answers : cryptutils::CryptoProviderListener {
    void onEcdsaSignResult(CallbackStates s, std::string r) override { got.push_back({"ecdsa", int(s), r}); }
    void onHmacSignResult(CallbackStates s, std::string r) override { got.push_back({"hmac", int(s), r}); }
    void onVerifySessionKeyResult(CallbackStates s, std::string r) override { got.push_back({"sessionKey", int(s), r}); }
    struct Answer {
        std::string kind;
        int state;
        std::string text;
    };
    std::vector<Answer> got;
};

TEST(ButtonProvider, ChallengeIsSixtyFourBytesFirstThenSecond)
{
    auto button = std::make_shared<FakeButtonProvider>();
    UPCryptoProvider provider("ca", button);
    uint8_t first[32], second[32];
    for (int i = 0; i < 32; ++i) {
        first[i] = uint8_t(i);
        second[i] = uint8_t(0xA0 + i);
    }
    provider.getVerifySessionKey(first, second, CallbackStates::ClientPerform);
    const auto* call = button->find("sessionKey");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->data.size(), 64u);
    EXPECT_EQ(call->data.substr(0, 32), std::string(reinterpret_cast<char*>(first), 32));
    EXPECT_EQ(call->data.substr(32), std::string(reinterpret_cast<char*>(second), 32));
    // Both certificates were asked for at construction, the pinned one first.
    ASSERT_GE(button->calls.size(), 2u);
    EXPECT_EQ(button->calls[0].kind, "pinned");
    EXPECT_EQ(button->calls[1].kind, "certificate");
    EXPECT_TRUE(provider.isButtonProvider());
    EXPECT_TRUE(provider.isButtonReady());
}

// Two requests before the first answer, answered in reverse order and from another thread: each
// answer carries the state of its own request.
TEST(ButtonProvider, OverlappingRequestsKeepTheirOwnStates)
{
    auto button = std::make_shared<FakeButtonProvider>();
    UPCryptoProvider provider("ca", button);
    Answers answers;
    provider.setListener(&answers);
    const uint8_t data[4] = {1, 2, 3, 4};
    provider.ecdsaSign(data, 4, CallbackStates::ClientPerform);
    provider.hmacSign(data, 4, CallbackStates::ClientVerify);
    EXPECT_EQ(button->find("ecdsa")->data, std::string("\x01\x02\x03\x04", 4));
    std::thread other([&] {
        button->find("hmac")->completion("mac-text");
        button->find("ecdsa")->completion("signature-text");
    });
    other.join();
    ASSERT_TRUE(spinUntil([&] { return answers.got.size() == 2; }, 3000));
    EXPECT_EQ(answers.got[0].kind, "hmac");
    EXPECT_EQ(answers.got[0].state, int(CallbackStates::ClientVerify));
    EXPECT_EQ(answers.got[0].text, "mac-text");
    EXPECT_EQ(answers.got[1].kind, "ecdsa");
    EXPECT_EQ(answers.got[1].state, int(CallbackStates::ClientPerform));
}

// Answers that arrive after the provider was destroyed, or while no listener is set, are dropped.
TEST(ButtonProvider, LateAnswersAreDropped)
{
    auto button = std::make_shared<FakeButtonProvider>();
    Answers answers;
    {
        UPCryptoProvider provider("ca", button);
        const uint8_t data[1] = {7};
        provider.hmacSign(data, 1, CallbackStates::ClientVerify);
        provider.ecdsaSign(data, 1, CallbackStates::ClientPerform);
        button->find("ecdsa")->completion("before-listener"); // no listener yet: lost
        spinFor(20);
        provider.setListener(&answers);
        spinFor(20);
    }
    std::thread other([&] { button->find("hmac")->completion("after-destruction"); });
    other.join();
    spinFor(50);
    EXPECT_TRUE(answers.got.empty());
}

TEST(ButtonProvider, NoButtonSendsNothingAndAnswersNothing)
{
    std::weak_ptr<donglecontroller::CryptoProvider> gone;
    UPCryptoProvider provider("ca", gone);
    Answers answers;
    provider.setListener(&answers);
    const uint8_t data[32] = {};
    provider.getVerifySessionKey(data, data, CallbackStates::ClientPerform);
    provider.ecdsaSign(data, 32, CallbackStates::ClientPerform);
    spinFor(20);
    EXPECT_TRUE(answers.got.empty());
    EXPECT_FALSE(provider.isButtonReady());
    EXPECT_FALSE(provider.isButtonProvider());
    EXPECT_TRUE(provider.getDeviceCertificate().empty());
    // The local HMAC still works: empty key, empty result with the given state.
    provider.hmacSignWithKey(std::string(), data, 32, CallbackStates::ServerVerifyReply);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].state, int(CallbackStates::ServerVerifyReply));
    EXPECT_TRUE(answers.got[0].text.empty());
}

TEST(ButtonProvider, CertificatesFromTheButton)
{
    auto button = std::make_shared<FakeButtonProvider>();
    UPCryptoProvider provider("ca", button);
    std::vector<std::string> pinned;
    QObject::connect(&provider, &UPCryptoProvider::sgPinnedCertificateReceived,
                     [&](std::string p) { pinned.push_back(p); });
    button->find("certificate")->completion("not a certificate");
    QFile file(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/server.pem"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pem = file.readAll();
    button->find("pinned")->completion(pem.toStdString());
    spinFor(20);
    EXPECT_TRUE(provider.getDeviceCertificate().empty()); // the unreadable one was refused
    ASSERT_EQ(pinned.size(), 1u);
    EXPECT_TRUE(provider.hasPinnedCertificate());
    EXPECT_EQ(provider.pinnedCertificate(), pem.toStdString());

    auto again = std::make_shared<FakeButtonProvider>();
    UPCryptoProvider second("ca", again);
    again->find("certificate")->completion(pem.toStdString());
    spinFor(20);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(second.getDeviceCertificate())), pem);
    EXPECT_EQ(second.getDeviceCertificate().find('\n'), std::string::npos);
}

// The offer, in the order null, pa, dca: pa only when passcode authentication is on, dca only with a
// ready Button.
struct OfferRow {
    const char* name;
    bool passcodeEnabled;
    bool buttonReady;
    std::vector<int> offered;
};

class Offer : public Session, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(Offer, FollowsPasscodeSettingAndButtonReadiness)
{
    const OfferRow& row = GetParam();
    auto button = std::make_shared<FakeButtonProvider>();
    button->ready = row.buttonReady;
    beforeConnect = [this, button] {
        server->setButtonCryptoProvider(button);
        QFile file(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/server.pem"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        button->find("pinned")->completion(file.readAll().toStdString());
        spinUntil([&] { return server->cryptoProvider()->hasPinnedCertificate(); }, 2000);
    };
    start(PeerOptions(), row.passcodeEnabled);
    ASSERT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
    EXPECT_EQ(peer->lastSession()->record().offeredBoxTypes, row.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Offer,
    ::testing::Values(OfferRow{"NullOnly", false, false, {unifiedprotocol::AT_NULL}},
                      OfferRow{"NullPa", true, false, {unifiedprotocol::AT_NULL, unifiedprotocol::AT_PA}},
                      OfferRow{"NullDca", false, true, {unifiedprotocol::AT_NULL, unifiedprotocol::AT_DCA}},
                      OfferRow{"NullPaDca", true, true,
                               {unifiedprotocol::AT_NULL, unifiedprotocol::AT_PA, unifiedprotocol::AT_DCA}}),
    [](const ::testing::TestParamInfo<OfferRow>& info) { return std::string(info.param.name); });

} // namespace
