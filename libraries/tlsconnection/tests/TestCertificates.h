#pragma once

#include "testsupport/TempDir.h"

#include <string>

// A prime256v1 test CA with a server and a client certificate, made with the openssl tool once
// per process: ca.pem, srv.pem/srv.key, cli.pem/cli.key in dir.
struct TestCertificates {
    testsupport::TempDir dir;
    bool ok = false;
    std::string ca, serverCert, serverKey, clientCert, clientKey;

    std::string path(const std::string& name) const { return dir.file(name); }
    static const TestCertificates& instance();
};
