// Salsa20, VMAC-AES and Base64 of the data plane, checked against pycryptodome, the published VMAC
// vectors and an independent python VMAC.
#include <unifiedprotocoldataplane/Base64.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/SalsaEncryption.h>
#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <testsupport/Process.h>

#include <crypto++/aes.h>
#include <crypto++/vmac.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace unifiedprotocoldataplane;

namespace {

// Repeatable test bytes. The i >> 8 term keeps the sequence from repeating every 256 bytes: with
// seed 0, byte 0 is 0 but byte 256 is 1, so data shifted by a whole 256-byte block is noticed.
std::vector<uint8_t> pattern(size_t n, unsigned seed)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + seed * 7 + (i >> 8));
    return bytes;
}

// Lower case with the high digit first, as Python's bytes.hex() prints it, so both sides can be
// compared as text.
std::string hex(const uint8_t* p, size_t n)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string base64Of(const std::vector<uint8_t>& bytes)
{
    std::string text;
    createBase64()->encode(bytes, text);
    return text;
}

// Runs a python3 snippet (Debian's python3 with pycryptodome); returns its standard output lines.
std::vector<std::string> python(const std::string& code, const std::vector<std::string>& args)
{
    // With -c, Python puts "-c" in sys.argv[0], so the first of args is sys.argv[1] in the
    // snippet.
    std::vector<std::string> argv = {"-c", code};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto result = testsupport::runProcess("/usr/bin/python3", argv, std::string(), 30000);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failed run the caller still gets whatever lines were printed.
    EXPECT_EQ(result.exitCode, 0) << result.error;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The Python snippets repeat these values in the same order, so both lists must change together.
// 2^32 exposes a counter cut to 32 bits, and the largest value exposes a faulty wrap.
const std::vector<uint64_t> kCounters = {0, 1, uint64_t(1) << 32, UINT64_MAX};

} // namespace

TEST(SalsaEncryption, KeystreamMatchesPycryptodomeForCounterIVs)
{
    const auto key = pattern(32, 1);
    auto cipher = createSalsaEncryption();
    ASSERT_TRUE(cipher->setKey(base64Of(key)));
    // 200 bytes cross three 64-byte blocks.
    const std::vector<uint8_t> zeros(200, 0);
    std::vector<std::string> ours;
    for (uint64_t counter : kCounters) {
        cipher->setNonce(counter);
        std::vector<uint8_t> stream(zeros.size());
        // Salsa20 XORs its keystream into the data, so encrypting zeros yields the keystream
        // itself.
        ASSERT_TRUE(cipher->cryptMessage(zeros.data(), static_cast<uint32_t>(zeros.size()), stream.data()));
        EXPECT_EQ(cipher->getNonce(), counter + 1); // wraps for 2^64 - 1
        ours.push_back(hex(stream.data(), stream.size()));
    }
    // The nonce is the counter as eight big-endian bytes: counter 1 becomes seven zero bytes and
    // then 01.
    const auto theirs = python(R"(
import sys
from Cryptodome.Cipher import Salsa20
key = bytes.fromhex(sys.argv[1])
for c in (0, 1, 1 << 32, (1 << 64) - 1):
    print(Salsa20.new(key=key, nonce=c.to_bytes(8, 'big')).encrypt(bytes(200)).hex())
)",
                               {hex(key.data(), key.size())});
    EXPECT_EQ(ours, theirs);
}

