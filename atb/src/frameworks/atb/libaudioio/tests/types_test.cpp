/*
 * Pins down the value conversions and the lookups over device records, including the exact
 * exception texts. One helper turns an expected exception into a string that starts with its kind,
 * so a plain equality check covers both type and message; the other builds the records. The lookup
 * cases share one constant list whose order and duplicates decide the answers.
 */
#include <atb/libaudioio/types.h>
#include <atb/libaudioio/util.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace atb::frameworks::audioio;
namespace zb = zkt::frameworks::base;

namespace {

// The text of the toolbox exception a call throws, prefixed with its kind.
std::string failure(const std::function<void()>& call)
{
    // A call that throws nothing yields an empty string, which equals none of the expected texts;
    // an exception that neither handler matches passes through to the test.
    try {
        call();
    } catch (const zb::InvalidArgument& e) {
        return std::string("InvalidArgument: ") + e.what();
    } catch (const zb::RuntimeError& e) {
        return std::string("RuntimeError: ") + e.what();
    }
    return "";
}

AudioDeviceInfo device(const std::string& name, PlatformApiType::Value platform, uint32_t index, uint32_t inputs,
                       uint32_t outputs, const std::string& cardName = "")
{
    AudioDeviceInfo info;
    info.name = name;
    info.cardName = cardName;
    info.platformApiType = platform;
    info.index = index;
    // Offset by 100 so that a lookup returning index in place of deviceIndex.index shows up: index
    // 1 gives 101. For 0xFFFFFFFF the sum wraps to 99.
    info.deviceIndex = {index + 100, int32_t(index)};
    info.numberOfInputChannels = inputs;
    info.numberOfOutputChannels = outputs;
    return info;
}

} // namespace

TEST(AudioIoTypes, RatesAndPlatformsConvertBothWays)
{
    const unsigned int hz[] = {8000, 16000, 22050, 32000, 44100, 48000, 96000};
    for (uint32_t v = 0; v < 7; ++v) {
        EXPECT_EQ(hz[v], SampleRate::toSizeType(SampleRate::Value(v)));
        EXPECT_EQ(SampleRate::Value(v), SampleRate::fromSizeType(hz[v]));
    }
    EXPECT_EQ("InvalidArgument: Invalid sample rate!", failure([] { SampleRate::toSizeType(SampleRate::Value(7)); }));
    // 44000 lies close to 44100 to show that a rate must match exactly and is not rounded to a
    // neighbour.
    EXPECT_EQ("InvalidArgument: Invalid sample rate!", failure([] { SampleRate::fromSizeType(44000); }));

    const char* texts[] = {"WASAPI", "ASIO", "ALSA", "CORE AUDIO", "DUMMY"};
    for (int32_t v = 0; v < 5; ++v)
        EXPECT_EQ(texts[v], PlatformApiType::toString(PlatformApiType::Value(v)));
    EXPECT_EQ("InvalidArgument: Invalid host api: 5", failure([] { PlatformApiType::toString(PlatformApiType::Value(5)); }));
    // The number in the text is signed, so -1 does not print as 4294967295.
    EXPECT_EQ("InvalidArgument: Invalid host api: -1",
              failure([] { PlatformApiType::toString(PlatformApiType::Value(-1)); }));

    const AudioDeviceInfo fresh;
    EXPECT_EQ(0xFFFFFFFFu, fresh.deviceIndex.index);
    EXPECT_EQ(-1, fresh.deviceIndex.subIndex);
    EXPECT_TRUE(fresh.name.empty() && fresh.inputSampleRates.empty() && fresh.duplexSampleRates.empty());
}

TEST(AudioIoTypes, LookupsFindTheFirstMatchingRecord)
{
    // Order matters: the two Mic records differ only in their indices and capture channels, and
    // two records share index 3, which makes the first-match rule visible. The last record carries
    // an index that the range check refuses.
    const std::vector<AudioDeviceInfo> infos = {
        device("Mic", PlatformApiType::WASAPI, 1, 1, 0),
        device("Mic", PlatformApiType::WASAPI, 2, 2, 0),
        device("USB Audio", PlatformApiType::ALSA, 3, 2, 2, "Room"),
        device("Second", PlatformApiType::CORE_AUDIO, 3, 0, 2),
        device("Top", PlatformApiType::DUMMY, 0xFFFFFFFF, 0, 2),
    };
    EXPECT_EQ("USB Audio", getDeviceInfo(infos, 3).name) << "the first of two with index 3";
    EXPECT_EQ("RuntimeError: Failed to find audio device info for device with index: 666",
              failure([&] { getDeviceInfo(infos, 666); }));

    EXPECT_EQ(PlatformApiType::ALSA, getPlatformApiTypeFromIndex(infos, 3));
    // The range check runs before the search; otherwise the Top record would match and DUMMY would
    // come back.
    EXPECT_EQ("InvalidArgument: Unable to resolve platform api type for invalid device index.",
              failure([&] { getPlatformApiTypeFromIndex(infos, 0xFFFFFFFF); }))
        << "even though a record has that index";
    EXPECT_EQ("InvalidArgument: Unable to resolve platform api type for given device index.",
              failure([&] { getPlatformApiTypeFromIndex(infos, 7); }));
    EXPECT_TRUE(isValidDeviceIndex(0x7FFFFFFF));
    EXPECT_FALSE(isValidDeviceIndex(0x80000000));

    struct Case {
        const char* displayName;
        unsigned minInputs, minOutputs;
        int index;
    };
    // Both records with index 3 answer 103, so the last case tells them apart: Second has no
    // capture channel, while USB Audio would satisfy the request for one.
    for (const Case& c : {
             Case{"Mic (WASAPI)", 0, 0, 101},
             Case{"Mic (WASAPI)", 2, 0, 102}, // the first Mic offers 1 capture channel only
             Case{"Mic (WASAPI)", 3, 0, -1},
             Case{"[Room] USB Audio (ALSA)", 2, 2, 103},
             Case{"USB Audio (ALSA)", 0, 0, -1}, // an ALSA device is named with its card
             Case{"mic (WASAPI)", 0, 0, -1},
             Case{"Second (CORE AUDIO)", 0, 1, 103},
             Case{"Second (CORE AUDIO)", 1, 0, -1},
         }) {
        SCOPED_TRACE(testing::Message() << c.displayName << " " << c.minInputs << "/" << c.minOutputs);
        EXPECT_EQ(c.index, findDeviceIndex(infos, c.displayName, c.minInputs, c.minOutputs));
    }
    EXPECT_EQ(-1, findDeviceIndex({}, "Mic (WASAPI)", 0, 0));
    // The display name is built before it is compared, so a record with an unknown platform throws
    // even though its text could not match.
    std::vector<AudioDeviceInfo> broken = {device("X", PlatformApiType::Value(9), 1, 1, 1)};
    EXPECT_EQ("InvalidArgument: Invalid host api: 9", failure([&] { findDeviceIndex(broken, "X (DUMMY)", 0, 0); }));
}
