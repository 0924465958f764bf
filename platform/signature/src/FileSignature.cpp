/*
 * Verifies a file against the detached signature beside it and compares the signer with one pinned
 * certificate. Both path functions open the file once and hand the descriptor to
 * verifyDescriptor(), which reads content and signature into memory for verifyDetached(). The
 * resulting verdict keeps two answers apart: whether the bytes match the signature, and who signed
 * them. Only getFileSignerInfo() joins the two, by comparing fingerprints with the pinned
 * certificate. Failures to open, read or parse end as a negative answer, not as an exception.
 */
#include "signature/FileSignature.h"

#include <registry/RegistryKey.h>

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

// Kept outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope. The explicit call registers the resources even when they are linked from a static
// library.
static void initSignatureResources()
{
    Q_INIT_RESOURCE(signature);
}

namespace signature {

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void freeCertStack(STACK_OF(X509) * stack)
{
    sk_X509_free(stack); // the certificates belong to the CMS structure
}

std::string fingerprint(X509* certificate)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A null certificate is accepted and gives "", so callers can pass on the result of a failed
    // parse. The buffer has room for the largest digest; SHA-256 fills 32 bytes of it.
    if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1)
        return std::string();
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// Reads with pread(), so the descriptor's own file position stays where the caller had it. A
// 100000-byte file arrives as 65536 bytes, then 34464, then 0, which ends the loop. After an error
// `out` may hold part of the file and must not be used.
bool readAll(int fd, std::string& out)
{
    out.clear();
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof(buffer), offset);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
}

bool readPath(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readAll(fd, out);
    ::close(fd);
    return ok;
}

} // namespace

void prepare()
{
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    // One verification of nothing loads the providers and the algorithms it needs.
    verifyDetached(std::string(), std::string());
    // Fetching loads the provider that supplies SHA-256; the returned reference itself is not
    // needed afterwards.
    EVP_MD_free(EVP_MD_fetch(nullptr, "SHA256", nullptr));
}

std::string pinnedPublisherCertificate()
{
    initSignatureResources();
    registry::RegistryKey installer(registry::Hive::LocalMachine, QStringLiteral("Software\\Velto\\Lumaportal Installer"));
    const QString configured = installer.value(QStringLiteral("PublisherCertificate")).toString();
    // The built-in certificate serves only when no value is configured. A configured file that
    // cannot be opened gives "" with no fall back to the built-in one, and getFileSignerInfo()
    // then refuses every file.
    QFile file(configured.isEmpty() ? QStringLiteral(":/signature/publisherCertificate.pem") : configured);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

std::string certificateFingerprint(const std::string& pem)
{
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509Ptr certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // A failed parse leaves entries in the thread's OpenSSL error queue, where a later, unrelated
    // call could take them for its own.
    ERR_clear_error();
    return fingerprint(certificate.get());
}

Verdict verifyDetached(const std::string& content, const std::string& signatureDer)
{
    Verdict verdict;
    BioPtr signatureBio(BIO_new_mem_buf(signatureDer.data(), static_cast<int>(signatureDer.size())));
    CmsPtr cms(signatureBio ? d2i_CMS_bio(signatureBio.get(), nullptr) : nullptr);
    if (cms) {
        BioPtr contentBio(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
        // The signer's certificate is taken from the signature itself and its chain is not
        // checked, so success proves only that the bytes match whoever signed. Who that is must be
        // decided by the fingerprint. CMS_BINARY keeps OpenSSL from translating line endings,
        // which would change the digest.
        verdict.signatureValid = contentBio
            && CMS_verify(cms.get(), nullptr, nullptr, contentBio.get(), nullptr, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
        if (verdict.signatureValid) {
            std::unique_ptr<STACK_OF(X509), decltype(&freeCertStack)> signers(CMS_get0_signers(cms.get()), freeCertStack);
            // With two or more signers the fingerprint stays empty: the signature still counts as
            // valid, but it cannot match the pinned publisher.
            if (signers && sk_X509_num(signers.get()) == 1)
                verdict.signerFingerprint = fingerprint(sk_X509_value(signers.get(), 0));
        }
    }
    ERR_clear_error();
    return verdict;
}

Verdict verifyDescriptor(int fd, const std::string& signaturePath)
{
    std::string content;
    std::string signatureDer;
    if (fd < 0 || !readAll(fd, content) || !readPath(signaturePath, signatureDer))
        return Verdict();
    return verifyDetached(content, signatureDer);
}

} // namespace signature

bool isFileSignatureValid(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool valid = signature::verifyDescriptor(fd, path + ".p7s").signatureValid;
    ::close(fd);
    return valid;
}

bool getFileSignerInfo(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const signature::Verdict verdict = signature::verifyDescriptor(fd, path + ".p7s");
    ::close(fd);
    const std::string pinned = signature::certificateFingerprint(signature::pinnedPublisherCertificate());
    // The emptiness test matters: without it, an unreadable pinned certificate ("") would equal
    // the empty fingerprint of a signature with several signers.
    return verdict.signatureValid && !pinned.empty() && verdict.signerFingerprint == pinned;
}
