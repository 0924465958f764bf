#include "button/EDSUSBDongleConnection.h"
#include "button/tests/RecordingDongleConnection.h"
#include "button/LedStateControllerGen3.h"
#include "button/DongleCryptoProviderGen3.h"
#include "connection/DongleInfo.h"
#include "connection/Status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using edsusbcomm::LedStateControllerGen3;

TEST(LedStateControllerGen3, EachStateSendsItsLedCommands)
{
    using Led = donglecontroller::LedStateController;
    struct Case {
        const char* name;
        std::function<void(Led&)> set;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"default", [](Led& l) { l.setLedStateDefault(); }, {"1500000003010000", "1500000003000101"}},
        {"ready to share", [](Led& l) { l.setLedStateReadyToShare(); }, {"1500000003010000", "1500000003000100"}},
        {"sharing", [](Led& l) { l.setLedStateSharing(); }, {"1500000003000000", "1500000003010100"}},
        {"authentication failed", [](Led& l) { l.setLedStateAuthenticationFailed(); },
         {"1500000003000000", "1500000003010101"}},
        {"client unreachable is the default's pair", [](Led& l) { l.setLedStateClientUnreachable(); },
         {"1500000003010000", "1500000003000101"}},
        {"client exited", [](Led& l) { l.setLedStateClientExited(); }, {"2400000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto connection = std::make_shared<RecordingDongleConnection>();
        LedStateControllerGen3 led(connection);
        c.set(led);
        std::vector<std::string> sent;
        for (const auto& m : connection->sentCommands())
            sent.push_back(m.toHex().toStdString());
        EXPECT_EQ(sent, c.expected);
        EXPECT_EQ(led.getLedState(), 0);
    }
}

TEST(LedStateControllerGen3, NothingHappensOnceTheConnectionIsGone)
{
    auto connection = std::make_shared<RecordingDongleConnection>();
    LedStateControllerGen3 led(connection);
    connection.reset();
    EXPECT_NO_THROW(led.setLedStateSharing());
    EXPECT_NO_THROW(led.setLedStateClientExited());
}

namespace {

QByteArray answer(uint8_t command, const QByteArray& payload)
{
    QByteArray m(5, '\0');
    m[0] = char(command);
    m[4] = char(payload.size()); // the answers here are short
    return m + payload;
}

} // namespace

TEST(DongleCryptoProviderGen3, EachAnswerCompletesTheOldestRequestOfItsKindOnce)
{
    RecordingDongleConnection connection;
    edsusbcomm::DongleCryptoProviderGen3 provider(&connection);
    std::vector<std::string> done;
    auto result = [&done](const char* name) {
        return [&done, name](uint8_t error, std::string r) {
            done.push_back(std::string(name) + " " + std::to_string(error) + " " + r);
        };
    };
    auto certificate = [&done](const char* name) {
        return [&done, name](std::vector<uint8_t> c) { done.push_back(std::string(name) + " " + std::string(c.begin(), c.end())); };
    };
    const uint8_t first[] = {1, 2}, second[] = {3};
    provider.signEcdsaData(first, 2, result("ecdsa#1"));
    provider.signEcdsaData(second, 1, result("ecdsa#2"));
    provider.signHmacData(second, 1, result("hmac"));
    provider.getSessionVerificationKey(first, 2, result("key"));
    provider.getCertificate(certificate("cert"));
    provider.getPinnedCertificate(certificate("pinned"));
    std::vector<std::string> sent;
    for (const auto& m : connection.sentCommands())
        sent.push_back(m.toHex().toStdString());
    EXPECT_EQ(sent, (std::vector<std::string>{"2e000000020102", "2e0000000103", "330000000103", "35000000020102",
                                              "2f00000000", "3b00000000"}));

    // The Button answers; a third signature answer finds no request left.
    connection.mpReceiveControlBytes(answer(46, QByteArray("\0S1", 3)) + answer(51, QByteArray("\0M", 2)) +
                                     answer(46, QByteArray("\x07", 1)) + answer(46, QByteArray("\0S3", 3)) +
                                     answer(53, QByteArray("\0K", 2)) + answer(47, QByteArray("\0AB", 3)) +
                                     answer(47, QByteArray("\x03", 1)) + answer(13, QByteArray("\x3b", 1)));
    EXPECT_EQ(done, (std::vector<std::string>{"ecdsa#1 0 S1", "hmac 0 M", "ecdsa#2 7 ", "key 0 K", "cert AB",
                                              "pinned "}));
}

TEST(DongleCryptoProviderGen3, RequestsAfterTheConnectionWentSendNothing)
{
    auto connection = std::make_unique<RecordingDongleConnection>();
    edsusbcomm::DongleCryptoProviderGen3 provider(connection.get());
    connection.reset();
    const uint8_t data[] = {1};
    int called = 0;
    EXPECT_NO_THROW(provider.signEcdsaData(data, 1, [&called](uint8_t, std::string) { ++called; }));
    EXPECT_NO_THROW(provider.getCertificate([&called](std::vector<uint8_t>) { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(provider.isAvailable());
    EXPECT_TRUE(provider.isButtonBacked());
}
