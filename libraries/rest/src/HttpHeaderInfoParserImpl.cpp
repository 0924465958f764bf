/*
 * Turns the text of a request head into header fields, a method and a path with its query
 * parameters. parse takes the text line by line and keeps the request line, the header map and a
 * count of Host headers in members; headerInfo and contentLength read those members, so they are
 * meaningful only after parse has seen the head. Header names are upper-cased on storing and on
 * lookup, which makes them match in any case.
 */
#include "rest/HttpHeaderInfoParserImpl.h"

#include <cctype>
#include <cstdint>

std::vector<std::string> HttpHeaderInfoParserImpl::splitString(const std::string& text, const std::string& delimiter)
{
    // Empty pieces inside the text are kept but one at the end is dropped: with "&", "a&&b" gives
    // "a", "", "b" and "a&" gives just "a".
    std::vector<std::string> pieces;
    if (text.empty() || delimiter.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(delimiter, start);
        if (found == std::string::npos)
            break;
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

std::string HttpHeaderInfoParserImpl::trimHttpWhitespace(const std::string& text)
{
    // Splitting at "\n" leaves a "\r" on the end of header values; it is removed here together
    // with blanks.
    static const char* const kWhitespace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

void HttpHeaderInfoParserImpl::toUpperInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

int32_t HttpHeaderInfoParserImpl::methodOf(std::string word)
{
    toUpperInPlace(word);
    // The order of this table is the mapping: a word's index plus one is the HttpMethod value, so
    // "DELETE" at index 2 returns 3.
    static const char* const kWords[] = {"GET", "PUT", "DELETE", "HEAD", "POST", "CONNECT", "OPTIONS", "TRACE"};
    for (int32_t i = 0; i < 8; ++i) {
        if (word == kWords[i])
            return i + 1;
    }
    return HttpMethod::Other;
}

bool HttpHeaderInfoParserImpl::isRequestLine(const std::string& line)
{
    const auto words = splitString(line, " ");
    return !words.empty() && methodOf(words[0]) != HttpMethod::Other;
}

int32_t HttpHeaderInfoParserImpl::parse(const std::string& text)
{
    int64_t consumed = 0;
    for (const std::string& line : splitString(text, "\n")) {
        // The extra one stands for the "\n" that splitting removed. For "GET / HTTP/1.1\r\n\r\n"
        // the lines count 16 and 2, together the 18 bytes of the text.
        consumed += static_cast<int64_t>(line.size()) + 1;
        // Tested before the search for a colon, because a target such as /a?t=1:2 contains one and
        // would otherwise be stored as a header.
        if (isRequestLine(line)) {
            m_requestLine = line;
            continue;
        }
        if (line.empty() || line == "\r") {
            m_complete = true;
            break;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = trimHttpWhitespace(line.substr(0, colon));
        toUpperInPlace(name);
        // The map keeps one value per name, the last, so repeated Host headers can be noticed only
        // by counting them.
        if (name == "HOST")
            ++m_hostHeaders;
        m_headers[name] = trimHttpWhitespace(line.substr(colon + 1));
    }
    return static_cast<int32_t>(consumed);
}

std::string HttpHeaderInfoParserImpl::getHeader(std::string name) const
{
    toUpperInPlace(name);
    const auto found = m_headers.find(name);
    // A missing header and one with an empty value look the same to the caller.
    return found == m_headers.end() ? std::string() : found->second;
}

int64_t HttpHeaderInfoParserImpl::parseContentLength(const std::string& value)
{
    std::size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    uint64_t magnitude = 0;
    bool digits = false;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        digits = true;
        magnitude = magnitude * 10 + static_cast<uint64_t>(value[i] - '0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the
        // number is: "4294967296" already returns 0.
        if (magnitude > UINT32_MAX)
            return 0; // out of range
    }
    if (!digits)
        return 0;
    // A minus sign wraps within 32 bits, so "-1" becomes 4294967295 and the result is never
    // negative.
    const uint32_t result = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude))
                                     : static_cast<uint32_t>(magnitude);
    return static_cast<int64_t>(result);
}

int64_t HttpHeaderInfoParserImpl::contentLength() { return parseContentLength(getHeader("Content-Length")); }

std::unique_ptr<HttpHeaderInfo> HttpHeaderInfoParserImpl::headerInfo()
{
    std::unique_ptr<HttpHeaderInfo> info(new HttpHeaderInfo);
    const auto words = splitString(m_requestLine, " ");
    info->method = words.empty() ? static_cast<int32_t>(HttpMethod::Other) : methodOf(words[0]);
    const std::string target = words.size() > 1 ? words[1] : std::string();
    const std::size_t question = target.find('?');
    // Without a question mark the position is npos and the whole target becomes the path.
    // "/a?x=1&y" gives the path "/a" and the parameters x = "1" and y = "". Values are stored as
    // they arrived, percent escapes included.
    info->path = target.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    for (const std::string& piece : splitString(query, "&")) {
        const auto parts = splitString(piece, "=");
        if (parts.empty())
            continue;
        info->parameters[parts[0]] = parts.size() > 1 ? parts[1] : std::string();
    }
    info->userAgent = getHeader("User-Agent");
    info->contentLength = contentLength();
    info->host = getHeader("Host");
    info->hostHeaders = m_hostHeaders;
    // Asks the map rather than getHeader, so that an Origin header with an empty value still
    // counts as present.
    info->hasOrigin = m_headers.count("ORIGIN") != 0;
    return info;
}
