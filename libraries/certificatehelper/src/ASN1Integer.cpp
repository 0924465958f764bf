/*
 * Holds an OpenSSL ASN1_INTEGER in a shared pointer and converts it to and from decimal text. The
 * constructors that receive or create a raw pointer pass it through checked(), so a new object
 * does not start out with null. Copies duplicate the integer, so set() on one object leaves its
 * copies alone. Text travels by way of a BIGNUM, which lets values wider than a long, such as
 * certificate serials, survive the round trip.
 */
#include "certificatehelper/ASN1Integer.h"

#include "certificatehelper/Exceptions.h"
#include "certificatehelper/MemoryBio.h"

#include <openssl/asn1.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>

namespace certificatehelper {

namespace {
ASN1_INTEGER* checked(ASN1_INTEGER* value)
{
    if (!value)
        throw RunTimeException("Error creating ASN1Integer : Integer NULL");
    return value;
}

ASN1_INTEGER* fromDecimal(const std::string& decimal)
{
    BIGNUM* number = nullptr;
    // Given a null pointer, BN_dec2bn allocates the number itself; it returns the count of
    // characters read, so 0 means there was no leading digit, as with empty text.
    if (BN_dec2bn(&number, decimal.c_str()) == 0 || !number) {
        BN_free(number);
        throw RunTimeException("Error creating ASN1Integer : " + getOpenSslErrors());
    }
    // The conversion makes a separate ASN1_INTEGER, so the BIGNUM can be freed before checked()
    // has a chance to throw.
    ASN1_INTEGER* value = BN_to_ASN1_INTEGER(number, nullptr);
    BN_free(number);
    return checked(value);
}
} // namespace

ASN1Integer::ASN1Integer() : m_value(checked(ASN1_INTEGER_new()), ASN1_INTEGER_free) {}

ASN1Integer::ASN1Integer(ASN1_INTEGER* value) : m_value(checked(value), ASN1_INTEGER_free) {}

ASN1Integer::ASN1Integer(long value) : ASN1Integer() { set(value); }

ASN1Integer::ASN1Integer(const std::string& decimal) : m_value(fromDecimal(decimal), ASN1_INTEGER_free) {}

ASN1Integer::ASN1Integer(const ASN1Integer& other)
    : m_value(checked(ASN1_INTEGER_dup(other.get())), ASN1_INTEGER_free)
{
}

ASN1Integer& ASN1Integer::operator=(const ASN1Integer& other)
{
    // The duplicate is made and checked before reset, so a failed copy throws with the old value
    // still in place.
    if (this != &other)
        m_value.reset(checked(ASN1_INTEGER_dup(other.get())), ASN1_INTEGER_free);
    return *this;
}

void ASN1Integer::set(long value)
{
    if (ASN1_INTEGER_set(m_value.get(), value) != 1)
        throw RunTimeException("Error creating ASN1Integer : " + getOpenSslErrors());
}

std::string ASN1Integer::toString() const
{
    BIGNUM* number = ASN1_INTEGER_to_BN(m_value.get(), nullptr);
    if (!number)
        return std::string();
    std::string text;
    if (char* digits = BN_bn2dec(number)) {
        text = digits;
        // BN_bn2dec allocates the digits with OpenSSL's allocator, so they must go back through
        // OPENSSL_free.
        OPENSSL_free(digits);
    }
    BN_free(number);
    return text;
}

bool ASN1Integer::operator==(const ASN1Integer& other) const
{
    return ASN1_INTEGER_cmp(get(), other.get()) == 0;
}

} // namespace certificatehelper