TEST(SalsaEncryption, PiecesEqualWholeMessageAndEmptyMessagesAdvance)
{
    const auto key = base64Of(pattern(32, 2));
    auto sender = createSalsaEncryption();
    auto receiver = createSalsaEncryption();
    ASSERT_TRUE(sender->setKey(key));
    ASSERT_TRUE(receiver->setKey(key));
    sender->setNonce(77);
    receiver->setNonce(77);
    const auto plain = pattern(300, 3);
    std::vector<uint8_t> pieces(plain.size());
    // crypt leaves the counter alone and continues the keystream. The cut at 20 lies inside the
    // first 64-byte block, so the second call must resume in mid-block for the pieces to match one
    // 300-byte message.
    ASSERT_TRUE(sender->crypt(plain.data(), 20, pieces.data()));
    ASSERT_TRUE(sender->crypt(plain.data() + 20, 280, pieces.data() + 20));
    EXPECT_EQ(sender->getNonce(), 77u);
    // Ends the message sent in pieces, 77 to 78, which cryptMessage does by itself on the
    // receiving side.
    sender->nextNonce();
    std::vector<uint8_t> whole(plain.size());
    ASSERT_TRUE(receiver->cryptMessage(pieces.data(), static_cast<uint32_t>(pieces.size()), whole.data()));
    EXPECT_EQ(whole, plain);
    // In place, and a zero-length message still moves the counter.
    ASSERT_TRUE(receiver->cryptMessage(nullptr, 0, nullptr));
    EXPECT_EQ(receiver->getNonce(), 79u);
    std::vector<uint8_t> inPlace = plain;
    // The receiver spent counter 78 on the empty message and stands at 79. The sender skips 78
    // here to match; otherwise the next message would decrypt to garbage.
    sender->nextNonce();
    ASSERT_TRUE(sender->cryptMessage(inPlace.data(), 300, inPlace.data()));
    std::vector<uint8_t> back(300);
    ASSERT_TRUE(receiver->cryptMessage(inPlace.data(), 300, back.data()));
    EXPECT_EQ(back, plain);
}

TEST(SalsaEncryption, RefusesWithoutKeyAndAboveLimit)
{
    auto cipher = createSalsaEncryption();
    // One byte more than the limit, filled with a marker. A refused call must change neither the
    // counter nor the data, or the two ends of a stream would fall out of step; exactly the limit
    // is accepted.
    std::vector<uint8_t> buffer(kDataPlaneBufferSize + 1, 0x5a);
    EXPECT_FALSE(cipher->cryptMessage(buffer.data(), 16, buffer.data()));
    EXPECT_EQ(cipher->getNonce(), 0u);
    EXPECT_EQ(buffer[0], 0x5a);
    ASSERT_TRUE(cipher->setKey(base64Of(pattern(32, 4))));
    EXPECT_FALSE(cipher->cryptMessage(buffer.data(), kDataPlaneBufferSize + 1, buffer.data()));
    EXPECT_EQ(cipher->getNonce(), 0u);
    EXPECT_EQ(buffer[0], 0x5a);
    EXPECT_TRUE(cipher->cryptMessage(buffer.data(), kDataPlaneBufferSize, buffer.data()));
    EXPECT_EQ(cipher->getNonce(), 1u);
}

// The VMAC of the library, configured as the data plane uses it, on the published vectors (key
// "abcdefghijklmnop", nonce "bcdefghi"); the python VMAC of the test peer must pass the same vectors.
TEST(VMACAuthentication, PublishedVectorsInLibraryAndPythonPeer)
{
    struct Vector {
        std::string message;
        const char* tag;
    };
    // Sixteen repeats give 48 bytes, still less than one 128-byte NH block; longer messages are
    // left to the next test.
    std::string abc16;
    for (int i = 0; i < 16; ++i)
        abc16 += "abc";
    const Vector vectors[] = {{"", "472766c70f74ed23481d6d7de4e80dac"},
                              {"abc", "4ee815a06a1d71edd36fc75d51188a42"},
                              {abc16, "09f2c80c8e1007a0c12fae19fe4504ae"}};
    for (const auto& v : vectors) {
        // A new object for each vector, so no state carries over from the message before.
        CryptoPP::VMAC<CryptoPP::AES, 128> vmac;
        vmac.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>("abcdefghijklmnop"), 16,
                          reinterpret_cast<const CryptoPP::byte*>("bcdefghi"), 8);
        vmac.Update(reinterpret_cast<const CryptoPP::byte*>(v.message.data()), v.message.size());
        uint8_t tag[16];
        vmac.TruncatedFinal(tag, 16);
        EXPECT_EQ(hex(tag, 16), v.tag) << v.message.size() << " bytes";
    }
    // Run as a script, vmac.py reports its own check through the exit status; the next test
    // imports the same file as a module.
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {std::string(DATAPLANE_PEERS_ABS) + "/vmac.py"}, std::string(), 30000);
    EXPECT_EQ(result.exitCode, 0) << result.output << result.error;
}

