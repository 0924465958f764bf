#include "TestCertificates.h"

#include "testsupport/Process.h"

namespace {

bool openssl(const std::vector<std::string>& arguments)
{
    return testsupport::runProcess("openssl", arguments, std::string(), 30000).exitCode == 0;
}

bool makeLeaf(const TestCertificates& c, const std::string& name, const std::string& cn)
{
    return openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", c.path(name + ".key")})
        && openssl({"req", "-new", "-key", c.path(name + ".key"), "-subj", "/CN=" + cn, "-out", c.path(name + ".csr")})
        && openssl({"x509", "-req", "-in", c.path(name + ".csr"), "-CA", c.path("ca.pem"), "-CAkey", c.path("ca.key"),
                    "-CAcreateserial", "-days", "365", "-sha256", "-out", c.path(name + ".pem")});
}

TestCertificates* build()
{
    auto* c = new TestCertificates;
    c->ok = openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", c->path("ca.key")})
        && openssl({"req", "-x509", "-new", "-key", c->path("ca.key"), "-subj", "/CN=Luma TLS Test CA", "-days",
                    "3650", "-sha256", "-out", c->path("ca.pem")})
        && makeLeaf(*c, "srv", "127.0.0.1") && makeLeaf(*c, "cli", "Test Client");
    c->ca = testsupport::readFile(c->path("ca.pem"));
    c->serverCert = testsupport::readFile(c->path("srv.pem"));
    c->serverKey = testsupport::readFile(c->path("srv.key"));
    c->clientCert = testsupport::readFile(c->path("cli.pem"));
    c->clientKey = testsupport::readFile(c->path("cli.key"));
    return c;
}

} // namespace

const TestCertificates& TestCertificates::instance()
{
    static const TestCertificates* certificates = build();
    return *certificates;
}
