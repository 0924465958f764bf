#include "button/EDSUSBDongleConnection.h"
#include "button/LedStateControllerGen3.h"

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
        auto connection = std::make_shared<EDSUSBDongleConnection>();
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
    auto connection = std::make_shared<EDSUSBDongleConnection>();
    LedStateControllerGen3 led(connection);
    connection.reset();
    EXPECT_NO_THROW(led.setLedStateSharing());
    EXPECT_NO_THROW(led.setLedStateClientExited());
}
