#include "FakeConnections.h"
#include "commsstack/ManualScheduler.h"
#include "datapump/ChannelControlImpl.h"
#include "datapump/DatapumpConnectionClient.h"

#include <gtest/gtest.h>

using namespace datapumptest;

namespace {
struct PumpCollector : datapump::ChannelControl::Listener {
    void onDataReceived(const uint8_t* data, uint16_t length) override { bytes.insert(bytes.end(), data, data + length); }
    Bytes bytes;
};
} // namespace

TEST(Datapump, OverAConnectionThatIsGoneThereIsNoChannelControl)
{
    std::weak_ptr<commsstack::BaseUnitConnection> gone;
    {
        auto connection = std::make_shared<FakeBaseUnitConnection>();
        gone = connection;
    }
    auto pump = datapump::createDatapump(gone);
    EXPECT_FALSE(pump->getChannelControl().lock());
}

// The byte connection under a running pump is replaced: channels, listeners and the sequence
// number carry on; the old connection is detached. The pump's end removes it as listener.
TEST(Datapump, FollowsTheByteConnectionAndLetsGoOfTheListenerAtItsEnd)
{
    auto connection = std::make_shared<FakeBaseUnitConnection>();
    auto pump = datapump::createDatapump(connection);
    EXPECT_TRUE(connection->listener.lock());
    auto control = pump->getChannelControl().lock();
    ASSERT_TRUE(control);
    PumpCollector collector;
    const uint8_t id = control->openChannel("x", 6542, &collector);
    ASSERT_EQ(id, 1);
    const auto firstStream = decode(connection->lower->stream());
    ASSERT_EQ(firstStream.headers.size(), 1u);
    EXPECT_EQ(firstStream.headers[0].channel, 0);
    EXPECT_EQ(firstStream.headers[0].length, 52);

    auto old = connection->lower;
    connection->replaceLower(std::make_shared<FakeLowerConnection>());
    old->deliver(frame(id, Bytes{1}));
    connection->lower->deliver(frame(id, Bytes{2, 3}));
    EXPECT_EQ(collector.bytes, (Bytes{2, 3}));
    const Bytes data = {9, 9};
    ASSERT_TRUE(control->send(data.data(), 2, id));
    const auto second = decode(connection->lower->stream());
    ASSERT_EQ(second.headers.size(), 1u);
    EXPECT_EQ(second.headers[0].sequence, 1) << "the sequence carries on";
    EXPECT_EQ(second.channels.at(id), data);

    control.reset();
    pump.reset();
    EXPECT_FALSE(connection->listener.lock());
}

TEST(Datapump, AChannelNotOpenedIsRefusedWithIdZero)
{
    auto connection = std::make_shared<FakeBaseUnitConnection>();
    auto pump = datapump::createDatapump(connection);
    auto control = pump->getChannelControl().lock();
    PumpCollector collector;
    for (int i = 1; i <= 255; ++i)
        ASSERT_EQ(control->openChannel("c", 1, &collector), i);
    connection->lower->takeCalls();
    EXPECT_EQ(control->openChannel("c", 1, &collector), 0);
    EXPECT_TRUE(connection->lower->takeCalls().empty());
    connection->lower->deliver(frame(0, Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(collector.bytes.empty()) << "no listener was registered for the control channel";
}

TEST(ManualScheduler, RunsJobsInPostingOrderAndLeavesJobsPostedByJobsForLater)
{
    commsstack::ManualScheduler scheduler;
    std::vector<int> order;
    scheduler.post([&] { order.push_back(1); });
    scheduler.post([&] {
        order.push_back(2);
        scheduler.post([&] { order.push_back(3); });
    });
    EXPECT_EQ(scheduler.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(scheduler.pending(), 1u);
    scheduler.runPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
