#include "calendar_service/service/FormFields.h"

#include <openssl/crypto.h>

namespace calendar_service {

FormFields parseFormFields(const std::string& body)
{
    FormFields fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string part = body.substr(start, end - start);
        const std::size_t equals = part.find('=');
        if (!part.empty() && equals != std::string::npos)
            fields[part.substr(0, equals)] = part.substr(equals + 1);
        start = end + 1;
    }
    return fields;
}

bool sameSecret(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool verifyClientKey(const FormFields& fields, const std::string& apiKey)
{
    const auto key = fields.find("clientkey");
    return key != fields.end() && !apiKey.empty() && sameSecret(key->second, apiKey);
}

} // namespace calendar_service
