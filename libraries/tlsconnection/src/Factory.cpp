/*
 * Assembles a TLS connection from a child transport, PEM material and the OpenSSL wrappers. The
 * public functions differ only in the role they pass and in whether the PEM texts are first read
 * from files; all of them end in create. Ownership of the transport, the callbacks and the texts
 * moves down into the connection.
 */
#include "tlsconnection/Factory.h"

#include "OpenSslWrapperImpl.h"
#include "SslCallbackWrapperImpl.h"
#include "TLSConnectionBlockingImpl.h"

#include <fstream>
#include <sstream>

namespace tlsconnection {
namespace factory {

namespace {

// A file that cannot be opened gives an empty text, the same result as an empty file.
std::string readWhole(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::string();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CertificateTexts readTexts(const CertificateFiles& files)
{
    // The initialisers follow the field order of CertificateTexts (CA, key, certificate), which is
    // not that of CertificateFiles. All are strings, so the compiler would accept a swap.
    return CertificateTexts{readWhole(files.caFile), readWhole(files.privateKeyFile), readWhole(files.certificateFile)};
}

std::unique_ptr<TLSConnection> create(Config config, CertificateTexts&& texts, std::string caDirectory, bool isServer)
{
    // Also positional: CA texts, private key, certificate, directory.
    OpenSslWrapper::CertificateData data{std::move(texts.caCertificates), std::move(texts.privateKey),
                                         std::move(texts.certificate), std::move(caDirectory)};
    // The callback wrapper is the connection's only way to OpenSSL; it holds the OpenSSL wrapper
    // through a shared_ptr.
    auto wrapper = std::make_unique<SslCallbackWrapperImpl>(std::make_shared<OpenSslWrapperImpl>());
    TLSConnectionBlockingImpl::Config connectionConfig;
    connectionConfig.connection = std::move(config.connection);
    connectionConfig.verifyDepth = 2;
    connectionConfig.isServer = isServer;
    connectionConfig.errorCallback = std::move(config.errorCallback);
    connectionConfig.infoCallback = std::move(config.infoCallback);
    return std::make_unique<TLSConnectionBlockingImpl>(std::move(connectionConfig), std::move(wrapper),
                                                       std::move(data));
}

} // namespace

std::unique_ptr<TLSConnection> createTLSClient(Config config, CertificateTexts&& texts, std::string caDirectory)
{
    return create(std::move(config), std::move(texts), std::move(caDirectory), false);
}

std::unique_ptr<TLSConnection> createTLSClient(Config config, CertificateFiles files, std::string caDirectory)
{
    return create(std::move(config), readTexts(files), std::move(caDirectory), false);
}

std::unique_ptr<TLSConnection> createTLSServer(Config config, CertificateTexts&& texts, std::string caDirectory)
{
    return create(std::move(config), std::move(texts), std::move(caDirectory), true);
}

std::unique_ptr<TLSConnection> createTLSServer(Config config, CertificateFiles files, std::string caDirectory)
{
    return create(std::move(config), readTexts(files), std::move(caDirectory), true);
}

} // namespace factory
} // namespace tlsconnection
