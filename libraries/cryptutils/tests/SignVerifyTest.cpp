/*
 * Checks the signer and the verifier against each other and against the openssl command line tool,
 * so that an error shared by both classes would still show. Signatures are Base64 text around the
 * DER form the tool reads and writes, made over a SHA-1 digest. A signer needs a matching key and
 * certificate, and a verifier needs a CA text and a certificate before verify. Verifying uses up
 * the CA text, so it has to be loaded again before the next call.
 */
#include "TestPki.h"

#include "cryptutils/Base64.h"
#include "cryptutils/Signer.h"
#include "cryptutils/Verifier.h"
#include "cryptutils/cryptutils.h"
#include "cryptutils/openssl_helper.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace cryptutils;

namespace {

// The pointer is good only as long as the string lives and is not changed.
const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
int len(const std::string& s) { return static_cast<int>(s.size()); }

// Both loads succeed even when key and certificate do not belong together; the mismatch shows only
// when signing.
std::unique_ptr<Signer> signerFor(const std::string& key, const std::string& cert)
{
    auto signer = createSigner();
    EXPECT_TRUE(signer->loadKey(bytes(key), len(key)));
    EXPECT_TRUE(signer->loadCert(bytes(cert), len(cert)));
    return signer;
}

// Makes a new verifier for each check because verify uses up the CA text. The load results are
// ignored on purpose of the result codes: an empty CA text, for example, comes back as NoCa.
int verifyWith(const std::string& ca, const std::string& cert, const std::string& data, const std::string& sig)
{
    auto verifier = createVerifier();
    verifier->loadCa(bytes(ca), len(ca));
    verifier->loadCert(bytes(cert), len(cert));
    return verifier->verify(bytes(data), len(data), sig);
}

} // namespace

TEST(Signer, OpensslToolAcceptsOurSignature)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "challenge S then C";
    const std::string signature = signerFor(pki.deviceKey, pki.deviceCert)->sign(bytes(data), len(data));
    ASSERT_FALSE(signature.empty());

    std::vector<uint8_t> der;
    // The tool expects raw DER, so the Base64 layer has to come off first.
    ASSERT_TRUE(createBase64()->decode(signature, der));
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("sig.der"), std::string(der.begin(), der.end()));
    testsupport::writeFile(dir.file("data"), data);
    // The public key is taken from the certificate, so the check also ties the signature to what a
    // verifier would be given.
    ASSERT_EQ(runOpenssl({"x509", "-in", pki.path("device.pem"), "-pubkey", "-noout", "-out", dir.file("pub.pem")}), 0);
    std::string error;
    EXPECT_EQ(runOpenssl({"dgst", "-sha1", "-verify", dir.file("pub.pem"), "-signature", dir.file("sig.der"),
                          dir.file("data")},
                         &error),
              0)
        << error;
    // The counter-check: one more character in the data and the tool must refuse, which shows that
    // the success above depended on the content.
    testsupport::writeFile(dir.file("data"), data + "!");
    EXPECT_NE(runOpenssl({"dgst", "-sha1", "-verify", dir.file("pub.pem"), "-signature", dir.file("sig.der"),
                          dir.file("data")}),
              0);
}

TEST(Signer, KeyOfAnotherCertificateGivesNoSignature)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "x";
    // A key that does not fit the certificate and a signer with nothing loaded look the same to
    // the caller: an empty signature.
    EXPECT_EQ(signerFor(pki.foreignKey, pki.deviceCert)->sign(bytes(data), len(data)), "");
    EXPECT_EQ(createSigner()->sign(bytes(data), len(data)), "");
}

TEST(Signer, LoadsFromFilesAndKeepsCertificateOnEmptyInput)
{
    const TestPki& pki = TestPki::instance();
    auto signer = createSigner();
    EXPECT_TRUE(signer->loadKey(pki.path("device.key")));
    EXPECT_TRUE(signer->loadCert(pki.path("device.pem")));
    EXPECT_FALSE(signer->loadCert(bytes(""), 0)); // keeps the loaded certificate
    const std::string data = "file forms";
    EXPECT_FALSE(signer->sign(bytes(data), len(data)).empty());
    // Unlike the refused certificate above, a failed key load drops the key that was there, so
    // signing needs a new successful load.
    EXPECT_FALSE(signer->loadKey(pki.path("missing.key"))); // leaves no key
    EXPECT_EQ(signer->sign(bytes(data), len(data)), "");
}

