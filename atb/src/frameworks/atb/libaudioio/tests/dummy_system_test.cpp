/*
 * Checks which openings the simulated system accepts, and that an accepted one yields a device
 * with the requested shape and thread settings. A table of requests runs against one device
 * record, with exceptions turned into strings so that success and failure compare the same way.
 * The second test asks the operating system for the device thread's name and cores instead of
 * relying on what the device reports.
 */
#include <atb/libaudioio/dummy_device.h>
#include <atb/libaudioio/dummy_system.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libmath/matrix2d.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <fstream>
#include <functional>
#include <string>

using namespace atb::frameworks::audioio;
namespace zb = zkt::frameworks::base;

namespace {

// Device 0: 2 capture and 2 playback channels, each direction with rates of its own.
AudioDeviceInfo twoByTwo()
{
    // The three rate lists share no rate, so whether a rate is accepted shows which list was
    // consulted. 48000, for example, passes only where the output rates apply.
    AudioDeviceInfo info;
    info.name = "Dummy Speaker Device";
    info.cardId = "DummyCard0";
    info.interfaceName = "USB Audio";
    // Deliberately not DUMMY, so the test can see the constructor overwrite it.
    info.platformApiType = PlatformApiType::ALSA;
    info.index = 0;
    info.deviceIndex = {0, -1};
    info.numberOfInputChannels = 2;
    info.numberOfOutputChannels = 2;
    info.inputSampleRates = {SampleRate::SR_16000};
    info.outputSampleRates = {SampleRate::SR_48000, SampleRate::SR_44100};
    info.duplexSampleRates = {SampleRate::SR_32000};
    return info;
}

// Runs the call and returns the exception's type and message as one string, or "" when nothing was
// thrown. Exceptions of other types pass through and fail the test.
std::string failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const zb::InvalidArgument& e) {
        EXPECT_EQ("InvalidArgument", e.getTypeText());
        // Ties the throw to its source file: moving the checks elsewhere changes this path.
        EXPECT_EQ("atb/src/frameworks/atb/libaudioio/dummy_system.cpp", e.getFile());
        return std::string("InvalidArgument: ") + e.what();
    } catch (const zb::RuntimeError& e) {
        return std::string("RuntimeError: ") + e.what();
    }
    return "";
}

using Channels = std::vector<unsigned int>;

} // namespace

