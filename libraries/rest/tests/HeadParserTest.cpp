/*
 * Pins down how the head parser splits lines, reads the request line and fields, and reports how
 * many bytes it used. The table feeds whole heads to a fresh parser each, while the last test
 * feeds one parser in pieces to show that its state carries over. The byte count matters because
 * it tells the caller where the body begins.
 */
#include "rest/HttpHeaderInfoParserImpl.h"

#include <gtest/gtest.h>

using Params = std::map<std::string, std::string>;

// A separator at the end adds no empty piece, but one at the start or a doubled one does; empty
// input gives no pieces at all.
TEST(HeadParserTest, SplitAndTrim)
{
    using P = HttpHeaderInfoParserImpl;
    EXPECT_EQ(P::splitString("", "\n"), std::vector<std::string>{});
    EXPECT_EQ(P::splitString("a\n\nb\n", "\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(P::splitString("\na", "\n"), (std::vector<std::string>{"", "a"}));
    EXPECT_EQ(P::trimHttpWhitespace(" \t value \r\n"), "value");
    EXPECT_EQ(P::trimHttpWhitespace(" \r\n"), "");
}

TEST(HeadParserTest, Heads)
{
    struct Row {
        std::string text;
        bool complete;
        int32_t method;
        std::string path;
        Params parameters;
        std::string userAgent;
        int64_t contentLength;
    };
    const std::string crlf = "GET /v1.0/x?a=1&b=2 HTTP/1.1\r\nHost: h\r\n\r\n";
    // Methods are numbers here: GET 1, DELETE 3, POST 5, and 0 for an unknown word, whose path
    // stays empty. Content-Length takes leading digits and wraps at 32 bits, so 12abc gives 12, -1
    // gives 4294967295 and 4294967296 gives 0. For a repeated parameter or User-Agent the last one
    // wins.
    const Row rows[] = {
        {crlf, true, 1, "/v1.0/x", {{"a", "1"}, {"b", "2"}}, "", 0},
        {"GET /v1.0/x?a=1&b=2 HTTP/1.1\nHost: h\n\n", true, 1, "/v1.0/x", {{"a", "1"}, {"b", "2"}}, "", 0},
        {"POST /p HTTP/1.1\r\ncontent-length:  42 \r\n\r\n", true, 2 + 3, "/p", {}, "", 42},
        {"GET / HTTP/1.1\r\nContent-Length: abc\r\n\r\n", true, 1, "/", {}, "", 0},
        {"GET / HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", true, 1, "/", {}, "", 12},
        {"GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", true, 1, "/", {}, "", 4294967295LL},
        {"GET / HTTP/1.1\r\nContent-Length: 4294967296\r\n\r\n", true, 1, "/", {}, "", 0},
        {"GET / HTTP/1.1\r\nUser-Agent: one\r\nUser-Agent: two\r\n\r\n", true, 1, "/", {}, "two", 0},
        {"post /lower HTTP/1.1\r\n\r\n", true, 5, "/lower", {}, "", 0},
        {"GET /p?x=&y&=z&x=2 HTTP/1.1\r\n\r\n", true, 1, "/p", {{"x", "2"}, {"y", ""}, {"", "z"}}, "", 0},
        {"GET /plain HTTP/1.1\r\n\r\n", true, 1, "/plain", {}, "", 0},
        {"PATCH /x HTTP/1.1\r\n\r\n", true, 0, "", {}, "", 0},
        {"GET  /x HTTP/1.1\r\n\r\n", true, 1, "", {}, "", 0},
        {"GET /x HTTP/1.1\r\nHost: h\r\n", false, 1, "/x", {}, "", 0},
        // A field named with a method word and a space counts as a request line.
        {"GET /x HTTP/1.1\r\nDelete me: now\r\n\r\n", true, 3, "me:", {}, "", 0},
    };
    for (const Row& row : rows) {
        HttpHeaderInfoParserImpl parser;
        const int32_t consumed = parser.parse(row.text);
        EXPECT_EQ(parser.isComplete(), row.complete) << row.text;
        // Each complete row ends with its empty line, so the whole text must be consumed.
        if (row.complete) {
            EXPECT_EQ(consumed, static_cast<int32_t>(row.text.size())) << row.text;
        }
        // The result can be read before the head is complete: the row without an empty line
        // already has its method and path.
        const auto info = parser.headerInfo();
        EXPECT_EQ(info->method, row.method) << row.text;
        EXPECT_EQ(info->path, row.path) << row.text;
        EXPECT_EQ(info->parameters, row.parameters) << row.text;
        EXPECT_EQ(info->userAgent, row.userAgent) << row.text;
        EXPECT_EQ(info->contentLength, row.contentLength) << row.text;
    }
}

TEST(HeadParserTest, ContinuesAcrossCallsAndStopsAtTheEmptyLine)
{
    HttpHeaderInfoParserImpl parser;
    EXPECT_EQ(parser.parse("GET /a HTTP/1.1\r\nHost: h\r\n"), 26);
    EXPECT_FALSE(parser.isComplete());
    // Only 21 of these 25 bytes belong to the head; the four of the body must stay uncounted.
    const std::string rest = "Content-Length: 4\r\n\r\nbody";
    EXPECT_EQ(parser.parse(rest), static_cast<int32_t>(rest.size() - 4));
    EXPECT_TRUE(parser.isComplete());
    EXPECT_EQ(parser.contentLength(), 4);
    EXPECT_EQ(parser.headerInfo()->path, "/a");

    // Without its line feed the last piece still counts one extra byte.
    HttpHeaderInfoParserImpl partial;
    // The request line takes 17 bytes and the unfinished piece 2, plus the extra one: 20, though
    // only 19 were passed.
    EXPECT_EQ(partial.parse("GET /a HTTP/1.1\r\nHo"), 20);
    EXPECT_FALSE(partial.isComplete());
}
