/*
 * Checks which bytes the kernel writes for types 0 and 3, and that type 1 raises an error and
 * leaves the record as it was. A provider with fixed numbers feeds the kernel, and records start
 * out filled with 0xA5, so a changed byte stands out.
 */
#include <atb/libmonitoring/buffer_level_kernel.h>
#include <atb/libmonitoring/communicator_message.h>
#include <atb/libmonitoring/value_provider_interface.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <vector>

using namespace atb::frameworks::monitoring;

namespace {

struct FixedProvider final : ValueProviderInterface {
    uint32_t referenceValue() const override { return reference; }
    uint32_t currentValue() const override { return current; }
    uint32_t inputCount() const override { return input; }
    uint32_t id() const override { return identifier; }
    uint32_t reference = 0xFFFFFFFFu; // all four bytes set: the upper four must still be 0
    uint32_t current = 1440;
    uint32_t input = 481;
    // Above 255 on purpose: 300 is 0x12C, and its low byte 0x2C is 44.
    uint32_t identifier = 300;
};

// The fill has to come first, as it covers the type byte too.
CommunicatorMessage filled(uint8_t type)
{
    CommunicatorMessage m;
    m.bytes.fill(0xA5);
    m.setType(type);
    return m;
}

} // namespace

TEST(BufferLevelKernel, WritesTheFieldsOfEachMessageType)
{
    FixedProvider provider;
    BufferLevelKernel kernel(provider);
    // Eight fill bytes read back as one value, expected where a type 0 message has no field.
    constexpr uint64_t untouched = 0xA5A5A5A5A5A5A5A5ull;
    struct Case {
        uint8_t type;
        uint64_t value1, value2, value3;
    };
    for (const Case& c : {Case{0, 1440, untouched, untouched}, Case{3, 1440, 0xFFFFFFFFull, 481}}) {
        SCOPED_TRACE(int(c.type));
        CommunicatorMessage m = filled(c.type);
        kernel.message(m);
        EXPECT_EQ(c.value1, m.value(CommunicatorMessage::c_value1Offset));
        EXPECT_EQ(c.value2, m.value(CommunicatorMessage::c_value2Offset));
        EXPECT_EQ(c.value3, m.value(CommunicatorMessage::c_value3Offset));
        EXPECT_EQ(44, m.bytes[CommunicatorMessage::c_elementIdOffset]) << "id 300 is published as its low byte";
        EXPECT_EQ(c.type, m.type());
        // Bytes 20 and 22 enclose the element id at 21, and byte 26 lies just before the first
        // value at 27.
        for (uint32_t i : {0u, 20u, 22u, 26u})
            EXPECT_EQ(0xA5, m.bytes[i]) << "byte " << i << " is not the kernel's";
    }
}

TEST(BufferLevelKernel, RefusesOtherTypesWithoutTouchingTheRecord)
{
    FixedProvider provider;
    BufferLevelKernel kernel(provider);
    // Type 1 lies between the accepted 0 and 3, so a mere range check would let it pass.
    const CommunicatorMessage before = filled(1);
    CommunicatorMessage m = before;
    try {
        kernel.message(m);
        FAIL() << "type 1 accepted";
    } catch (const zkt::frameworks::base::RuntimeError& e) {
        EXPECT_STREQ("ProcessKernel does not work with non-float message type", e.what());
    }
    EXPECT_EQ(before.bytes, m.bytes);
}
