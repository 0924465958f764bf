#include "factory_fixture.h"

#include <bunita/src/model/delegate_registry.h>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bunita::model::DelegateRegistry;
using bunita::model::ModelPathTable;

class Delegates : public testing::Test {
protected:
    void SetUp() override
    {
        bunita::setLogCallback([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    std::vector<std::string> drained()
    {
        bunita::processLogMessages();
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    bunitatest::PartialFactory factory;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(Delegates, IdsGrowLinesNameThemAndRemovedIdsAreGone)
{
    DelegateRegistry registry;
    EXPECT_EQ(registry.addDelegate("BUNITA"), 0u);
    EXPECT_EQ(registry.addDelegate(""), 1u);
    registry.removeDelegate(0);
    registry.removeDelegate(7);
    EXPECT_EQ(registry.addDelegate("DeviceSelector"), 2u);
    const std::vector<std::string> log = drained();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("Delegate was added (BUNITA)[0]"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("Delegate was added (no name)[1]"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("Delegate was added (DeviceSelector)[2]"), std::string::npos) << log[2];
    try {
        registry.getDelegate(0);
        FAIL() << "removed delegate found";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "getDelegate: no delegate was found for given id (0)");
    }
}

TEST_F(Delegates, AHandedOutListOutlivesItsRemovalAndRemovalEndsSubscriptions)
{
    DelegateRegistry registry;
    const uint32_t id = registry.addDelegate("HID");
    std::shared_ptr<bunita::model::ModelSubscriberList> list = registry.getDelegate(id);
    list->addSignalSubscriber(bunita::model::paths::kSpeakerVolumeUp, [](const std::any&) {});
    EXPECT_EQ(list->size(), 1u);
    registry.removeDelegate(id);
    EXPECT_EQ(list->size(), 0u);
    list->addSignalSubscriber(bunita::model::paths::kSpeakerVolumeDown, [](const std::any&) {});
    list.reset(); // the last reference ends the late subscription with the list
}

TEST(ModelPathTable, IdsNameTheirPaths)
{
    const ModelPathTable table;
    const char* const expected[] = {"audiodevices.streams.voice.state",
                                    "audiodevices.microphone.mute",
                                    "audiodevices.speaker.mute",
                                    "audiodevices.microphone.inuse",
                                    "audiodevices.hiddevice.reportdescriptor",
                                    "audiodevices.streams.voice.diagnostics.speaker.droppedaudio",
                                    "audiodevices.streams.voice.diagnostics.speaker.lostaudio",
                                    "audiodevices.streams.voice.periodicMetrics.speaker.droppedaudio",
                                    "audiodevices.streams.voice.periodicMetrics.speaker.lostaudio",
                                    "audiodevices.environment.corporateNetwork",
                                    "audiodevices.hiddevice.inputreport",
                                    "audiodevices.hiddevice.outputreport",
                                    "audiodevices.speaker.volumeUp",
                                    "audiodevices.speaker.volumeDown",
                                    "audiodevices.speaker.volumeMuteToggle",
                                    "audiodevices.state",
                                    "audiodevices.streams.content.state",
                                    "audiodevices.streams.microphone.state",
                                    "audiodevices.hiddevice.callOffHook",
                                    "audiodevices.initDevice",
                                    "audiodevices.initDeviceResult",
                                    "audiodevices.hiddevice.initDevice",
                                    "audiodevices.hiddevice.initDeviceResult",
                                    "audiodevices.cardNameSpeaker",
                                    "audiodevices.cardNameMicrophone",
                                    "audiodevices.runtimeError",
                                    "general.suspendState"};
    for (uint32_t id = 0; id < 27; ++id)
        EXPECT_EQ(table.at(id).toString(), expected[id]) << id;
    for (uint32_t id : {27u, 0xffffffffu}) {
        try {
            table.at(id);
            ADD_FAILURE() << id;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid array<T, N> subscript");
        }
    }
}

} // namespace
