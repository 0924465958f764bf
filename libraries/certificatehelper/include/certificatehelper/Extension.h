#pragma once

#include <openssl/types.h>

// Declared by openssl/x509.h; repeated here to keep this header light.
typedef struct X509_extension_st X509_EXTENSION;

#include <memory>
#include <string>

namespace certificatehelper {

class ExtensionContext;

// One X.509v3 extension. Built from OpenSSL's configuration syntax ("critical,CA:TRUE");
// an unparsable value leaves the object empty, and adding it to a certificate fails.
class Extension {
public:
    enum Type : int {
        authorityKeyIdentifier = 0,
        subjectAltName = 1,
        subjectKeyIdentifier = 2,
        basicConstraints = 3,
        extendedKeyUsage = 4,
    };

    Extension();
    explicit Extension(X509_EXTENSION* extension); // takes ownership; null accepted
    Extension(Type type, const std::string& value);
    Extension(Type type, const std::string& value, ExtensionContext& context);
    Extension(const Extension& other);
    Extension& operator=(const Extension& other);
    Extension(Extension&&) noexcept = default;
    Extension& operator=(Extension&&) noexcept = default;

    // The value octets (DER contents of the extension value).
    std::string getValue() const;
    X509_EXTENSION* get() const { return m_extension.get(); }

    // Compares the value octets only.
    bool operator==(const Extension& other) const;
    bool operator!=(const Extension& other) const { return !(*this == other); }

private:
    std::shared_ptr<X509_EXTENSION> m_extension;
};

// OpenSSL's object number of a private identifier, registering it on first use. Identifiers or
// names OpenSSL already knows give 0, cached like every other result. One thread at a time.
int oidToNid(const std::string& oid, const std::string& shortName, const std::string& longName);

} // namespace certificatehelper
