// One run: seal and open 4,076-byte payloads on the secure Button channel (the Gen2/Gen3 Button's
// screen-data path) and encrypt 64 KB blocks with gfSymmetricEncryption_EncryptData, next to
// `openssl speed -evp aes-256-gcm -bytes 4076` and `openssl speed -evp aes-128-cbc -bytes 65536`
// on the same machine. Target: sealing and opening each at least 0.5 of the GCM figure.
#include "cryptutils/SecureDongleCommunication.h"
#include "streamcrypto/StreamCrypto.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <chrono>
#include <cstdio>
#include <regex>
#include <vector>

using cryptutils::SecureDongleCommunication;
using Clock = std::chrono::steady_clock;

namespace {

// Size of the buffer for a whole sealed message; the payload has to be smaller to leave room for
// what sealing adds.
constexpr uint32_t kBuffer = 4096;
constexpr double kMinimumSeconds = 1.0;

// True only if the tool exits with 0. The limit of 60,000 is passed on each call.
bool openssl(const std::vector<std::string>& arguments)
{
    return testsupport::runProcess("openssl", arguments, {}, 60000).exitCode == 0;
}

// A root and two device certificates, each device folder holding "certificate" and "privateKey".
bool makePki(const testsupport::TempDir& dir)
{
    const auto key = [&](const std::string& name) {
        return openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", dir.file(name)});
    };
    // The && chain stops at the first failure, so the certificate is never requested without its
    // key.
    bool ok = key("root.key")
        && openssl({"req", "-x509", "-new", "-key", dir.file("root.key"), "-subj", "/CN=Bench Root", "-days", "2",
                    "-out", dir.file("root.pem")});
    for (const char* device : {"a", "b"}) {
        const std::string folder = dir.file(device);
        // The folder comes first because the key is written into it; request and certificate then
        // build on that key. Once ok is false, the second device is skipped as well.
        ok = ok && testsupport::runProcess("mkdir", {folder}).exitCode == 0 && key(std::string(device) + "/privateKey")
            && openssl({"req", "-new", "-key", folder + "/privateKey", "-subj", "/CN=Bench Device", "-out",
                        folder + "/csr"})
            && openssl({"x509", "-req", "-in", folder + "/csr", "-CA", dir.file("root.pem"), "-CAkey",
                        dir.file("root.key"), "-CAcreateserial", "-days", "2", "-out", folder + "/certificate"});
    }
    return ok;
}

// Runs `openssl speed` for one second and finds the result line, which holds a name and a single
// figure ending in k, meaning thousands of bytes per second. A figure of 2097152.00k becomes
// 2097152 * 1000 / 1048576 = 2000 MB/s. Without such a line the result is 0.
double speedFigure(const std::string& cipher, const std::string& bytes)
{
    const auto result = testsupport::runProcess(
        "openssl", {"speed", "-evp", cipher, "-seconds", "1", "-bytes", bytes}, {}, 60000);
    std::smatch match;
    const std::regex pattern("\\n\\S*\\s+([0-9.]+)k\\s*\\n", std::regex::icase);
    if (!std::regex_search(result.output, match, pattern))
        return 0;
    return std::stod(match[1]) * 1000.0 / 1048576.0;
}

double mbPerSecond(size_t bytes, Clock::duration elapsed)
{
    return bytes / 1048576.0 / std::chrono::duration<double>(elapsed).count();
}

} // namespace

