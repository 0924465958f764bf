#include "cryptutils/openssl_helper.h"

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cryptutils {

void BioDeleter::operator()(BIO* p) const { BIO_free(p); }
void X509Deleter::operator()(X509* p) const { X509_free(p); }
void EvpPkeyDeleter::operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
void X509StoreDeleter::operator()(X509_STORE* p) const { X509_STORE_free(p); }
void X509StoreCtxDeleter::operator()(X509_STORE_CTX* p) const { X509_STORE_CTX_free(p); }
void CipherCtxDeleter::operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
void PkeyCtxDeleter::operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
void OpensslBufferDeleter::operator()(uint8_t* p) const { OPENSSL_free(p); }
void FileDeleter::operator()(FILE* p) const
{
    if (p)
        std::fclose(p);
}

BioPtr makeMemoryBio() { return BioPtr(BIO_new(BIO_s_mem())); }
BioPtr makeBio(const BIO_METHOD* method) { return BioPtr(BIO_new(method)); }
X509StorePtr makeX509Store() { return X509StorePtr(X509_STORE_new()); }
X509StoreCtxPtr makeX509StoreCtx() { return X509StoreCtxPtr(X509_STORE_CTX_new()); }
CipherCtxPtr makeCipherCtx() { return CipherCtxPtr(EVP_CIPHER_CTX_new()); }
EvpPkeyPtr makeEmptyKey() { return EvpPkeyPtr(EVP_PKEY_new()); }
PkeyCtxPtr makeKeyCtx(EVP_PKEY* key) { return PkeyCtxPtr(EVP_PKEY_CTX_new(key, nullptr)); }
X509Ptr readX509(FILE* file) { return X509Ptr(PEM_read_X509(file, nullptr, nullptr, nullptr)); }
OpensslBufferPtr makeOpensslBuffer(size_t size)
{
    return OpensslBufferPtr(static_cast<uint8_t*>(OPENSSL_malloc(size)));
}

EvpPkeyPtr decodeEcPublicKey(const std::string& curveName, const uint8_t* octets, size_t length)
{
    if (!octets || length == 0)
        return EvpPkeyPtr();
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME,
                                         const_cast<char*>(curveName.c_str()), 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY,
                                          const_cast<uint8_t*>(octets), length),
        OSSL_PARAM_construct_end(),
    };
    PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (!ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1
        || EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params) != 1)
        return EvpPkeyPtr();
    return EvpPkeyPtr(key);
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return {};
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(static_cast<size_t>(size), 0);
    in.read(reinterpret_cast<char*>(data.data()), size);
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

bool isFileReadable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    return in.good();
}

FilePtr openFile(const std::string& path, const char* mode)
{
    return FilePtr(std::fopen(path.c_str(), mode));
}

// In the user's runtime folder ($XDG_RUNTIME_DIR, private to the user) when there is one, so that
// nothing is written into the shared temporary folder; std::tmpfile's folder otherwise.
FilePtr makeTempFile(const std::string&)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        const int fd = ::open(runtime, O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            if (FILE* file = ::fdopen(fd, "w+b"))
                return FilePtr(file);
            ::close(fd);
        }
    }
    return FilePtr(std::tmpfile());
}

bool checkCertificateChain(BIO* caBuffer, X509* certificate)
{
    // One PEM "-----BEGIN CERTIFICATE-----" line with its line end.
    constexpr size_t kShortestCertificateStart = 28;
    X509StorePtr store = makeX509Store();
    if (!store || !caBuffer || !certificate)
        return false;
    for (;;) {
        X509Ptr ca(PEM_read_bio_X509(caBuffer, nullptr, nullptr, nullptr));
        if (!ca)
            return false;
        if (X509_STORE_add_cert(store.get(), ca.get()) != 1)
            return false;
        if (BIO_ctrl_pending(caBuffer) < kShortestCertificateStart)
            break;
    }
    X509StoreCtxPtr ctx = makeX509StoreCtx();
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), certificate, nullptr) != 1)
        return false;
    return X509_verify_cert(ctx.get()) == 1;
}

} // namespace cryptutils
