/*
 * Sets up the OpenSSL context in which extension values are built, with one certificate standing
 * as both issuer and subject.
 */
#include "certificatehelper/ExtensionContext.h"

#include "certificatehelper/Certificate.h"

#include <openssl/x509v3.h>

namespace certificatehelper {

ExtensionContext::ExtensionContext(const Certificate& certificate) : m_context(new X509V3_CTX())
{
    // OpenSSL keeps these pointers without copying the certificate, so the certificate must
    // outlive the context.
    X509V3_set_ctx(m_context.get(), certificate.get(), certificate.get(), nullptr, nullptr, 0);
}

ExtensionContext::~ExtensionContext() = default;

} // namespace certificatehelper
