#pragma once

#include "rest/HttpHeaderInfoParser.h"

#include <map>
#include <string>
#include <vector>

// The head parser: never rejects input. Malformed lines are ignored, an unknown method gives 0, an
// unreadable Content-Length gives 0. No folded lines, no chunked coding, no percent-decoding.
class HttpHeaderInfoParserImpl : public HttpHeaderInfoParser {
public:
    int32_t parse(const std::string& text) override;
    bool isComplete() override { return m_complete; }
    int64_t contentLength() override;
    std::unique_ptr<HttpHeaderInfo> headerInfo() override;

    // Text helpers, public for their tests.
    static std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);
    static std::string trimHttpWhitespace(const std::string& text);
    static void toUpperInPlace(std::string& text);
    static int32_t methodOf(std::string word);
    // Content-Length read as a 32-bit strtoul reads it: sign and leading blanks accepted, negative
    // numbers wrap, anything unreadable or out of range is 0.
    static int64_t parseContentLength(const std::string& value);

private:
    static bool isRequestLine(const std::string& line);
    std::string getHeader(std::string name) const;

    std::string m_requestLine;
    std::map<std::string, std::string> m_headers;
    int m_hostHeaders = 0;
    bool m_complete = false;
};
