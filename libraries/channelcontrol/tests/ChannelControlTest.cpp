#include "channelcontrol/ChannelControlImpl.h"
#include "channelcontrol/ControlMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace channelcontrol;

namespace {

using Bytes = std::vector<uint8_t>;

// Records what the channel control sends; delivers what a test feeds as if the peer sent it.
struct RecordingMuxer : Muxer {
    bool send(const uint8_t* data, uint16_t length, uint8_t channelId) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent.push_back({channelId, Bytes(data, data + length)});
        return true;
    }
    void feed(const Bytes& bytes, uint8_t channelId = 0) { onDataReceived(bytes.data(), uint16_t(bytes.size()), channelId); }
    std::vector<std::pair<uint8_t, Bytes>> takeSent()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::move(sent);
    }
    std::mutex mutex;
    std::vector<std::pair<uint8_t, Bytes>> sent;
};

Bytes openMessage(uint8_t id, const std::string& name, uint16_t port)
{
    const auto m = encodeOpenChannelMessage(id, name, port);
    return Bytes(m.begin(), m.end());
}
Bytes closeMessage(uint8_t id)
{
    const auto m = encodeCloseChannelMessage(id);
    return Bytes(m.begin(), m.end());
}

struct ChannelControlTest : ::testing::Test {
    RecordingMuxer muxer;
    ChannelControlImpl control{&muxer};
    uint8_t open(const std::string& name = "c", uint16_t port = 1)
    {
        return control.openChannel(Channel::Name{name}, Channel::Port{port}).value;
    }
};

} // namespace

TEST_F(ChannelControlTest, FreshTableHoldsOnlyTheControlChannelAndIdsCountFromOne)
{
    auto control0 = control.getChannel(Channel::Id{0});
    ASSERT_TRUE(control0);
    EXPECT_EQ(control0->getName().value, "control");
    EXPECT_EQ(control0->getPort().value, 0);
    EXPECT_FALSE(control.getChannel(Channel::Id{1}));
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(open(), 2);
    EXPECT_FALSE(control.getChannel(Channel::Id{77}));
}

TEST_F(ChannelControlTest, OpenAndCloseMessagesAreByteExact)
{
    ASSERT_EQ(open("x", 6542), 1);
    Bytes expectedOpen = {0x01, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x01, 'x'};
    expectedOpen.insert(expectedOpen.end(), 39, 0);
    expectedOpen.insert(expectedOpen.end(), {0x00, 0x8E, 0x19});
    auto sent = muxer.takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 0);
    EXPECT_EQ(sent[0].second, expectedOpen);

    std::vector<uint8_t> closed;
    control.setChannelClosedHandler([&](Channel::Id id) {
        EXPECT_FALSE(control.getChannel(id)) << "removed before the handler runs";
        closed.push_back(id.value);
    });
    control.closeChannel(Channel::Id{1});
    sent = muxer.takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 0);
    EXPECT_EQ(sent[0].second, (Bytes{0x01, 0x01, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(closed, std::vector<uint8_t>{1});

    control.closeChannel(Channel::Id{1}); // second close: silent
    EXPECT_TRUE(muxer.takeSent().empty());
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(ChannelControlTest, LongNameReachesThePeerCutTo39BytesAndStaysWholeLocally)
{
    const std::string name(45, 'n');
    const uint8_t id = open(name, 7);
    const auto sent = muxer.takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0].second[9])), std::string(39, 'n'));
    EXPECT_EQ(sent[0].second[48], 0);
    EXPECT_EQ(control.getChannel(Channel::Id{id})->getName().value, name);
}

