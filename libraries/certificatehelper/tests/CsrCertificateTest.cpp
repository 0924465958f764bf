/*
 * Checks names, signing requests and certificates end to end, against both the library's own
 * readers and the openssl command line tool. Objects are built, signed and serialized, then handed
 * to openssl as text on standard input or as files in a temporary directory. They are also read
 * back and compared with the original. Failed signature checks are observed through LogCapture,
 * whose lines are shared, so tests clear them before the step they measure. The tool has to be
 * installed for the tests that call it.
 */
#include "LogCapture.h"

#include "certificatehelper/Certificate.h"
#include "certificatehelper/Csr.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/Extension.h"
#include "certificatehelper/ExtensionContext.h"
#include "certificatehelper/Name.h"
#include "certificatehelper/PrivateKey.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace certificatehelper;
using std::chrono::seconds;

namespace {
testsupport::ProcessResult openssl(const std::vector<std::string>& arguments, const std::string& input = {})
{
    return testsupport::runProcess("openssl", arguments, input, 60000);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The room-dock client's request, built the way that session builds it.
struct RoomDockRequest {
    // Declared before csr and initialized first; the constructor body needs the key both for the
    // public half and for signing.
    PrivateKey key = PrivateKey::createRsaKey(2048);
    Csr csr;
    RoomDockRequest()
    {
        Name name;
        name.addEntry(Name::C, "BE");
        name.addEntry(Name::ST, "West-Vlaanderen");
        name.addEntry(Name::L, "Kortrijk");
        name.addEntry(Name::O, "Velto");
        name.addEntry(Name::OU, "Meeting Rooms");
        name.addEntry(Name::CN, "Lumaportal-client-0042");
        csr.setSubjectName(name);
        csr.setPublicKey(key.getPublicKey());
        // Signing comes last because the signature covers the subject and the public key.
        csr.sign(key, SHA256);
    }
};
} // namespace

TEST(Names, EntriesPrintAndRefuse)
{
    Name name;
    EXPECT_TRUE(name.addEntry(Name::C, "US"));
    EXPECT_TRUE(name.addEntry(Name::CN, "x"));
    EXPECT_EQ(name.toString(), "/C=US/CN=x");
    // Country codes are limited to two letters. The refused entry must leave the name as it was,
    // which the next line checks.
    EXPECT_FALSE(name.addEntry(Name::C, "USA"));
    EXPECT_EQ(name.toString(), "/C=US/CN=x");
    EXPECT_EQ(name.getEntry(Name::CN), "x");
    EXPECT_EQ(name.getEntry(Name::OU), "");
    // The value 11 lies outside the enum, so shortName falls through its switch and throws instead
    // of returning false.
    EXPECT_THROW(name.addEntry(static_cast<Name::EntryType>(11), "y"), InvalidStateException);

    const Name fields = createName({"BE", "S", "L", "O", "OU", "CN"});
    EXPECT_EQ(fields.toString(), "/C=BE/ST=S/L=L/O=O/OU=OU/CN=CN");
    Name copy = fields;
    EXPECT_TRUE(copy == fields);
    // Changing the copy must not touch the original, which shows that copying duplicates the
    // underlying name.
    copy.addEntry(Name::title, "t");
    EXPECT_TRUE(copy != fields);
}

TEST(CertificateSigningRequests, RoomDockRecipeIsAcceptedByOpenssl)
{
    const RoomDockRequest request;
    const std::string pem = request.csr.serialize(PEM);
    // rfind with position 0 can only match at the very start, so this is a "starts with" test.
    EXPECT_EQ(pem.rfind("-----BEGIN CERTIFICATE REQUEST-----", 0), 0u);

    // The -verify option checks the request's signature with the public key inside it, which
    // proves that the key and the signature belong together.
    const auto shown = openssl({"req", "-noout", "-verify", "-subject", "-text"}, pem);
    ASSERT_EQ(shown.exitCode, 0) << shown.error;
    // The verdict is looked for in both streams, so the test does not depend on which one openssl
    // writes it to.
    EXPECT_TRUE(contains(shown.output + shown.error, "verify OK")) << shown.output << shown.error;
    EXPECT_TRUE(contains(shown.output,
                         "subject=C = BE, ST = West-Vlaanderen, L = Kortrijk, O = Velto, OU = Meeting Rooms, CN = "
                         "Lumaportal-client-0042"))
        << shown.output;
    // Versions are stored counting from zero, so version 1 is encoded as 0. The getVersion check
    // further down expects the raw 0.
    EXPECT_TRUE(contains(shown.output, "Version: 1 (0x0)")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "Public-Key: (2048 bit)")) << shown.output;
    EXPECT_TRUE(contains(shown.output, "sha256WithRSAEncryption")) << shown.output;
    // OpenSSL 3.0 prints the "Requested Extensions:" heading even when there are none.
    EXPECT_TRUE(contains(shown.output, "Attributes:\n            (none)")) << shown.output;
    EXPECT_FALSE(contains(shown.output, "X509v3")) << shown.output;