int main()
{
    testsupport::TempDir dir;
    if (!makePki(dir)) {
        std::fprintf(stderr, "could not make the bench certificates with the openssl tool\n");
        return 1;
    }
    auto initiator = cryptutils::createSecureDongleCommunication(dir.file("root.pem"), dir.file("a"));
    auto responder = cryptutils::createSecureDongleCommunication(dir.file("root.pem"), dir.file("b"));
    std::vector<uint8_t> message(kBuffer), plain(kBuffer);
    uint32_t length = 0;
    // The exchange has a fixed order: request, its handling, response, its handling. One buffer
    // serves both directions, each message being consumed before the next overwrites it, and ||
    // stops at the first step that fails.
    if (!initiator->createAuthenticationRequest(message.data(), kBuffer, &length)
        || !responder->handleAuthenticationRequest(message.data(), length)
        || !responder->createAuthenticationResponse(message.data(), kBuffer, &length)
        || !initiator->handleAuthenticationResponse(message.data(), length) || !initiator->isSecure()) {
        std::fprintf(stderr, "the secure channel exchange failed\n");
        return 1;
    }

    // The largest payload whose sealed form still fits into kBuffer bytes.
    const uint32_t payload = initiator->getMaxPayloadSize(kBuffer);
    std::vector<uint8_t> data(payload, 0x5A);
    size_t sealedBytes = 0;
    Clock::duration sealing{}, opening{};
    const auto start = Clock::now();
    // The clock is checked once per batch of 256, so at least one batch runs. The second covers
    // sealing and opening together, and each figure is later computed from its own sum.
    while (Clock::now() - start < std::chrono::duration<double>(kMinimumSeconds)) {
        for (int i = 0; i < 256; ++i) {
            uint32_t plainSize = 0;
            const auto t0 = Clock::now();
            const bool sealed = initiator->encryptPayload(message.data(), kBuffer, &length, data.data(), payload);
            // One reading both ends the sealing time and starts the opening time.
            const auto t1 = Clock::now();
            const bool opened = responder->decryptPayload(message.data(), length, plain.data(), kBuffer, &plainSize);
            const auto t2 = Clock::now();
            // Checked after t2, so the test adds to neither sum.
            if (!sealed || !opened || plainSize != payload) {
                // The quotient is the number of payloads already done, so the count in the message
                // starts at 0.
                std::fprintf(stderr, "payload %zu failed\n", sealedBytes / payload);
                return 1;
            }
            sealing += t1 - t0;
            opening += t2 - t1;
            sealedBytes += payload;
        }
    }

    // CBC takes an initialisation vector of one AES block, 16 bytes.
    streamcrypto::setSymmetricEncryptionIv(QByteArray(16, '\x11'));
    QString key;
    // 16 bytes make this AES-128, matching the aes-128-cbc reference.
    gfSymmetricEncryption_CreateKey(key, 16);
    const QByteArray block(64 * 1024, 'b');
    QByteArray encrypted;
    size_t cbcBytes = 0;
    const auto cbcStart = Clock::now();
    while (Clock::now() - cbcStart < std::chrono::duration<double>(kMinimumSeconds)) {
        if (!gfSymmetricEncryption_EncryptData(block, key, encrypted, 16))
            return 1;
        // Counts plaintext. PKCS#7 adds a full 16 bytes to a block of 65,536, and these are left
        // out of the figure.
        cbcBytes += static_cast<size_t>(block.size());
    }
    // Taken after the last block, so time past the one-second mark is counted along with its
    // bytes.
    const auto cbcElapsed = Clock::now() - cbcStart;

    // The reference runs start once the loops are over, so they do not compete with them for the
    // processor.
    const double gcm = speedFigure("aes-256-gcm", "4076");
    const double cbc = speedFigure("aes-128-cbc", "65536");
    const double seal = mbPerSecond(sealedBytes, sealing);
    const double open = mbPerSecond(sealedBytes, opening);
    const double ours = mbPerSecond(cbcBytes, cbcElapsed);
    // A reference figure that could not be read is 0; its ratio then becomes 0 and the target line
    // says NOT MET.
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("secure Button channel, %u-byte payloads (AES-256-GCM, 16-byte IV)\n", payload);
    std::printf("  encryptPayload:            %8.1f MB/s  ratio %.2f\n", seal, ratio(seal, gcm));
    std::printf("  decryptPayload:            %8.1f MB/s  ratio %.2f\n", open, ratio(open, gcm));
    std::printf("  openssl speed aes-256-gcm: %8.1f MB/s (4076-byte blocks)\n", gcm);
    std::printf("  target: both ratios >= 0.50: %s\n",
                ratio(seal, gcm) >= 0.5 && ratio(open, gcm) >= 0.5 ? "MET" : "NOT MET");
    std::printf("extended-desktop blocks, 64 KB (AES-128-CBC, PKCS#7)\n");
    std::printf("  gfSymmetricEncryption_EncryptData: %8.1f MB/s  ratio %.2f\n", ours, ratio(ours, cbc));
    std::printf("  openssl speed aes-128-cbc:         %8.1f MB/s (64 KB blocks)\n", cbc);
    // The exit status is 0 whether or not the target is met; only the printed line tells.
    return 0;
}
