/*
 * Checks key creation, RSA-OAEP message encryption and AES-CBC data encryption by round trip, by
 * size limits and against two independent peers, Python's cryptography package and the openssl
 * command. Each test runs in a fixture that first installs the same IV, which the data functions
 * rely on because they take none as an argument. One RSA key pair is made on first use and shared,
 * while AES keys are made fresh in each test that needs them. Failure cases also check that the
 * output argument keeps its old value and that std::cerr gets a message starting with the
 * function's name.
 */
#include "streamcrypto/StreamCrypto.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

// The test's own initialisation vector; the application takes its value from the settings.
const QByteArray kTestIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

// Redirects std::cerr into text for the lifetime of the object. The members depend on their order:
// saved is initialised from text's buffer, so text must be declared first. The destructor body
// runs before the members are destroyed, so std::cerr never points at a dead buffer.
struct CapturedErrors {
    std::ostringstream text;
    std::streambuf* saved = std::cerr.rdbuf(text.rdbuf());
    ~CapturedErrors() { std::cerr.rdbuf(saved); }
};

struct KeyPair {
    QString privateKey;
    QString publicKey;
};

// The static local is filled once, on the first call, so RSA key generation is not repeated for
// every test. The lambda uses EXPECT_TRUE because ASSERT_TRUE returns without a value and would
// not compile in a function that returns one.
const KeyPair& keyPair()
{
    static const KeyPair pair = [] {
        KeyPair made;
        EXPECT_TRUE(gfAsymmetricEncryption_CreateKeyPair(made.privateKey, made.publicKey));
        return made;
    }();
    return pair;
}

// Feeds input to the script's standard input. A failed assert in the script ends Python with a
// non-zero exit code, which callers check before they read the output.
testsupport::ProcessResult python(const std::string& code, const std::string& input)
{
    return testsupport::runProcess("/usr/bin/python3", {"-c", code}, input, 60000);
}

struct StreamCrypto : ::testing::Test {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with an IV that
    // was not accepted.
    void SetUp() override { ASSERT_TRUE(streamcrypto::setSymmetricEncryptionIv(kTestIv)); }
};

} // namespace

TEST_F(StreamCrypto, KeyPairsAreFreshAndWrittenInLinesOf72)
{
    QString privateKey, publicKey;
    ASSERT_TRUE(gfAsymmetricEncryption_CreateKeyPair(privateKey, publicKey));
    EXPECT_NE(privateKey, keyPair().privateKey);
    EXPECT_NE(publicKey, keyPair().publicKey);
    for (const QString& text : {privateKey, publicKey}) {
        ASSERT_TRUE(text.endsWith('\n'));
        const QStringList lines = text.split('\n');
        // The final newline makes split() add an empty last entry, so the last real line is at
        // size() - 2 and may be short. A text of 100 characters gives lines of 72, 28 and 0: the
        // loop checks only the first, and the check after it takes the second.
        for (int i = 0; i + 2 < lines.size(); ++i)
            EXPECT_EQ(lines[i].size(), 72) << i;
        EXPECT_LE(lines[lines.size() - 2].size(), 72);
    }
}

