// Key-value blobs: our builder's bytes equal python3's, python3 parses ours, and malformed
// received blobs are refused or read without leaving their bytes.
#include "bg4ctl/keyvalueblob.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string hex(const void* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = static_cast<const uint8_t*>(data)[i];
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string blobHex(bg4ctl_keyvalueblob_helper_t* helper)
{
    const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_retrieve_handle(helper);
    return hex(blob, bg4ctl_keyvalueblob_get_length(blob));
}

std::string python(const std::vector<std::string>& arguments, const std::string& input, int* exitCode = nullptr)
{
    std::vector<std::string> all{testsupport::sourceDir() + "/tests/peers/buttongen4/blob.py"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto result = testsupport::runProcess("python3", all, input);
    if (exitCode)
        *exitCode = result.exitCode;
    return result.output;
}

class KeyValueBlob : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::findProgram("python3").empty())
            GTEST_SKIP() << "python3 is not installed";
    }
};

TEST_F(KeyValueBlob, BuilderBytesEqualPythons)
{
    std::vector<uint8_t> buffer(2048);
    bg4ctl_keyvalueblob_helper_t* helper = bg4ctl_keyvalueblob_init(buffer.data(), uint32_t(buffer.size()));
    ASSERT_NE(helper, nullptr);
    const uint8_t array[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_uint32_entry(helper, 1, 0));
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_uint8array_entry(helper, 2, array, 5));
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_string_entry(helper, 3, "room 12"));
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_uint64_entry(helper, 4, 18446744073709551615ull));
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_boolean_entry(helper, 5, true));
    ASSERT_TRUE(bg4ctl_keyvalueblob_add_uint64_entry(helper, 6, 0));
    const std::string ours = blobHex(helper);
    EXPECT_EQ(ours + "\n", python({"build"}, "1 1 0\n2 3 0102030405\n3 0 room 12\n4 2 18446744073709551615\n"
                                             "5 4 1\n6 2 0\n"));
    // uint32 0 is "0\0": value length 2, entry size 12; the 5-byte array: entry size 16, 3 zeros.
    EXPECT_EQ(ours.substr(8, 24), "0c000100010002003000" "0000");
    EXPECT_EQ(ours.substr(32, 32), "10000200030005000102030405000000");
    int exitCode = -1;
    const std::string parsed = python({"parse"}, ours, &exitCode);
    EXPECT_EQ(exitCode, 0) << parsed;
    EXPECT_EQ(parsed.substr(0, parsed.find('\n')), "1 1 2 3000");

    const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_retrieve_handle(helper);
    bool flag = true;
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_boolean_entry(blob, 1, &flag));
    EXPECT_FALSE(flag) << "\"0\" is false";
    uint64_t big = 0;
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_uint64_entry(blob, 4, &big));
    EXPECT_EQ(big, 18446744073709551615ull);
    uint32_t small = 1;
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_uint32_entry(blob, 6, &small));
    EXPECT_EQ(small, 0u);
    EXPECT_FALSE(bg4ctl_keyvalueblob_get_uint64_entry(blob, 3, &big)) << "a text entry is no number";
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_uint64_entry(blob, 5, &big));
    EXPECT_EQ(big, 1u);
    uint32_t size = 0;
    const uint8_t* bytes = bg4ctl_keyvalueblob_get_uint8array_entry(blob, 2, &size);
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(bytes, array, 5), 0);
    EXPECT_STREQ(bg4ctl_keyvalueblob_get_string_entry(blob, 3), "room 12");
    EXPECT_EQ(bg4ctl_keyvalueblob_get_string_entry(blob, 2), nullptr);
    EXPECT_EQ(bg4ctl_keyvalueblob_get_string_entry(blob, 99), nullptr);
}

TEST_F(KeyValueBlob, ParsesPythonsBlobAndAutomaticBases)
{
    const std::string built = python({"build"}, "7 0 0x10\n8 0 010\n7 1 5\n9 0 \n");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < built.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(built.substr(i, 2), nullptr, 16)));
    const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_create_handle(bytes.data(), uint32_t(bytes.size()));
    ASSERT_NE(blob, nullptr);
    EXPECT_STREQ(bg4ctl_keyvalueblob_get_string_entry(blob, 7), "0x10") << "the first of two entries";
    EXPECT_STREQ(bg4ctl_keyvalueblob_get_string_entry(blob, 9), "");
    // Text entries are no numbers; retyped as numbers, "0x10" is 16 and "010" is 8.
    std::vector<uint8_t> buffer(256);
    bg4ctl_keyvalueblob_helper_t* helper = bg4ctl_keyvalueblob_init(buffer.data(), 256);
    bg4ctl_keyvalueblob_add_chars_entry_value(helper, 1, bg4ctl_keyvalueblob_uint64, "0x10");
    bg4ctl_keyvalueblob_add_chars_entry_value(helper, 2, bg4ctl_keyvalueblob_uint32, "010");
    bg4ctl_keyvalueblob_add_chars_entry_value(helper, 3, bg4ctl_keyvalueblob_uint32, "x");
    uint64_t value = 0;
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_uint64_entry(bg4ctl_keyvalueblob_retrieve_handle(helper), 1, &value));
    EXPECT_EQ(value, 16u);
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_uint64_entry(bg4ctl_keyvalueblob_retrieve_handle(helper), 2, &value));
    EXPECT_EQ(value, 8u);
    EXPECT_FALSE(bg4ctl_keyvalueblob_get_uint64_entry(bg4ctl_keyvalueblob_retrieve_handle(helper), 3, &value));
}

