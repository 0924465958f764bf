/*
 * Runs the signature checks on files signed by the real openssl program with throwaway
 * certificates. The fixture makes two signers and pins "publisher" through a machine-wide
 * configuration file in a temporary folder, so the machine's own settings play no part. One test
 * compares both answers with openssl's own verdict; the other removes the configuration and
 * expects the built-in certificate.
 */
#include "signature/FileSignature.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>

namespace {

class FileSignatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_openssl = testsupport::findProgram("openssl");
        // Skipping in SetUp() also keeps the test body from running, so the bodies may rely on a
        // usable openssl.
        if (m_openssl.empty())
            GTEST_SKIP() << "openssl missing";
        // Points the machine-wide settings at the temporary folder; the file written below is
        // where pinnedPublisherCertificate() finds its value.
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
        makeSigner("publisher");
        makeSigner("other");
        QDir().mkpath(QString::fromStdString(m_dir.file("machine/Velto")));
        testsupport::writeFile(m_dir.file("machine/Velto/Lumaportal Installer.conf"),
                               "[General]\nPublisherCertificate=" + m_dir.file("publisher.pem") + "\n");
    }
    void makeSigner(const std::string& name)
    {
        // Each certificate is self-signed, so it can act as its own trust anchor in the openssl
        // cross-check. -nodes leaves the key unencrypted, and signing never asks for a passphrase.
        const auto result = openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                     "-keyout", m_dir.file(name + ".key"), "-out", m_dir.file(name + ".pem"), "-days", "2",
                                     "-subj", "/O=Velto test/CN=" + name});
        ASSERT_EQ(result.exitCode, 0) << result.error;
    }
    testsupport::ProcessResult openssl(const std::vector<std::string>& arguments)
    {
        return testsupport::runProcess(m_openssl, arguments);
    }
    // A program file signed by `signer` ("" = unsigned); flip: change one byte after signing.
    std::string signedFile(const std::string& name, const std::string& signer, bool flip)
    {
        const std::string path = m_dir.file(name);
        // The literal is split after \x7f because a hex escape takes in every hex digit that
        // follows, and the E of ELF is one.
        testsupport::writeFile(path, std::string("\x7f" "ELF program bytes of ", 21) + name + std::string(300, '\x01'));
        if (!signer.empty()) {
            const auto result = openssl({"cms", "-sign", "-binary", "-outform", "DER", "-in", path, "-signer",
                                         m_dir.file(signer + ".pem"), "-inkey", m_dir.file(signer + ".key"), "-out",
                                         path + ".p7s"});
            EXPECT_EQ(result.exitCode, 0) << result.error;
        }
        if (flip) {
            std::string bytes = testsupport::readFile(path);
            // Byte 10 is the 'a' of "program" (0x61) and becomes 'A' (0x41). The length stays the
            // same, so only the content digest can show the change. This must come after signing,
            // or the signature would cover the changed bytes.
            bytes[10] ^= 0x20;
            testsupport::writeFile(path, bytes);
        }
        return path;
    }
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::string m_openssl;
};

} // namespace

TEST_F(FileSignatureTest, OnlyTheGoodSignatureOfThePublisherPasses)
{
    struct Case {
        const char* name;
        const char* signer;
        bool flip;
        bool valid;
        bool publisher;
    };
    // The "other" row separates the two answers: its signature is valid, yet its signer is not the
    // pinned one. "none" has no .p7s file at all, so reading the signature fails.
    const Case cases[] = {
        {"good", "publisher", false, true, true},
        {"flipped", "publisher", true, false, false},
        {"other", "other", false, true, false},
        {"none", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = signedFile(c.name, c.signer, c.flip);
        EXPECT_EQ(isFileSignatureValid(path), c.valid);
        EXPECT_EQ(getFileSignerInfo(path), c.publisher);
        // openssl, trusting only the pinned certificate, agrees on the combined answer.
        const auto verify = openssl({"cms", "-verify", "-binary", "-inform", "DER", "-in", path + ".p7s", "-content", path,
                                     "-CAfile", m_dir.file("publisher.pem"), "-purpose", "any", "-out", "/dev/null"});
        // openssl gives one exit code for both questions. For "other" it fails on trust, since
        // only publisher.pem is accepted as an anchor, although the signature fits the bytes.
        EXPECT_EQ(verify.exitCode == 0, c.valid && c.publisher) << verify.error;
    }
    EXPECT_FALSE(isFileSignatureValid(m_dir.file("absent")));
    EXPECT_FALSE(getFileSignerInfo(m_dir.file("absent")));
}

TEST_F(FileSignatureTest, PinnedCertificateDefaultsToTheProductOne)
{
    EXPECT_EQ(signature::pinnedPublisherCertificate(), testsupport::readFile(m_dir.file("publisher.pem")));
    EXPECT_EQ(signature::certificateFingerprint(signature::pinnedPublisherCertificate()).size(), 32u);
    // No configuration exists under this folder, so the value is empty and the certificate comes
    // from the resources. The lookup happens on every call, which is why the change takes effect
    // at once.
    m_env.set("XDG_CONFIG_DIRS", m_dir.file("nothing"));
    const std::string product = signature::pinnedPublisherCertificate();
    EXPECT_EQ(product.rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    EXPECT_EQ(product, testsupport::readFile(testsupport::sourceDir() + "/platform/signature/resources/publisherCertificate.pem"));
    // The test publisher is not the product's.
    const std::string path = signedFile("good", "publisher", false);
    // The same signer that passes in the other test is refused here, because only the pinned
    // certificate has changed.
    EXPECT_TRUE(isFileSignatureValid(path));
    EXPECT_FALSE(getFileSignerInfo(path));
    EXPECT_EQ(signature::certificateFingerprint("not a certificate"), "");
}
