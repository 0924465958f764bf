/*
 * Builds, reads, signs and searches X.509 certificates held as an OpenSSL X509 in a shared
 * pointer. Text enters through readCertificate and leaves through serialize, both by way of a
 * memory BIO. Getters wrap duplicates or new references, so their results do not depend on the
 * certificate's lifetime. The signature covers the other fields, so setters and addExtension
 * belong before sign. Failures to set names, key or version, or to sign, are logged, while
 * reading, serialising and extension failures throw.
 */
#include "certificatehelper/Certificate.h"

#include "Digest.h"
#include "certificatehelper/ASN1Integer.h"
#include "certificatehelper/ASN1Time.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/Extension.h"
#include "certificatehelper/Key.h"
#include "certificatehelper/Logging.h"
#include "certificatehelper/MemoryBio.h"
#include "certificatehelper/Name.h"
#include "certificatehelper/PublicKey.h"

#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace certificatehelper {

namespace {
// Guards the shared holder: a failed allocation or duplicate becomes an exception here instead of
// a null pointer in a later OpenSSL call.
X509* checked(X509* certificate)
{
    if (!certificate)
        throw RunTimeException("Error creating certificate : NULL");
    return certificate;
}

X509* readCertificate(const std::string& text, Encoding encoding)
{
    MemoryBio bio(text);
    X509* certificate = nullptr;
    if (encoding == PEM)
        certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    else if (encoding == DER)
        certificate = d2i_X509_bio(bio.get(), nullptr);
    else
        throw InvalidStateException("Error deserializing certificate : Invalid encoding");
    if (!certificate)
        throw DecodeException("Can not read certificate : " + getOpenSslErrors());
    return certificate;
}

// An absent time gives the default time point, the clock's epoch. ASN1Time frees what it is given,
// so it gets a duplicate and the certificate keeps its own field.
Certificate::TimePoint toTimePoint(const ASN1_TIME* time)
{
    if (!time)
        return Certificate::TimePoint();
    return ASN1Time(ASN1_STRING_dup(time)).toTimePoint();
}

// Fetching the errors also empties OpenSSL's queue, so they do not show up again in the report of
// a later failure.
void logFailure(const char* text) { logging::logger()->error(text + getOpenSslErrors()); }
} // namespace

// X.509 versions are encoded from zero, so 2 means v3, the version addExtension insists on.
Certificate::Certificate() : m_certificate(checked(X509_new()), X509_free) { setVersion(2); }

Certificate::Certificate(X509* certificate) : m_certificate(checked(certificate), X509_free) {}

Certificate::Certificate(const std::string& text, Encoding encoding)
    : m_certificate(readCertificate(text, encoding), X509_free)
{
}

Certificate::Certificate(const Certificate& other) : m_certificate(checked(X509_dup(other.get())), X509_free) {}

Certificate& Certificate::operator=(const Certificate& other)
{
    // The duplicate is complete before reset frees the old certificate; if duplication fails, the
    // exception leaves this object unchanged.
    if (this != &other)
        m_certificate.reset(checked(X509_dup(other.get())), X509_free);
    return *this;
}

// Tries a full parse as PEM and then as DER, so text that merely looks like PEM but does not parse
// is not reported as PEM.
int Certificate::detectEncoding(const std::string& text)
{
    int encoding = 0;
    {
        MemoryBio bio(text);
        if (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
            X509_free(certificate);
            encoding = PEM;
        }
    }
    if (encoding == 0) {
        // Reading consumes a memory BIO, so the second attempt needs a fresh one holding the whole
        // text.
        MemoryBio bio(text);
        if (X509* certificate = d2i_X509_bio(bio.get(), nullptr)) {
            X509_free(certificate);
            encoding = DER;
        }
    }
    // At least one parse may have failed on the way to a normal answer; its errors must not appear
    // in the next logged message.
    ERR_clear_error();
    return encoding;
}

// The name returned by OpenSSL still belongs to the certificate, while Name takes ownership, so
// without the duplicate it would be freed twice.
Name Certificate::getIssuer() const { return Name(X509_NAME_dup(X509_get_issuer_name(get()))); }

Name Certificate::getSubject() const { return Name(X509_NAME_dup(X509_get_subject_name(get()))); }

Certificate::TimePoint Certificate::getNotBefore() const { return toTimePoint(X509_get0_notBefore(get())); }

Certificate::TimePoint Certificate::getNotAfter() const { return toTimePoint(X509_get0_notAfter(get())); }

// X509_get_pubkey returns a reference of its own, which PublicKey takes over, so no duplicate is
// needed; an unreadable key comes back as null and raises RunTimeException.
PublicKey Certificate::getPublicKey() const { return PublicKey(X509_get_pubkey(get())); }

std::string Certificate::getSerial() const
{
    return ASN1Integer(ASN1_INTEGER_dup(X509_get0_serialNumber(get()))).toString();
}

unsigned long Certificate::getSubjectHash() const { return X509_subject_name_hash(get()); }

long Certificate::getVersion() const { return X509_get_version(get()); }