TEST(Verifier, AcceptsSignatureOfTheOpensslTool)
{
    const TestPki& pki = TestPki::instance();
    testsupport::TempDir dir;
    const std::string data = "signed by the tool";
    testsupport::writeFile(dir.file("data"), data);
    ASSERT_EQ(runOpenssl({"dgst", "-sha1", "-sign", pki.path("server.key"), "-out", dir.file("sig.der"),
                          dir.file("data")}),
              0);
    const std::string der = testsupport::readFile(dir.file("sig.der"));
    std::string signature;
    // The verifier takes Base64 text, so the tool's raw output is encoded first.
    ASSERT_TRUE(createBase64()->encode(bytes(der), der.size(), signature));
    EXPECT_EQ(verifyWith(pki.caPem, pki.serverCert, data, signature), Verifier::Valid);
    EXPECT_EQ(verifyWith(pki.caPem, pki.serverCert, data + ".", signature), Verifier::SignatureMismatch);
}

TEST(Verifier, ResultCodesInCheckOrder)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "C then S";
    const std::string good = signerFor(pki.serverKey, pki.serverCert)->sign(bytes(data), len(data));
    // A correct signature by a certificate of the other root; it serves to keep a chain failure
    // apart from a signature failure.
    const std::string foreign = signerFor(pki.foreignKey, pki.foreignCert)->sign(bytes(data), len(data));

    auto noCa = createVerifier();
    noCa->loadCert(bytes(pki.serverCert), len(pki.serverCert));
    EXPECT_EQ(noCa->verify(bytes(data), len(data), good), Verifier::NoCa);
    auto noCert = createVerifier();
    noCert->loadCa(bytes(pki.caPem), len(pki.caPem));
    EXPECT_EQ(noCert->verify(bytes(data), len(data), good), Verifier::NoCertificate);
    // Signature and certificate fit each other here, so only the chain can fail. The next case
    // turns this round: a trusted certificate with a signature from another key.
    EXPECT_EQ(verifyWith(pki.caPem, pki.foreignCert, data, foreign), Verifier::NotTrusted);
    EXPECT_EQ(verifyWith(pki.caPem, pki.serverCert, data, foreign), Verifier::SignatureMismatch);
    // Text that cannot be decoded has no code of its own and counts as a mismatch.
    EXPECT_EQ(verifyWith(pki.caPem, pki.serverCert, data, "not base64"), Verifier::SignatureMismatch);
    EXPECT_EQ(verifyWith(pki.caPem, pki.serverCert, data, good), Verifier::Valid);
    // Both roots in one CA text: the foreign certificate chains as well.
    EXPECT_EQ(verifyWith(pki.caPem + pki.otherCaPem, pki.foreignCert, data, foreign), Verifier::Valid);
    // An empty root certificate text loads nothing.
    EXPECT_EQ(verifyWith("", pki.serverCert, data, good), Verifier::NoCa);
}

TEST(Verifier, ChainCheckUsesTheCaTextUp)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "twice";
    const std::string good = signerFor(pki.serverKey, pki.serverCert)->sign(bytes(data), len(data));
    auto verifier = createVerifier();
    ASSERT_TRUE(verifier->loadCa(pki.path("ca.pem")));
    ASSERT_TRUE(verifier->loadCert(pki.path("server.pem")));
    EXPECT_EQ(verifier->verify(bytes(data), len(data), good), Verifier::Valid);
    // The same call on the same object now fails, and with NotTrusted, not NoCa. Loading the CA
    // again is enough to repair it, as the certificate stays loaded.
    EXPECT_EQ(verifier->verify(bytes(data), len(data), good), Verifier::NotTrusted);
    ASSERT_TRUE(verifier->loadCa(bytes(pki.caPem), len(pki.caPem)));
    EXPECT_EQ(verifier->verify(bytes(data), len(data), good), Verifier::Valid);
    EXPECT_FALSE(verifier->loadCert(pki.path("missing.pem")));
    EXPECT_FALSE(verifier->loadCa(pki.path("missing.pem")));
}

TEST(Verifier, TrailingBytesAfterTheLastCaCertificate)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "tail";
    const std::string good = signerFor(pki.serverKey, pki.serverCert)->sign(bytes(data), len(data));
    struct Case {
        std::string tail;
        int expected;
    };
    // The number of trailing bytes decides, not what they are: 27 spaces pass, while 28 letters or
    // 40 line feeds make the whole check fail, even though the certificate before them is intact.
    const std::vector<Case> cases = {
        {std::string(27, ' '), Verifier::Valid},
        {"\n\n\n", Verifier::Valid},
        {std::string(28, 'x'), Verifier::NotTrusted},
        {std::string(40, '\n'), Verifier::NotTrusted},
    };
    // The length is printed because most of the tails would be invisible in the output.
    for (const Case& c : cases)
        EXPECT_EQ(verifyWith(pki.caPem + c.tail, pki.serverCert, data, good), c.expected) << c.tail.size();
}

