#include "PayloadCases.h"

#include <ultrasound/UltrasoundPayload.h>

#include <gtest/gtest.h>

TEST(UltrasoundPayload, DecodesKindsSerialsAndPasscodes)
{
    for (const PayloadCase& c : payloadCases()) {
        std::string serial = "stale";
        std::string passcode = "stale";
        EXPECT_EQ(ultrasound::decodePayload(bytesOfHex(c.hex), serial, passcode), c.decodes) << c.hex;
        EXPECT_EQ(serial, c.serial) << c.hex;
        EXPECT_EQ(passcode, c.passcode) << c.hex;
    }
}
