/*
 * Checks the dispatch and the defaults of the block base class through two small subclasses, one
 * that records which operation ran and one that overrides nothing. `execute()` picks the in-place
 * or the non-in-place operation from the block's process data, and bypass replaces both. The other
 * tests cover the process data itself: which buffer sizes it accepts, and that a copy stays usable
 * once its original is destroyed. The matrices belong to the tests and are only referred to, so
 * results are read straight from them after a run.
 */
#include <atb/libaudioprocessing/audio_processing_block_base.h>
#include <atb/libaudioprocessing/audio_processing_block_config_base.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

namespace {

// Records which processing operation ran; bypass keeps the base's.
class ProbeBlock : public AudioProcessingBlockBase {
public:
    explicit ProbeBlock(const ProcessData& data) : AudioProcessingBlockBase(data, "ProbeBlock::ProbeBlock") {}
    void processInplace() override { ran += "inplace "; }
    void processNonInplace() override
    {
        ran += "noninplace ";
        // Written through the block's own process data, so a 7 in the caller's matrix proves that
        // the block still refers to that matrix.
        m_processData.outputBuffer().setAll(7.0f);
    }
    std::string ran;
};

// Overrides nothing, so whatever it does is the base's behaviour: bypass works, processing throws.
class BareBlock : public AudioProcessingBlockBase {
public:
    explicit BareBlock(const ProcessData& data) : AudioProcessingBlockBase(data, "BareBlock::BareBlock") {}
};

// Each element encodes its position, so a swapped row or column shows: with base 1, row 1 column 2
// holds 1003.
Matrix counting(uint32_t rows, uint32_t columns, float base)
{
    Matrix m(rows, columns);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            m.at(r, c) = base + float(r * 1000 + c);
    return m;
}

} // namespace

TEST(AudioProcessingBlockBase, ExecuteDispatchesOnPlaceAndBypass)
{
    struct Case {
        bool inplace, bypass;
        const char* ran;
    };
    for (const Case& c : {Case{true, false, "inplace "}, Case{true, true, ""}, Case{false, false, "noninplace "},
                          Case{false, true, ""}}) {
        SCOPED_TRACE(std::string(c.inplace ? "in place" : "apart") + (c.bypass ? ", bypassed" : ""));
        Matrix input = counting(2, 4, 1.0f);
        // Prefilled with -1, a value the input never holds, so an output left untouched cannot
        // pass for a copy.
        Matrix separate(2, 4, -1.0f);
        Matrix& output = c.inplace ? input : separate;
        ProbeBlock block(ProcessData(input, output, 48000, "ProcessData"));
        block.setBypass(c.bypass);
        EXPECT_EQ(c.inplace, block.processData().isInplace());
        block.execute();
        EXPECT_EQ(c.ran, block.ran);
        if (c.bypass) {
            for (uint32_t r = 0; r < 2; ++r)
                for (uint32_t k = 0; k < 4; ++k)
                    EXPECT_EQ(float(r * 1000 + k) + 1.0f, output.at(r, k)) << "the input reaches the output unchanged";
        }
    }
}

TEST(AudioProcessingBlockBase, BypassCopiesRowsAndZeroesTheRest)
{
    Matrix input = counting(2, 3, 1.0f);
    // One row more than the input, and prefilled: the zeros expected in row 2 must be written by
    // the bypass.
    Matrix output(3, 3, -1.0f);
    BareBlock block(ProcessData(input, output, 48000, "ProcessData"));
    block.setBypass(true);
    block.execute();
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(input.at(0, k), output.at(0, k));
        EXPECT_EQ(input.at(1, k), output.at(1, k));
        EXPECT_EQ(0.0f, output.at(2, k));
    }
    EXPECT_EQ(2u, block.numInputChannels());
    EXPECT_EQ(3u, block.numOutputChannels());
    EXPECT_EQ(1, block.blockType());
    EXPECT_EQ(0u, block.latencyInSamples());

    // A bypassed source has no input: silence.
    BareBlock source(ProcessData(output, 48000, "ProcessData"));
    // Row 0 still holds 1, 2, 3 from the copy above, so a zero there shows that the bypass wrote
    // silence.
    source.setBypass(true);
    source.execute();
    EXPECT_EQ(0.0f, output.at(0, 0));
    EXPECT_EQ(0u, source.numInputChannels());
}

TEST(AudioProcessingBlockBase, UnimplementedOperationsThrow)
{
    Matrix input(1, 4), output(1, 4);
    BareBlock block(ProcessData(input, output, 48000, "ProcessData"));
    try {
        block.execute();
        FAIL() << "the base processed";
    } catch (const zb::RuntimeError& e) {
        const std::string text = e.what();
        EXPECT_EQ(0u, text.find("Function '")) << text;
        EXPECT_NE(std::string::npos, text.find("processNonInplace")) << text;
        EXPECT_NE(std::string::npos, text.find("' not implemented yet.")) << text;
    }
    // Called directly, because with separate matrices `execute()` takes the non-in-place path and
    // would not get here.
    EXPECT_THROW(block.processInplace(), zb::RuntimeError);
    EXPECT_THROW(block.reinitialize(AudioProcessingBlockConfigBase()), zb::RuntimeError);
}

TEST(ProcessData, ChecksSampleCountsOnlyWhenBothSidesHaveChannels)
{
    // `none` has 960 samples but no channels, so pairing it with the 480 samples of `a` is
    // accepted.
    Matrix a(1, 480), b(2, 960), none(0, 960);
    try {
        ProcessData data(a, b, 48000, "ProcessData");
        FAIL() << "480 and 960 samples accepted";
    } catch (const zb::Assert& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("ZKT_CHECK failed: inputBuffer.samples(){480} ==  outputBuffer.samples(){960}"))
            << e.what();
    }
    EXPECT_NO_THROW(ProcessData(none, a, 48000, "ProcessData"));
    // The cast to const selects the constructor for an input alone; a plain `Matrix` would be
    // taken as the output.
    const ProcessData sink(static_cast<const Matrix&>(a), 48000, "ProcessData");
    EXPECT_EQ(0u, sink.outputBuffer().channels());
    EXPECT_EQ(&a, &sink.inputBuffer());
}

TEST(ProcessData, CopiesReferToTheirOwnEmptyBuffer)
{
    Matrix output = counting(1, 4, 0.0f);
    auto original = std::make_unique<ProcessData>(output, 44100, "ProcessData");
    ProcessData copy(*original);
    const auto* originalEmpty = &original->inputBuffer();
    // If the copy referred to the original's empty buffer, that reference would dangle after the
    // reset below.
    EXPECT_NE(originalEmpty, &copy.inputBuffer());
    EXPECT_EQ(&output, &copy.outputBuffer());

    // A block built from a process data that is gone keeps working.
    ProbeBlock block(*original);
    original.reset();
    block.execute();
    EXPECT_EQ("noninplace ", block.ran);
    EXPECT_EQ(7.0f, output.at(0, 3));
    EXPECT_EQ(44100u, block.processData().sampleRate());

    std::ostringstream text;
    text << copy;
    EXPECT_EQ(0u, text.str().find(" ProcessData [")) << text.str();
    EXPECT_NE(std::string::npos, text.str().find("m_sampleRate=44100\n")) << text.str();
}
