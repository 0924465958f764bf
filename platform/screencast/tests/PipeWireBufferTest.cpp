// The kinds of buffer a desktop's cast hands out, from a producer this test makes with libpipewire
// on the PipeWire of tests/support/wayland/rig.sh: shared memory and linear DMA-BUF give the
// producer's pictures; DMA-BUF in tiled layouts only is not agreed, and the stream ends with a reason.
#include <screencast/PipeWireStream.h>

#include <testsupport/PipeWireProducer.h>

#include <spa/buffer/buffer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using platform::screencast::PipeWireStream;
using platform::screencast::StreamFrame;
using testsupport::PipeWireProducer;

namespace {

// The producer's colour (#20c040) as B, G, R; a size unlike any screen's.
constexpr uint32_t kColour = 0xff20c040;
constexpr int kWidth = 400, kHeight = 300;

struct BufferCase {
    const char* name;
    PipeWireProducer::Memory memory;
    int bufferType; // what the producer hands out; -1: nothing, the formats are not agreed
};

class PipeWireBuffers : public ::testing::TestWithParam<BufferCase> {};

std::vector<int> pixelAt(const StreamFrame& frame, int x, int y)
{
    const uint8_t* p = frame.data() + static_cast<size_t>(y) * frame.stride + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

TEST_P(PipeWireBuffers, PicturesComeInTheProducersColourOrTheStreamEndsWithAReason)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const BufferCase& c = GetParam();
    PipeWireProducer producer;
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-buffers-%1").arg(QString::fromLatin1(c.name)), kColour,
                               kWidth, kHeight, c.memory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connect(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();

    StreamFrame frame;
    if (c.bufferType < 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stream->ended() && std::chrono::steady_clock::now() < deadline)
            stream->waitNewer(0, 100, &frame);
        EXPECT_TRUE(stream->ended()) << "a stream nobody can read goes on";
        EXPECT_TRUE(stream->unreadable()) << stream->endReason().toStdString();
        EXPECT_TRUE(stream->endReason().contains(QStringLiteral("no picture format")))
            << stream->endReason().toStdString();
        EXPECT_EQ(stream->latest().sequence, 0u) << "a picture came through";
        EXPECT_EQ(producer.bufferType(), -1);
        return;
    }
    ASSERT_TRUE(stream->waitNewer(0, 20000, &frame)) << stream->endReason().toStdString();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    const std::vector<int> colour{0x40, 0xc0, 0x20};
    EXPECT_EQ(pixelAt(frame, 0, 0), colour);
    EXPECT_EQ(pixelAt(frame, kWidth / 2, kHeight / 2), colour);
    EXPECT_EQ(pixelAt(frame, kWidth - 1, kHeight - 1), colour);
    EXPECT_EQ(producer.bufferType(), c.bufferType);
    // The stream goes on (the buffers come round again).
    StreamFrame later;
    ASSERT_TRUE(stream->waitNewer(frame.sequence, 20000, &later)) << stream->endReason().toStdString();
    EXPECT_EQ(pixelAt(later, kWidth / 2, kHeight / 2), colour);
    EXPECT_FALSE(stream->ended());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PipeWireBuffers,
    ::testing::Values(BufferCase{"SharedMemory", PipeWireProducer::Memory::SharedMemory, SPA_DATA_MemFd},
                      BufferCase{"LinearDmaBuf", PipeWireProducer::Memory::LinearDmaBuf, SPA_DATA_DmaBuf},
                      BufferCase{"TiledDmaBufOnly", PipeWireProducer::Memory::TiledDmaBufOnly, -1}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

} // namespace
