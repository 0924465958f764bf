/*
 * Builds, reads, signs and compares PKCS#10 requests held as an OpenSSL X509_REQ in a shared
 * pointer. Text passes through memory BIOs in both directions, and copies are deep. Requested
 * extensions live in an attribute of the request, so they are taken out as a list, extended and
 * written back as a whole. The signature covers subject, key, version and attributes, so sign
 * comes after the calls that set them.
 */
#include "certificatehelper/Csr.h"

#include "Digest.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/Extension.h"
#include "certificatehelper/Key.h"
#include "certificatehelper/Logging.h"
#include "certificatehelper/MemoryBio.h"
#include "certificatehelper/Name.h"
#include "certificatehelper/PublicKey.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace certificatehelper {

namespace {
X509_REQ* checked(X509_REQ* request)
{
    if (!request)
        throw RunTimeException("Error creating CSR : NULL");
    return request;
}

// An encoding other than PEM or DER raises InvalidStateException, while text that does not parse
// raises DecodeException with OpenSSL's errors. The returned request belongs to the caller.
X509_REQ* readRequest(const std::string& text, Encoding encoding)
{
    MemoryBio bio(text);
    X509_REQ* request = nullptr;
    if (encoding == PEM)
        request = PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr);
    else if (encoding == DER)
        request = d2i_X509_REQ_bio(bio.get(), nullptr);
    else
        throw InvalidStateException("Error deserializing CSR : Invalid encoding");
    if (!request)
        throw DecodeException("Can not read CSR : " + getOpenSslErrors());
    return request;
}

// Frees the list together with the extensions in it, so code that keeps an element beyond the
// list's life must duplicate it.
struct ExtensionStackFree {
    void operator()(STACK_OF(X509_EXTENSION) * stack) const { sk_X509_EXTENSION_pop_free(stack, X509_EXTENSION_free); }
};
using ExtensionStack = std::unique_ptr<STACK_OF(X509_EXTENSION), ExtensionStackFree>;
} // namespace

Csr::Csr() : m_request(checked(X509_REQ_new()), X509_REQ_free) {}

Csr::Csr(X509_REQ* request) : m_request(checked(request), X509_REQ_free) {}

Csr::Csr(const std::string& text, Encoding encoding) : m_request(readRequest(text, encoding), X509_REQ_free) {}

Csr::Csr(const Csr& other) : m_request(checked(X509_REQ_dup(other.get())), X509_REQ_free) {}

Csr& Csr::operator=(const Csr& other)
{
    // Copying first and resetting second keeps the old request when duplication fails and throws.
    if (this != &other)
        m_request.reset(checked(X509_REQ_dup(other.get())), X509_REQ_free);
    return *this;
}

int Csr::detectEncoding(const std::string& text)
{
    int encoding = 0;
    {
        MemoryBio bio(text);
        if (X509_REQ* request = PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr)) {
            X509_REQ_free(request);
            encoding = PEM;
        }
    }
    if (encoding == 0) {
        // The PEM attempt has used up the first BIO, so DER parsing starts again from the full
        // text.
        MemoryBio bio(text);
        if (X509_REQ* request = d2i_X509_REQ_bio(bio.get(), nullptr)) {
            X509_REQ_free(request);
            encoding = DER;
        }
    }
    ERR_clear_error(); // the failed attempts are not errors of the caller
    return encoding;
}

bool Csr::setSubjectName(const Name& name) { return X509_REQ_set_subject_name(get(), name.get()) == 1; }

bool Csr::setPublicKey(const Key& key) { return X509_REQ_set_pubkey(get(), key.get()) == 1; }

void Csr::setVersion(long version)
{
    if (X509_REQ_set_version(get(), version) != 1)
        logging::logger()->error("Error setting CSR version : " + getOpenSslErrors());
}

