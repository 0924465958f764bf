/*
 * Checks the conversion between the bytes of wave file samples and the caller's float, 16-bit and
 * 32-bit integer types, and the factories that choose a converter by format. Read converters take
 * a size in bytes and return a number of samples; write converters take a number of samples and
 * return bytes. Integers are aligned at their most significant end, so a 24-bit sample fills the
 * upper three bytes of an int32_t and narrowing drops low bytes. Floats beyond full scale clamp,
 * and NaN becomes 0.
 */
#include <atb/libwavfile/g_uuid.h>
#include <atb/libwavfile/read_converter_16_le.h>
#include <atb/libwavfile/read_converter_24_le.h>
#include <atb/libwavfile/read_converter_32_le.h>
#include <atb/libwavfile/read_converter_factory.h>
#include <atb/libwavfile/read_converter_float.h>
#include <atb/libwavfile/write_converter_16_le.h>
#include <atb/libwavfile/write_converter_24_le.h>
#include <atb/libwavfile/write_converter_factory.h>
#include <atb/libwavfile/write_converter_float.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

using namespace atb::frameworks::wavfile;
namespace zb = zkt::frameworks::base;

namespace {

// The bytes of a float as they stand in the file, with no conversion.
std::string floatBytes(float x)
{
    std::string s(4, '\0');
    std::memcpy(s.data(), &x, 4); // the build host is little-endian, as the file format
    return s;
}

std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    // Must be unsigned: a negative char shifted right would index before the digits.
    for (unsigned char b : bytes) {
        if (!s.empty())
            s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace

TEST(ReadConverters, FileSamplesToTheCallersTypes)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::shared_ptr<ReadConverterBase> converter;
        std::string file;
        float asFloat;
        int16_t asInt16;
        // A 24-bit sample in the upper bytes of the word: the largest one, 0x7FFFFF, reads as
        // 0x7FFFFF00.
        int32_t asInt24;
    };
    const auto f = std::make_shared<ReadConverterFloat>();
    const auto r16 = std::make_shared<ReadConverter16Le>();
    const auto r24 = std::make_shared<ReadConverter24Le>();
    const auto r32 = std::make_shared<ReadConverter32Le>();
    // Floats are scaled by 2^15 or 2^31 and truncated: -0.00002 gives -0.66, hence 0, and
    // -42949.67, hence -42949. The largest float below 1 is 1 - 2^-24, which gives 2^31 - 128 =
    // 2147483520 without clamping. A float of 1.0 fills all 32 bits of the word, whereas the
    // 32-bit integer 0x12345678 loses its low byte and becomes 0x12345600; as int16_t it keeps its
    // upper half, 0x1234.
    for (const Case& c : {
             Case{"float 1.0", f, floatBytes(1.0f), 1.0f, 32767, 2147483647},
             Case{"float -1.0", f, floatBytes(-1.0f), -1.0f, -32768, int32_t(0x80000000u)},
             Case{"float 0.5", f, floatBytes(0.5f), 0.5f, 16384, 1073741824},
             Case{"float -0.00002 truncates toward 0", f, floatBytes(-0.00002f), -0.00002f, 0, -42949},
             Case{"float 1.5 clamps", f, floatBytes(1.5f), 1.5f, 32767, 2147483647},
             Case{"largest float below 1", f, floatBytes(0.99999994f), 0.99999994f, 32767, 2147483520},
             Case{"+inf clamps", f, floatBytes(inf), inf, 32767, 2147483647},
             Case{"-inf clamps", f, floatBytes(-inf), -inf, -32768, int32_t(0x80000000u)},
             Case{"16-bit 0x8000", r16, std::string("\x00\x80", 2), -1.0f, -32768, int32_t(0x80000000u)},
             Case{"16-bit 0x7FFF", r16, std::string("\xFF\x7F", 2), 0.999969482421875f, 32767, 0x7FFF0000},
             Case{"24-bit 00 00 80", r24, std::string("\x00\x00\x80", 3), -1.0f, -32768, int32_t(0x80000000u)},
             Case{"24-bit FF FF 7F", r24, std::string("\xFF\xFF\x7F", 3), 0.99999988079071044921875f, 32767, 0x7FFFFF00},
             Case{"32-bit 78 56 34 12", r32, std::string("\x78\x56\x34\x12", 4), float(0x12345678) / 2147483648.0f,
                  0x1234, 0x12345600},
         }) {
        SCOPED_TRACE(c.what);
        float asFloat = 0;
        int16_t asInt16 = 0;
        int32_t asInt24 = 0;
        const uint64_t size = c.file.size();
        // The type of the destination pointer selects the conversion; the result is one sample,
        // whatever the byte size.
        EXPECT_EQ(1u, c.converter->convert(c.file.data(), &asFloat, size));
        EXPECT_EQ(1u, c.converter->convert(c.file.data(), &asInt16, size));
        EXPECT_EQ(1u, c.converter->convert(c.file.data(), &asInt24, size));
        // Compares bit patterns, so the value must match exactly, sign of zero included.
        EXPECT_EQ(0, std::memcmp(&c.asFloat, &asFloat, 4)) << asFloat;
        EXPECT_EQ(c.asInt16, asInt16);
        EXPECT_EQ(c.asInt24, asInt24);
    }
    // NaN has no integer: 0.
    const std::string nan = floatBytes(std::nanf(""));
    // Starts at 5 so that the expected 0 has to be written by the converter.
    int16_t i16 = 5;
    int32_t i24 = 5;
    f->convert(nan.data(), &i16, 4);
    f->convert(nan.data(), &i24, 4);
    EXPECT_EQ(0, i16);
    EXPECT_EQ(0, i24);
}