std::string Certificate::serialize(Encoding encoding) const
{
    MemoryBio bio;
    if (encoding == PEM) {
        if (PEM_write_bio_X509(bio.get(), get()) != 1)
            throw EncodeException("Error serializing PEM certificate : " + getOpenSslErrors());
    } else if (encoding == DER) {
        if (i2d_X509_bio(bio.get(), get()) != 1)
            throw EncodeException("Error serializing DER certificate : " + getOpenSslErrors());
    } else {
        throw InvalidStateException("Error serializing certificate : Invalid encoding");
    }
    return bio.readAll();
}

void Certificate::setIssuer(const Name& name)
{
    // OpenSSL copies the name into the certificate, so the caller's Name may change or go away
    // afterwards.
    if (X509_set_issuer_name(get(), name.get()) != 1)
        logFailure("Error setting issuer : ");
}

void Certificate::setSubject(const Name& name)
{
    if (X509_set_subject_name(get(), name.get()) != 1)
        logFailure("Error setting subject : ");
}

void Certificate::setPublicKey(const Key& key)
{
    if (X509_set_pubkey(get(), key.get()) != 1)
        logFailure("Error setting public key : ");
}

void Certificate::setVersion(long version)
{
    if (X509_set_version(get(), version) != 1)
        logFailure("Error setting certificate version : ");
}

int Certificate::setSerial(const std::string& decimal)
{
    // Text that is not a number throws RunTimeException here, before the certificate is touched; a
    // refusal by OpenSSL below is logged and returned instead.
    const ASN1Integer serial(decimal);
    const int result = X509_set_serialNumber(get(), serial.get());
    if (result != 1)
        logFailure("Error setting serial : ");
    return result;
}

int Certificate::setNotBefore(const TimePoint& time)
{
    const ASN1Time value(time);
    // The set1 call copies the time, so the local value can be freed on return. The result goes
    // back unlogged; setValidity does the logging for its own calls.
    return X509_set1_notBefore(get(), value.get());
}

int Certificate::setNotAfter(const TimePoint& time)
{
    const ASN1Time value(time);
    return X509_set1_notAfter(get(), value.get());
}

// Makes the certificate valid from now for the given number of seconds: 86400 gives an end one day
// ahead. If the begin cannot be set, the end is left as it was.
void Certificate::setValidity(long seconds)
{
    if (setNotBefore(std::chrono::system_clock::now()) != 1) {
        logFailure("Error setting begin time : ");
        return;
    }
    if (setNotAfter(std::chrono::system_clock::now() + std::chrono::seconds(seconds)) != 1)
        logFailure("Error setting end time : ");
}

int Certificate::addExtension(const Extension& extension)
{
    if (getVersion() != 2)
        throw InvalidStateException("Extensions are only available for X509v3");
    // Position -1 appends, and OpenSSL stores a copy, so the caller keeps its extension. An empty
    // Extension, such as one built from an unparsable value, counts as a failure and throws below.
    const int result = extension.get() ? X509_add_ext(get(), extension.get(), -1) : 0;
    if (result == 0)
        throw InvalidStateException("Failed to add extention");
    return result;
}

Extension Certificate::getExtension(const std::string& oid, const std::string& shortName,
                                    const std::string& longName) const
{
    // The identifier is registered first, because the loop compares object numbers and an
    // unregistered identifier has none. Identifiers that oidToNid answers with 0 end in the
    // exception.
    const int nid = oidToNid(oid, shortName, longName);
    if (nid == 0)
        throw RunTimeException("Cannot create object from OID");
    // Reading the extension list leaves the certificate as it is, so no duplicate is needed (and an
    // unsigned certificate, which OpenSSL cannot duplicate, can be searched too).
    const int count = X509_get_ext_count(get());
    for (int i = 0; i < count; ++i) {
        X509_EXTENSION* extension = X509_get_ext(get(), i);
        if (!extension)
            throw DecodeException("Cannot decode extension (" + std::to_string(i) + "): " + getOpenSslErrors());
        // The first match wins. It still belongs to the certificate, so the returned Extension
        // owns a duplicate.
        if (OBJ_obj2nid(X509_EXTENSION_get_object(extension)) == nid)
            return Extension(X509_EXTENSION_dup(extension));
    }
    throw DecodeException("Could not find X509v3 extension with OID: " + oid);
}

void Certificate::sign(const Key& privateKey, DigestAlgorithm algorithm)
{
    // X509_sign returns the signature's size in bytes, so success is any non-zero result and not
    // just 1.
    if (X509_sign(get(), privateKey.get(), digestOf(algorithm)) == 0)
        logFailure("Error signing certificate : ");
}

bool Certificate::verify(const Key& key) const
{
    // OpenSSL gives 1 for a match, 0 for a wrong signature and a negative value for an error; the
    // last two both log and return false. Only the signature is checked, not names or validity
    // dates.
    if (X509_verify(get(), key.get()) != 1) {
        logFailure("Error verifying certificate signature : ");
        return false;
    }
    return true;
}

bool Certificate::operator==(const Certificate& other) const { return X509_cmp(get(), other.get()) == 0; }

} // namespace certificatehelper
