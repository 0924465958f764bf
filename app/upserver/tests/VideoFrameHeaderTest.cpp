/*
 * Checks the 20-byte big-endian video frame header in both directions, then how an
 * acknowledgement's frame number clears the queue of outstanding frames.
 */
#include "upserver/VideoFrameHeader.h"

#include <gtest/gtest.h>

using upserver::VideoFrameHeader;

TEST(VideoFrameHeader, WireFormOfTheExample)
{
    VideoFrameHeader h;
    h.frameType = VideoFrameHeader::Key;
    h.width = 1920;
    h.height = 1080;
    h.timestamp = 123456;
    h.frameNumber = 7;
    const QByteArray wire = h.toWire(5000);
    // Four 16-bit fields (version, type, width, height), then three 32-bit ones: timestamp, frame
    // number and payload length, so 5000 ends the header as 00 00 13 88.
    EXPECT_EQ(wire.toHex(' '), QByteArray("00 01 00 01 07 80 04 38 00 01 e2 40 00 00 00 07 00 00 13 88"));

    VideoFrameHeader back;
    int32_t length = 0;
    ASSERT_TRUE(VideoFrameHeader::fromWire(wire.constData(), wire.size(), &back, &length));
    EXPECT_EQ(length, 5000);
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.frameType, 1);
    EXPECT_EQ(back.width, 1920);
    EXPECT_EQ(back.height, 1080);
    EXPECT_EQ(back.timestamp, 123456u);
    EXPECT_EQ(back.frameNumber, 7u);
    // One byte short of the full header is refused.
    EXPECT_FALSE(VideoFrameHeader::fromWire(wire.constData(), 19, &back, &length));
}

TEST(VideoFrameHeader, AcknowledgementsConfirmOlderFrames)
{
    // The frame number is the first big-endian word of the 20 bytes.
    const QByteArray ack = QByteArray::fromHex("00000007" "00000000" "00000000" "00000000" "00000000");
    uint32_t number = 0;
    ASSERT_TRUE(upserver::readAcknowledgement(ack.constData(), ack.size(), &number));
    EXPECT_EQ(number, 7u);
    EXPECT_FALSE(upserver::readAcknowledgement(ack.constData(), 16, &number));

    std::deque<uint32_t> outstanding{5, 6, 7, 8};
    // Confirmation is cumulative: 7 also removes 5 and 6, returns 3 and leaves 8.
    EXPECT_EQ(upserver::confirmFrames(outstanding, 7), 3);
    EXPECT_EQ(outstanding, std::deque<uint32_t>{8});
    EXPECT_EQ(upserver::confirmFrames(outstanding, 7), 0); // a stale acknowledgement confirms nothing
    EXPECT_EQ(upserver::confirmFrames(outstanding, 8), 1);
    EXPECT_TRUE(outstanding.empty());
}