TEST(WriteConverters, CallersTypesToFileSamples)
{
    const float inf = std::numeric_limits<float>::infinity();
    WriteConverter16Le w16;
    WriteConverter24Le w24;
    WriteConverterFloat wf;
    struct FloatCase {
        float x;
        // Expected bytes in file order, least significant first.
        const char* as16;
        const char* as24;
    };
    // The 24-bit result is the upper part of the 32-bit one: -0.00002 becomes -42949 = 0xFFFF583B,
    // and dropping 3B leaves 58 FF FF. Scaling by 2^23 directly and truncating would give -167,
    // which is 59 FF FF.
    for (const FloatCase& c : {FloatCase{-1.0f, "00 80", "00 00 80"}, FloatCase{1.0f, "FF 7F", "FF FF 7F"},
                               FloatCase{0.5f, "00 40", "00 00 40"}, FloatCase{-0.00002f, "00 00", "58 FF FF"},
                               FloatCase{inf, "FF 7F", "FF FF 7F"}, FloatCase{-inf, "00 80", "00 00 80"},
                               FloatCase{std::nanf(""), "00 00", "00 00 00"}}) {
        SCOPED_TRACE(c.x);
        char b16[2], b24[3];
        // The return value is in bytes here: 2 for one 16-bit sample, 3 for one 24-bit sample.
        EXPECT_EQ(2u, w16.convert(&c.x, b16, 1));
        EXPECT_EQ(3u, w24.convert(&c.x, b24, 1));
        EXPECT_EQ(c.as16, hex(std::string(b16, 2)));
        EXPECT_EQ(c.as24, hex(std::string(b24, 3)));
    }
    char out[4];
    const int32_t word = 0x12345678;
    // The low byte 78 is dropped.
    w24.convert(&word, out, 1);
    EXPECT_EQ("56 34 12", hex(std::string(out, 3)));
    const int16_t s = 0x1234;
    // Widening shifts upwards: 0x1234 becomes 0x123400, so the new low byte is 0.
    w24.convert(&s, out, 1);
    EXPECT_EQ("00 34 12", hex(std::string(out, 3)));
    // The upper half of the word is kept, not the lower one.
    w16.convert(&word, out, 1);
    EXPECT_EQ("34 12", hex(std::string(out, 2)));
    // Each integer type is divided by its own full scale, 32768 for int16_t and 2147483648 for
    // int32_t.
    wf.convert(&s, out, 1);
    EXPECT_EQ(floatBytes(float(0x1234) / 32768.0f), std::string(out, 4));
    wf.convert(&word, out, 1);
    EXPECT_EQ(floatBytes(float(0x12345678) / 2147483648.0f), std::string(out, 4));
}

