#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace certificatehelper {

class ASN1Integer {
public:
    ASN1Integer();
    explicit ASN1Integer(ASN1_INTEGER* value); // takes ownership; null raises RunTimeException
    explicit ASN1Integer(long value);
    // An optional "-" and the leading decimal digits, of any length.
    explicit ASN1Integer(const std::string& decimal);
    ASN1Integer(const ASN1Integer& other);
    ASN1Integer& operator=(const ASN1Integer& other);
    ASN1Integer(ASN1Integer&&) noexcept = default;
    ASN1Integer& operator=(ASN1Integer&&) noexcept = default;

    void set(long value);
    std::string toString() const;
    ASN1_INTEGER* get() const { return m_value.get(); }

    bool operator==(const ASN1Integer& other) const;
    bool operator!=(const ASN1Integer& other) const { return !(*this == other); }

private:
    std::shared_ptr<ASN1_INTEGER> m_value;
};

} // namespace certificatehelper
