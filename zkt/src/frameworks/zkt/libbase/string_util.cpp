#include <zkt/libbase/string_util.h>

#include <cctype>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace zkt::frameworks::base {

namespace {

template <typename T>
bool parseWithStream(T& out, const std::string& text)
{
    std::istringstream stream(text);
    T value{};
    stream >> value;
    if (stream.fail() || stream.bad())
        return false;
    out = value;
    return true;
}

} // namespace

bool equalsIgnoreCase(char a, char b)
{
    if (a == b)
        return true;
    const auto sa = static_cast<int8_t>(a);
    const auto sb = static_cast<int8_t>(b);
    return sa > 64 && sb > 64 && (sa - sb == 32 || sb - sa == 32);
}

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!equalsIgnoreCase(a[i], b[i]))
            return false;
    }
    return true;
}

void toLower(std::string& text)
{
    for (char& c : text) {
        if (c == '\0')
            break;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

void toUpper(std::string& text)
{
    for (char& c : text) {
        if (c == '\0')
            break;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

std::string trim(const std::string& text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> split(const std::string& text, char separator, bool skipEmpty)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        if (skipEmpty && part.empty())
            continue;
        parts.push_back(part);
    }
    return parts;
}

std::string join(const std::vector<std::string>& parts, char separator, bool skipEmpty)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (skipEmpty && parts[i].empty())
            continue;
        out += parts[i];
        if (i + 1 < parts.size())
            out += separator;
    }
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

bool removePrefix(std::string& text, const std::string& prefix)
{
    if (text.find(prefix) != 0)
        return false;
    text.erase(0, prefix.size());
    return true;
}

bool removeAnyPrefix(std::string& text, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes) {
        if (removePrefix(text, prefix))
            return true;
    }
    return false;
}

void shorten(std::string& text, size_t maxLength, const std::string& ellipsis, int mode)
{
    if (text.size() <= maxLength)
        return;
    if (maxLength < ellipsis.size()) {
        text = ellipsis.substr(0, maxLength);
        return;
    }
    const size_t room = maxLength - ellipsis.size();
    const size_t head = mode == 1 ? room / 2 : room;
    std::string out = text.substr(0, head) + ellipsis;
    if (mode == 1)
        out += text.substr(text.size() - (maxLength - out.size()));
    text = out;
}

bool tryParse(int& out, const std::string& text) { return parseWithStream(out, text); }
bool tryParse(unsigned int& out, const std::string& text) { return parseWithStream(out, text); }
bool tryParse(float& out, const std::string& text) { return parseWithStream(out, text); }
bool tryParse(double& out, const std::string& text) { return parseWithStream(out, text); }

bool stringToBool(bool& out, const std::string& text)
{
    if (equalsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
    int value = 0;
    if (!tryParse(value, text))
        return false;
    out = value != 0;
    return true;
}

void printHex(uint32_t value)
{
    const char fill = std::cout.fill();
    std::cout << "0x" << std::hex << std::nouppercase << std::setw(8) << std::setfill('0') << value
              << std::dec << std::setfill(fill);
}

} // namespace zkt::frameworks::base
