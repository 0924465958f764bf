#include "AuthenticationValues.h"

#include "Sha256Impl.h"
#include "cryptutils/Base64.h"
#include "cryptutils/cryptutils.h"

#include <openssl/crypto.h>

namespace cryptutils {
namespace authvalues {

std::string cutToTwoLines(const std::string& received)
{
    const size_t first = received.find('\n');
    if (first == std::string::npos)
        return received + '\n';
    const size_t second = received.find('\n', first + 1);
    if (second == std::string::npos)
        return received.substr(0, first) + '\n';
    return received.substr(0, second + 1);
}

bool macEquals(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool proofMatches(const std::string& computed, const std::string& received)
{
    return !computed.empty() && computed != "ERROR" && macEquals(computed, received);
}

std::string toBase64(const std::vector<uint8_t>& bytes)
{
    std::string text;
    if (!createBase64()->encode(bytes, text))
        return std::string();
    return text;
}

std::vector<uint8_t> fromBase64(const std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!createBase64()->decode(text, bytes))
        return {};
    return bytes;
}

std::vector<uint8_t> sha256(std::initializer_list<std::string> parts)
{
    Sha256Impl hash;
    for (const std::string& part : parts)
        hash.update(part);
    return hash.digest();
}

std::vector<uint8_t> sha256(const std::vector<uint8_t>& data)
{
    Sha256Impl hash;
    hash.update(data.data(), static_cast<int>(data.size()));
    return hash.digest();
}

std::vector<uint8_t> concat(std::initializer_list<const std::vector<uint8_t>*> parts)
{
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t>* part : parts)
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

} // namespace authvalues
} // namespace cryptutils
