#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace certificatehelper {

// An OCTET STRING when made here.
class ASN1String {
public:
    ASN1String();
    explicit ASN1String(ASN1_STRING* s); // takes ownership; null raises RunTimeException
    explicit ASN1String(const std::string& text); // up to the first NUL
    ASN1String(const ASN1String& other);
    ASN1String& operator=(const ASN1String& other);
    ASN1String(ASN1String&&) noexcept = default;
    ASN1String& operator=(ASN1String&&) noexcept = default;

    void set(const std::string& text); // up to the first NUL
    std::string toString() const;      // every byte, NULs included
    ASN1_STRING* get() const { return m_string.get(); }

    bool operator==(const ASN1String& other) const;
    bool operator!=(const ASN1String& other) const { return !(*this == other); }

private:
    std::shared_ptr<ASN1_STRING> m_string;
};

} // namespace certificatehelper
