#pragma once

#include "certificatehelper/Types.h"

#include <openssl/types.h>

// Declared by openssl/x509.h; repeated here to keep this header light.
typedef struct X509_req_st X509_REQ;

#include <memory>
#include <string>
#include <vector>

namespace certificatehelper {

class Extension;
class Key;
class Name;
class PublicKey;

// A PKCS#10 certificate signing request. Setters, sign and verify log failures and do not throw.
class Csr {
public:
    Csr(); // version 0 (PKCS#10 version 1)
    explicit Csr(X509_REQ* request); // takes ownership
    Csr(const std::string& text, Encoding encoding);
    Csr(const Csr& other);
    Csr& operator=(const Csr& other);
    Csr(Csr&&) noexcept = default;
    Csr& operator=(Csr&&) noexcept = default;

    // 1 PEM, 2 DER, 0 neither.
    static int detectEncoding(const std::string& text);

    bool setSubjectName(const Name& name);
    bool setPublicKey(const Key& key);
    void setVersion(long version);
    void sign(const Key& privateKey, DigestAlgorithm algorithm);
    bool verify(const Key& key) const;

    PublicKey getPublicKey() const;
    Name getSubjectName() const;
    long getVersion() const;
    std::vector<Extension> getExtensions() const;
    // One new extension-request attribute: the current extensions followed by these.
    void addExtensions(const std::vector<Extension>& extensions);

    std::string serialize(Encoding encoding) const;
    X509_REQ* get() const { return m_request.get(); }

    // Byte-for-byte equal DER.
    bool operator==(const Csr& other) const;
    bool operator!=(const Csr& other) const { return !(*this == other); }

private:
    std::shared_ptr<X509_REQ> m_request;
};

} // namespace certificatehelper
