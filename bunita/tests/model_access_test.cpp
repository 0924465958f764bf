#include "factory_fixture.h"

#include <bunita/src/model/model_subscribers.h>
#include <bunita/src/model/model_value.h>

#include <testsupport/WaitUntil.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace bm = bunita::model;
namespace paths = bunita::model::paths;
using zkt::frameworks::base::Variant;
using zkt::frameworks::base::VariantList;
using Bytes = std::vector<unsigned char>;

struct Conversion {
    const char* name;
    std::any value;
    Variant::Type type;
};

TEST(ModelValueConversion, EveryListedTypeCrossesBothWays)
{
    const std::vector<Conversion> table{
        {"bool", true, Variant::Bool},
        {"int", -7, Variant::Int32},
        {"unsigned int", 7u, Variant::UInt32},
        {"signed char", static_cast<signed char>(-3), Variant::Int8},
        {"short", static_cast<short>(-300), Variant::Int16},
        {"long long", -5000000000LL, Variant::Int64},
        {"unsigned char", static_cast<unsigned char>(200), Variant::UInt8},
        {"unsigned short", static_cast<unsigned short>(60000), Variant::UInt16},
        {"unsigned long long", 0x010502ULL, Variant::UInt64},
        {"float", 0.5f, Variant::Float},
        {"double", 0.25, Variant::Double},
        {"string", std::string("Roomdock"), Variant::String},
        {"bytes", Bytes{1, 0xe9}, Variant::List},
    };
    for (const Conversion& row : table) {
        SCOPED_TRACE(row.name);
        const Variant converted = bm::toModelValue(row.value);
        EXPECT_EQ(converted.getType(), row.type);
        const std::any back = bm::toAny(converted);
        EXPECT_EQ(back.type(), row.value.type());
        EXPECT_EQ(bm::toModelValue(back), converted);
    }
    const Variant bytes = bm::toModelValue(Bytes{1, 0xe9});
    EXPECT_EQ(bytes.getContainerValueType(), Variant::UInt8);
    EXPECT_EQ(bytes, Variant(VariantList{Variant(static_cast<unsigned char>(1)), Variant(static_cast<unsigned char>(0xe9))},
                             Variant::UInt8));
    const Variant none = bm::toModelValue(Bytes{});
    EXPECT_EQ(none.getType(), Variant::List);
    EXPECT_EQ(none.getContainerValueType(), Variant::Empty);
    EXPECT_TRUE(none.getList().empty());
    EXPECT_TRUE(bm::toModelValue(std::any()).isEmpty());

    for (const std::any& refused : {std::any('a'), std::any(5L), std::any(std::vector<int>{1})}) {
        try {
            bm::toModelValue(refused);
            ADD_FAILURE() << "converted " << refused.type().name();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Can not convert any parameter to Bunita model");
        }
    }
    for (const Variant& refused : {Variant(zkt::frameworks::base::VariantMap{}), Variant()}) {
        try {
            bm::toAny(refused);
            ADD_FAILURE() << "converted " << refused;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Can not convert from Bunita model");
        }
    }
}

// Callbacks with the thread they ran on.
struct Calls {
    std::mutex mutex;
    std::vector<std::any> values;
    std::vector<std::thread::id> threads;

    bm::ModelCallback callback()
    {
        return [this](const std::any& value) {
            std::lock_guard<std::mutex> lock(mutex);
            values.push_back(value);
            threads.push_back(std::this_thread::get_id());
        };
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values.size();
    }
};

class ModelAccess : public testing::Test {
protected:
    std::thread::id loopThread()
    {
        std::promise<std::thread::id> id;
        bunita::BunitaFactory::getMainTaskLoop().addTask([&] { id.set_value(std::this_thread::get_id()); }, true,
                                                         "probe");
        return id.get_future().get();
    }
    // Two full cycles: everything queued before has run.
    void settle()
    {
        bunita::BunitaFactory::getMainTaskLoop().waitForCycle();
        bunita::BunitaFactory::getMainTaskLoop().waitForCycle();
    }
    std::vector<std::string> drainLog()
    {
        bunita::processLogMessages();
        std::lock_guard<std::mutex> lock(logMutex);
        return logLines;
    }

    bunitatest::PartialFactory factory;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    bm::ModelSubscriberList list;

    void SetUp() override
    {
        bunita::setLogCallback([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override { list.clear(); }
};

TEST_F(ModelAccess, WritesAreCheckedWrappedAndOnlyRealChangesNotify)
{
    Calls volume;
    list.addParameterSubscriber(paths::kSpeakerVolume, volume.callback(), false);
    try {
        bm::setModelValue(paths::kSpeakerVolume, 0.5);
        FAIL() << "a double was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Delegate [setModelValue]: Error : audiodevices.speaker.volume:"
                  "Parameter value is not in the expected range.");
    }
    try {
        bm::setModelValue(paths::kSpeakerVolume, std::any());
        FAIL() << "an empty value was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Delegate [setModelValue]: Error : audiodevices.speaker.volume:Empty value");
    }
    EXPECT_EQ(std::any_cast<float>(bm::getModelValue(paths::kSpeakerVolume)), 0.0f);
    bm::setModelValue(paths::kSpeakerVolume, 0.0f);
    try {
        bm::getModelValue(paths::kHidReport);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Delegate [getModelValue]: Error : audiodevices.hiddevice.report:"
                                             "Subnode doesn't exist (path=/audiodevices/hiddevice/report. )");
    }