    const Csr readBack(pem, PEM);
    EXPECT_TRUE(readBack == request.csr);
    EXPECT_TRUE(readBack.verify(request.key.getPublicKey()));
    EXPECT_EQ(readBack.getVersion(), 0);
    EXPECT_TRUE(readBack.getExtensions().empty());
    // One side holds only the public part and the other the private key; they are equal because
    // the comparison looks at public components.
    EXPECT_TRUE(readBack.getPublicKey() == request.key);
    EXPECT_EQ(readBack.getSubjectName().getEntry(Name::CN), "Lumaportal-client-0042");

    // The result is 1 for PEM, 2 for DER and 0 for text that is neither.
    EXPECT_EQ(Csr::detectEncoding(pem), 1);
    EXPECT_EQ(Csr::detectEncoding(request.csr.serialize(DER)), 2);
    EXPECT_EQ(Csr::detectEncoding("neither"), 0);
    EXPECT_TRUE(Csr(request.csr.serialize(DER), DER) == request.csr);
}

TEST(CertificateSigningRequests, WrongKeyFailsWithOneLoggedLine)
{
    const RoomDockRequest request;
    // Drops lines left by earlier steps so that the count below covers this verify call alone.
    LogCapture::lines().clear();
    // The request is signed with RSA, so an EC key can't match. verify is expected to return false
    // and log the reason rather than throw.
    EXPECT_FALSE(request.csr.verify(PrivateKey::createEcdsaKey(prime256v1)));
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    // Level 3 is the error severity.
    EXPECT_EQ(LogCapture::lines()[0].first, 3);
    EXPECT_EQ(LogCapture::lines()[0].second.rfind("[CertificateHelper] Error verifying CSR signature : ", 0), 0u);
}

TEST(CertificateSigningRequests, ExtensionsAreAddedAsOneAttribute)
{
    RoomDockRequest request;
    request.csr.addExtensions({Extension(Extension::basicConstraints, "critical,CA:FALSE"),
                               Extension(Extension::extendedKeyUsage, "clientAuth")});
    // The added extensions become part of the signed content, so the signature made in the
    // constructor no longer fits and the request is signed again.
    request.csr.sign(request.key, SHA256);
    const std::vector<Extension> extensions = request.csr.getExtensions();
    ASSERT_EQ(extensions.size(), 2u);
    // The extension was added as critical but is compared with one that is not, so equality is
    // expected to disregard the critical flag.
    EXPECT_TRUE(extensions[0] == Extension(Extension::basicConstraints, "CA:FALSE"));
    const auto shown = openssl({"req", "-noout", "-text"}, request.csr.serialize(PEM));
    EXPECT_TRUE(contains(shown.output, "TLS Web Client Authentication")) << shown.output;
}

TEST(Certificates, SelfSignedCertificateBuiltSignedAndReadByOpenssl)
{
    const PrivateKey key = PrivateKey::createEcdsaKey(prime256v1);
    Certificate certificate;
    // A new certificate starts as X.509 version 3, which is stored as 2.
    EXPECT_EQ(certificate.getVersion(), 2);
    const Name name = createName({"BE", "S", "L", "O", "OU", "Luma Test CA"});
    certificate.setSubject(name);
    certificate.setIssuer(name);
    certificate.setPublicKey(key);
    // This is 2^64 + 5, one step beyond what a 64-bit integer can hold, so it shows that serials
    // are handled as big numbers. In hex it is 01 followed by fourteen zeros and 05, as the
    // openssl output below confirms.
    EXPECT_EQ(certificate.setSerial("18446744073709551621"), 1);
    const auto before = std::chrono::system_clock::now();
    certificate.setValidity(3600);
    const auto after = std::chrono::system_clock::now();
    // Certificate times hold whole seconds, so the earlier clock reading is cut to seconds before
    // comparing. Otherwise a start of 12:00:00 would seem to lie before a reading of 12:00:00.4.
    EXPECT_GE(certificate.getNotBefore(), std::chrono::time_point_cast<seconds>(before));
    EXPECT_LE(certificate.getNotBefore(), after);
    EXPECT_GE(certificate.getNotAfter() - certificate.getNotBefore(), seconds(3600));
    // One second of slack allows for the clock ticking over between setting the start and the end.
    EXPECT_LE(certificate.getNotAfter() - certificate.getNotBefore(), seconds(3601));
    certificate.addExtension(Extension(Extension::basicConstraints, "critical,CA:TRUE"));
    // The "hash" value below is computed from the certificate's public key, so the key must be set
    // before the extension is created.
    ExtensionContext context(certificate);
    certificate.addExtension(Extension(Extension::subjectKeyIdentifier, "hash", context));
    EXPECT_THROW(certificate.addExtension(Extension(Extension::basicConstraints, "nonsense")), InvalidStateException);
    // Signed only after the fields and extensions are in place, since the signature covers them.
    certificate.sign(key, SHA256);
    EXPECT_TRUE(certificate.verify(key));

    const std::string pem = certificate.serialize(PEM);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("ca.pem"), pem);
    // The certificate is self-signed, so it serves as its own trust anchor.
    const auto verified = openssl({"verify", "-CAfile", dir.file("ca.pem"), dir.file("ca.pem")});
    EXPECT_EQ(verified.exitCode, 0) << verified.output << verified.error;
    const auto serial = openssl({"x509", "-noout", "-serial"}, pem);
    EXPECT_EQ(serial.output, "serial=010000000000000005\n");

    const Certificate readBack(certificate.serialize(DER), DER);
    EXPECT_TRUE(readBack == certificate);
    EXPECT_EQ(readBack.getSerial(), "18446744073709551621");
    EXPECT_EQ(readBack.getSubject().toString(), name.toString());
    EXPECT_TRUE(readBack.getPublicKey() == key);
    EXPECT_EQ(Certificate::detectEncoding(pem), 1);
    EXPECT_EQ(Certificate::detectEncoding(certificate.serialize(DER)), 2);
    EXPECT_EQ(Certificate::detectEncoding("no"), 0);
    const auto hash = openssl({"x509", "-noout", "-subject_hash"}, pem);
    char hex[16];
    // openssl prints the hash as eight hex digits and a newline; %08lx keeps leading zeros so that
    // the strings can match.
    std::snprintf(hex, sizeof hex, "%08lx\n", readBack.getSubjectHash());
    EXPECT_EQ(hash.output, hex);

    LogCapture::lines().clear();
    EXPECT_FALSE(readBack.verify(PrivateKey::createEcdsaKey(prime256v1)));
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    EXPECT_EQ(LogCapture::lines()[0].second.rfind("[CertificateHelper] Error verifying certificate signature : ", 0), 0u);
}