TEST(KeyValueBlobBuilder, CapacityAndReplace)
{
    uint8_t small[36];
    bg4ctl_keyvalueblob_helper_t* helper = bg4ctl_keyvalueblob_init(small, sizeof(small));
    ASSERT_NE(helper, nullptr);
    const uint8_t four[4] = {9, 9, 9, 9};
    EXPECT_TRUE(bg4ctl_keyvalueblob_add_uint8array_entry(helper, 1, four, 4));
    EXPECT_EQ(bg4ctl_keyvalueblob_get_length(bg4ctl_keyvalueblob_retrieve_handle(helper)), 16u);
    EXPECT_FALSE(bg4ctl_keyvalueblob_add_uint8array_entry(helper, 2, four, 0)) << "a full builder refuses";
    EXPECT_EQ(bg4ctl_keyvalueblob_get_count(bg4ctl_keyvalueblob_retrieve_handle(helper)), 1u);

    std::vector<uint8_t> big(0xFFF0);
    EXPECT_EQ(bg4ctl_keyvalueblob_init(big.data(), 0xFFF0), nullptr);
    EXPECT_EQ(bg4ctl_keyvalueblob_init(big.data(), 35), nullptr);

    // Source of length 36 (two entries of 16): a builder of capacity exactly 36 stops before the last.
    std::vector<uint8_t> sourceBuffer(256);
    bg4ctl_keyvalueblob_helper_t* source = bg4ctl_keyvalueblob_init(sourceBuffer.data(), 256);
    const uint8_t eight[8] = {};
    bg4ctl_keyvalueblob_add_uint8array_entry(source, 1, eight, 8);
    bg4ctl_keyvalueblob_add_uint8array_entry(source, 2, eight, 8);
    ASSERT_EQ(bg4ctl_keyvalueblob_get_length(bg4ctl_keyvalueblob_retrieve_handle(source)), 36u);
    std::vector<uint8_t> exactBuffer(56);
    bg4ctl_keyvalueblob_helper_t* exact = bg4ctl_keyvalueblob_init(exactBuffer.data(), 56);
    EXPECT_FALSE(bg4ctl_keyvalueblob_replace_content(exact, bg4ctl_keyvalueblob_retrieve_handle(source)));
    EXPECT_EQ(bg4ctl_keyvalueblob_get_count(bg4ctl_keyvalueblob_retrieve_handle(exact)), 1u);
    EXPECT_TRUE(bg4ctl_keyvalueblob_add_boolean_entry(exact, 3, false)) << "appending goes on behind the copy";
    bool flag = true;
    EXPECT_TRUE(bg4ctl_keyvalueblob_get_boolean_entry(bg4ctl_keyvalueblob_retrieve_handle(exact), 3, &flag));
    EXPECT_FALSE(flag);
    char text[3];
    EXPECT_EQ(_uint64_to_string(5, text, 2), nullptr);
    EXPECT_STREQ(_uint64_to_string(12345, text, 3), "12");
}

// Received bytes that lie about their sizes are refused, and nothing reads past them.
TEST(KeyValueBlobReceived, MalformedBlobs)
{
    auto le16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    auto blob = [&](uint16_t length, uint16_t count, std::vector<std::vector<uint16_t>> entries,
                    std::vector<uint8_t> tail) {
        std::vector<uint8_t> v;
        le16(v, length);
        le16(v, count);
        for (const auto& e : entries)
            for (uint16_t x : e)
                le16(v, x);
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t size; // 0: the bytes' own size
        bool accepted;
    } cases[] = {
        {"length beyond the bytes", blob(12, 1, {{8, 1, 0, 0}}, {}), 10, false},
        {"count too large for the length", blob(20, 3, {{8, 1, 0, 0}, {8, 2, 0, 0}}, {}), 0, false},
        {"entry size 0", blob(12, 1, {{0, 1, 0, 0}}, {}), 0, false},
        {"entries past the length", blob(12, 1, {{16, 1, 3, 8}}, {1, 2, 3, 4, 5, 6, 7, 8}), 0, false},
        {"entry size below its value", blob(16, 1, {{12, 1, 3, 8}}, {1, 2, 3, 4}), 0, false},
        {"entry size not a multiple of 4", blob(16, 1, {{10, 1, 3, 2}}, {1, 2, 0, 0}), 0, false},
        {"well formed", blob(16, 1, {{12, 1, 0, 2}}, {'a', 0, 0, 0}), 0, true},
        {"empty", blob(4, 0, {}, {}), 0, true},
    };
    for (const Case& c : cases) {
        const uint32_t size = c.size ? c.size : uint32_t(c.bytes.size());
        EXPECT_EQ(bg4ctl_keyvalueblob_create_handle(c.bytes.data(), size) != nullptr, c.accepted) << c.name;
    }
    // An unterminated text inside a well-formed entry reads as null.
    std::vector<uint8_t> unterminated = blob(16, 1, {{12, 1, 0, 4}}, {'a', 'b', 'c', 'd'});
    const bg4ctl_keyvalueblob_t* handle = bg4ctl_keyvalueblob_create_handle(unterminated.data(), 16);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(bg4ctl_keyvalueblob_get_string_entry(handle, 1), nullptr);
    bool flag = false;
    EXPECT_FALSE(bg4ctl_keyvalueblob_get_boolean_entry(handle, 1, &flag));
}

} // namespace
