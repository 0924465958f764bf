#include "TestPki.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

int runOpenssl(const std::vector<std::string>& arguments, std::string* error, const std::string& input)
{
    const testsupport::ProcessResult result = testsupport::runProcess("openssl", arguments, input, 30000);
    if (error)
        *error = result.error;
    return result.exitCode;
}

namespace {
bool makeKey(const TestPki& pki, const std::string& name)
{
    return runOpenssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", pki.path(name)}) == 0;
}

bool makeRoot(const TestPki& pki, const std::string& name, const std::string& cn)
{
    return makeKey(pki, name + ".key")
        && runOpenssl({"req", "-x509", "-new", "-key", pki.path(name + ".key"), "-subj", "/CN=" + cn, "-days",
                       "3650", "-sha256", "-out", pki.path(name + ".pem")})
        == 0;
}

bool makeLeaf(const TestPki& pki, const std::string& name, const std::string& cn, const std::string& ca)
{
    return makeKey(pki, name + ".key")
        && runOpenssl({"req", "-new", "-key", pki.path(name + ".key"), "-subj", "/CN=" + cn, "-out",
                       pki.path(name + ".csr")})
        == 0
        && runOpenssl({"x509", "-req", "-in", pki.path(name + ".csr"), "-CA", pki.path(ca + ".pem"), "-CAkey",
                       pki.path(ca + ".key"), "-CAcreateserial", "-days", "365", "-sha256", "-out",
                       pki.path(name + ".pem")})
        == 0;
}

TestPki* build()
{
    auto* pki = new TestPki;
    pki->ok = makeRoot(*pki, "ca", "Luma Test Root A") && makeRoot(*pki, "otherca", "Luma Test Root B")
        && makeLeaf(*pki, "device", "Test Button", "ca") && makeLeaf(*pki, "server", "Test Base Unit", "ca")
        && makeLeaf(*pki, "foreign", "Foreign Base Unit", "otherca");
    pki->caPem = testsupport::readFile(pki->path("ca.pem"));
    pki->caKey = testsupport::readFile(pki->path("ca.key"));
    pki->otherCaPem = testsupport::readFile(pki->path("otherca.pem"));
    pki->deviceCert = testsupport::readFile(pki->path("device.pem"));
    pki->deviceKey = testsupport::readFile(pki->path("device.key"));
    pki->serverCert = testsupport::readFile(pki->path("server.pem"));
    pki->serverKey = testsupport::readFile(pki->path("server.key"));
    pki->foreignCert = testsupport::readFile(pki->path("foreign.pem"));
    pki->foreignKey = testsupport::readFile(pki->path("foreign.key"));
    return pki;
}
} // namespace

const TestPki& TestPki::instance()
{
    static const TestPki* pki = build();
    if (!pki->ok)
        ADD_FAILURE() << "could not make the test certificates with the openssl tool";
    return *pki;
}
