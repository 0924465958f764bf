// The data connections' vector from the setting, checked against openssl's AES-128-CBC.
#include "eds/EDSDataConnectionIv.h"
#include "streamcrypto/StreamCrypto.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// openssl enc's ciphertext of the data under the key's first 16 characters and the vector.
QByteArray opensslCiphertext(const QByteArray& data, const QString& key, const QByteArray& iv)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), {"enc", "-aes-128-cbc", "-K", QString::fromLatin1(key.left(16).toLatin1().toHex()),
                                        "-iv", QString::fromLatin1(iv.toHex())});
    p.write(data);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

TEST(DataConnectionIv, SettingOrDefaultIsTheVectorTheReceiversDecryptWith)
{
    if (QStandardPaths::findExecutable("openssl").isEmpty())
        GTEST_SKIP() << "openssl not installed";
    struct Case {
        const char* name;
        QString setting;
        QByteArray used;
    };
    const QByteArray fallback = QByteArray::fromHex(edsdataconnection::kDefaultIv);
    const std::vector<Case> cases = {
        {"32 hex digits", "00112233445566778899AABBCCDDEEFF", QByteArray::fromHex("00112233445566778899aabbccddeeff")},
        {"too short", "0011", fallback},
        {"not hex", "zz112233445566778899aabbccddeeff", fallback},
        {"empty", "", fallback},
    };
    const QString key = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg==");
    const QByteArray data("a block of the data connection");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(edsdataconnection::applyIv(c.setting));
        QByteArray cipher;
        ASSERT_TRUE(gfSymmetricEncryption_EncryptData(data, key, cipher, 16));
        EXPECT_EQ(cipher.toHex(), opensslCiphertext(data, key, c.used).toHex());
    }
}

} // namespace
