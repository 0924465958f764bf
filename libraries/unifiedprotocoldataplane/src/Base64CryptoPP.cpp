#include "Base64CryptoPP.h"

#include <crypto++/base64.h>
#include <crypto++/filters.h>

#include <mutex>

namespace unifiedprotocoldataplane {

namespace {
// All decoding in the process is serialised on this one lock; encoding takes none.
std::mutex& decodeMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

bool Base64CryptoPP::encode(const std::vector<uint8_t>& data, std::string& out)
{
    std::string result;
    CryptoPP::StringSource source(data.data(), data.size(), true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(result), true, 72));
    if (result.empty())
        return false;
    out.swap(result);
    return true;
}

bool Base64CryptoPP::decode(const std::string& text, std::vector<uint8_t>& out)
{
    std::string result;
    {
        std::lock_guard<std::mutex> lock(decodeMutex());
        // The decoder skips every character outside the alphabet, padding included.
        CryptoPP::StringSource source(text, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(result)));
    }
    if (result.empty())
        return false;
    out.assign(result.begin(), result.end());
    return true;
}

} // namespace unifiedprotocoldataplane
