#include "Base64Impl.h"

#include <openssl/evp.h>

#include <climits>

namespace cryptutils {

namespace {
constexpr size_t kMaxLength = INT_MAX;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
} // namespace

bool Base64Impl::encode(const uint8_t* data, size_t length, std::string& text)
{
    text.clear();
    if (!data || length == 0 || length > kMaxLength)
        return false;
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data,
                                        static_cast<int>(length));
    if (written <= 0)
        return false;
    out.resize(static_cast<size_t>(written));
    text.swap(out);
    return true;
}

bool Base64Impl::encode(const std::vector<uint8_t>& data, std::string& text)
{
    return encode(data.data(), data.size(), text);
}

bool Base64Impl::decode(const std::string& text, std::vector<uint8_t>& data)
{
    data.clear();
    if (text.size() > kMaxLength)
        return false;
    // The text is one line: surrounding white space is tolerated, anything else must be Base64.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    const size_t length = end - begin;
    if (length == 0 || length % 4 != 0)
        return false;
    size_t padding = 0;
    if (text[end - 1] == '=')
        ++padding;
    if (text[end - 2] == '=')
        ++padding;
    // Padding only at the very end; EVP_DecodeBlock would read a "=" elsewhere as zero bits.
    if (text.find('=', begin) < end - padding)
        return false;
    std::vector<uint8_t> out(length / 4 * 3);
    const int decoded = EVP_DecodeBlock(out.data(),
                                        reinterpret_cast<const unsigned char*>(text.data() + begin),
                                        static_cast<int>(length));
    if (decoded < 0 || static_cast<size_t>(decoded) < padding)
        return false;
    out.resize(static_cast<size_t>(decoded) - padding);
    if (out.empty())
        return false;
    data.swap(out);
    return true;
}

} // namespace cryptutils
