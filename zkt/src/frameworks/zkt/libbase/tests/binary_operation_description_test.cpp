#include <zkt/libbase/binary_operation_description.h>
#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <sstream>

using zkt::frameworks::base::BinaryOperationDescription;
using zkt::frameworks::base::RuntimeError;
using PdType = BinaryOperationDescription::PdType;
using OpType = BinaryOperationDescription::OpType;

namespace {

template <typename T>
std::string text(const T& value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        EXPECT_EQ("base::RuntimeError", e.getTypeText());
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(BinaryOperationDescription, EncodesFieldsInTheirBits)
{
    const struct {
        uint64_t phase;
        PdType pending;
        OpType type;
        uint64_t word;
        const char* text;
    } cases[] = {
        {0, PdType::None, OpType::None, 0, "[ 0, None, None ]"},
        {5, PdType::Ready, OpType::Load, 5 | (2ull << 60) | (2ull << 62), "[ 5, Ready, Load ]"},
        {1, PdType::Pending, OpType::Store, 1 | (1ull << 60) | (1ull << 62), "[ 1, Pending, Store ]"},
        {(1ull << 60) - 1, PdType::None, OpType::Incomplete, ((1ull << 60) - 1) | (3ull << 62),
         "[ 1152921504606846975, None, Incomplete ]"},
    };
    for (const auto& c : cases) {
        const BinaryOperationDescription d(c.phase, c.pending, c.type);
        EXPECT_EQ(c.word, d.word()) << c.text;
        EXPECT_EQ(c.phase, d.getPhase());
        EXPECT_EQ(c.pending, d.getPending());
        EXPECT_EQ(c.type, d.getOpType());
        EXPECT_EQ(c.text, text(d));
    }
    EXPECT_EQ("[ 0, None, None ]", text(BinaryOperationDescription()));
}

TEST(BinaryOperationDescription, PhaseChangesKeepTheStates)
{
    BinaryOperationDescription d(7, PdType::Pending, OpType::Incomplete);
    d.setPhase(123456789);
    EXPECT_EQ("[ 123456789, Pending, Incomplete ]", text(d));
    d.setPending(PdType::Ready);
    d.setType(OpType::Store);
    EXPECT_EQ("[ 123456789, Ready, Store ]", text(d));
}

TEST(BinaryOperationDescription, RefusesWhatItCannotEncode)
{
    BinaryOperationDescription d(9, PdType::Ready, OpType::Load);
    const uint64_t before = d.word();
    EXPECT_EQ("Phase value too large", messageOf([&] { d.setPhase(1ull << 60); }));
    EXPECT_EQ("Phase value too large",
              messageOf([] { BinaryOperationDescription(1ull << 60, PdType::None, OpType::None); }));
    EXPECT_EQ("No such PdType", messageOf([&] { d.setPending(static_cast<PdType>(7)); }));
    EXPECT_EQ("No such OpType", messageOf([&] { d.setType(static_cast<OpType>(4)); }));
    EXPECT_EQ(before, d.word());

    const auto invalid = BinaryOperationDescription::fromWord(3ull << 60);
    EXPECT_EQ("No such PdType", messageOf([&] { invalid.getPending(); }));
    EXPECT_EQ("No such PdType", messageOf([&] { text(invalid); }));

    EXPECT_EQ("Unknown BinaryOperationDescription::PdType", text(static_cast<PdType>(9)));
    EXPECT_EQ("Unknown BinaryOperationDescription::OpType", text(static_cast<OpType>(9)));
}

} // namespace
