/*
 * Builds X.509v3 extensions from configuration text, compares and copies them, and registers
 * private object identifiers. An object may be empty, holding no extension, and the copying,
 * reading and comparing code handles that state explicitly. Parse failures lead to it without an
 * exception, so callers find out through get() or when adding the extension to a certificate.
 */
#include "certificatehelper/Extension.h"

#include "certificatehelper/ASN1String.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/ExtensionContext.h"

#include <openssl/asn1.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <map>

namespace certificatehelper {

namespace {
int extensionNid(Extension::Type type)
{
    switch (type) {
    case Extension::authorityKeyIdentifier: return NID_authority_key_identifier;
    case Extension::subjectAltName: return NID_subject_alt_name;
    case Extension::subjectKeyIdentifier: return NID_subject_key_identifier;
    case Extension::basicConstraints: return NID_basic_constraints;
    case Extension::extendedKeyUsage: return NID_ext_key_usage;
    }
    throw InvalidStateException("Invalid extension type");
}

X509_EXTENSION* build(Extension::Type type, const std::string& value, X509V3_CTX* context)
{
    const int nid = extensionNid(type);
    // No configuration database is passed, so the value text must be complete in itself. Values
    // that refer to the issuer or subject are worked out from the certificate in the context.
    X509_EXTENSION* extension = X509V3_EXT_nconf_nid(nullptr, context, nid, value.c_str());
    if (!extension)
        ERR_clear_error(); // an unparsable value leaves the object empty
    return extension;
}
} // namespace

Extension::Extension() = default;

Extension::Extension(X509_EXTENSION* extension)
{
    if (extension)
        m_extension.reset(extension, X509_EXTENSION_free);
}

Extension::Extension(Type type, const std::string& value) : Extension(build(type, value, nullptr)) {}

Extension::Extension(Type type, const std::string& value, ExtensionContext& context)
    : Extension(build(type, value, context.get()))
{
}

// A failed duplicate gives an empty object here, where the certificate and request classes throw.
Extension::Extension(const Extension& other) : Extension(other.get() ? X509_EXTENSION_dup(other.get()) : nullptr) {}

Extension& Extension::operator=(const Extension& other)
{
    if (this != &other) {
        // The copy is made before the old extension is released; an empty source empties this
        // object too.
        X509_EXTENSION* copy = other.get() ? X509_EXTENSION_dup(other.get()) : nullptr;
        if (copy)
            m_extension.reset(copy, X509_EXTENSION_free);
        else
            m_extension.reset();
    }
    return *this;
}

std::string Extension::getValue() const
{
    if (!m_extension)
        return std::string();
    ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(m_extension.get());
    if (!data)
        return std::string();
    // ASN1String frees its string, and the data still belongs to the extension, hence the
    // duplicate.
    return ASN1String(ASN1_STRING_dup(data)).toString();
}

bool Extension::operator==(const Extension& other) const
{
    // With at least one side empty, the holders are compared: two empty objects are equal, an
    // empty and a filled one are not.
    if (!m_extension || !other.m_extension)
        return m_extension == other.m_extension;
    return ASN1_STRING_cmp(X509_EXTENSION_get_data(m_extension.get()), X509_EXTENSION_get_data(other.get())) == 0;
}

int oidToNid(const std::string& oid, const std::string& shortName, const std::string& longName)
{
    // OBJ_create refuses an identifier it has already registered, so a second call could not get
    // the number from it again; the cache returns the one from the first call. The map is shared
    // and has no lock.
    static std::map<std::string, int> cache;
    const auto found = cache.find(oid);
    if (found != cache.end())
        return found->second;
    int nid = OBJ_create(oid.c_str(), shortName.c_str(), longName.c_str());
    if (nid == NID_undef) {
        ERR_clear_error();
        nid = 0;
    }
    // The identifier alone is the key, so different names in a later call for the same identifier
    // have no effect. A 0 is stored as well, and registration is not tried again.
    cache.emplace(oid, nid);
    return nid;
}

} // namespace certificatehelper