// What the peer sends on channel 0, piece by piece, and the table afterwards.
TEST_F(ChannelControlTest, ReaderTable)
{
    struct Case {
        const char* what;
        std::vector<Bytes> pieces;
        std::vector<uint8_t> present; // ids in the table afterwards, besides 0
        std::vector<uint8_t> absent;
    };
    const Bytes open9 = openMessage(9, "peer", 4000);
    Bytes openClose9 = open9;
    const Bytes close9 = closeMessage(9);
    openClose9.insert(openClose9.end(), close9.begin(), close9.end());
    Bytes badVersion = openMessage(11, "bad", 1);
    badVersion[0] = 2;
    Bytes badLength = openMessage(12, "bad", 1);
    badLength[4] = 12;
    const std::vector<Case> cases = {
        {"open in 30 + 22 bytes", {Bytes(open9.begin(), open9.begin() + 30), Bytes(open9.begin() + 30, open9.end())}, {9}, {}},
        {"open and close in one piece", {openClose9}, {}, {9}},
        {"first byte 2 dropped, next piece accepted", {Bytes{2, 0, 0, 0, 52, 0, 0, 0, 9, 0, 0, 0}, open9}, {9}, {}},
        {"wrong version drops the piece", {badVersion}, {}, {11}},
        {"length not of its type drops the piece", {badLength}, {}, {12}},
        {"byte by byte", {}, {9}, {}},
    };
    for (const auto& c : cases) {
        RecordingMuxer m;
        ChannelControlImpl table(&m);
        auto pieces = c.pieces;
        if (pieces.empty()) {
            for (uint8_t b : open9)
                pieces.push_back(Bytes{b});
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (std::string(c.what) == "open in 30 + 22 bytes" && i == 1) {
                EXPECT_FALSE(table.getChannel(Channel::Id{9})) << "not before the second piece";
            }
            m.feed(pieces[i]);
        }
        for (uint8_t id : c.present) {
            auto channel = table.getChannel(Channel::Id{id});
            ASSERT_TRUE(channel) << c.what;
            EXPECT_EQ(channel->getName().value, "peer") << c.what;
            EXPECT_EQ(channel->getPort().value, 4000) << c.what;
        }
        for (uint8_t id : c.absent)
            EXPECT_FALSE(table.getChannel(Channel::Id{id})) << c.what;
        EXPECT_TRUE(table.getChannel(Channel::Id{0})) << c.what;
        EXPECT_TRUE(m.takeSent().empty()) << c.what << ": the reader never answers";
    }
}

TEST_F(ChannelControlTest, DataOnOtherChannelsNeverReachesTheReader)
{
    muxer.feed(openMessage(5, "peer", 1), 3);
    EXPECT_FALSE(control.getChannel(Channel::Id{5}));
}

// The 8-bit counter wraps: 0 and ids in use (opened here or by the peer) are skipped, and with all
// of 1..255 in use nothing is opened.
TEST_F(ChannelControlTest, IdsSkipZeroAndIdsInUseAndRunOut)
{
    muxer.feed(openMessage(3, "peer", 1));
    std::vector<uint8_t> ids;
    for (int i = 0; i < 254; ++i)
        ids.push_back(open());
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 4) << "3 belongs to the peer";
    EXPECT_EQ(ids.back(), 255);
    muxer.takeSent();

    EXPECT_EQ(open(), 0) << "all of 1..255 in use";
    EXPECT_TRUE(muxer.takeSent().empty()) << "a refused open sends nothing";

    control.closeChannel(Channel::Id{2});
    control.closeChannel(Channel::Id{200});
    EXPECT_EQ(open(), 2) << "after the wrap, the first free id";
    EXPECT_EQ(open(), 200);
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(control.getChannel(Channel::Id{0})->getName().value, "control");
}

TEST_F(ChannelControlTest, ClosedHandlerMayReenterTheTable)
{
    const uint8_t id = open();
    int calls = 0;
    control.setChannelClosedHandler([&](Channel::Id closed) {
        ++calls;
        EXPECT_FALSE(control.getChannel(closed));
        control.closeChannel(closed); // nothing left to close
        EXPECT_EQ(control.openChannel(Channel::Name{"again"}, Channel::Port{2}).value, id + 1);
    });
    control.closeChannel(Channel::Id{id});
    EXPECT_EQ(calls, 1);
}

// The caller's thread opens and closes while the receiving thread reads the peer's messages.
TEST_F(ChannelControlTest, CallerAndReceiverChangeTheTableAtOnce)
{
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        while (!stop) {
            muxer.feed(openMessage(250, "peer", 1));
            muxer.feed(closeMessage(250));
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const uint8_t id = open();
        ASSERT_NE(id, 0);
        control.getChannel(Channel::Id{id});
        control.closeChannel(Channel::Id{id});
    }
    stop = true;
    receiver.join();
    EXPECT_TRUE(control.getChannel(Channel::Id{0}));
}