TEST(Converters, SizeChecksRawCopiesAndUnimplementedKinds)
{
    ReadConverter16Le r16;
    short values[4];
    try {
        // 5 is not a multiple of the 2-byte sample size. Nothing is rounded down; the whole call
        // is refused.
        r16.convert("\1\2\3\4\5", values, 5);
        FAIL() << "5 bytes of 16-bit samples accepted";
    } catch (const zb::InvalidArgument& e) {
        EXPECT_STREQ("Invalid size.", e.what());
    }
    // An empty input is valid and gives no samples.
    EXPECT_EQ(0u, r16.convert("", values, 0));
    char raw[4];
    // A char destination selects the raw copy: the bytes stay as they are, but the result still
    // counts samples, 4 / 2 = 2.
    EXPECT_EQ(2u, r16.convert("\1\2\3\4", raw, 4));
    EXPECT_EQ(std::string("\1\2\3\4", 4), std::string(raw, 4));
    // The raw read keeps the size check as well: 4 is not a multiple of 3.
    EXPECT_THROW(ReadConverter24Le().convert("\1\2\3\4", raw, 4), zb::InvalidArgument);
    char copied[4] = {};
    // Here the count is in bytes and need not be whole samples. The last escape is octal, a single
    // byte of value 8.
    EXPECT_EQ(4u, WriteConverter24Le().convert("\5\6\7\10", copied, 4)) << "the raw write copies any byte count";
    EXPECT_EQ(std::string("\5\6\7\10", 4), std::string(copied, 4));

    // Overrides only the size function, so that the call below reaches the base class's own float
    // conversion, which does nothing but throw.
    struct Bare : ReadConverterBase {
        // One byte per sample, so a size of 1 is a whole sample.
        uint64_t getSizeInBytes(uint64_t n) const override { return n; }
    } bareRead;
    struct BareWrite : WriteConverterBase {
        uint64_t getSizeInBytes(uint64_t n) const override { return n; }
    } bareWrite;
    float x = 0;
    try {
        bareRead.convert("\1", &x, 1);
        FAIL();
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("No implementation Float implementation available.", e.what());
    }
    try {
        bareWrite.convert(&x, raw, 1);
        FAIL();
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("No implementation for Float available.", e.what());
    }
}

TEST(ConverterFactories, PickByFormatAndRefuseTheRest)
{
    // Matches neither of the two known sub-formats. Plain PCM and float ignore it, while the
    // extensible format is refused with it.
    const GUuid none("00000000-0000-0000-0000-000000000000");
    struct Case {
        FormatCode::Value code;
        unsigned short bits;
        const GUuid* subFormat;
        // The size of one sample, by which the chosen converter is recognized.
        uint64_t readSize;  // 0: refused
        uint64_t writeSize; // 0: refused
    };
    // Reading supports more than writing: 32-bit PCM and the extensible formats have a read
    // converter but no write converter. The code and the bit depth must fit together, so 64-bit
    // float is refused although 32-bit float is accepted.
    for (const Case& c : {
             Case{FormatCode::WAVE_PCM, 16, &none, 2, 2},
             Case{FormatCode::WAVE_PCM, 24, &none, 3, 3},
             Case{FormatCode::WAVE_PCM, 32, &none, 4, 0},
             Case{FormatCode::WAVE_PCM, 8, &none, 0, 0},
             Case{FormatCode::WAVE_IEEE_FLOAT, 32, &none, 4, 4},
             Case{FormatCode::WAVE_IEEE_FLOAT, 64, &none, 0, 0},
             Case{FormatCode::WAVE_FORMAT_EXTENSIBLE, 24, &c_subFormatPcm, 3, 0},
             Case{FormatCode::WAVE_FORMAT_EXTENSIBLE, 32, &c_subFormatIeeeFloat, 4, 0},
             Case{FormatCode::WAVE_FORMAT_EXTENSIBLE, 16, &none, 0, 0},
             Case{FormatCode::Value(2), 16, &none, 0, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.bits));
        if (c.readSize) {
            EXPECT_EQ(c.readSize, ReadConverterFactory::generate(c.code, c.bits, *c.subFormat)->getSizeInBytes(1));
        } else {
            try {
                ReadConverterFactory::generate(c.code, c.bits, *c.subFormat);
                FAIL();
            } catch (const zb::InvalidArgument& e) {
                EXPECT_STREQ("No appropriate read converter implementation available", e.what());
            }
        }
        if (c.writeSize) {
            // The write factory takes no sub-format, so an extensible format cannot be resolved to
            // PCM or float here.
            EXPECT_EQ(c.writeSize, WriteConverterFactory::generate(c.code, c.bits)->getSizeInBytes(1));
        } else {
            try {
                WriteConverterFactory::generate(c.code, c.bits);
                FAIL();
            } catch (const zb::InvalidArgument& e) {
                EXPECT_STREQ("No appropriate write converter implementation available", e.what());
            }
        }
    }
}
