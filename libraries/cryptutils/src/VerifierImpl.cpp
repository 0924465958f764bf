#include "VerifierImpl.h"

#include "EcdsaSha1.h"
#include "cryptutils/Base64.h"
#include "cryptutils/cryptutils.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace cryptutils {

bool VerifierImpl::loadCert(const uint8_t* data, int length)
{
    if (length < 0 || !data)
        return false;
    BioPtr bio = makeMemoryBio();
    if (!bio || BIO_write(bio.get(), data, length) <= 0)
        return false;
    m_certificateKey.reset();
    m_certificate.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (m_certificate)
        m_certificateKey.reset(X509_get_pubkey(m_certificate.get()));
    return m_certificateKey != nullptr;
}

bool VerifierImpl::loadCert(const std::string& path)
{
    const std::vector<uint8_t> data = readFile(path);
    if (data.empty())
        return false;
    return loadCert(data.data(), static_cast<int>(data.size()));
}

bool VerifierImpl::loadCa(const uint8_t* data, int length)
{
    if (length < 0)
        return false;
    m_caBuffer = makeMemoryBio();
    if (!m_caBuffer || !data || BIO_write(m_caBuffer.get(), data, length) <= 0) {
        m_caBuffer.reset();
        return false;
    }
    return true;
}

bool VerifierImpl::loadCa(const std::string& path)
{
    const std::vector<uint8_t> data = readFile(path);
    if (data.empty())
        return false;
    return loadCa(data.data(), static_cast<int>(data.size()));
}

int VerifierImpl::verify(const uint8_t* data, int length, const std::string& signatureBase64)
{
    if (!m_caBuffer)
        return NoCa;
    if (!m_certificate || !m_certificateKey)
        return NoCertificate;
    if (!checkCertificateChain(m_caBuffer.get(), m_certificate.get()))
        return NotTrusted;
    std::vector<uint8_t> signature;
    if (length < 0 || !createBase64()->decode(signatureBase64, signature))
        return SignatureMismatch;
    return ecdsasha1::verify(m_certificateKey.get(), data, static_cast<size_t>(length), signature)
        ? Valid
        : SignatureMismatch;
}

} // namespace cryptutils