TEST(Verifier, AgreesWithOpensslVerifyOnChains)
{
    const TestPki& pki = TestPki::instance();
    const std::string data = "chains";
    struct Case {
        std::string ca, cert, key;
    };
    // Pairs each of two roots with each of two certificates; the key always fits the certificate,
    // so the chain is the one thing that can differ.
    const std::vector<Case> cases = {{"ca.pem", "server.pem", "server.key"},
                                     {"ca.pem", "foreign.pem", "foreign.key"},
                                     {"otherca.pem", "server.pem", "server.key"},
                                     {"otherca.pem", "foreign.pem", "foreign.key"}};
    for (const Case& c : cases) {
        // The expected result comes from the tool's exit code, 0 meaning accepted, and is not
        // written down in the table.
        const bool toolAccepts = runOpenssl({"verify", "-CAfile", pki.path(c.ca), pki.path(c.cert)}) == 0;
        auto signer = createSigner();
        signer->loadKey(pki.path(c.key));
        signer->loadCert(pki.path(c.cert));
        const std::string signature = signer->sign(bytes(data), len(data));
        auto verifier = createVerifier();
        verifier->loadCa(pki.path(c.ca));
        verifier->loadCert(pki.path(c.cert));
        EXPECT_EQ(verifier->verify(bytes(data), len(data), signature), toolAccepts ? Verifier::Valid : Verifier::NotTrusted)
            << c.ca << " " << c.cert;
    }
}

TEST(OpensslHelper, FilesAndKeys)
{
    // A missing file reads as empty and raises no error, so the content alone cannot tell it from
    // an empty file.
    EXPECT_TRUE(readFile("/nonexistent/file").empty());
    EXPECT_FALSE(isFileReadable("/nonexistent/file"));
    testsupport::TempDir dir;
    // The length is given because the first byte is zero and would end a plain literal. The line
    // feed, carriage return and 0xff would reveal a read that translates text.
    const std::string binary("\x00\x01\xff\n\r", 5);
    testsupport::writeFile(dir.file("b"), binary);
    const std::vector<uint8_t> read = readFile(dir.file("b"));
    EXPECT_EQ(std::string(read.begin(), read.end()), binary);
    EXPECT_TRUE(isFileReadable(dir.file("b")));
    FilePtr temp = makeTempFile("/tmp/ssl_err_XXXXXX");
    ASSERT_TRUE(temp);
    EXPECT_EQ(std::fputs("x", temp.get()) >= 0, true);
    EXPECT_FALSE(openFile("/nonexistent/file", "rb"));

    // The uncompressed generator point of prime256v1.
    std::vector<uint8_t> point{0x04};
    const char* gx = "6b17d1f2e12c4247f8bce6e563a440f277037d812deb33a0f4a13945d898c296";
    const char* gy = "4fe342e2fe1a7f9b8ee7eb4a7c0f9e162bce33576b315ececbb6406837bf51f5";
    for (const char* hex : {gx, gy})
        for (int i = 0; i < 64; i += 2)
            point.push_back(static_cast<uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    EXPECT_TRUE(decodeEcPublicKey("prime256v1", point.data(), point.size()));
    // Index 10 lies within x, which fills bytes 1 to 32. The point keeps its form and length but
    // leaves the curve, and must be refused.
    point[10] ^= 1;
    EXPECT_FALSE(decodeEcPublicKey("prime256v1", point.data(), point.size()));
}

// The certificate checks' scratch files stay out of the shared temporary folder: they are made in
// the user's runtime folder, nameless.
TEST(OpensslHelper, ScratchFilesAreMadeInTheUsersRuntimeFolder)
{
    testsupport::TempDir runtime;
    testsupport::ScopedEnv env;
    // Has to be set before the file is made: it must win over the /tmp folder named in the
    // pattern.
    env.set("XDG_RUNTIME_DIR", runtime.path());
    FilePtr temp = makeTempFile("/tmp/certification_check_XXXXXX");
    ASSERT_TRUE(temp);
    ASSERT_GE(std::fputs("certificate", temp.get()), 0);
    char target[4096] = {};
    // The file has no name to look up, but on Linux the link of its open descriptor still shows
    // the folder it was made in.
    const std::string link = "/proc/self/fd/" + std::to_string(fileno(temp.get()));
    // readlink writes no terminator; the zeroed buffer and the one byte held back supply it.
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    // Compares just the start, since the rest of the target is not fixed. The added slash keeps a
    // neighbour such as "run10" from passing for "run1".
    EXPECT_EQ(std::string(target).rfind(runtime.path() + "/", 0), 0u) << target;
}
