// The command client without a receiver: capabilities, commands that decide locally, payload
// layouts, and the receiver description.
#include "LogReader.h"
#include "ScriptedChannel.h"

#include <CmdClient.h>
#include <ErrorCodes.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CapabilityCase {
    uint16_t version;
    uint8_t fbf, fbf2, fbf3;
    const char* query;
    std::function<bool(CmdClient&)> ask;
    bool expected;
};

TEST(CmdCapabilities, VersionsAndFlagBytes)
{
    using C = CmdClient;
    const std::vector<CapabilityCase> cases = {
        {0x110, 0, 0, 0, "SupportsAckImage", &C::SupportsAckImage, false},
        {0x111, 0, 0, 0, "SupportsAckImage", &C::SupportsAckImage, true},
        {0x115, 0, 0, 0, "SupportsPreBufNotice", &C::SupportsPreBufNotice, true},
        {0x116, 0, 0, 0, "HasFbfBit2", &C::HasFbfBit2, true},
        {0x115, 0, 0, 0, "HasFbfBit2", &C::HasFbfBit2, false},
        {0x117, 0x00, 0, 0, "SupportsPreBufNotice", &C::SupportsPreBufNotice, false},
        {0x117, 0x01, 0, 0, "SupportsPreBufNotice", &C::SupportsPreBufNotice, true},
        {0x116, 0xFF, 0, 0, "HasFbfBit3", &C::HasFbfBit3, false},
        {0x117, 0x08, 0, 0, "HasFbfBit3", &C::HasFbfBit3, true},
        {0x118, 0x08, 0x02, 0, "HasFbfBit3Enabled", &C::HasFbfBit3Enabled, true},
        {0x119, 0x08, 0x02, 0, "HasFbfBit3Enabled", &C::HasFbfBit3Enabled, false},
        {0x119, 0x08, 0x00, 0, "HasFbfBit3Enabled", &C::HasFbfBit3Enabled, true},
        {0x117, 0, 0x10, 0, "HasFbf2Bit4", &C::HasFbf2Bit4, true},
        {0x116, 0, 0x10, 0, "HasFbf2Bit4", &C::HasFbf2Bit4, false},
        {0x11A, 0, 0, 0, "SupportsPreBufTime", &C::SupportsPreBufTime, false},
        {0x11B, 0, 0, 0, "SupportsPreBufTime", &C::SupportsPreBufTime, true},
        {0x11B, 0, 0, 0, "SupportsSenderId", &C::SupportsSenderId, false},
        {0x11C, 0, 0, 0, "SupportsSenderId", &C::SupportsSenderId, true},
        {0x122, 0, 0, 0, "SupportsLoginEx", &C::SupportsLoginEx, false},
        {0x123, 0, 0, 0, "SupportsLoginEx", &C::SupportsLoginEx, true},
        {0x124, 0, 0, 0, "HasVersion124", &C::HasVersion124, true},
        {0x124, 0, 0, 0, "HasVersion125", &C::HasVersion125, false},
        {0x129, 0, 0, 0, "SupportsRemoteInput", &C::SupportsRemoteInput, false},
        {0x12A, 0, 0, 0, "SupportsRemoteInput", &C::SupportsRemoteInput, true},
        {0x12A, 0, 0, 0x01, "HasFbf3Bit0", &C::HasFbf3Bit0, true},
        {0x129, 0, 0, 0x01, "HasFbf3Bit0", &C::HasFbf3Bit0, false},
        {0x000, 0xFF, 0xFF, 0xFF, "HasFbfBit7 before any answer", &C::HasFbfBit7, false},
    };
    for (const CapabilityCase& c : cases) {
        CmdClient client;
        client.setReceiverVersion(c.version);
        client.setCapabilityBytes(c.fbf, c.fbf2, c.fbf3);
        EXPECT_EQ(c.ask(client), c.expected) << c.query << " at version 0x" << std::hex << c.version;
    }
}

TEST(CmdCapabilities, PreBufferTimeScaling)
{
    struct Case {
        uint16_t version;
        uint16_t stored;
        uint16_t scaled;
    } cases[] = {{0x11A, 700, 0}, {0x11B, 700, 70}, {0x121, 700, 10}, {0x121, 0, 0}};
    for (const Case& c : cases) {
        ScriptedChannel channel;
        channel.open();
        CmdClient client;
        client.SetChannel(&channel);
        client.setReceiverVersion(0x11B);
        // Stored through the command (without a receiver the send fails, the value stays stored).
        client.SetPreBufTime(c.stored, true, false);
        client.setReceiverVersion(c.version);
        EXPECT_EQ(client.GetPreBufTimeScaled(), c.scaled) << std::hex << c.version << " " << std::dec << c.stored;
    }
}

