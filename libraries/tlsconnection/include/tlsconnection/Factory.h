#pragma once

#include "tlsconnection/TLSConnection.h"

#include <functional>
#include <memory>
#include <string>

namespace tlsconnection {
namespace factory {

struct Config {
    std::unique_ptr<Connection> connection; // the child transport; owned by the TLS connection
    std::function<void(const std::string&)> errorCallback; // may be empty
    std::function<void(const std::string&)> infoCallback;  // may be empty
};

// PEM texts; any may be empty.
struct CertificateTexts {
    std::string caCertificates;
    std::string privateKey;
    std::string certificate;
};

struct CertificateFiles {
    std::string certificateFile;
    std::string privateKeyFile;
    std::string caFile;
};

// Never null. A connection whose TLS set-up failed reports it through errorCallback and refuses
// all traffic. The peer must present a certificate that chains to the CA material (depth 2);
// there is no host-name check.
std::unique_ptr<TLSConnection> createTLSClient(Config config, CertificateTexts&& texts, std::string caDirectory);
std::unique_ptr<TLSConnection> createTLSClient(Config config, CertificateFiles files, std::string caDirectory);
std::unique_ptr<TLSConnection> createTLSServer(Config config, CertificateTexts&& texts, std::string caDirectory);
std::unique_ptr<TLSConnection> createTLSServer(Config config, CertificateFiles files, std::string caDirectory);

} // namespace factory
} // namespace tlsconnection
