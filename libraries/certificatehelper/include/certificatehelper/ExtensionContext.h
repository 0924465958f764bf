#pragma once

#include <openssl/types.h>

#include <memory>

namespace certificatehelper {

class Certificate;

// Names one certificate as both issuer and subject for extension values that refer to them.
// The certificate must outlive the context.
class ExtensionContext {
public:
    explicit ExtensionContext(const Certificate& certificate);
    ~ExtensionContext();
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    X509V3_CTX* get() const { return m_context.get(); }

private:
    std::unique_ptr<X509V3_CTX> m_context;
};

} // namespace certificatehelper
