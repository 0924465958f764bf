/*
 * Covers the supporting parts of the library: log formatting, the OpenSSL error queue, and the
 * exception types and texts raised for bad input. Most checks are tables of cases run in a loop,
 * with the case named in the failure output. Logged lines are read back through LogCapture as
 * pairs of level and text. The error queue belongs to the thread and outlives a single test, so
 * the queue test clears it first.
 */
#include "LogCapture.h"

#include "certificatehelper/ASN1Integer.h"
#include "certificatehelper/Certificate.h"
#include "certificatehelper/Csr.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/Extension.h"
#include "certificatehelper/Logging.h"
#include "certificatehelper/MemoryBio.h"
#include "certificatehelper/PrivateKey.h"
#include "certificatehelper/PublicKey.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace certificatehelper;

TEST(CertificateHelperLogging, FunctionNameTakesClassAndMethodOfTwoPartNamesOnly)
{
    // The pattern wants a space, then exactly Class::method. A namespace adds a third part, a free
    // function has only one, and a constructor-like signature lacks the space, so these give an
    // empty string.
    const struct {
        const char* signature;
        const char* expected;
    } cases[] = {
        {"bool Csr::verify(const Key &)", "Csr::verify"},
        {"bool ns::Csr::verify(int)", ""},
        {"void verify(int)", ""},
        {"Csr::verify(int)", ""}, // nothing in front of the name
        {"static int Csr::detectEncoding(const std::string &) const", "Csr::detectEncoding"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logging::functionName(c.signature), c.expected) << c.signature;
    // A null signature is handled before the regex sees it.
    EXPECT_EQ(logging::functionName(nullptr), "");
}

TEST(CertificateHelperLogging, LinesCarryPrefixAndLevel)
{
    // Captured lines are shared between tests, so the exact comparison below needs an empty start.
    LogCapture::lines().clear();
    logging::logger()->debug("keyfile", 12, "bool Csr::verify(const Key &)", "x");
    logging::logger()->info("i");
    logging::logger()->warning("w");
    logging::logger()->error("m");
    logging::logger()->critical("c");
    // Only the debug line carries the file, line number and function, and they stand in front of
    // the prefix. The order must equal the order of the calls above.
    const std::vector<LogCapture::Line> expected = {
        {7, "keyfile:12 [Csr::verify] [CertificateHelper] x"},
        {6, "[CertificateHelper] i"},
        {4, "[CertificateHelper] w"},
        {3, "[CertificateHelper] m"},
        {2, "[CertificateHelper] c"},
    };
    EXPECT_EQ(LogCapture::lines(), expected);
}

TEST(CertificateHelperErrors, OpenSslErrorQueueIsReadOnce)
{
    // Errors left by earlier tests on this thread would make the first expectation fail.
    ERR_clear_error();
    EXPECT_EQ(getOpenSslErrors(), "");
    // The failed parse puts OpenSSL's errors into the exception text and so empties the queue
    // again.
    EXPECT_THROW(PrivateKey("not a key", PEM), DecodeException);
    // Raised by hand so that the queue holds an entry for certain; the first read returns it and
    // later reads find nothing.
    ERR_raise(ERR_LIB_EVP, EVP_R_DECODE_ERROR);
    EXPECT_NE(getOpenSslErrors(), "");
    EXPECT_EQ(getOpenSslErrors(), "");
    EXPECT_EQ(getOpenSslErrors(), "");
}

TEST(CertificateHelperErrors, ExceptionTypesAndTexts)
{
    const PrivateKey rsa = PrivateKey::createRsaKey(1024);
    // The value 3 is neither PEM nor DER. As a const enum set from a constant, it can also be read
    // in the lambdas that capture nothing.
    const auto bad = static_cast<Encoding>(3);
    const struct {
        const char* name;
        std::function<void()> action;
        // type_info can't be copied, so the table holds a reference; typeid objects live until the
        // program ends.
        const std::type_info& type;
        std::string text;
        // True where the message ends in OpenSSL's own error text, or other detail, that is not
        // fixed here. Only the start is compared then, and the whole message otherwise.
        bool prefixOnly;
    } cases[] = {
        {"private key encoding", [&] { PrivateKey("x", bad); }, typeid(InvalidStateException),
         "Error deserializing private key : Invalid encoding", false},
        {"private key text", [] { PrivateKey("x", PEM); }, typeid(DecodeException), "Can not read private key : ", true},
        {"private key DER text", [] { PrivateKey("x", DER); }, typeid(DecodeException), "Can not read private key : ", true},
        {"serialize private key", [&] { rsa.serialize(static_cast<Encoding>(0)); }, typeid(InvalidStateException),
         "Error serializing private key : Invalid encoding !", false},
        {"public key encoding", [] { PublicKey("x", bad); }, typeid(InvalidStateException),
         "Error deserializing public key : Invalid encoding", false},
        {"public key text", [] { PublicKey("x", DER); }, typeid(DecodeException), "Can not read public key : ", true},
        {"serialize public key", [&] { rsa.getPublicKey().serialize(bad); }, typeid(InvalidStateException),
         "Error serializing public key : Invalid encoding !", false},
        {"null key", [] { PublicKey(static_cast<EVP_PKEY*>(nullptr)); }, typeid(RunTimeException),
         "Error creating key : NULL", false},
        {"curve", [] { PrivateKey::createEcdsaKey(static_cast<EllipticCurve>(11)); }, typeid(InvalidStateException),
         "Unknown elliptic curve", false},
        {"digest", [&] { rsa.signDigest({1, 2}, static_cast<DigestAlgorithm>(4)); }, typeid(InvalidStateException),
         "Invalid algorithm", false},
        {"csr encoding", [] { Csr("x", bad); }, typeid(InvalidStateException), "Error deserializing CSR : Invalid encoding",
         false},
        {"csr text", [] { Csr("x", PEM); }, typeid(DecodeException), "Can not read CSR : ", true},
        {"serialize csr", [] { Csr().serialize(bad); }, typeid(InvalidStateException),
         "Error serializing CSR : Invalid encoding", false},
        {"csr without key", [] { Csr().getPublicKey(); }, typeid(RunTimeException), "Error creating key : NULL", false},
        {"certificate encoding", [] { Certificate("x", bad); }, typeid(InvalidStateException),
         "Error deserializing certificate : Invalid encoding", false},
        {"certificate text", [] { Certificate("x", DER); }, typeid(DecodeException), "Can not read certificate : ", true},
        {"serialize certificate", [] { Certificate().serialize(bad); }, typeid(InvalidStateException),
         "Error serializing certificate : Invalid encoding", false},
        {"integer", [] { ASN1Integer("abc"); }, typeid(RunTimeException), "Error creating ASN1Integer : ", true},
        {"extension type", [] { Extension(static_cast<Extension::Type>(5), "CA:TRUE"); }, typeid(InvalidStateException),
         "Invalid extension type", false},
        {"serial", [] { Certificate().setSerial("z1"); }, typeid(RunTimeException), "Error creating ASN1Integer : ", true},
    };
    // The lambdas run here, while rsa, which some of them capture by reference, is still alive.
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const std::exception& e) {
            // typeid on a reference to a polymorphic class gives the type really thrown, so a base
            // or derived exception would not pass as a match.
            EXPECT_EQ(typeid(e), c.type) << c.name;
            const std::string what = e.what();
            if (c.prefixOnly)
                EXPECT_EQ(what.substr(0, c.text.size()), c.text) << c.name << ": " << what;
            else
                EXPECT_EQ(what, c.text) << c.name;
        }
    }
}

TEST(CertificateHelperErrors, CopiedExceptionKeepsItsText)
{
    const EncodeException original("Error serializing DER CSR : reason");
    const EncodeException copy = original; // NOLINT(performance-unnecessary-copy-initialization)
    // EXPECT_STREQ compares characters and not pointers, so the copy may keep its text in storage
    // of its own.
    EXPECT_STREQ(copy.what(), original.what());
}