void Csr::sign(const Key& privateKey, DigestAlgorithm algorithm)
{
    // The result is the signature's length, with 0 for failure. An invalid algorithm value makes
    // digestOf throw, which is not logged here.
    if (X509_REQ_sign(get(), privateKey.get(), digestOf(algorithm)) == 0)
        logging::logger()->error("Error signing CSR : " + getOpenSslErrors());
}

bool Csr::verify(const Key& key) const
{
    // Both a wrong signature (0) and an error (negative) end up as false, with a log entry.
    if (X509_REQ_verify(get(), key.get()) != 1) {
        logging::logger()->error("Error verifying CSR signature : " + getOpenSslErrors());
        return false;
    }
    return true;
}

// The key comes with its own reference, which PublicKey takes over; the subject name below is only
// lent by the request and has to be duplicated.
PublicKey Csr::getPublicKey() const { return PublicKey(X509_REQ_get_pubkey(get())); }

Name Csr::getSubjectName() const { return Name(X509_NAME_dup(X509_REQ_get_subject_name(get()))); }

long Csr::getVersion() const { return X509_REQ_get_version(get()); }

std::vector<Extension> Csr::getExtensions() const
{
    std::vector<Extension> extensions;
    // OpenSSL decodes the attribute into a new list owned by this function; null means that no
    // list could be read, and the result is then empty.
    ExtensionStack stack(X509_REQ_get_extensions(get()));
    ERR_clear_error(); // a request without the attribute queues nothing useful
    if (!stack)
        return extensions;
    // The list frees its elements when this function returns, so each Extension receives its own
    // duplicate.
    for (int i = 0; i < sk_X509_EXTENSION_num(stack.get()); ++i)
        extensions.emplace_back(X509_EXTENSION_dup(sk_X509_EXTENSION_value(stack.get(), i)));
    return extensions;
}

void Csr::addExtensions(const std::vector<Extension>& extensions)
{
    ExtensionStack stack(X509_REQ_get_extensions(get()));
    // A request without extensions gives null, so an empty list is started to collect the new
    // ones.
    if (!stack)
        stack.reset(sk_X509_EXTENSION_new_null());
    if (!stack)
        throw RunTimeException("Error creating extension list : " + getOpenSslErrors());
    for (const Extension& extension : extensions) {
        // Empty Extension objects are skipped silently, unlike in Certificate::addExtension, which
        // throws for them.
        if (!extension.get())
            continue;
        // The list will free its elements, so it needs copies of its own and the caller's
        // extensions stay untouched.
        X509_EXTENSION* copy = X509_EXTENSION_dup(extension.get());
        if (!copy || sk_X509_EXTENSION_push(stack.get(), copy) == 0) {
            // A failed push does not take the element over, so it is freed here; freeing null,
            // after a failed duplicate, does nothing.
            X509_EXTENSION_free(copy);
            throw RunTimeException("Error creating extension list : " + getOpenSslErrors());
        }
    }
    // The list is encoded into the request, so the stack can be freed on return.
    if (X509_REQ_add_extensions(get(), stack.get()) != 1)
        logging::logger()->error("Error adding CSR extensions : " + getOpenSslErrors());
}

std::string Csr::serialize(Encoding encoding) const
{
    MemoryBio bio;
    if (encoding == PEM) {
        if (PEM_write_bio_X509_REQ(bio.get(), get()) != 1)
            throw EncodeException("Error serializing PEM CSR : " + getOpenSslErrors());
    } else if (encoding == DER) {
        if (i2d_X509_REQ_bio(bio.get(), get()) != 1)
            throw EncodeException("Error serializing DER CSR : " + getOpenSslErrors());
    } else {
        throw InvalidStateException("Error serializing CSR : Invalid encoding");
    }
    return bio.readAll();
}

// Compares complete encodings, signature included, so two requests with the same contents but
// different signatures are unequal. A request that cannot be encoded raises EncodeException.
bool Csr::operator==(const Csr& other) const { return serialize(DER) == other.serialize(DER); }

} // namespace certificatehelper