TEST(Certificates, ExtensionRulesAndLookups)
{
    const PrivateKey key = PrivateKey::createEcdsaKey(prime256v1);
    Certificate v1;
    // Version 0 is X.509 version 1, which has no room for extensions.
    v1.setVersion(0);
    v1.setPublicKey(key);
    v1.setNotBefore(std::chrono::system_clock::now());
    v1.setNotAfter(std::chrono::system_clock::now() + seconds(60));
    v1.sign(key, SHA256);
    // Parsing the serialized form makes the version check below depend on what was really encoded.
    Certificate readV1(v1.serialize(PEM), PEM);
    EXPECT_EQ(readV1.getVersion(), 0);
    // A try block is used instead of EXPECT_THROW so that the message can be checked too. Without
    // ADD_FAILURE the test would pass when nothing is thrown.
    try {
        readV1.addExtension(Extension(Extension::basicConstraints, "CA:TRUE"));
        ADD_FAILURE() << "extension added to a version-1 certificate";
    } catch (const InvalidStateException& e) {
        EXPECT_STREQ(e.what(), "Extensions are only available for X509v3");
    }

    Certificate v3;
    v3.setPublicKey(key);
    try {
        v3.getExtension("2.5.29.19", "bc", "bc");
        ADD_FAILURE() << "known identifier accepted";
    } catch (const RunTimeException& e) {
        EXPECT_STREQ(e.what(), "Cannot create object from OID");
    }
    try {
        // An identifier that can be created but is not in the certificate leads to a different
        // exception type, with the identifier in its text.
        v3.getExtension("1.3.6.1.4.1.99999.7.2", "lumaAbsent", "Luma absent extension");
        ADD_FAILURE() << "absent extension found";
    } catch (const DecodeException& e) {
        EXPECT_STREQ(e.what(), "Could not find X509v3 extension with OID: 1.3.6.1.4.1.99999.7.2");
    }
    EXPECT_THROW(Certificate().getNotBefore(), RunTimeException); // present but unset
}

TEST(Certificates, PrivateExtensionFoundByIdentifier)
{
    testsupport::TempDir dir;
    // One command creates both the key and a self-signed certificate. The DER: value is written as
    // given: tag 04 for an octet string, length 02, then the bytes AB CD.
    ASSERT_EQ(openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       dir.file("k.pem"), "-subj", "/CN=ext", "-days", "1", "-addext",
                       "1.3.6.1.4.1.99999.7.3=DER:04:02:AB:CD", "-out", dir.file("c.pem")})
                  .exitCode,
              0);
    const Certificate certificate(testsupport::readFile(dir.file("c.pem")), PEM);
    const Extension found = certificate.getExtension("1.3.6.1.4.1.99999.7.3", "lumaPrivate", "Luma private extension");
    // getValue returns the raw extension content, including the tag and length bytes, so four
    // bytes are expected and not two.
    EXPECT_EQ(found.getValue(), std::string("\x04\x02\xab\xcd", 4));
}
