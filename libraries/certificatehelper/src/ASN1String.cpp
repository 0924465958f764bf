/*
 * Holds an OpenSSL ASN1_STRING in a shared pointer and converts it to and from std::string. A
 * string built here is an OCTET STRING, while one passed in by pointer keeps its own type and is
 * owned from then on. Copying duplicates the bytes, so a later set() does not reach other objects.
 */
#include "certificatehelper/ASN1String.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/asn1.h>

namespace certificatehelper {

namespace {
ASN1_STRING* checked(ASN1_STRING* s)
{
    if (!s)
        throw RunTimeException("Error creating ASN1String : String NULL");
    return s;
}
} // namespace

ASN1String::ASN1String() : m_string(checked(ASN1_OCTET_STRING_new()), ASN1_STRING_free) {}

ASN1String::ASN1String(ASN1_STRING* s) : m_string(checked(s), ASN1_STRING_free) {}

ASN1String::ASN1String(const std::string& text) : ASN1String() { set(text); }

ASN1String::ASN1String(const ASN1String& other) : m_string(checked(ASN1_STRING_dup(other.get())), ASN1_STRING_free) {}

ASN1String& ASN1String::operator=(const ASN1String& other)
{
    if (this != &other)
        m_string.reset(checked(ASN1_STRING_dup(other.get())), ASN1_STRING_free);
    return *this;
}

void ASN1String::set(const std::string& text)
{
    // Length -1: up to the first NUL.
    if (ASN1_STRING_set(m_string.get(), text.c_str(), -1) != 1)
        throw RunTimeException("Error creating ASN1String");
}

std::string ASN1String::toString() const
{
    const unsigned char* data = ASN1_STRING_get0_data(get());
    const int length = ASN1_STRING_length(get());
    // ASN.1 strings carry their length and may contain NUL bytes, so the text is built from
    // pointer and length.
    if (!data || length <= 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
}

// The ASN.1 type counts as well as the bytes: "ab" as an OCTET STRING differs from "ab" as a
// UTF8String.
bool ASN1String::operator==(const ASN1String& other) const { return ASN1_STRING_cmp(get(), other.get()) == 0; }

} // namespace certificatehelper