    EXPECT_TRUE(std::any_cast<Bytes>(bm::getModelValue(paths::kHidReportDescriptor)).empty());
    bm::setModelValue(paths::kHidReportDescriptor, Bytes{5, 1, 9});
    EXPECT_EQ(std::any_cast<Bytes>(bm::getModelValue(paths::kHidReportDescriptor)), (Bytes{5, 1, 9}));

    Calls reports;
    list.addSignalSubscriber(paths::kHidInputReport, reports.callback());
    EXPECT_THROW(bm::emitModelSignal(paths::kHidInputReport, 5), zkt::frameworks::base::Exception);
    bm::emitModelSignal(paths::kHidInputReport, 0x010502ULL);
    Calls keys;
    list.addSignalSubscriber(paths::kSpeakerVolumeUp, keys.callback());
    bm::emitModelSignal(paths::kSpeakerVolumeUp, std::any());
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports.count() == 1 && keys.count() == 1; }));
    settle();
    EXPECT_EQ(volume.count(), 0u);
    EXPECT_EQ(reports.count(), 1u);
    EXPECT_EQ(std::any_cast<unsigned long long>(reports.values[0]), 0x010502ULL);
    EXPECT_FALSE(keys.values[0].has_value());
}

TEST_F(ModelAccess, ChangesReachSubscribersOnTheLoopInOrder)
{
    Calls state;
    list.addParameterSubscriber(paths::kState, state.callback(), true);
    ASSERT_EQ(state.count(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(state.values[0]), "Initializing");
    EXPECT_EQ(state.threads[0], std::this_thread::get_id());

    for (const char* name : {"Content", "Roomdock", "Error"})
        bm::setModelValue(paths::kState, std::string(name));
    bm::setModelValue(paths::kState, std::string("Error"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return state.count() == 4; }));
    settle();
    ASSERT_EQ(state.count(), 4u);
    const std::thread::id loop = loopThread();
    const char* const expected[] = {"Initializing", "Content", "Roomdock", "Error"};
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(state.threads[i], loop);
        EXPECT_EQ(std::any_cast<std::string>(state.values[i]), expected[i]);
    }
    EXPECT_THROW(list.addParameterSubscriber(paths::kHidReport, state.callback(), true),
                 zkt::frameworks::base::Exception);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ModelAccess, AThrowingCallbackIsLoggedOnceAndLaterNotificationsArrive)
{
    std::atomic<int> calls{0};
    list.addParameterSubscriber(
        paths::kMicrophoneMute,
        [&](const std::any& value) {
            ++calls;
            if (std::any_cast<bool>(value))
                throw std::runtime_error("mute failed");
        },
        false);
    bm::setModelValue(paths::kMicrophoneMute, true);
    bm::setModelValue(paths::kMicrophoneMute, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls == 2; }));
    std::vector<std::string> lines;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        lines = drainLog();
        return !lines.empty();
    }));
    settle();
    lines = drainLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Exception in ModelParameterChangeExecuter task: mute failed"), std::string::npos)
        << lines[0];
}

TEST_F(ModelAccess, ClearingWaitsForAQueuedNotificationWhichStillRunsOnce)
{
    Calls speaker;
    list.addParameterSubscriber(paths::kSpeakerInUse, speaker.callback(), false);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blocking{false};
    bunita::BunitaFactory::getMainTaskLoop().addTask(
        [&, released] {
            blocking = true;
            released.wait();
        },
        true, "blocker");
    ASSERT_TRUE(testsupport::waitUntil([&] { return blocking.load(); }));
    bm::setModelValue(paths::kSpeakerInUse, true);
    std::atomic<size_t> countWhenCleared{99};
    std::thread clearing([&] {
        list.clear();
        countWhenCleared = speaker.count();
    });
    release.set_value();
    clearing.join();
    EXPECT_EQ(countWhenCleared.load(), 1u);
    settle();
    EXPECT_EQ(speaker.count(), 1u);
}

} // namespace

namespace {

TEST_F(ModelAccess, ClearingStopsWaitingWhenTheLoopHasFailed)
{
    Calls speaker;
    list.addParameterSubscriber(paths::kSpeakerCapable, speaker.callback(), false);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blocking{false};
    bunita::BunitaFactory::getMainTaskLoop().addTask(
        [&, released] {
            blocking = true;
            released.wait();
            throw std::runtime_error("loop task failed");
        },
        true, "failing");
    ASSERT_TRUE(testsupport::waitUntil([&] { return blocking.load(); }));
    bm::setModelValue(paths::kSpeakerCapable, true);
    std::atomic<bool> cleared{false};
    std::thread clearing([&] {
        list.clear();
        cleared = true;
    });
    release.set_value();
    EXPECT_TRUE(testsupport::waitUntil([&] { return cleared.load(); }));
    clearing.join();
    EXPECT_TRUE(bunita::BunitaFactory::getMainTaskLoop().hasError());
    EXPECT_EQ(speaker.count(), 0u);
}

} // namespace