// Our nonce layout (counter big-endian, then 8 zero bytes) against the python VMAC, for messages of one
// and of several 128-byte NH blocks.
TEST(VMACAuthentication, CounterNoncesMatchPythonVmac)
{
    const auto key = pattern(16, 5);
    auto mac = createVMACAuthentication();
    ASSERT_TRUE(mac->setKey(base64Of(key)));
    const auto message = pattern(1000, 6);
    std::vector<std::string> ours;
    for (uint64_t counter : kCounters) {
        // Covers no data, a short message and 1000 bytes, which is seven full 128-byte blocks and
        // 104 bytes more. The nesting, counters outside and sizes inside, must match the snippet's
        // loops, since the twelve tags are compared by position.
        for (size_t size : {size_t(0), size_t(6), size_t(1000)}) {
            // Set again for each size, because calculate moves the counter on.
            mac->setNonce(counter);
            uint8_t tag[16];
            ASSERT_TRUE(mac->calculate(message.data(), static_cast<uint32_t>(size), tag));
            ours.push_back(hex(tag, 16));
        }
    }
    const auto theirs = python(R"(
import sys
sys.path.insert(0, sys.argv[1])
from vmac import Vmac
v = Vmac(bytes.fromhex(sys.argv[2]))
message = bytes.fromhex(sys.argv[3])
for c in (0, 1, 1 << 32, (1 << 64) - 1):
    for size in (0, 6, 1000):
        print(v.tag(message[:size], c.to_bytes(8, 'big') + bytes(8)).hex())
)",
                               {DATAPLANE_PEERS_ABS, hex(key.data(), key.size()), hex(message.data(), message.size())});
    EXPECT_EQ(ours, theirs);
}

TEST(VMACAuthentication, UpdatePiecesEqualCalculateAndLimits)
{
    const auto key = base64Of(pattern(16, 7));
    auto a = createVMACAuthentication();
    auto b = createVMACAuthentication();
    ASSERT_TRUE(a->setKey(key));
    ASSERT_TRUE(b->setKey(key));
    a->setNonce(41);
    b->setNonce(41);
    const auto message = pattern(517, 8);
    uint8_t whole[16];
    uint8_t pieces[16];
    ASSERT_TRUE(a->calculate(message.data(), 517, whole));
    // The pieces of 6, 500 and 11 bytes add up to 517, and both cuts fall inside a 128-byte block,
    // so update has to carry partial blocks over. finish then advances the counter once for the
    // message, not once per piece.
    ASSERT_TRUE(b->update(message.data(), 6));
    ASSERT_TRUE(b->update(message.data() + 6, 500));
    ASSERT_TRUE(b->update(message.data() + 506, 11));
    b->finish(pieces);
    EXPECT_EQ(hex(whole, 16), hex(pieces, 16));
    EXPECT_EQ(a->getNonce(), 42u);
    EXPECT_EQ(b->getNonce(), 42u);

    std::vector<uint8_t> big(kDataPlaneBufferSize + 1, 1);
    // Zeroed so that a refused calculate can be seen to have written nothing: the tag must still
    // read as 32 zero digits.
    uint8_t tag[16] = {};
    EXPECT_FALSE(a->calculate(big.data(), kDataPlaneBufferSize + 1, tag));
    EXPECT_EQ(a->getNonce(), 42u);
    EXPECT_EQ(hex(tag, 16), std::string(32, '0'));
    EXPECT_TRUE(a->calculate(big.data(), kDataPlaneBufferSize, tag));
    EXPECT_EQ(a->getNonce(), 43u);

    // Without a key both ways of feeding data are refused and the counter does not move.
    auto keyless = createVMACAuthentication();
    EXPECT_FALSE(keyless->update(message.data(), 1));
    EXPECT_FALSE(keyless->calculate(message.data(), 1, tag));
    EXPECT_EQ(keyless->getNonce(), 0u);
}

