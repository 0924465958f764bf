// The RaDAd header check and level conversion, against packets laid out byte by byte.
#include "radad/Radad.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

RadadHeader headerFrom(const unsigned char (&bytes)[16])
{
    RadadHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    return header;
}

TEST(Radad, ValidateHeaderChecksMarkerVersionProfileInThatOrder)
{
    struct Row {
        unsigned char marker0, marker1, version, profile;
        int expected;
    } rows[] = {
        {0xBA, 0xC0, 1, 0, 0},  {0xBA, 0xC0, 1, 5, 0},  {0xBA, 0xC0, 1, 6, -2}, {0xBA, 0xC0, 2, 0, -1},
        {0xBA, 0xC0, 0, 9, -1}, {0xC0, 0xBA, 1, 0, -3}, {0xBA, 0xC1, 2, 9, -3},
    };
    for (const Row& row : rows) {
        // Everything after the profile is noise: it is not read.
        const unsigned char bytes[16] = {row.marker0, row.marker1, row.version, row.profile, 0xff, 0xff, 0xff, 0xff,
                                         0xff,        0xff,        0xff,        0xff,        0xff, 0xff, 0xff, 0xff};
        const RadadHeader header = headerFrom(bytes);
        EXPECT_EQ(radad_validateHeader(&header), row.expected)
            << int(row.marker0) << " " << int(row.marker1) << " v" << int(row.version) << " p" << int(row.profile);
    }
}

TEST(Radad, HeaderFieldsLieWhereThePacketHasThem)
{
    const unsigned char bytes[16] = {0xBA, 0xC0, 1, 5, 0, 0, 7, 0, 0x78, 0x56, 0x34, 0x12, 0x00, 0xD8, 0x80, 0x07};
    const RadadHeader header = headerFrom(bytes);
    EXPECT_EQ(header.sequence, 7);
    EXPECT_EQ(header.level, -10240);
    EXPECT_EQ(header.payloadLength, 1920);
    EXPECT_EQ(header.timestamp, 0x12345678u);
}

TEST(Radad, LevelToPercent)
{
    const struct {
        int16_t level;
        int percent;
    } rows[] = {{0, 100},      {-10240, 50}, {-20480, 0},  {-20481, 0},  {1, 100},   {-32768, 255},
                {32767, 100},  {-1, 100},    {-204, 100},  {-205, 99},   {-20479, 1}, {-32767, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(radad_levelQ8ToPercent(row.level), row.percent) << row.level;
}

} // namespace