TEST_F(StreamCrypto, OaepRoundTripsAndLimits)
{
    const KeyPair& keys = keyPair();
    const QString message = QString::fromUtf8("Sitzung 42 \xc3\xa4");
    QString first, second, opened;
    ASSERT_TRUE(gfAsymmetricEncryption_EncryptMessageWithPublicKey(message, keys.publicKey, first));
    ASSERT_TRUE(gfAsymmetricEncryption_EncryptMessageWithPublicKey(message, keys.publicKey, second));
    EXPECT_NE(first, second); // OAEP is randomised
    // 128 bytes is one block of a 1024-bit RSA key.
    EXPECT_EQ(QByteArray::fromBase64(first.toLatin1()).size(), 128);
    ASSERT_TRUE(gfAsymmetricEncryption_DecryptMessageWithPrivateKey(second, keys.privateKey, opened));
    EXPECT_EQ(opened, message);

    QString encrypted;
    // OAEP with SHA-1 uses two 20-byte hashes and 2 more bytes of the block, which leaves 128 - 40
    // - 2 = 86 bytes. 86 characters of one byte each just fit, and 87 must be refused.
    EXPECT_TRUE(gfAsymmetricEncryption_EncryptMessageWithPublicKey(QString(86, 'm'), keys.publicKey, encrypted));
    {
        CapturedErrors errors;
        QString unchanged = "unchanged";
        EXPECT_FALSE(gfAsymmetricEncryption_EncryptMessageWithPublicKey(QString(87, 'm'), keys.publicKey, unchanged));
        EXPECT_EQ(unchanged, "unchanged");
        // rfind with start position 0 can match only at the beginning, so this is a starts-with
        // test.
        EXPECT_EQ(errors.text.str().rfind("gfAsymmetricEncryption_EncryptMessageWithPublicKey::error: ", 0), 0u)
            << errors.text.str();
    }
    {
        CapturedErrors errors;
        QString corrupted = first;
        // The replacement always differs from the old character. Character 10 carries bits of
        // ciphertext bytes 7 and 8, so the block stays 128 bytes long and it is the OAEP check
        // that has to reject it.
        corrupted[10] = corrupted[10] == 'A' ? 'B' : 'A';
        QString unchanged = "unchanged";
        EXPECT_FALSE(gfAsymmetricEncryption_DecryptMessageWithPrivateKey(corrupted, keys.privateKey, unchanged));
        EXPECT_EQ(unchanged, "unchanged");
        EXPECT_EQ(errors.text.str().rfind("gfAsymmetricEncryption_DecryptMessageWithPrivateKey::error: ", 0), 0u);
    }
    // Text is encrypted up to its first NUL.
    ASSERT_TRUE(gfAsymmetricEncryption_EncryptMessageWithPublicKey(QString("ab") + QChar(0) + "cd", keys.publicKey,
                                                                   encrypted));
    ASSERT_TRUE(gfAsymmetricEncryption_DecryptMessageWithPrivateKey(encrypted, keys.privateKey, opened));
    EXPECT_EQ(opened, "ab");
}

TEST_F(StreamCrypto, PythonCryptographyReadsOurKeysAndCiphertexts)
{
    const KeyPair& keys = keyPair();
    QString encrypted;
    ASSERT_TRUE(gfAsymmetricEncryption_EncryptMessageWithPublicKey("session 7 key", keys.publicKey, encrypted));
    // The three texts are joined with "|", which is not in the Base64 alphabet, so the split is
    // unambiguous. b64decode skips the newlines inside the key texts. The script prints two lines:
    // our message decrypted, then its own message encrypted for us.
    const std::string peer = R"(
import base64, sys
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import padding
private_text, public_text, ciphertext = sys.stdin.read().split("|")
oaep = padding.OAEP(mgf=padding.MGF1(algorithm=hashes.SHA1()), algorithm=hashes.SHA1(), label=None)
private = serialization.load_der_private_key(base64.b64decode(private_text), password=None)
public = serialization.load_der_public_key(base64.b64decode(public_text))
assert private.key_size == 1024 and public.key_size == 1024
print(private.decrypt(base64.b64decode(ciphertext), oaep).decode())
print(base64.b64encode(public.encrypt("from python \u00e9".encode(), oaep)).decode())
)";
    const auto result = python(peer, (keys.privateKey + "|" + keys.publicKey + "|" + encrypted).toStdString());
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const QStringList lines = QString::fromStdString(result.output).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "session 7 key");
    QString opened;
    ASSERT_TRUE(gfAsymmetricEncryption_DecryptMessageWithPrivateKey(lines[1], keys.privateKey, opened));
    EXPECT_EQ(opened, QString::fromUtf8("from python \xc3\xa9"));
}

TEST_F(StreamCrypto, SessionKeysAre24Base64Characters)
{
    QString a, b;
    ASSERT_TRUE(gfSymmetricEncryption_CreateKey(a, 16));
    ASSERT_TRUE(gfSymmetricEncryption_CreateKey(b, 16));
    // 16 bytes are five groups of 3, giving 20 characters, and one byte left over, giving 2
    // characters and "==", so 24 in all.
    EXPECT_EQ(a.size(), 24);
    EXPECT_TRUE(a.endsWith("=="));
    EXPECT_EQ(QByteArray::fromBase64(a.toLatin1()).size(), 16);
    EXPECT_NE(a, b);
}

