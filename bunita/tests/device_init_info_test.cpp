#include <bunita/src/device_init_info.h>

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

using bunita::DeviceInfo;
using bunita::DeviceInitInfo;

std::shared_ptr<DeviceInfo> device(uint32_t type, int32_t card, const std::string& name)
{
    auto result = std::make_shared<DeviceInfo>(type, card);
    result->name = name;
    return result;
}

TEST(DeviceInfo, ExchangeTextRoundTripsAnyTabFreeDevice)
{
    const DeviceInfo fresh;
    EXPECT_EQ(fresh.toString(), "0\t-1\t-1\t\t\t48000\t128\t2\t0\t0\t0");
    std::mt19937 random(58);
    const auto text = [&] {
        std::string result;
        for (size_t n = random() % 6; n > 0; --n)
            result += static_cast<char>(' ' + random() % 95);
        return result;
    };
    for (int i = 0; i < 200; ++i) {
        DeviceInfo original;
        original.type = random() % 6;
        original.cardIndex = static_cast<int32_t>(random() % 0x7fffffff) - 1;
        original.deviceIndex = static_cast<int32_t>(random() % 4) - 1;
        original.name = text();
        original.peripheralId = text();
        original.sampleRate = static_cast<uint32_t>(random() % 0x7fffffff);
        original.periodSize = random() % 4096;
        original.numPeriods = static_cast<uint16_t>(random());
        original.productId = static_cast<uint16_t>(random());
        original.vendorId = static_cast<uint16_t>(random());
        original.volumeInitialized = random() % 2;
        DeviceInfo parsed;
        parsed.properties[2] = "bunita";
        parsed.fromString(original.toString());
        EXPECT_EQ(parsed, original) << original.toString();
        EXPECT_EQ(parsed.toString(), original.toString());
        EXPECT_TRUE(parsed.properties.empty());
    }

    DeviceInitInfo pair(device(1, 3, "Left"), device(2, 4, "Right"));
    DeviceInitInfo back;
    back.fromString(pair.toString());
    EXPECT_EQ(back, pair);
    DeviceInitInfo both;
    both.fromString(pair.speaker()->toString());
    EXPECT_EQ(both.get(0), *pair.speaker());
    EXPECT_EQ(both.get(1), *pair.speaker());
    EXPECT_NE(both.speaker(), both.microphone());
}

TEST(DeviceInfo, MalformedTextsAndTheirErrors)
{
    DeviceInfo device;
    // Ten fields: the eleventh is missing.
    try {
        device.fromString("1\t2\t3\tname\tpid\t48000\t128\t2\t0\t0");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "invalid stoi argument");
    }
    EXPECT_EQ(device.name, "name"); // left partly filled
    EXPECT_EQ(device.cardIndex, 2);
    try {
        device.fromString("1\t99999999999");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "stoi argument out of range");
    }
    device.fromString(" 3x\t-1\t-1\t\t\t48000\t128\t70000\t0\t0\t7");
    EXPECT_EQ(device.type, 3u);
    EXPECT_EQ(device.numPeriods, 4464u);
    EXPECT_TRUE(device.volumeInitialized);
}

TEST(DeviceInfo, LogAndCardTexts)
{
    DeviceInfo speakerphone(3, 1, 0);
    speakerphone.name = "Conference 40";
    speakerphone.productId = 0x47f;
    speakerphone.vendorId = 0x0b0e;
    EXPECT_EQ(speakerphone.toLogString(), "[1:0] Conference 40 (SP) SR(48000) BS(128) NP(2) PID(47f) VID(b0e) ");
    EXPECT_EQ(DeviceInfo(0, 2).toLogString(), "[2] (?) ");
    DeviceInfo odd(9, "x");
    odd.sampleRate = 0;
    EXPECT_EQ(odd.toLogString(), "x () BS(128) NP(2) ");

    EXPECT_EQ(DeviceInitInfo(std::make_shared<DeviceInfo>(speakerphone)).cardText(),
              "[SPK/MIC: \"Conference 40\" id(1)]");
    EXPECT_EQ(DeviceInitInfo(device(1, 5, "Dock out"), device(2, -1, "Dock in")).cardText(),
              "[SPK: \"Dock out\" id(5) / MIC: \"Dock in\"]");
    EXPECT_EQ(DeviceInitInfo(1, device(2, 6, "")).cardText(), "[MIC: id(6)]");
    EXPECT_EQ(DeviceInitInfo().cardText(), "[]");
    EXPECT_EQ(DeviceInfo().toShortString(), "Invalid");

    auto shared = device(3, 1, "Conference 40");
    shared->properties[0] = "bunita";
    DeviceInitInfo single(shared);
    EXPECT_EQ(single.describe(), "spk/mic: .S=bunita");
    auto out = device(1, 5, "Dock out");
    out->properties[1] = "host";
    DeviceInitInfo dock(out, device(2, 6, "Dock in"));
    EXPECT_EQ(dock.describe(), "spk: .C=host|mic:");
}

TEST(DeviceInitInfo, InterfacesAvailableAndSlots)
{
    struct Case {
        const char* owner;
        bool acceptOwn;
        bool available;
    };
    for (const Case& c : {Case{"", false, true}, Case{"", true, true}, Case{"bunita", false, false},
                          Case{"bunita", true, true}, Case{"host", true, false}, Case{"host", false, false}}) {
        SCOPED_TRACE(std::string(c.owner) + (c.acceptOwn ? " own" : ""));
        auto shared = device(3, 1, "Speakerphone");
        shared->properties[2] = c.owner;
        DeviceInitInfo info(shared);
        EXPECT_EQ(info.interfacesAvailable({1, {0, 2}}, c.acceptOwn), c.available);
        EXPECT_TRUE(info.interfacesAvailable({7, {2}}, c.acceptOwn)); // another card: nothing checked
    }
    DeviceInitInfo info;
    try {
        info.get(2);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "BUnitA DeviceInitInfo : Invalid DeviceType!");
    }
    EXPECT_EQ(bunita::interfaceKeySetText({1, 0}), "Stream,Controls");
}

TEST(DeviceInitInfo, StateAndStreamTypeNames)
{
    const char* const names[] = {"Suspended", "Initializing", "Content", "Roomdock", "Error"};
    for (int32_t state = 0; state < 5; ++state) {
        EXPECT_EQ(bunita::audioStateToString(state), names[state]);
        EXPECT_EQ(bunita::audioStateFromString(names[state]), state);
        EXPECT_EQ(bunita::isAudioStateRunning(state), state >= 1 && state <= 3);
    }
    EXPECT_EQ(bunita::audioStateToString(7), "INVALID STATE!");
    EXPECT_EQ(bunita::audioStateToString(-1), "INVALID STATE!");
    EXPECT_EQ(bunita::audioStateFromString("Unknown"), 4);
    EXPECT_EQ(bunita::streamTypeToString(3), "CONTENT_LL");
    EXPECT_EQ(bunita::streamTypeToString(4), "INVALID");
}

} // namespace