TEST(DummySystem, ChecksEveryOpeningAgainstTheDeviceRecord)
{
    DummySystem system({twoByTwo()});
    EXPECT_EQ(PlatformApiType::DUMMY, system.getDeviceInfos().at(0).platformApiType) << "listed as DUMMY";
    EXPECT_EQ(PlatformApiType::DUMMY, system.getDeviceInfo(AudioDeviceIndex{0, -1}).platformApiType);
    ASSERT_EQ(1u, system.getDeviceIndexList().size());
    // The listed index keeps the record's subIndex of -1.
    EXPECT_EQ(-1, system.getDeviceIndexList()[0].subIndex);
    EXPECT_EQ(nullptr, system.createMixer({0, -1}));
    EXPECT_EQ(nullptr, system.createSecondaryMixer({0, -1}));

    struct Case {
        const char* what;
        unsigned int index;
        SampleRate::Value rate;
        unsigned int period;
        Channels inputs, outputs;
        std::string fault; // "" when the device opens
    };
    // Rows with several faults fix the order of the checks: "inputs before the rate" also has an
    // unlisted rate and period 0, yet expects the channel message. The period rows probe both
    // sides of each limit, with a rate that is valid for output only, so that nothing else can
    // fail first.
    const Case cases[] = {
        {"three inputs", 0, SampleRate::SR_32000, 480, {0, 1, 2}, {0}, "InvalidArgument: Invalid number of input channels: 3"},
        {"three outputs", 0, SampleRate::SR_32000, 480, {0}, {0, 1, 2}, "InvalidArgument: Invalid number of output channels: 3"},
        {"inputs before the rate", 0, SampleRate::SR_96000, 0, {0, 1, 2}, {}, "InvalidArgument: Invalid number of input channels: 3"},
        {"duplex", 0, SampleRate::SR_32000, 480, {0, 1}, {0, 1}, ""},
        {"duplex at an output rate", 0, SampleRate::SR_48000, 480, {0}, {0}, "InvalidArgument: Unsupported sample rate: 48000"},
        {"output only", 0, SampleRate::SR_48000, 480, {}, {7, 9}, ""},
        {"output only at 44100", 0, SampleRate::SR_44100, 441, {}, {0}, ""},
        {"output only at a duplex rate", 0, SampleRate::SR_32000, 480, {}, {0}, "InvalidArgument: Unsupported sample rate: 32000"},
        {"input only", 0, SampleRate::SR_16000, 160, {0}, {}, ""},
        {"input only at an output rate", 0, SampleRate::SR_44100, 480, {0}, {}, "InvalidArgument: Unsupported sample rate: 44100"},
        {"neither uses the output rates", 0, SampleRate::SR_48000, 480, {}, {}, ""},
        {"neither at the input rate", 0, SampleRate::SR_16000, 480, {}, {}, "InvalidArgument: Unsupported sample rate: 16000"},
        {"period 0", 0, SampleRate::SR_48000, 0, {}, {0}, "InvalidArgument: Unsupported period size: 0"},
        {"period 8193", 0, SampleRate::SR_48000, 8193, {}, {0}, "InvalidArgument: Unsupported period size: 8193"},
        {"period 8192", 0, SampleRate::SR_48000, 8192, {}, {0}, ""},
        {"unknown index", 666, SampleRate::SR_48000, 480, {}, {0},
         "RuntimeError: Failed to find audio device info for device with index: 666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<DeviceInterface> device;
        // When the opening throws, the assignment never happens and device stays null, which is
        // checked below.
        const std::string fault = failure([&] {
            device = system.initDevice(c.index, c.rate, c.period, c.inputs, c.outputs, AudioThreadParameter(), 2,
                                       ErrorHandlingPolicy());
        });
        EXPECT_EQ(c.fault, fault);
        if (!c.fault.empty()) {
            EXPECT_EQ(nullptr, device);
            continue;
        }
        ASSERT_NE(nullptr, device);
        EXPECT_EQ(2, device->getState()) << "ticks, calls nothing until start";
        EXPECT_EQ(c.rate, device->getSampleRate());
        EXPECT_EQ(c.period, device->getPeriodSize()) << "also without input channels";
        EXPECT_EQ(c.inputs.size(), device->getNumberOfInputChannels());
        EXPECT_EQ(c.outputs.size(), device->getNumberOfOutputChannels());
        EXPECT_EQ(c.inputs.size(), device->getInputBufferChannels());
        EXPECT_EQ(c.outputs.size(), device->getOutputBufferChannels());
        // Holds for the input-only row too: its output buffer has 0 channels but still 160
        // samples.
        EXPECT_EQ(c.period, device->getOutputBuffer()->samples());
        EXPECT_EQ(0u, device->getUnderrunCount());
        const auto* dummy = dynamic_cast<DummyDevice*>(device.get());
        ASSERT_NE(nullptr, dummy);
        // Widened before multiplying, since 8192 * 1000000 does not fit in 32 bits. The division
        // truncates: 8192 frames at 48000 Hz give 170666 microseconds.
        EXPECT_EQ(uint64_t(c.period) * 1000000 / SampleRate::toSizeType(c.rate), dummy->getPeriodMicroseconds());
    }
}

TEST(DummySystem, OpensTheDeviceThreadWithTheThreadParameters)
{
    DummySystem system({twoByTwo()});
    AudioThreadParameter parameter;
    // Linux limits thread names to 15 characters plus the terminator, hence the 16-byte buffer
    // below; this one has 11.
    parameter.name = "atbDummyOut";
    // Core 0 must be among the cores the test process may use.
    parameter.cpuAffinity = {0};
    auto device = system.initDevice(AudioDeviceIndex{0, -1}, SampleRate::SR_44100, 441, {}, {0, 1}, parameter, 2,
                                    ErrorHandlingPolicy());
    auto* dummy = dynamic_cast<DummyDevice*>(device.get());
    ASSERT_NE(nullptr, dummy);
    EXPECT_EQ(10000u, dummy->getPeriodMicroseconds()) << "441 frames at 44100 Hz";

    // Queried straight after opening, without start or a wait, so name and affinity must already
    // be in place when initDevice returns. The device variable keeps the thread alive for the
    // queries.
    const pthread_t handle = dummy->thread()->native_handle();
    char name[16] = {};
    // The pthread calls return their error number directly, so 0 means success.
    ASSERT_EQ(0, pthread_getname_np(handle, name, sizeof name));
    EXPECT_STREQ("atbDummyOut", name);
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(0, pthread_getaffinity_np(handle, sizeof cores, &cores));
    // The count and the membership test together prove that the set is exactly {0}; membership
    // alone would also hold for a thread free to run on every core.
    EXPECT_EQ(1, CPU_COUNT(&cores));
    EXPECT_TRUE(CPU_ISSET(0, &cores));
}
