#include "SignerImpl.h"

#include "EcdsaSha1.h"
#include "cryptutils/Base64.h"
#include "cryptutils/cryptutils.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace cryptutils {

bool SignerImpl::loadKey(const uint8_t* data, int length)
{
    if (length < 0)
        return false;
    m_privateKey.reset();
    BioPtr bio = makeMemoryBio();
    if (bio && length > 0 && data && BIO_write(bio.get(), data, length) == length)
        m_privateKey.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    return m_privateKey != nullptr;
}

bool SignerImpl::loadKey(const std::string& path)
{
    const std::vector<uint8_t> data = readFile(path);
    return loadKey(data.data(), static_cast<int>(data.size()));
}

bool SignerImpl::loadCert(const uint8_t* data, int length)
{
    if (length < 0 || !data)
        return false;
    BioPtr bio = makeMemoryBio();
    if (!bio || BIO_write(bio.get(), data, length) <= 0)
        return false;
    m_certificate.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    m_certificateKey.reset(m_certificate ? X509_get_pubkey(m_certificate.get()) : nullptr);
    return m_certificate && m_certificateKey;
}

bool SignerImpl::loadCert(const std::string& path)
{
    const std::vector<uint8_t> data = readFile(path);
    return loadCert(data.data(), static_cast<int>(data.size()));
}

std::string SignerImpl::sign(const uint8_t* data, int length)
{
    if (length < 0 || !m_privateKey || !m_certificateKey)
        return std::string();
    const std::vector<uint8_t> signature =
        ecdsasha1::sign(m_privateKey.get(), data, static_cast<size_t>(length));
    // A key that does not belong to the certificate produces no signature at all.
    if (signature.empty()
        || !ecdsasha1::verify(m_certificateKey.get(), data, static_cast<size_t>(length), signature))
        return std::string();
    std::string text;
    if (!createBase64()->encode(signature, text))
        return std::string();
    return text;
}

} // namespace cryptutils