TEST_F(StreamCrypto, CbcMatchesOpensslAndPadsWholeBlocks)
{
    QString key;
    ASSERT_TRUE(gfSymmetricEncryption_CreateKey(key, 16));
    const struct {
        int plainSize;
        int cipherSize;
    } sizes[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {1000, 1008}};
    // Padding is added even to whole blocks, so the ciphertext is the next multiple of 16 above
    // the plain size: 0 gives 16, 16 gives 32, and 1000 gives 63 * 16 = 1008.
    for (const auto& s : sizes) {
        QByteArray plain(s.plainSize, '\0');
        for (int i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<char>(i * 7);
        QByteArray encrypted, decrypted;
        ASSERT_TRUE(gfSymmetricEncryption_EncryptData(plain, key, encrypted, 16));
        EXPECT_EQ(encrypted.size(), s.cipherSize) << s.plainSize;
        // The AES key is the first 16 characters of the key text taken as bytes, not the
        // Base64-decoded value, so those characters are what openssl gets in hex. -nosalt keeps a
        // salt header out of the output, which is compared byte for byte.
        const auto openssl = testsupport::runProcess(
            "openssl",
            {"enc", "-aes-128-cbc", "-K", key.left(16).toLatin1().toHex().toStdString(), "-iv",
             kTestIv.toHex().toStdString(), "-nosalt"},
            plain.toStdString(), 30000);
        ASSERT_EQ(openssl.exitCode, 0) << openssl.error;
        EXPECT_EQ(QByteArray::fromStdString(openssl.output), encrypted) << s.plainSize;
        ASSERT_TRUE(gfSymmetricEncryption_DecryptData(encrypted, key, decrypted, 16));
        EXPECT_EQ(decrypted, plain);
    }
}

TEST_F(StreamCrypto, DataFunctionsFailWithOneLine)
{
    QString key;
    ASSERT_TRUE(gfSymmetricEncryption_CreateKey(key, 16));
    QByteArray encrypted;
    ASSERT_TRUE(gfSymmetricEncryption_EncryptData("secret frame", key, encrypted, 16));
    // encrypted is one block of 16 bytes, so cutting it to 15 breaks the block rule. In the last
    // case the key text has 48 characters, so it is the length 20 that must be refused, as AES
    // keys have 16, 24 or 32 bytes.
    const struct {
        const char* name;
        bool encrypt;
        QByteArray input;
        QString key;
        int keyLength;
        const char* prefix;
    } cases[] = {
        {"not whole blocks", false, encrypted.left(15), key, 16, "gfSymmetricEncryption_DecryptData::error: "},
        {"other key", false, encrypted, "ZZZZZZZZZZZZZZZZZZZZZZ==", 16, "gfSymmetricEncryption_DecryptData::error: "},
        {"short key text", true, "x", "short", 16, "gfSymmetricEncryption_EncryptData::error: "},
        {"key length 20", true, "x", key + key, 20, "gfSymmetricEncryption_EncryptData::error: "},
    };
    for (const auto& c : cases) {
        CapturedErrors errors;
        QByteArray output = "unchanged";
        const bool ok = c.encrypt ? gfSymmetricEncryption_EncryptData(c.input, c.key, output, c.keyLength)
                                  : gfSymmetricEncryption_DecryptData(c.input, c.key, output, c.keyLength);
        // A wrong key may by chance give valid padding; then the bytes differ.
        if (ok) {
            EXPECT_NE(output, QByteArray("secret frame")) << c.name;
            continue;
        }
        EXPECT_EQ(output, QByteArray("unchanged")) << c.name;
        const std::string line = errors.text.str();
        EXPECT_EQ(line.rfind(c.prefix, 0), 0u) << c.name << ": " << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.name;
    }
    // The IV must fill one AES block of 16 bytes, so 15 are refused.
    EXPECT_FALSE(streamcrypto::setSymmetricEncryptionIv(QByteArray(15, 'x')));
}