TEST(CmdCommands, RemoteInputNeedsAReceiverThatKnowsIt)
{
    ScriptedChannel channel;
    channel.open();
    CmdClient client;
    client.SetChannel(&channel);
    client.setReceiverVersion(0x129);
    EXPECT_EQ(client.SendTouchEvent(1, 0x0102, 0x0304, 0x05), mbperr::ReceiverTooOld);
    EXPECT_EQ(mbpNarrow(client.GetErrorText()).rfind(
                  "Receiver version is too old to support this operation: SendTouchEvent", 0),
              0u);
    EXPECT_EQ(client.SendMouseEvent(true, false, true, -1, 2, 0), mbperr::ReceiverTooOld);
    EXPECT_EQ(client.SetPenAttribute(1, 2, 3, 4), mbperr::ReceiverTooOld);
    EXPECT_TRUE(channel.writes().empty());

    client.setReceiverVersion(0x12A);
    EXPECT_EQ(client.SendTouchEvent(1, 0x0102, 0x0304, 0x05), 16);
    EXPECT_EQ(client.SendMouseEvent(true, false, true, -1, 2, 0), 13);
    const auto writes = channel.writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], std::string("mbpcmd\0\0\xF3\x01\x01\x02\x03\x04\x05\x00", 16));
    EXPECT_EQ(writes[1], std::string("mbpcmd\0\0\xF2\x05\xFF\x02\x00", 13));
}

TEST(CmdCommands, LocalDecisionsSendNothing)
{
    ScriptedChannel channel;
    channel.open();
    CmdClient client;
    client.SetChannel(&channel);
    // The stored pre-buffer time again, without force.
    EXPECT_EQ(client.SetPreBufTime(0, false, false), 0);
    // Nothing shown: stopping without force.
    EXPECT_EQ(client.StopPlayImage(0x80, false), 1);
    EXPECT_EQ(client.GetErrorCode(), 1);
    // No media playing.
    const uint8_t extra[4] = {1, 0, 0, 0};
    EXPECT_EQ(client.StopVideo(0, "clip.mp4", extra), 1);
    EXPECT_EQ(client.PauseVideo(0, "clip.mp4"), 1);
    // Ignoring the receiver's conflict check.
    client.SetIgnoreNCC(true);
    EXPECT_EQ(client.CheckNCC(), 1);
    // A path that does not fit its field is refused, not cut.
    EXPECT_EQ(client.PlayVideo(0, 3, std::string(256, 'p')), mbperr::CannotOpenVideo);
    EXPECT_EQ(client.GetPlayState(), 0);
    EXPECT_TRUE(channel.writes().empty());
}

TEST(CmdCommands, SetPreBufTimeWhileAnotherCommandRunsIsRefused)
{
    ScriptedChannel channel;
    CmdClient client;
    client.SetChannel(&channel);
    ASSERT_EQ(client.OpenConnect(false), 0);
    std::thread busy([&] { client.GetSenderCount(); });
    ASSERT_TRUE(channel.waitForWrites(1));
    EXPECT_EQ(client.SetPreBufTime(50, false, false), mbperr::Reentry);
    EXPECT_EQ(mbpNarrow(client.GetErrorText()).rfind("Function reentry is not allowed: CmdClient::SetPreBufTime", 0), 0u);
    channel.feed(mbpCommand(0xBD, std::string("\0\0\0\x03", 4)));
    busy.join();
    client.CloseConnect();
}

TEST(CmdAnnounce, NormalisationOfTheDescription)
{
    struct Case {
        uint16_t version;
        bool flagsCleared;
    } cases[] = {{0x125, false}, {0x126, true}, {0x129, true}, {0x12A, false}};
    for (const Case& c : cases) {
        MBPDeviceAnnounce a;
        std::memcpy(a.bytes, "TLMB", 4);
        const uint8_t values[8] = {0x00, 0x01, 0x1A, 0x0A, 0x00, 0x03, 0x00, 0x04};
        std::memcpy(a.bytes + 8, values, 8);
        a.bytes[78] = 0xFF;
        std::memset(a.bytes + 79, 1, 9);
        a.bytes[88] = uint8_t(c.version >> 8);
        a.bytes[89] = uint8_t(c.version);
        a.normalise();
        EXPECT_EQ(a.value(0), 1);
        EXPECT_EQ(a.dataPort(), 0x1A0A);
        EXPECT_EQ(a.version(), c.version);
        EXPECT_EQ(a.bytes[78], c.flagsCleared ? 0x7F : 0xFF) << std::hex << c.version;
        for (int i = 79; i <= 87; ++i)
            EXPECT_EQ(a.bytes[i], c.flagsCleared ? 0 : 1) << i;
    }
}

TEST(CmdAnnounce, UnterminatedRoomNameIsBoundedByItsField)
{
    MBPDeviceAnnounce a;
    std::memset(a.bytes + 16, 'R', 40);
    std::memset(a.bytes + 56, 'N', 72);
    EXPECT_EQ(a.roomName(), std::string(40, 'R'));
    EXPECT_EQ(a.name(), std::string(22, 'N'));
}

} // namespace