TEST(DataPlaneKeys, LengthDecidesWhichObjectTakesTheKey)
{
    struct Case {
        size_t bytes;
        bool cipher;
        bool authenticator;
    };
    // The decoded length decides: 32 bytes suit only the cipher and 16 only the authenticator, so
    // keys handed over in the wrong order are refused by both. 31 and 33 check that the length
    // must match exactly.
    for (const Case& c : {Case{32, true, false}, Case{16, false, true}, Case{31, false, false},
                          Case{33, false, false}}) {
        auto cipher = createSalsaEncryption();
        auto mac = createVMACAuthentication();
        const auto text = base64Of(pattern(c.bytes, 9));
        EXPECT_EQ(cipher->setKey(text), c.cipher) << c.bytes;
        EXPECT_EQ(mac->setKey(text), c.authenticator) << c.bytes;
        // A failed getKey must leave the caller's string as it was.
        std::string out = "untouched";
        EXPECT_EQ(cipher->getKey(out), c.cipher);
        if (!c.cipher) {
            EXPECT_EQ(out, "untouched");
        }
    }
    // Export and re-import; a later bad key leaves the first one in force.
    auto cipher = createSalsaEncryption();
    cipher->generateKey();
    std::string exported;
    ASSERT_TRUE(cipher->getKey(exported));
    // 32 bytes form eleven Base64 groups of four characters, 44 in all, plus the closing line
    // feed. The 16-byte key below takes six groups, 24 characters, and so 25.
    ASSERT_EQ(exported.size(), 45u);
    EXPECT_EQ(exported.back(), '\n');
    EXPECT_EQ(exported.find('\n'), 44u);
    auto other = createSalsaEncryption();
    ASSERT_TRUE(other->setKey(exported));
    // Valid Base64 but only 16 bytes, so the cipher rejects it and must go on exporting the first
    // key.
    EXPECT_FALSE(other->setKey(base64Of(pattern(16, 1))));
    std::string again;
    ASSERT_TRUE(other->getKey(again));
    EXPECT_EQ(again, exported);
    auto mac = createVMACAuthentication();
    mac->generateKey();
    std::string macKey;
    ASSERT_TRUE(mac->getKey(macKey));
    EXPECT_EQ(macKey.size(), 25u);
    EXPECT_TRUE(createVMACAuthentication()->setKey(macKey));
}

TEST(DataPlaneBase64, LinesSkippedCharactersAndEmptyResults)
{
    auto base64 = createBase64();
    std::string text;
    ASSERT_TRUE(base64->encode(pattern(60, 1), text));
    // 60 bytes encode to 80 characters, which are broken after 72.
    ASSERT_EQ(text.size(), 82u); // 72 + LF + 8 + LF
    EXPECT_EQ(text[72], '\n');
    EXPECT_EQ(text.back(), '\n');
    std::vector<uint8_t> out;
    // Spaces and line feeds anywhere are skipped.
    std::string spaced;
    for (char ch : text)
        spaced += std::string(1, ch) + (ch == '\n' ? "" : " ");
    ASSERT_TRUE(base64->decode(spaced, out));
    EXPECT_EQ(out, pattern(60, 1));
    std::vector<uint8_t> kept = {1, 2, 3};
    // Padding, white space and other characters only, so nothing is decoded. That counts as
    // failure, and the output vector keeps its old contents.
    EXPECT_FALSE(base64->decode("== \n\t!!", kept));
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3}));
}
