#include "certificatehelper/Exceptions.h"
#include "certificatehelper/PrivateKey.h"
#include "certificatehelper/PublicKey.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

using namespace certificatehelper;

namespace {
testsupport::ProcessResult openssl(const std::vector<std::string>& arguments, const std::string& input = {})
{
    return testsupport::runProcess("openssl", arguments, input, 60000);
}

std::vector<uint8_t> fromBase64(const std::string& text)
{
    std::vector<uint8_t> data(text.size(), 0);
    const int length = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0)
        return {};
    size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        ++padding;
    data.resize(static_cast<size_t>(length) - padding);
    return data;
}

const PrivateKey& rsaKey()
{
    static const PrivateKey key = PrivateKey::createRsaKey(2048);
    return key;
}
} // namespace

TEST(Keys, GeneratedKeysRoundTripAndPassOpensslCheck)
{
    const struct {
        const char* name;
        PrivateKey key;
    } cases[] = {
        {"rsa", rsaKey()},
        {"p256", PrivateKey::createEcdsaKey(prime256v1)},
        {"sect283k1", PrivateKey::createEcdsaKey(sect283k1)},
    };
    for (const auto& c : cases) {
        const std::string pem = c.key.serialize(PEM);
        EXPECT_EQ(pem.rfind("-----BEGIN PRIVATE KEY-----", 0), 0u) << c.name;
        EXPECT_TRUE(PrivateKey(pem, PEM) == c.key) << c.name;
        EXPECT_TRUE(PrivateKey(c.key.serialize(DER), DER) == c.key) << c.name;

        const PublicKey publicKey = c.key.getPublicKey();
        const std::string publicPem = publicKey.serialize(PEM);
        EXPECT_EQ(publicPem.rfind("-----BEGIN PUBLIC KEY-----", 0), 0u) << c.name;
        EXPECT_TRUE(PublicKey(publicPem, PEM) == publicKey) << c.name;
        EXPECT_TRUE(PublicKey(publicKey.serialize(DER), DER) == publicKey) << c.name;
        EXPECT_TRUE(publicKey == c.key) << c.name;

        const auto check = openssl({"pkey", "-check", "-noout"}, pem);
        EXPECT_EQ(check.exitCode, 0) << c.name << ": " << check.error;
    }
    EXPECT_FALSE(PrivateKey::createEcdsaKey(prime256v1) == PrivateKey::createEcdsaKey(prime256v1));
}

TEST(Keys, ReadsTraditionalFormsAndModulusMatchesOpenssl)
{
    testsupport::TempDir dir;
    ASSERT_EQ(openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", dir.file("k.pem")}).exitCode, 0);
    ASSERT_EQ(openssl({"rsa", "-in", dir.file("k.pem"), "-traditional", "-outform", "DER", "-out", dir.file("k.der")}).exitCode, 0);
    ASSERT_EQ(openssl({"rsa", "-in", dir.file("k.pem"), "-traditional", "-out", dir.file("t.pem")}).exitCode, 0);
    const PrivateKey fromDer(testsupport::readFile(dir.file("k.der")), DER);
    const PrivateKey fromTraditional(testsupport::readFile(dir.file("t.pem")), PEM);
    EXPECT_TRUE(fromDer == fromTraditional);

    const auto modulus = openssl({"rsa", "-noout", "-modulus", "-in", dir.file("k.pem")});
    ASSERT_EQ(modulus.exitCode, 0);
    EXPECT_EQ("Modulus=" + fromDer.getPublicKey().getModulus() + "\n", modulus.output);
    EXPECT_EQ(PrivateKey::createEcdsaKey(secp384r1).getPublicKey().getModulus(), "");

    ASSERT_EQ(openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", dir.file("ec.pem")}).exitCode, 0);
    EXPECT_EQ(EVP_PKEY_get_base_id(PrivateKey(testsupport::readFile(dir.file("ec.pem")), PEM).get()), EVP_PKEY_EC);
}

TEST(Keys, SignDigestGivesExactSignatureThatOpensslVerifies)
{
    testsupport::TempDir dir;
    const std::vector<uint8_t> data = {'h', 'e', 'l', 'l', 'o'};
    testsupport::writeFile(dir.file("data"), "hello");
    const struct {
        const char* name;
        PrivateKey key;
        DigestAlgorithm algorithm;
        const char* digest;
    } cases[] = {
        {"rsa", rsaKey(), SHA256, "sha256"},
        {"ec", PrivateKey::createEcdsaKey(prime256v1), SHA1, "sha1"},
        {"ec512", PrivateKey::createEcdsaKey(secp521r1), SHA512, "sha512"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> signature = fromBase64(c.key.signDigest(data, c.algorithm));
        if (std::string(c.name) == "rsa")
            EXPECT_EQ(signature.size(), 256u);
        else // DER: a SEQUENCE whose length byte(s) cover exactly the rest
            ASSERT_EQ(signature.at(0), 0x30) << c.name;
        testsupport::writeFile(dir.file("sig"), std::string(signature.begin(), signature.end()));
        testsupport::writeFile(dir.file("pub.pem"), c.key.getPublicKey().serialize(PEM));
        const auto verify = openssl({"dgst", std::string("-") + c.digest, "-verify", dir.file("pub.pem"), "-signature",
                                     dir.file("sig"), dir.file("data")});
        EXPECT_EQ(verify.exitCode, 0) << c.name << ": " << verify.output << verify.error;
    }
}

TEST(Keys, CopiesOutliveTheOriginalAndMovedFromIsInvalid)
{
    for (EllipticCurve curve : {prime256v1, sect283k1}) {
        auto original = std::make_unique<PrivateKey>(PrivateKey::createEcdsaKey(curve));
        const std::string pem = original->serialize(PEM);
        PrivateKey copy = *original;
        original.reset();
        EXPECT_EQ(copy.serialize(PEM), pem);
        EXPECT_FALSE(copy.signDigest({1}, SHA256).empty());
    }
    PrivateKey rsaCopy(rsaKey());
    EXPECT_TRUE(rsaCopy == rsaKey());
    PrivateKey moved(std::move(rsaCopy));
    EXPECT_FALSE(rsaCopy.isValid()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(moved.isValid());

    EVP_PKEY* other = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    ASSERT_NE(other, nullptr);
    const PublicKey edKey(other);
    EXPECT_THROW(PublicKey copy(edKey), InvalidStateException);
}
