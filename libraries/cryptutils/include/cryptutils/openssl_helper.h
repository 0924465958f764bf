#pragma once

// Owning holders for OpenSSL objects and small file helpers shared by the signer, the verifier
// and the secure Button channel.

#include <openssl/bio.h>
#include <openssl/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cryptutils {

struct BioDeleter { void operator()(BIO* p) const; };
struct X509Deleter { void operator()(X509* p) const; };
struct EvpPkeyDeleter { void operator()(EVP_PKEY* p) const; };
struct X509StoreDeleter { void operator()(X509_STORE* p) const; };
struct X509StoreCtxDeleter { void operator()(X509_STORE_CTX* p) const; };
struct CipherCtxDeleter { void operator()(EVP_CIPHER_CTX* p) const; };
struct PkeyCtxDeleter { void operator()(EVP_PKEY_CTX* p) const; };
struct OpensslBufferDeleter { void operator()(uint8_t* p) const; };
struct FileDeleter { void operator()(FILE* p) const; };

using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyDeleter>;
using X509StorePtr = std::unique_ptr<X509_STORE, X509StoreDeleter>;
using X509StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, X509StoreCtxDeleter>;
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;
using OpensslBufferPtr = std::unique_ptr<uint8_t, OpensslBufferDeleter>;
using FilePtr = std::unique_ptr<FILE, FileDeleter>;

BioPtr makeMemoryBio();
BioPtr makeBio(const BIO_METHOD* method);
X509StorePtr makeX509Store();
X509StoreCtxPtr makeX509StoreCtx();
CipherCtxPtr makeCipherCtx();
EvpPkeyPtr makeEmptyKey();
PkeyCtxPtr makeKeyCtx(EVP_PKEY* key);
X509Ptr readX509(FILE* file);
OpensslBufferPtr makeOpensslBuffer(size_t size);

// An EC public key on the named curve (e.g. "prime256v1") from its octet-string encoding;
// empty when the point does not decode.
EvpPkeyPtr decodeEcPublicKey(const std::string& curveName, const uint8_t* octets, size_t length);

// Whole file in binary mode; empty when it cannot be opened.
std::vector<uint8_t> readFile(const std::string& path);
bool isFileReadable(const std::string& path);
FilePtr openFile(const std::string& path, const char* mode);
// Anonymous temporary file, opened for update in binary mode, removed when closed: in the user's
// runtime folder ($XDG_RUNTIME_DIR) when it is set, else in the temporary folder. The template is
// not used on this platform.
FilePtr makeTempFile(const std::string& nameTemplate);

// True when the certificate chains to the PEM certificates in caBuffer. Reads the buffer: the
// loop stops when fewer than 28 bytes (one "BEGIN CERTIFICATE" line) remain unread.
bool checkCertificateChain(BIO* caBuffer, X509* certificate);

} // namespace cryptutils
